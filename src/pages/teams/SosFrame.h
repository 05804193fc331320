#pragma once
// The Teams page's strength-of-schedule view: the tally of a team's opponents' and opponents'
// opponents' records and two trees listing every opponent (or opponent's opponent) with its
// games, whether each counts and why not. It follows the options window while it holds the
// options' listener.

#include "pages/teams/SosViewModel.h"
#include "shell/app/AbstractPage.h"
#include "shell/views/GridData.h"

#include <QWidget>

class QButtonGroup;
class QMenu;
class QStackedWidget;
class QToolButton;

namespace zlv {

class TFBSeason;
class TGridView;
class TTeam;
class TTreeView;

class TfSosFrame : public QWidget, public TPagePart, private TGridCellSource
{
    Q_OBJECT

public:
    explicit TfSosFrame(QWidget* parent = nullptr);
    ~TfSosFrame() override;

    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    void FormsOnDestroyEvent(QWidget* aForm) override;
    void OnBringInAFBSeason() override;
    // As OnBringInAFBSeason: forgets the team and empties the view.
    void OnSeasonGoingAway(TFBSeason& season) override;
    // Shows the team and takes the options' listener.
    void OnSosActivate(TTeam* aTeam);
    void DoIt();
    void ClearTrees();
    void ExpandCollapse(bool expand);

    TTeam* Team() const { return FTeam; }
    int Display() const;
    const TSosViewModel& Model() const { return FModel; }

private:
    // The tally grid's cells: a line under the rows that close a group, the labels' hints.
    void CellBorder(int col, int row, TBorderPen& pen, int& borders) const override;
    std::string CellHint(int col, int row) const override;
    void SetupTree(TTreeView* tree, int index);
    void FillTally();
    void DoTrees();
    // Every column as wide as what it shows.
    void FitTreeColumns(int tree);

    // Components, found by their object names.
    QButtonGroup* rgDisplay = nullptr;
    QToolButton* OppButton = nullptr;
    QToolButton* OppOppButton = nullptr;
    QToolButton* SosOptionsButton = nullptr;
    QToolButton* CollapseButton = nullptr;
    QToolButton* ExpandButton = nullptr;
    QStackedWidget* SosPageControl = nullptr;
    TGridView* TallyGrid = nullptr;
    TTreeView* Fvst[2] = {nullptr, nullptr};
    QMenu* TreePopupMenu = nullptr;

    TTeam* FTeam = nullptr;
    TSosViewModel FModel;
    TTreeView* FMenuTree = nullptr;
};

} // namespace zlv
