#pragma once
// "Edit Conference & Team Weights": the primary level's conferences with their teams in a tree,
// where conference weights, the teams' own-weight checks and their own weights are set in place.

#include "shell/dialogs/ConfTeamWeightsModel.h"

#include <QDialog>

#include <memory>

class QMenu;
class QPushButton;

namespace zlv {

class TTreeView;

class TEditConfTeamWeightsDialog : public QDialog
{
    Q_OBJECT

public:
    // Bounds from section "EditConfTeamWeightsDialog"; the tree is built.
    TEditConfTeamWeightsDialog(TFBSeason& season, QWidget* parent = nullptr);
    // Writes "Width", "Height", "Top" and "Left".
    ~TEditConfTeamWeightsDialog() override;

    TConfTeamWeightsModel& Model() { return *FModel; }
    // The pop-up menu as it opens for the focused row.
    void PreparePopupMenu();

private:
    TTreeView* FTree = nullptr;
    QPushButton* CollapseBtn = nullptr;
    QPushButton* ExpandBtn = nullptr;
    QPushButton* ResortBtn = nullptr;
    QPushButton* DoneBtn = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* miSortConf = nullptr;
    QAction* miCheckConf = nullptr;
    QAction* miUncheckConf = nullptr;
    QAction* miSortAll = nullptr;
    QAction* miCheckAll = nullptr;
    QAction* miUncheckAll = nullptr;
    std::unique_ptr<TConfTeamWeightsModel> FModel;
    TWeightsMenu FMenu;
};

// Runs the editor on the season (changes go straight into it).
void EditConferenceAndTeamWeights(TFBSeason& season, QWidget* parent = nullptr);

} // namespace zlv
