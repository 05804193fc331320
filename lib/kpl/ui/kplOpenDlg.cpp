/*
 * TOpenDlgModel holds the folder, the mask, the default extension and the typed name, and turns
 * them into the file list and a full path. TQimOpenDialog lays out the window and fills it from
 * the model in Execute. Each change of the name box goes back into the model, which decides
 * whether OK is enabled. BOpenFile runs Setup, checks the folder, then calls Execute, centres the
 * window, runs exec and reads FullFileName. In save mode, accept asks before replacing an existing
 * file and checks that a new file can be created.
 */
#include "kpl/ui/kplOpenDlg.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplDate.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplWindowUtils.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace kpl {

namespace {

// The date gives the day number and EncodeTime adds the time of day. An invalid or unencodable
// date gives -1, TNodeData's mark for an unreadable time.
TDateTime DayNumberOf(const QDateTime& dt)
{
    if (!dt.isValid())
        return -1;
    const QDate d = dt.date();
    const QTime t = dt.time();
    TDateTime r;
    if (!TryEncodeDate(d.year(), d.month(), d.day(), r))
        return -1;
    return r + EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
}

} // namespace

void TOpenDlgModel::Setup(const std::string& folder, const std::string& filter, bool saveAs,
                          const std::string& defaultExt)
{
    // If normalizing leaves nothing of a non-empty folder, the root is used. FFolderS then has
    // exactly one trailing '/', so the root stays "/" and is not "//".
    FFolder = ExcludeTrailingPathDelimiter(NormalizePath(folder));
    if (FFolder.empty() && !folder.empty())
        FFolder = '/';
    FFolderS = FFolder == "/" ? FFolder : FFolder + "/";
    FDefaultExt = defaultExt;
    // A default extension given as "txt" is stored as ".txt", so it can be appended as is.
    if (!FDefaultExt.empty() && FDefaultExt[0] != '.')
        FDefaultExt = "." + FDefaultExt;
    FFileFilter = filter;
    FSaveAs = saveAs;
    // Clears any earlier name, so a model set up again carries no old choice.
    FFileName.clear();
}

std::vector<TNodeData> TOpenDlgModel::ListFiles() const
{
    std::vector<TNodeData> rows;
    QDir dir(QString::fromStdString(FFolder));
    // Lists only files, not folders, with hidden and system files included. The list is unsorted
    // here because it is sorted below.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo& fi : entries) {
        const std::string name = fi.fileName().toStdString();
        if (!MatchesMask(name, FFileFilter))
            continue;
        rows.push_back({name, DayNumberOf(fi.lastModified())});
    }
    // Names that differ only by case would compare equal, so a byte comparison gives them a fixed
    // order.
    std::stable_sort(rows.begin(), rows.end(), [](const TNodeData& a, const TNodeData& b) {
        const int c = CompareText(a.Name, b.Name);
        return c != 0 ? c < 0 : a.Name < b.Name;
    });
    return rows;
}

void TOpenDlgModel::SetFileName(const std::string& text)
{
    FFileName = Trim(text);
}

bool TOpenDlgModel::NameUsable() const
{
    return !FullFileName().empty();
}

std::string TOpenDlgModel::FullFileName() const
{
    // Only the name part counts; "..", "." and folder parts never lead out of the folder.
    std::string name = SafeFileName(ExtractFileName(FFileName));
    if (name.empty() || name == "." || name == "..")
        return {};
    // With ".txt" as the default, "report" becomes FFolderS + "report.txt", while "report.csv" is
    // kept as typed.
    if (!FDefaultExt.empty() && ExtractFileExt(name).empty())
        name += FDefaultExt;
    return FFolderS + name;
}

bool TOpenDlgModel::IsForbiddenChar(char32_t ch)
{
    switch (ch) {
    case '&':
    case '*':
    case ',':
    case '/':
    case ':':
    case ';':
    case '<':
    case '>':
    case '?':
    case '\\':
    case '^':
    case '|':
        return true;
    default:
        // All control characters below 0x20 are also refused.
        return ch < 0x20;
    }
}

std::string TOpenDlgModel::StripForbidden(const std::string& text)
{
    std::string r;
    // Works byte by byte. Bytes of 0x80 and above are never forbidden, so UTF-8 sequences pass
    // through whole.
    for (char c : text)
        if (!IsForbiddenChar(static_cast<unsigned char>(c)))
            r += c;
    return r;
}

