#pragma once
// TConferenceGridFrame: the Conferences page's "Teams" view, a conference's standings on the
// shared grid with its pop-up menu. The rows come from TConferenceGridModel; this frame sizes
// the columns, draws the pictures, edits a team on a double click and starts team drags.

#include "pages/conferences/ConferenceGridModel.h"
#include "shell/app/AbstractPage.h"
#include "shell/views/ColDef.h"
#include "shell/views/GridCellPainter.h"

#include <memory>
#include <string>

class QAction;
class QMenu;

namespace zlv {

class TConference;
class TGame;
class TGridView;
class TTeam;

// The mime type of a team dragged from the standings (the pointer is in DraggedTeam).
inline constexpr const char* TeamDragMime = "application/x-zlv-team";

class TConferenceGridFrame : public TAbstractPageBaseFrame,
                             private TGridCellSource,
                             private TGridCellPainter
{
    Q_OBJECT

public:
    explicit TConferenceGridFrame(QWidget* parent = nullptr);
    ~TConferenceGridFrame() override;

    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    void FormsOnDestroyEvent(QWidget* aForm) override;
    void OnBringInAFBSeason() override;
    // Empties the grid, as for a new season.
    void OnSeasonGoingAway(TFBSeason& season) override;

    void LoadConference(TConference* aConference, int howSort);
    void ClearConference();
    void BuildConferenceGrid();
    void SelectVisibleColumns();
    void SaveGridToText();
    void GoToTeam(const TTeam* aTeam);
    bool HasTeamAtRow(int row, TTeam*& team) const { return FModel->HasTeamAtRow(row, team); }
    bool HasTVGameAtRow(int row, TGame*& game) const { return FModel->HasTVGameAtRow(row, game); }

    TConference* Conference() const { return FModel->Conference(); }
    TTeam* DraggedTeam() const { return FDraggedTeam; }
    void SetDraggedTeam(TTeam* team) { FDraggedTeam = team; }
    bool IgnoreDivisions() const { return FModel->IgnoreDivisions; }
    const TConferenceGridModel& Model() const { return *FModel; }
    const TColDefList& ColDefList() const { return FColDefList; }

signals:
    // A team was edited from the grid (a double click opened its editor).
    void TeamEdited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildGridColumns();
    void SizeColumns();
    bool DrawCell(QPainter& painter, const QRect& rect, int col, int row);
    // The grid's cells: the conference rows' team names, the tracked team's frame, the
    // columns' hints, the pictures.
    void CellColor(int col, int row, const TCellState& state, kpl::TColor& brush,
                   TGridFont& font) const override;
    void CellBorder(int col, int row, TBorderPen& pen, int& borders) const override;
    std::string CellHint(int col, int row) const override;
    bool DrawCell(QPainter& painter, const QRect& rect, int col, int row,
                  const TCellState& state) override;
    void CellDoubleClicked(int col, int row);
    void StartDrag();

    QMenu* ConfGridPopupMenu = nullptr;
    QAction* Configurecolumns1 = nullptr;
    QAction* IgnoreConferencedivisons1 = nullptr;
    TGridView* FGrid = nullptr;
    TColDefList FColDefList;
    std::unique_ptr<TConferenceGridModel> FModel;
    std::string FSection;
    TTeam* FDraggedTeam = nullptr;
    QPoint FPressPos;
    bool FPressed = false;
};

} // namespace zlv
