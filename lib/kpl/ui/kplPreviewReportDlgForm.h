#pragma once
// The report preview: one modal window that shows a report and lets the user save it, print
// it, set up the printer or copy it to the clipboard. The caller's callback writes the report.

#include "kpl/core/kplIniSettings.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPrinter;
class QPushButton;
class QStatusBar;
class QTextEdit;

namespace kpl {

using TReportCallbackMethod = std::function<void(QTextEdit* richEdit)>;
using TSaveReportEvent = std::function<void(const std::string& fileName)>;
enum class TPreviewAReportType
{
    parDefault,
    parMono
};

// The save filter: "*.ext|*.ext|All files (*.*)|*.*", or the last part alone for no extension.
std::string ReportSaveFilter(const std::string& ext);
// The same as Qt name filters.
QStringList ReportSaveNameFilters(const std::string& ext);

// Where reports are saved and printed to until the user picks another folder: the user's
// documents folder (XDG_DOCUMENTS_DIR), else the home folder; with a trailing '/'.
std::string DocumentsFolder();

class TGenericReportDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TGenericReportDlg(QWidget* parent = nullptr);
    ~TGenericReportDlg() override;

    // The report written by fill into the text, shown from its start.
    void Fill(const TReportCallbackMethod& fill);

    // The report's caption: the window's title and the printed document's title.
    std::string FCaption;
    std::string FDefaultDir;
    std::string FDefaultExt;
    std::string FDefaultName;
    TSaveReportEvent FReportSavedEvent;

    // Writes the report's plain text to fileName; false (after the message) when it fails.
    bool SaveReportTo(const std::string& fileName);

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTextEdit* RichEdit = nullptr;
    QPushButton* BitBtn1 = nullptr;          // "Clipboard"
    QPushButton* cSetupPrinterBtn = nullptr; // "Print Setup"
    QPushButton* cSaveBtn = nullptr;
    QPushButton* PrintBtn = nullptr;
    QPushButton* DoneBtn = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    void SaveClick();
    void PrintClick();
    // Prints to the printer's PDF file: asks before an existing file is replaced, writes it
    // atomically and says in the status bar where it went.
    void PrintToPdfFile(const QPrinter& printer);
    // The printer set-up (QPrintDialog: the printers and printing to a PDF file); its choices
    // apply to later printing. True when the user confirmed them.
    bool SetupPrinterClick();
    // Whether printing has somewhere to go: a printer, or a file named for it.
    bool PrinterChosen();
    void ClipboardClick();
    QPrinter& Printer();
    void TakeBounds();
    void WriteBounds();

    std::unique_ptr<QPrinter> FPrinter;
    // The PDF file the printer set-up last confirmed replacing (empty when none).
    std::string FConfirmedPdf;
    std::optional<TPlacement> FBounds;
    bool FBoundsWritten = false;
};

void PreviewAReport(const std::string& aCaption, const std::string& aName, const std::string& aExt,
                    TSaveReportEvent aSaveReportEvent, const std::string& aDir,
                    const TReportCallbackMethod& aCallbackMethod);

} // namespace kpl
