#pragma once
// Grid reports: a grid as text, CSV or HTML for the ReportType preference, previewed and saved
// by the report window, and the menus that choose the report type.

#include <functional>
#include <string>
#include <vector>

class QMenu;
class QTextEdit;

namespace zlv {

class TColDefList;
class TGridData;

// Pictures off while a report is built, so that the grid shows TV networks and teams as text:
// the grid is refreshed without them, and with them again however the building ends (before
// the preview opens, so that the grid behind it shows what it showed). Nothing changes while
// pictures are off already.
class TPicturesOffForReport
{
public:
    explicit TPicturesOffForReport(std::function<void()> refresh);
    ~TPicturesOffForReport();
    TPicturesOffForReport(const TPicturesOffForReport&) = delete;
    TPicturesOffForReport& operator=(const TPicturesOffForReport&) = delete;

private:
    std::function<void()> FRefresh;
    bool FWasOn;
};

class TGridReports
{
public:
    TGridReports() = default;
    TGridReports(const TGridReports&) = delete;
    TGridReports& operator=(const TGridReports&) = delete;

    using TReportLinesCallback = std::function<void(std::vector<std::string>& lines)>;
    // Builds the report for the ReportType preference (text, CSV or HTML), lets the callback
    // rework the lines, then previews it. With preview false only the lines are built.
    void DoGridReport(const TGridData& aGrid, const TColDefList* aColDefList,
                      const std::string& subject, const TReportLinesCallback& callBack,
                      bool preview = true);
    // Previews the report last built.
    void PreviewGridReport(const std::string& subject);
    const std::vector<std::string>& ReportLines() const { return FReportStringList; }
    void GridTextReport(QTextEdit* richEdit) const;
    void ReportWasSaved(const std::string& fileName) const;

    // The report types as checkable items of a menu (number: the last type offered, 0 for all
    // but XML), the current preference checked whenever the menu opens.
    void CreateReportTypeSubmenu(QMenu* aMenuItem, int number) const;
    void CreateReportTypeMenu(QMenu* aPopupMenu, int number) const;

protected:
    ~TGridReports() = default;

private:
    std::vector<std::string> FReportStringList;
};

} // namespace zlv
