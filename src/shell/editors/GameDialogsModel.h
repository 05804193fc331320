#pragma once
// The rules of the three small game dialogs, free of any window: the calendar marks of the
// game-date dialog, the TV pick list, and the open games a team can join (special games).

#include "season/Enums.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zlv {

class TFBSeason;
class TGame;
class TTeam;
class TTV;
class TTVList;

// A calendar mark: the day, its colour ($BBGGRR), priority and bracket kind (bold).
struct TGameDayMark
{
    double Date = 0;
    std::uint32_t Color = 0;
    int Priority = 0;
    int Bracket = 0;
};

// Every game day of a real team (none for the placeholder or no team), bold red, priority 1,
// bracket kind 2.
void AddTeamGameDayMarks(const TTeam* team, std::vector<TGameDayMark>& marks);
// The marks of the game-date dialog: the focus team's game days, or without one those of the
// game's visitor and home team.
std::vector<TGameDayMark> GameDateMarks(const TGame* game, const TTeam* focusTeam);

// ---- TV pick list ----

struct TTVPickEntry
{
    std::string Name;
    TTV* TV = nullptr; // none for "None"
};

class TTVPickModel
{
public:
    static constexpr int MaxVisibleRows = 10;

    // "None", then the networks sorted by name.
    void Load(const TTVList& list);
    const std::vector<TTVPickEntry>& Entries() const { return FEntries; }
    int Count() const { return static_cast<int>(FEntries.size()); }
    // The entry of the game's network; 0 ("None") when it has none or an unlisted one.
    int IndexOfGame(const TGame* game) const;
    // The rows the list shows without scrolling.
    int VisibleRows() const;
    // The game gets the entry's network (none for "None"); false for a bad index or no game.
    bool Apply(TGame* game, int index) const;

private:
    std::vector<TTVPickEntry> FEntries;
};

// ---- Special games ----

// One open game the team may join.
struct TSpecialGameRow
{
    TGame* Game = nullptr;
    std::string Date;    // "mmm d"
    std::string Title;   // "<No Title>" when blank
    std::string Visitor; // empty when the side is open
    std::string Home;
    std::uint32_t VisitorColor = 0;
    std::uint32_t HomeColor = 0;
};

class TAddSpecialGameModel
{
public:
    // The season's games of the type with at most one real team, by date, that do not
    // include the team.
    void Load(const TFBSeason& season, const TTeam* team, TGameType gameType);
    const std::vector<TSpecialGameRow>& Rows() const { return FRows; }
    // "Add NAME to TYPE game".
    static std::string Caption(const TTeam* team, TGameType gameType);
    // Puts the team on the open side: the home side when it holds the placeholder, else the
    // visitor's. The game then joins the team's game list and leaves the placeholder's when
    // the placeholder no longer plays in it. False when neither side is open.
    static bool JoinGame(TGame* game, TTeam* team);

private:
    std::vector<TSpecialGameRow> FRows;
};

} // namespace zlv
