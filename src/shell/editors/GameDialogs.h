#pragma once
// Three small modal dialogs made for one call each: a team joins an open special game (or a
// new one is added), a game's date is changed with the season calendar, a game's TV network is
// picked from a list.

#include "season/Enums.h"

#include <QDialog>

class QWidget;

namespace kpl {
class TkplListBox;
}

namespace zlv {

class TFBDatePickerFrame;
class TGame;
class TGridView;
class TTeam;

// True when the team was put into an open game of the type, or a new game was added; aGame is
// that game.
bool AddSpecialGame(TTeam* aTeam, TGameType aGameType, TGame*& aGame);
// True when the user confirmed; the game then has the new date. The dialog opens below sender
// (under the mouse pointer without one); focusTeam limits the calendar marks to that team.
bool EditGameDate(QWidget* sender, TGame* aGame, TTeam* focusTeam);
// True when the user confirmed; the game then has the chosen network (or none).
bool PickTVFromList(TGame* aGame);

class TFBDateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TFBDateDialog(QWidget* parent = nullptr);
    TFBDatePickerFrame* FFbDatePicker = nullptr;
    QWidget* PickerPanel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

class TTVPickListDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TTVPickListDialog(QWidget* parent = nullptr);
    kpl::TkplListBox* TVListBox = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TAddSpecialGameDialog : public QDialog
{
    Q_OBJECT

public:
    TAddSpecialGameDialog(TTeam* team, TGameType gameType, QWidget* parent = nullptr);
    // The game of the current row when OK was pressed without "Add New Game".
    TGame* ChosenGame() const;
    bool WantNewGame() const { return FWantNewGame; }

    TGridView* FGrid = nullptr;
    QWidget* cAddGame = nullptr;

private:
    void LoadGames();

    TTeam* FTeam;
    TGameType FGameType;
    bool FWantNewGame = false;
};

} // namespace zlv
