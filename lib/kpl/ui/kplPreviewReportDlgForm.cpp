/*
 * A modal report preview: PreviewAReport sets up a TGenericReportDlg, lets the caller's callback
 * write into its QTextEdit, and runs it. Save writes the plain text as UTF-8 through QSaveFile.
 * Print sends the text to a lazily created QPrinter or, when the printer targets a PDF file,
 * renders into memory and writes the file atomically. SetupPrinterClick and PrintToPdfFile share
 * FConfirmedPdf, so a replacement already confirmed in the print set-up is not asked about again.
 * A successful save or PDF print updates FDefaultDir and calls FReportSavedEvent; window placement
 * is loaded from the ini file at construction and saved once when the dialog is destroyed.
 */
#include "kpl/ui/kplPreviewReportDlgForm.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/core/kplLib.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplWindowPlace.h"
#include "kpl/ui/kplWindowTitle.h"
#include "kpl/ui/kplWindowUtils.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace kpl {

namespace {

// The ini section for the window placement, also used as the dialog's object name.
const char* const kSection = "GenericReportDlg";

// Left and Top place the window frame, as the window manager shows it.
const TIniSettings<TPlacement>& Settings()
{
    using S = TPlacement;
    // Built once, on first use; the second numbers given for Width and Height equal the minimum
    // size set in the constructor.
    static const auto table = TIniSettings<S>()
                                  .Int("Top", &S::Top, 100)
                                  .Int("Left", &S::Left, 100)
                                  .Int("Width", &S::Width, 485, 375)
                                  .Int("Height", &S::Height, 465, 230);
    return table;
}

} // namespace

std::string ReportSaveFilter(const std::string& ext)
{
    // Whitespace alone counts as no extension; otherwise ext is used as given, so ".txt" gives
    // "*.txt|*.txt|All files (*.*)|*.*".
    if (Trim(ext).empty())
        return "All files (*.*)|*.*";
    return "*" + ext + "|*" + ext + "|All files (*.*)|*.*";
}

QStringList ReportSaveNameFilters(const std::string& ext)
{
    QStringList filters;
    if (!Trim(ext).empty()) {
        // ".csv" gives "*.csv (*.csv)", listed first so the dialog starts on it.
        const QString mask = "*" + QString::fromStdString(ext);
        filters << mask + " (" + mask + ")";
    }
    // "*" rather than "*.*": files without an extension are shown too.
    filters << "All files (*)";
    return filters;
}

std::string DocumentsFolder()
{
    // Each candidate is used only when it names an existing directory: first the environment
    // variable, then Qt's documents location, then the home folder.
    QString dir = qEnvironmentVariable("XDG_DOCUMENTS_DIR");
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QDir::homePath();
    return IncludeTrailingPathDelimiter(dir.toStdString());
}

