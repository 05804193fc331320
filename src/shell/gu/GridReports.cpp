/*
 * Turns a grid into report lines in the format chosen by the ReportType preference, keeps them in
 * FReportStringList, and hands them to the report preview window. The preview fills its edit
 * through GridTextReport and remembers the save folder through ReportWasSaved. PreviewGridReport
 * shows only the lines built last, so DoGridReport must run first. TPicturesOffForReport switches
 * the UseImages preference off for its own lifetime and calls its refresh callback on each switch.
 * The report-type menus write the chosen type straight into the preference, and the next
 * DoGridReport reads it.
 */
#include "shell/gu/GridReports.h"

#include "kpl/core/kplLib.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplPreviewReportDlgForm.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/Enums.h"
#include "season/Preferences.h"
#include "shell/views/ColDef.h"
#include "shell/views/GridData.h"
#include "shell/views/GridExport.h"

#include <QActionGroup>
#include <QMenu>
#include <QTextEdit>

#include <utility>

namespace zlv {

// Records whether pictures were on. It switches them off and refreshes only in that case, so the
// destructor undoes exactly what was changed.
TPicturesOffForReport::TPicturesOffForReport(std::function<void()> refresh)
    : FRefresh(std::move(refresh)), FWasOn(Prefs->UseImages)
{
    if (FWasOn) {
        Prefs->UseImages = false;
        FRefresh();
    }
}

// Restores and refreshes only when the constructor switched pictures off, so a preference that was
// already off stays off and costs no refresh.
TPicturesOffForReport::~TPicturesOffForReport()
{
    if (FWasOn) {
        Prefs->UseImages = true;
        FRefresh();
    }
}

// ---- Grid reports ----

void TGridReports::DoGridReport(const TGridData& aGrid, const TColDefList* aColDefList,
                                const std::string& subject, const TReportLinesCallback& callBack,
                                bool preview)
{
    // The type is read at call time, so a menu choice made between two reports applies to the next
    // one.
    const TReportType type = Prefs->ReportType;
    switch (type) {
    case rtText:
        // A null column list is replaced by an empty local one, because GridToText takes a
        // reference.
        if (aColDefList) {
            GridToText(aGrid, *aColDefList, FReportStringList);
        } else {
            TColDefList none;
            GridToText(aGrid, none, FReportStringList);
        }
        break;
    case rtCSV:
        GridToCSV(aGrid, FReportStringList);
        break;
    case rtHTML: {
        // This branch appends line by line, so the old lines are cleared first.
        FReportStringList.clear();
        const std::string html = kpl::HtmlDocument(subject, GridToHTML(aGrid));
        std::size_t start = 0;
        // Splits the HTML on '\n'. For example, "a\nb\n" gives "a" and "b" with nothing after the
        // last newline, and "a\nb" gives the same two lines because the tail check picks up "b".
        for (std::size_t nl; (nl = html.find('\n', start)) != std::string::npos; start = nl + 1)
            FReportStringList.push_back(html.substr(start, nl - start));
        if (start < html.size())
            FReportStringList.push_back(html.substr(start));
        break;
    }
    // The callback and the preview below still run, on the lines of the previous report.
    default:
        break; // XML is never offered; the last report stays
    }
    // The callback gets the lines by non-const reference, so it can rewrite them before the
    // preview shows them.
    if (callBack)
        callBack(FReportStringList);
    if (preview)
        PreviewGridReport(subject);
}

void TGridReports::PreviewGridReport(const std::string& subject)
{
    // ReportType indexes ReportExts. The modulo keeps a value past the table's end inside it by
    // wrapping back to the start.
    const auto type = static_cast<std::size_t>(Prefs->ReportType);
    const std::string ext(ReportExts[type % ReportExts.size()]);
    // Both callbacks capture this. The save callback records the folder, and the fill callback
    // writes FReportStringList into the preview's edit.
    kpl::PreviewAReport(
        subject, subject, ext, [this](const std::string& f) { ReportWasSaved(f); },
        Prefs->DefaultSaveToDir, [this](QTextEdit* edit) { GridTextReport(edit); });
}

void TGridReports::GridTextReport(QTextEdit* richEdit) const
{
    // A null edit is left alone.
    if (!richEdit)
        return;
    // A monospaced font with wrapping off keeps the columns of a text report lined up.
    QFont f = kpl::ProgramFont("Courier New");
    f.setPointSize(kpl::GetScaledFontSize(10));
    f.setBold(true);
    richEdit->setFont(f);
    richEdit->setLineWrapMode(QTextEdit::NoWrap);
    richEdit->setReadOnly(true);
    richEdit->setFocusPolicy(Qt::ClickFocus);
    QString text;
    // Joins the lines with '\n' between them, with no newline after the last one.
    for (std::size_t i = 0; i < FReportStringList.size(); ++i) {
        if (i)
            text += '\n';
        text += QString::fromStdString(FReportStringList[i]);
    }
    richEdit->setPlainText(text);
}

void TGridReports::ReportWasSaved(const std::string& fileName) const
{
    // Keeps the saved file's folder, with a trailing delimiter, as the default folder for the next
    // preview.
    Prefs->DefaultSaveToDir = kpl::IncludeTrailingPathDelimiter(kpl::ExtractFilePath(fileName));
}

// ---- Report-type menus ----

namespace {

// Adds the items for types 0 through number inclusive, and never more than ReportTypeText holds. A
// number of 0 means 3, so it offers types 0 to 3. A number of 2 offers types 0, 1 and 2.
void AddReportTypeItems(QMenu* menu, int number)
{
    if (number == 0)
        number = 3;
    // The group is parented to the menu, so it is deleted with it. Being exclusive, it allows only
    // one checked item at a time.
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (int i = 0; i <= number && i < static_cast<int>(ReportTypeText.size()); ++i) {
        const QString caption =
            QString::fromUtf8(ReportTypeText[static_cast<std::size_t>(i)].data(),
                              static_cast<int>(ReportTypeText[static_cast<std::size_t>(i)].size()));
        QAction* a = menu->addAction(caption);
        a->setObjectName("rt" + caption);
        // The type index goes in the action's data, where the aboutToShow handler compares it with
        // the preference.
        a->setData(i);
        a->setCheckable(true);
        a->setEnabled(true);
        group->addAction(a);
        // With the menu as context object, the connection ends when the menu is destroyed.
        QObject::connect(a, &QAction::triggered, menu,
                         [i] { Prefs->ReportType = static_cast<TReportType>(i); });
    }
    // Checks the item of the current preference whenever the menu opens.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        const int current = static_cast<int>(Prefs->ReportType);
        // Walks every action in the menu, so any checkable action there must hold a report-type
        // index in its data.
        for (QAction* a : menu->actions())
            if (a->isCheckable())
                a->setChecked(a->data().toInt() == current);
    });
}

} // namespace

// A null menu adds nothing.
void TGridReports::CreateReportTypeSubmenu(QMenu* aMenuItem, int number) const
{
    if (aMenuItem)
        AddReportTypeItems(aMenuItem, number);
}

// Same as the submenu version: a null menu adds nothing.
void TGridReports::CreateReportTypeMenu(QMenu* aPopupMenu, int number) const
{
    if (aPopupMenu)
        AddReportTypeItems(aPopupMenu, number);
}

} // namespace zlv
