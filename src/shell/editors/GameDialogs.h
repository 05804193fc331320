#pragma once
// Three small modal dialogs made for one call each: a team joins an open special game (or a
// new one is added), a game's date is changed with the season calendar, a game's TV network is
// picked from a list.

#include "season/Enums.h"

#include <QDialog>

#include <vector>

class QWidget;

namespace kpl {
class TkplListBox;
}

namespace zlv {

class TFBDatePickerFrame;
class TGame;
class TGridView;
class TTeam;
struct TGameDayMark;
struct TTVPickEntry;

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
    // The date the calendar shows (and the user picks).
    void SetDate(double aDate);
    double Date() const;
    // The days marked on the calendar (the marks shown before go).
    void MarkDays(const std::vector<TGameDayMark>& marks);

protected:
    void showEvent(QShowEvent* event) override;

private:
    TFBDatePickerFrame* FFbDatePicker = nullptr;
    QWidget* PickerPanel = nullptr;
};

class TTVPickListDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TTVPickListDialog(QWidget* parent = nullptr);
    // The networks listed, the list as tall as visibleRows rows (a scroll bar beyond).
    void SetEntries(const std::vector<TTVPickEntry>& entries, int visibleRows);
    // The row chosen (-1: none).
    void SetChosenRow(int row);
    int ChosenRow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    kpl::TkplListBox* TVListBox = nullptr;
};

class TAddSpecialGameDialog : public QDialog
{
    Q_OBJECT

public:
    TAddSpecialGameDialog(TTeam* team, TGameType gameType, QWidget* parent = nullptr);
    // The game of the current row when OK was pressed without "Add New Game".
    TGame* ChosenGame() const;
    bool WantNewGame() const { return FWantNewGame; }

private:
    void LoadGames();

    TGridView* FGrid = nullptr;
    QWidget* cAddGame = nullptr;

    TTeam* FTeam;
    TGameType FGameType;
    bool FWantNewGame = false;
};

} // namespace zlv
