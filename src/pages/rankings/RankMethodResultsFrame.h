#pragma once
// The two result panels of the methods view: the focused method's ranking and the combined
// ranking, each a titled grid with bands per rank, the tracked team framed, a click that
// tracks a team, and a report of the grid.

#include "pages/rankings/RankResultsModel.h"
#include "shell/app/AbstractPage.h"
#include "shell/views/GridData.h"

class QLabel;

namespace zlv {

class TGridView;
class TRankMethod;
class TRankedList;
class TTeam;

class TfRankMethodResultsFrame : public TAbstractPageBaseFrame, private TGridCellSource
{
    Q_OBJECT

public:
    TfRankMethodResultsFrame(bool combined, QWidget* parent = nullptr);
    ~TfRankMethodResultsFrame() override;

    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    void RefreshAll() { RefreshRankResults(); }
    void RefreshRankResults();
    void SetFocusTeam(TTeam* aTeam);
    void ShowFocusTeam();
    void DoReport();
    const TRankResultsModel& Model() const { return FModel; }
    // The panel keeps one width while lists come and go: its Name column has room for
    // `longestName` from the start, and the panel is at most `most` pixels wide (0: a third of
    // the screen).
    void SetWidthPlan(const std::string& longestName, int most);
    // A fixed title in bold at pointSize on one line; the panel widens to it.
    void SetOneLineTitle(const QString& text, int pointSize);
    // The height the title needs: two lines where it wraps, else its one line.
    int TitleHeight() const;
    void SetTitleHeight(int height);

signals:
    // A click on a team's row.
    void RankedTeamClicked(zlv::TTeam* team);

protected:
    virtual void DoCalculation() = 0;
    virtual TRankedList* MyRankedList() const = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The panel as wide as its columns.
    void FitWidth();
    // A method's name as the title, and its results.
    void ShowResultsOf(const std::string& title);
    // No title and an empty list.
    void ClearResults();

    TRankResultsModel FModel;
    TTeam* FFocusTeam = nullptr;
    std::string FLongestName;
    int FMostWidth = 0;

private:
    // The grid's cells: centred, the focus team's row framed in its colour.
    void CellAlignment(int col, int row, TAlignment& hAlign, TVAlignment& vAlign) const override;
    void CellBorder(int col, int row, TBorderPen& pen, int& borders) const override;

    QLabel* MethodLabel = nullptr;
    TGridView* RGrid = nullptr;
};

class TRankMethodResultsFrame : public TfRankMethodResultsFrame
{
    Q_OBJECT

public:
    explicit TRankMethodResultsFrame(QWidget* parent = nullptr);
    TRankMethod* RankMethod() const { return FRankMethod; }
    void SetRankMethod(TRankMethod* value);

protected:
    void DoCalculation() override;
    TRankedList* MyRankedList() const override;

private:
    TRankMethod* FRankMethod = nullptr;
};

class TZlvResultsFrame : public TfRankMethodResultsFrame
{
    Q_OBJECT

public:
    explicit TZlvResultsFrame(QWidget* parent = nullptr);
    void SetZlvRanking(TRankedList* value) { FZlvRanking = value; }

protected:
    void DoCalculation() override {}
    TRankedList* MyRankedList() const override { return FZlvRanking; }

private:
    TRankedList* FZlvRanking = nullptr;
};

} // namespace zlv