TGenericReportDlg::TGenericReportDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(kSection);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // Matches the least width and height the placement settings allow.
    setMinimumSize(375, 230);
    setSizeGripEnabled(false);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* panel3 = new QFrame(this);
    panel3->setFrameShape(QFrame::StyledPanel);
    panel3->setFrameShadow(QFrame::Sunken);
    auto* panel3Layout = new QVBoxLayout(panel3);
    panel3Layout->setContentsMargins(4, 4, 4, 4);
    RichEdit = new QTextEdit(panel3);
    RichEdit->setObjectName("RichEdit");
    RichEdit->setAcceptRichText(false);
    RichEdit->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f = kpl::ProgramFont("Trebuchet MS");
    f.setPixelSize(12);
    RichEdit->setFont(f);
    panel3Layout->addWidget(RichEdit);
    outer->addWidget(panel3, 1);

    auto* panel2 = new QWidget(this);
    panel2->setFixedHeight(41);
    auto* row = new QHBoxLayout(panel2);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    // With auto-default off, a focused button does not take over Enter, which stays with Done as
    // the default button.
    auto button = [panel2](const char* caption, int width, const char* name) {
        auto* b = new QPushButton(caption, panel2);
        b->setObjectName(name);
        b->setFixedSize(width, 25);
        b->setAutoDefault(false);
        return b;
    };
    BitBtn1 = button("Clipboard", 97, "BitBtn1");
    cSetupPrinterBtn = button("Print Setup", 75, "cSetupPrinterBtn");
    cSaveBtn = button("Save", 75, "cSaveBtn");
    PrintBtn = button("Print", 75, "PrintBtn");
    DoneBtn = button("Done", 75, "DoneBtn");
    DoneBtn->setDefault(true);
    row->addWidget(BitBtn1);
    row->addWidget(cSetupPrinterBtn);
    // The stretch keeps Clipboard and Print Setup at the left and the other three at the right.
    row->addStretch(1);
    row->addWidget(cSaveBtn);
    row->addWidget(PrintBtn);
    row->addWidget(DoneBtn);
    outer->addWidget(panel2);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    // The status bar's grip is the only resize grip, since the dialog's own is turned off above.
    StatusBar1->setSizeGripEnabled(true);
    outer->addWidget(StatusBar1);

    connect(BitBtn1, &QPushButton::clicked, this, &TGenericReportDlg::ClipboardClick);
    connect(cSetupPrinterBtn, &QPushButton::clicked, this, &TGenericReportDlg::SetupPrinterClick);
    connect(cSaveBtn, &QPushButton::clicked, this, &TGenericReportDlg::SaveClick);
    connect(PrintBtn, &QPushButton::clicked, this, &TGenericReportDlg::PrintClick);
    // Done goes through the done() override, which captures the bounds before the dialog hides.
    connect(DoneBtn, &QPushButton::clicked, this, &QDialog::accept);

    {
        RestoreWindowPlace(this, Settings().Load(*GetAppIniFile(), kSection));
    }
    RichEdit->clear();
    AdjustFormOnCreate(this, true);
}

TGenericReportDlg::~TGenericReportDlg()
{
    // WriteBounds runs at most once, so the placement is saved exactly once per dialog.
    WriteBounds();
}

void TGenericReportDlg::TakeBounds()
{
    // Taken once, before a maximised window is set back to normal (closing it then rejects
    // it): the window manager gives it its normal size only later.
    if (isVisible() && !FBounds)
        FBounds = WindowPlace(this);
}

void TGenericReportDlg::WriteBounds()
{
    // On the first call it saves FBounds, or the current placement when none was taken, for
    // example when the dialog never closed while visible.
    if (FBoundsWritten)
        return;
    FBoundsWritten = true;
    if (!FBounds)
        FBounds = WindowPlace(this);
    Settings().Save(*FBounds, *GetAppIniFile(), kSection);
}

void TGenericReportDlg::closeEvent(QCloseEvent* event)
{
    TakeBounds();
    // TakeBounds runs first, so the saved bounds are the maximised ones, taken before the window
    // returns to normal.
    if (isMaximized())
        showNormal();
    QDialog::closeEvent(event);
}

void TGenericReportDlg::done(int result)
{
    TakeBounds();
    QDialog::done(result);
}

void TGenericReportDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Repaints the text area so it is redrawn at the new size.
    RichEdit->viewport()->update();
}

