#pragma once
// The Teams page's strength-of-schedule view: the tally of a team's opponents' and opponents'
// opponents' records and two trees listing every opponent (or opponent's opponent) with its
// games, whether each counts and why not. It follows the options window while it holds the
// options' listener.

#include "pages/teams/SosViewModel.h"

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

class TfSosFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TfSosFrame(QWidget* parent = nullptr);
    ~TfSosFrame() override;

    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent);
    void FormsOnDestroyEvent(QWidget* aForm);
    void OnBringInAFBSeason();
    // Shows the team and takes the options' listener.
    void OnSosActivate(TTeam* aTeam);
    void DoIt();
    void ClearTrees();
    void ExpandCollapse(bool expand);

    TTeam* Team() const { return FTeam; }
    int Display() const;
    const TSosViewModel& Model() const { return FModel; }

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

private:
    void SetupTree(TTreeView* tree, int index);
    void FillTally();
    void DoTrees();
    // Every column as wide as what it shows.
    void FitTreeColumns(int tree);

    TTeam* FTeam = nullptr;
    TSosViewModel FModel;
    TTreeView* FMenuTree = nullptr;
};

} // namespace zlv