TQimOpenDialog::TQimOpenDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("QimOpenDialog");
    setWindowTitle("Open");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(400, 350);
    resize(460, 380);
    QFont f = kpl::ProgramFont("Trebuchet MS");
    f.setPixelSize(12);
    setFont(f);

    // Row 0 holds the folder, row 1 the list across all columns, and rows 2 and 3 the name and
    // type boxes with the buttons in column 2. Column 1 and row 1 take the extra space.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);

    auto* label1 = new QLabel("Looking in:", this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setReadOnly(true);
    // The read-only boxes take no focus, so Tab moves only between the list, the name box and the
    // buttons.
    Edit1->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(Edit1, 0, 1, 1, 2);

    NameTree = new QTreeWidget(this);
    NameTree->setObjectName("NameTree");
    NameTree->setColumnCount(3);
    NameTree->setHeaderLabels({"Name", "Date", "Time"});
    NameTree->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    NameTree->setRootIsDecorated(false);
    NameTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    NameTree->setSelectionMode(QAbstractItemView::SingleSelection);
    NameTree->setAllColumnsShowFocus(true);
    NameTree->setUniformRowHeights(true);
    NameTree->header()->setSectionsMovable(true);
    NameTree->header()->setStretchLastSection(false);
    grid->addWidget(NameTree, 1, 0, 1, 3);

    auto* label2 = new QLabel("File name:", this);
    cFileName = new QLineEdit(this);
    cFileName->setObjectName("cFileName");
    // Read-only in open mode, where a row selection fills it. Execute makes it editable in save
    // mode.
    cFileName->setReadOnly(true);
    cFileName->setFocusPolicy(Qt::NoFocus);
    label2->setBuddy(cFileName);
    grid->addWidget(label2, 2, 0);
    grid->addWidget(cFileName, 2, 1);

    auto* label3 = new QLabel("Files of type:", this);
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName("Edit3");
    Edit3->setReadOnly(true);
    Edit3->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(label3, 3, 0);
    grid->addWidget(Edit3, 3, 1);

    OKButton = new QPushButton("Open", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    OKButton->setFixedSize(75, 25);
    BitBtn2 = new QPushButton("Cancel", this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setFixedSize(75, 25);
    grid->addWidget(OKButton, 2, 2);
    grid->addWidget(BitBtn2, 3, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

    connect(OKButton, &QPushButton::clicked, this, &TQimOpenDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &TQimOpenDialog::reject);
    // textEdited fires only for user edits, which are filtered. textChanged fires for every
    // change, including row selection and the default name, so the model and the OK button always
    // follow the box.
    connect(cFileName, &QLineEdit::textEdited, this, &TQimOpenDialog::FileNameEdited);
    connect(cFileName, &QLineEdit::textChanged, this, &TQimOpenDialog::FileNameChanged);
    connect(NameTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { CurrentRowChanged(current); });
    connect(NameTree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem*, int) { RowDoubleClicked(); });
}

void TQimOpenDialog::Execute(const std::string& defaultName)
{
    // Updates stay off while the list is rebuilt. Execute only switches the dialog into save mode
    // and never back.
    NameTree->setUpdatesEnabled(false);
    NameTree->clear();
    Edit1->setText(QString::fromStdString(FModel.Folder()));
    cFileName->clear();
    Edit3->setText(QString::fromStdString(FModel.FileFilter()));
    if (FModel.SaveAs()) {
        cFileName->setReadOnly(false);
        cFileName->setFocusPolicy(Qt::StrongFocus);
        OKButton->setText("Save");
    }
    // OK stays disabled until the name is usable. The clear above may emit no textChanged when the
    // box is already empty.
    OKButton->setEnabled(false);

    QFont bold = NameTree->font();
    bold.setBold(true);
    for (const TNodeData& row : FModel.ListFiles()) {
        auto* item = new QTreeWidgetItem(NameTree);
        // The name column shows the name without its extension. The full name is kept in UserRole,
        // and CurrentRowChanged copies it into the name box.
        item->setText(0, QString::fromStdString(ExtractFileNameNoExt(row.Name)));
        item->setFont(0, bold);
        item->setText(1, QString::fromStdString(FormatDateTime("mmm d, yyyy", row.TimeStamp)));
        item->setText(2, QString::fromStdString(FormatDateTime("tt", row.TimeStamp)));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, Qt::UserRole, QString::fromStdString(row.Name));
    }
    for (int c = 0; c < NameTree->columnCount(); ++c)
        NameTree->resizeColumnToContents(c);
    // Every column gets 16 pixels of padding, and the name column is at least 160 pixels wide.
    NameTree->setColumnWidth(0, std::max(NameTree->columnWidth(0) + 16, 160));
    NameTree->setColumnWidth(1, NameTree->columnWidth(1) + 16);
    NameTree->setColumnWidth(2, NameTree->columnWidth(2) + 16);
    // No row is current, so in open mode the name box stays empty and OK stays disabled until a
    // row is picked.
    NameTree->setCurrentItem(nullptr);
    NameTree->setUpdatesEnabled(true);

    if (FModel.SaveAs() && !defaultName.empty())
        cFileName->setText(QString::fromStdString(FModel.StripForbidden(defaultName)));

    if (FModel.SaveAs())
        cFileName->setFocus(Qt::OtherFocusReason);
    else
        NameTree->setFocus(Qt::OtherFocusReason);
}

void TQimOpenDialog::FileNameEdited(const QString& text)
{
    // Swallows the characters that could name another folder or a pattern (typed or pasted).
    const std::string raw = text.toStdString();
    const std::string clean = TOpenDlgModel::StripForbidden(raw);
    if (clean != raw) {
        const int pos = cFileName->cursorPosition();
        // Counts the characters removed before the cursor: "a/b|c" (cursor 3) keeps "ab" before
        // it, one is removed, and the result is "ab|c" with the cursor at 2.
        const QString before = QString::fromStdString(raw).left(pos);
        const QString keptBefore =
            QString::fromStdString(TOpenDlgModel::StripForbidden(before.toStdString()));
        const int removedBefore = static_cast<int>(before.size() - keptBefore.size());
        cFileName->setText(QString::fromStdString(clean));
        cFileName->setCursorPosition(std::max(0, pos - removedBefore));
    }
}

void TQimOpenDialog::FileNameChanged(const QString& text)
{
    FModel.SetFileName(text.toStdString());
    OKButton->setEnabled(FModel.NameUsable());
}

void TQimOpenDialog::CurrentRowChanged(QTreeWidgetItem* current)
{
    // The current row is null when the list is cleared. The name box then keeps its text.
    if (current)
        cFileName->setText(current->data(0, Qt::UserRole).toString());
}

void TQimOpenDialog::RowDoubleClicked()
{
    if (FModel.NameUsable())
        accept();
}

void TQimOpenDialog::accept()
{
    // Pressing Enter on the default button also ends here, so the name is checked again.
    if (!FModel.NameUsable())
        return;
    if (FModel.SaveAs()) {
        const std::string full = FModel.FullFileName();
        // The error-code form: a name the system refuses (too long, say) is not there, and
        // CouldCreateFile says why.
        std::error_code ec;
        // exists returns false on an error as well, so such a name falls through to
        // CouldCreateFile.
        if (std::filesystem::exists(full, ec)) {
            const std::string name = ExtractFileNameNoExt(full);
            if (!ConfirmDlg(name + " already exists. Replace it?", "Overwrite " + name + "?"))
                return;
        } else if (!CouldCreateFile(full, true)) {
            return;
        }
    }
    QDialog::accept();
}

bool BOpenFile(std::string& fileName, const std::string& folder, const std::string& aFilter,
               const std::string& caption, bool saveAs, const std::string& defaultExt,
               const std::string& defaultName)
{
    // Cleared first, so every false return leaves it empty.
    fileName.clear();
    TQimOpenDialog dlg(QApplication::activeWindow());
    AdjustFormOnCreate(&dlg, true);
    dlg.Model().Setup(folder, aFilter, saveAs, defaultExt);
    dlg.setWindowTitle(QString::fromStdString(caption));
    // The folder is checked before the window is shown. A missing folder shows an error box and
    // ends the call.
    if (!DirectoryExists(dlg.Model().Folder())) {
        MessageBoxDlg("'" + dlg.Model().Folder() + "' does not exist", "No such folder",
                      MB_OK | MB_ICONERROR);
        return false;
    }
    dlg.Execute(defaultName);
    // Centred on the main window, whichever window asked.
    QWidget* centreOn = nullptr;
    // Centres on the first visible QMainWindow among the top-level widgets. Failing that, it uses
    // the parent's window, and otherwise it leaves the position alone.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) {
            centreOn = w;
            break;
        }
    if (!centreOn && dlg.parentWidget())
        centreOn = dlg.parentWidget()->window();
    if (centreOn)
        CenterControlOverControl(&dlg, centreOn);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // accept lets the dialog close only with a usable name, so an accepted dialog yields a
    // non-empty path.
    fileName = dlg.Model().FullFileName();
    return !fileName.empty();
}

} // namespace kpl