bool TGenericReportDlg::SaveReportTo(const std::string& fileName)
{
    QString text = RichEdit->toPlainText();
    // A final newline is added only to non-empty text; empty text gives an empty file.
    if (!text.isEmpty() && !text.endsWith('\n'))
        text += '\n';
    QSaveFile file(QString::fromStdString(fileName));
    const QByteArray data = text.toUtf8();
    // A short write counts as failure; cancelWriting discards the temporary file, so an existing
    // file at that name is left as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        const std::string reason = file.errorString().toStdString();
        file.cancelWriting();
        std::string caption = QApplication::applicationDisplayName().toStdString();
        MessageBoxDlg("Cannot create file \"" + fileName + "\". " + reason,
                      caption.empty() ? "Error" : caption, MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

void TGenericReportDlg::SaveClick()
{
    QFileDialog dlg(this, windowTitle());
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilters(ReportSaveNameFilters(FDefaultExt));
    std::string ext = Trim(FDefaultExt);
    // Drops one leading dot, so ".txt" becomes "txt"; the dialog appends it when the typed name
    // has no extension.
    if (!ext.empty() && ext[0] == '.')
        ext.erase(0, 1);
    if (!ext.empty())
        dlg.setDefaultSuffix(QString::fromStdString(ext));
    dlg.setDirectory(QString::fromStdString(FDefaultDir.empty() ? DocumentsFolder() : FDefaultDir));
    if (!FDefaultName.empty())
        dlg.selectFile(QString::fromStdString(ExtractFileName(FDefaultName)));
    if (dlg.exec() != QDialog::Accepted)
        return;
    const QStringList files = dlg.selectedFiles();
    if (files.isEmpty())
        return;
    const std::string chosen = files.constFirst().toStdString();
    if (!SaveReportTo(chosen))
        return;
    // Remembered only after a successful write, so the next save and the print set-up start from
    // this file and folder.
    FDefaultName = chosen;
    FDefaultDir = ExtractFilePath(chosen);
    if (FReportSavedEvent)
        FReportSavedEvent(FDefaultName);
}

QPrinter& TGenericReportDlg::Printer()
{
    // Created once and kept for the dialog's life, so the set-up's choices persist until printing.
    if (!FPrinter)
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *FPrinter;
}

bool TGenericReportDlg::PrinterChosen()
{
    QPrinter& printer = Printer();
    // A PDF target counts only when it has a file name; otherwise a named printer or any installed
    // printer will do.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return !printer.printerName().isEmpty() || !QPrinterInfo::availablePrinters().isEmpty();
}

void TGenericReportDlg::PrintClick()
{
    // With no printer to print on, the set-up comes first: it offers printing to a PDF file.
    if (!PrinterChosen() && !SetupPrinterClick())
        return;
    // Checked again because an accepted set-up may still leave nowhere to print; that case and any
    // exception raised while printing all end in the same error message.
    try {
        QPrinter& printer = Printer();
        if (!PrinterChosen())
            throw std::runtime_error("no printer");
        // FDefaultName may be a full path; it becomes the print job's document name.
        printer.setDocName(QString::fromStdString(FDefaultName));
        if (printer.outputFormat() == QPrinter::PdfFormat) {
            PrintToPdfFile(printer);
            return;
        }
        RichEdit->print(&printer);
        // A printer that ends in the error state is reported as a failed print.
        if (printer.printerState() == QPrinter::Error)
            throw std::runtime_error("printing failed");
    } catch (...) {
        MessageBoxDlg("There was an error trying to print", "Print error", MB_OK | MB_ICONERROR);
    }
}

void TGenericReportDlg::PrintToPdfFile(const QPrinter& printer)
{
    const std::string target = printer.outputFileName().toStdString();
    // The set-up just confirmed replacing this file; otherwise an existing file is asked for.
    const bool confirmed = FConfirmedPdf == target;
    // Cleared on every print, so one confirmation in the set-up covers a single print only.
    FConfirmedPdf.clear();
    if (!confirmed && FileExists(target)) {
        const std::string name = ElideMiddle(ExtractFileName(target));
        if (!ConfirmDlg(name + " already exists. Replace it?", "Overwrite " + name + "?"))
            return;
    }
    // Made in memory, then written as every save is: a temporary file renamed over the old
    // one, which stays whole until the new one is complete.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        // Page layout and resolution are copied from the printer, so the PDF follows what the
        // set-up chose.
        writer.setPageLayout(printer.pageLayout());
        writer.setResolution(printer.resolution());
        writer.setTitle(FCaption.empty() ? windowTitle() : QString::fromStdString(FCaption));
        writer.setCreator(QApplication::applicationDisplayName());
        RichEdit->print(&writer);
    }
    TWriteError error;
    // The message gives the error's Reason, or its What when Reason is empty.
    if (!WriteFileAtomic(target, pdf.data().toStdString(), true, &error)) {
        MessageBoxDlg("There was an error trying to print to \"" + ElideMiddle(target) +
                          "\": " + (error.Reason.empty() ? error.What : error.Reason),
                      "Print error", MB_OK | MB_ICONERROR);
        return;
    }
    // The folder printed to is where the next report goes, as after a save.
    FDefaultDir = ExtractFilePath(target);
    if (FReportSavedEvent)
        FReportSavedEvent(target);
    const QString shown = QString::fromStdString("Printed to \"" + target + "\"");
    StatusBar1->setToolTip(shown);
    // Elided to the bar's width less 24 px, at least 100 px (a 300 px bar gives 276), with the
    // full text in the tooltip.
    StatusBar1->showMessage(StatusBar1->fontMetrics().elidedText(
        shown, Qt::ElideMiddle, std::max(100, StatusBar1->width() - 24)));
}

bool TGenericReportDlg::SetupPrinterClick()
{
    QPrinter& printer = Printer();
    // Kept so a cancelled set-up restores the output file name, dropping any name proposed below.
    const QString before = printer.outputFileName();
    // Without a printer it proposes the report's name as a PDF file in the save folder.
    if (printer.outputFileName().isEmpty() && QPrinterInfo::availablePrinters().isEmpty()) {
        const std::string dir = FDefaultDir.empty() ? DocumentsFolder() : FDefaultDir;
        // FDefaultName "/home/u/scores.txt" gives "scores.pdf"; no name gives "report.pdf".
        const std::string name =
            ChangeFileExt(ExtractFileName(FDefaultName.empty() ? "report" : FDefaultName), ".pdf");
        printer.setOutputFileName(QString::fromStdString(IncludeTrailingPathDelimiter(dir) + name));
    }
    QPrintDialog dlg(&printer, this);
    // Printing to a file is offered; selection and page ranges are not, so the whole text always
    // prints.
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dlg.exec() == QDialog::Accepted) {
        // The set-up asks itself before a print to a file that exists replaces it.
        FConfirmedPdf.clear();
        // Only a PDF target that already exists is recorded, and it is recorded only once the
        // dialog has been accepted.
        if (printer.outputFormat() == QPrinter::PdfFormat &&
            FileExists(printer.outputFileName().toStdString()))
            FConfirmedPdf = printer.outputFileName().toStdString();
        return true;
    }
    printer.setOutputFileName(before);
    return false;
}

