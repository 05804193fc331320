#pragma once
// The rules of the game editor, free of any window: the game it works on (a new game when
// adding, a working copy when editing), the proposed date, the matchup word, the games of the
// week, the type rules, the title check, and what OK does to the season.

#include "season/Enums.h"
#include "season/SeasonAdditions.h"

#include <memory>
#include <string>
#include <vector>

namespace zlv {

class TFBSeason;
class TGame;
class TTeam;

enum class TGameSide
{
    Visitor = 0,
    Home = 1
};

class TEditGameModel
{
public:
    TEditGameModel();
    ~TEditGameModel();
    TEditGameModel(const TEditGameModel&) = delete;
    TEditGameModel& operator=(const TEditGameModel&) = delete;

    // A new game: the team (or the placeholder) as visitor, the placeholder at home, swapped
    // when location is not 0; date -1 proposes one. False without a season.
    bool BeginAdd(TFBSeason& season, TTeam* team, int location, TGameType type, double date);
    // A working copy of the game that never enters any list. False without a game or when the
    // copy fails.
    bool BeginEdit(TFBSeason& season, TGame* game, TTeam* team);
    // Drops the game being added or the working copy, and takes back what was made in the
    // season meanwhile (the null opponent and the place-holder conference, made on demand for
    // a new game's open side or by the opponent picker).
    void Cancel();
    // Add: the new game goes into the season (new unique ID, both teams' lists, the team's last
    // added date; the reference date moves to the game's date when it lies before today and
    // before the game). Edit: the season's game takes the working copy's values and is in its
    // teams' lists again; when that fails it is left as it was and false is returned.
    // Returns the season's game, or none.
    TGame* Commit();

    bool Active() const { return FGame != nullptr; }
    bool Adding() const { return FAdding; }
    // The game the controls edit.
    TGame* Game() const { return FGame.get(); }
    // The season's game being edited (none when adding).
    TGame* Original() const { return FOriginal; }
    TTeam* Team() const { return FTeam; }
    TFBSeason* Season() const { return FSeason; }

    // The proposed date for a new game of the team (the placeholder when none).
    static double GetInitialDate(const TFBSeason& season, const TTeam* team);

    std::string Caption() const;
    // " plays " (non-conference), " vs " (neutral site) or " at ".
    std::string MatchupWord() const;
    // The side's team, and whether the side may be changed (it does not hold the team the
    // editor was opened for).
    TTeam* SideTeam(TGameSide side) const;
    bool SideEnabled(TGameSide side) const;
    void SetSideTeam(TGameSide side, TTeam* team);
    void SwapTeams();

    // The games both real teams have in the date's game week, by date, as HTML: "No games
    // scheduled", or the names joined by "<HR>", the edited game in bold italics.
    std::string GamesInWeekHtml(double date) const;

    // The boxes a type choice checks (never unchecks): Bowl checks neutral site, any type but
    // Regular checks non-conference.
    static bool TypeChecksNeutral(TGameType type) { return type == gtBowl; }
    static bool TypeChecksNonConference(TGameType type) { return type != gtRegular; }

    // False for a post-season type with a blank title; caption and text of the message then.
    static bool TitleOK(TGameType type, const std::string& title, std::string& caption,
                        std::string& text);

    // The calendar marks: every game day of each real side, and the game's own date.
    struct TMark
    {
        double Date;
        std::uint32_t Color;
        int Priority;
        int Bracket;
    };
    std::vector<TMark> CalendarMarks() const;

private:
    void Reset();

    TFBSeason* FSeason = nullptr;
    TSeasonListsMark FListsMark;
    std::unique_ptr<TGame> FGame;
    TGame* FOriginal = nullptr;
    TTeam* FTeam = nullptr;
    bool FAdding = false;
};

} // namespace zlv
