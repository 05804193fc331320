#pragma once
// The Games page's game analysis beside the game grid: a rank configuration is chosen from a
// drop-down list; for the selected game the grid shows, method by method, which team the
// method ranks higher, the methods each team wins and the sum of their weights. After a change
// of a game the view is emptied and "Refresh" ranks again.

#include "pages/games/GameAnalysisModel.h"
#include "shell/app/AbstractPage.h"
#include "shell/views/GridCellPainter.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace zlv {

class TGame;
class TGridView;

class TGameAnalysisFrame : public QWidget,
                           public TPagePart,
                           private TGridCellSource,
                           private TGridCellPainter
{
    Q_OBJECT

public:
    explicit TGameAnalysisFrame(QWidget* parent = nullptr);
    ~TGameAnalysisFrame() override;

    // The frame fills aParent.
    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    void OnBringInAFBSeason() override;
    // The view emptied, as for a new season.
    void OnSeasonGoingAway(TFBSeason& season) override;
    // At each activation of the page: the configuration list and the chosen entry.
    void OnPageActivate() override;

    bool DoingAnaysis() const { return FModel->DoingAnaysis(); }
    void SetDoingAnaysis(bool value);
    void SetDoingAnaysisNoAction(bool value) { FModel->SetDoingAnaysisNoAction(value); }
    void SetGame(TGame* aGame);
    // A game changed: the view is emptied and "Refresh" offered.
    void RankingNeedsUpdating();
    void ClearContent();
    void RefreshAll();

    TGameAnalysisModel& Model() { return *FModel; }
    // The width the frame needs to show its grid whole; WidthChanged follows a change.
    int NeededWidth() const;

signals:
    void WidthChanged();

private:
    // Components (each with an object name).
    QComboBox* ConfigNameList = nullptr;
    QToolButton* cDoRanking = nullptr;
    // Why the grid shows no analysis.
    QLabel* NoticeLabel = nullptr;
    QScrollArea* ScrollBox = nullptr;
    TGridView* FAnalysisGrid = nullptr;

    void ConfigNameListChange();
    // Row heights, "Refresh" and the column widths after the model changed the grid.
    void SyncView();
    void SizeColumns();
    bool DrawCell(QPainter& painter, const QRect& rect, int col, int row);
    // The grid's cells: the header row's font, the drawn cells.
    void CellColor(int col, int row, const TCellState& state, kpl::TColor& brush,
                   TGridFont& font) const override;
    bool DrawCell(QPainter& painter, const QRect& rect, int col, int row,
                  const TCellState& state) override;

    std::unique_ptr<TGameAnalysisModel> FModel;
};

} // namespace zlv