void TGenericReportDlg::ClipboardClick()
{
    // Copies plain text only, without formatting.
    QApplication::clipboard()->setText(RichEdit->toPlainText());
}

void TGenericReportDlg::Fill(const TReportCallbackMethod& fill)
{
    // With no callback the text stays as the constructor left it, cleared; the cursor then goes to
    // the start, so the view opens at the top.
    if (fill)
        fill(RichEdit);
    QTextCursor c = RichEdit->textCursor();
    c.movePosition(QTextCursor::Start);
    RichEdit->setTextCursor(c);
}

void PreviewAReport(const std::string& aCaption, const std::string& aName, const std::string& aExt,
                    TSaveReportEvent aSaveReportEvent, const std::string& aDir,
                    const TReportCallbackMethod& aCallbackMethod)
{
    // A stack object, so its destructor, and with it WriteBounds, runs when this function returns.
    TGenericReportDlg dlg(QApplication::activeWindow());
    dlg.setWindowTitle(LiteralWindowTitle(QString::fromStdString(aCaption)));
    dlg.FCaption = aCaption;
    dlg.FDefaultName = aName;
    dlg.FDefaultExt = aExt;
    // An empty folder falls back to the documents folder.
    dlg.FDefaultDir = aDir.empty() ? DocumentsFolder() : aDir;
    dlg.FReportSavedEvent = std::move(aSaveReportEvent);
    dlg.Fill(aCallbackMethod);
    dlg.exec();
    // The bounds were already taken in done() while the dialog was visible, so this does not
    // change what the destructor saves.
    if (dlg.isMaximized())
        dlg.showNormal();
}

} // namespace kpl
