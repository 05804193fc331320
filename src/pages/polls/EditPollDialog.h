#pragma once
// The poll editor: one dated ranking of a voter poll entered team by team, with points and
// ranks. Every change goes straight into the season.

#include "pages/polls/EditPollModel.h"
#include "shell/views/GridData.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QMenu;

namespace zlv {

class TFBDatePickerFrame;
class TGridView;
class TPoll;
class TRankedList;

class TEditPollDialog : public QDialog, private TGridCellSource
{
    Q_OBJECT

public:
    explicit TEditPollDialog(QWidget* parent = nullptr);
    // Writes "Top", "Left" and "Height" of its section.
    ~TEditPollDialog() override;

    // Edits `ranking` of `poll`, or with none a new ranking of the poll; returns when the user
    // closes the dialog.
    void EditPoll(TPoll* poll, TRankedList* ranking);

    TEditPollModel* Model() const { return FModel.get(); }
    // Refills both grids from the model.
    void UpdateLists();
    // Moves the flagged teams (or the current one) into the ranking.
    void MoveSelectedTeams();
    void RemoveCurrentEntry();
    // A letter typed anywhere: the team list moves to the next team starting with it.
    void JumpToLetter(char letter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // At least as wide as the grids' columns need.
    void FitWidth();
    void UpdateTeamList();
    void UpdatePollList();
    void DateChanged(double date);
    void ToggleCurrentTeam();
    // An edited points or rank cell as the entry now holds it.
    void ShowEntryCell(int col, int row);
    // The ranking grid's entry: the points and rank of a listed team, refused when the model
    // refuses them.
    bool CanEditCell(int col, int row) const override;
    bool ValidateCell(int col, int row, std::string& value) override;
    void CellChanged(int col, int row) override;
    // Enter in the ranking: the next row while it has an entry, else the team list.
    void AdvanceAfterEnter();

    QLabel* NamePanel = nullptr;
    QLabel* Label1 = nullptr;
    TFBDatePickerFrame* PollDate = nullptr;
    QPushButton* SelectLastButton = nullptr;
    QPushButton* HTMLButton1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    TGridView* cTeamGrid = nullptr;
    TGridView* cRankGrid = nullptr;
    QMenu* RankPopupMenu = nullptr;

    std::unique_ptr<TEditPollModel> FModel;
    bool FFilling = false;
};

extern TEditPollDialog* EditPollDialog;

} // namespace zlv
