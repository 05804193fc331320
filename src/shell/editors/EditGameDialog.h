#pragma once
// The game editor: adds a game to the season or changes one (teams, date, kick-off time, TV
// network, type, state, neutral site, non-conference, title, note), showing the matchup, both
// teams' game days and the games of the chosen week. Made once and reused; teams are chosen
// through the opponent picker.

#include "shell/editors/EditGameModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QWidget;

namespace kpl {
class TkplTimeEdit;
}

namespace zlv {

class TFBDatePickerFrame;
class TGame;
class TTeam;

class TEditGameDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TEditGameDialog(QWidget* parent = nullptr);
    // Erases its section "EditGameDialog" and writes "Top", "Left" and "SaveWhenOppComplete".
    ~TEditGameDialog() override;

    // Adds a game: aLocation 0 puts aTeam on the visitor's side, any other value at home;
    // aDate -1 proposes a date. True on OK (newGame is in the season); on Cancel newGame is
    // none.
    bool AddGame(TTeam* aTeam, int aLocation, TGameType aType, double aDate, TGame*& newGame);
    // Edits the game on a working copy; the season's game changes only on OK. True on OK.
    bool EditGame(TGame* aGame, TTeam* aTeam);

    const TEditGameModel& Model() const { return FModel; }
    // The game the controls edit (none between calls).
    TGame* Game() const { return FModel.Game(); }

    // The handlers (tests call them too).
    void cChangeTeamClick(TGameSide side);
    void cSwapTeamsClick();
    void cGameTypeChange(int index);
    void GameDateChanged(double aDate);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    QLabel* cGameDesc = nullptr;
    QLineEdit* cTitle = nullptr;
    QWidget* DatePickerPanel = nullptr;
    TFBDatePickerFrame* DatePicker = nullptr;
    kpl::TkplTimeEdit* cTime = nullptr;
    QPushButton* cClearTime = nullptr;
    QComboBox* cTV = nullptr;
    QLabel* TVImage = nullptr;
    QLabel* cGamesInWeekLabel = nullptr;
    QPushButton* cChangeVisitor = nullptr;
    QLineEdit* cVisitorName = nullptr;
    QPushButton* cChangeHome = nullptr;
    QLineEdit* cHomeName = nullptr;
    QPushButton* cSwapTeams = nullptr;
    QCheckBox* cNeutral = nullptr;
    QCheckBox* cNonConfGame = nullptr;
    QComboBox* cGameType = nullptr;
    QComboBox* cGameState = nullptr;
    QCheckBox* cSaveWhenOppComplete = nullptr;
    QTextEdit* cGameNote = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    bool RunModal();
    void SetGameAttributes();
    void GetGameAttributes();
    void DoTeamControls();
    void DoCaption();
    void HighlightCalendar();
    void cNeutralClick();
    void cNonConfGameClick();
    void cTVChange();
    void ShowClearTime();
    bool ChooseSide(TGameSide side, QWidget* anchor);

    TEditGameModel FModel;
    bool FSetting = false;
};

// The one game editor (made at start-up; none before).
extern TEditGameDialog* EditGameDialog;

} // namespace zlv
