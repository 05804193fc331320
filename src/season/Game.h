#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "season/Enums.h"
#include "season/Levels.h"
#include "season/ZLVItem.h"

namespace zlv {

class TFBSeason;
class TGame;
class TTeam;
class TTV;
enum TNameDisplayType : std::uint8_t;

// The highest score of a side; a score is none (-1) or 0 to MaxScore.
inline constexpr std::int32_t MaxScore = 999;
// A score that can be entered: 0 to MaxScore.
inline bool IsValidScore(std::int32_t value)
{
    return value >= 0 && value <= MaxScore;
}
// A score as a season keeps it: none (-1) or a valid one.
inline bool IsScoreAsStored(std::int32_t value)
{
    return value == -1 || IsValidScore(value);
}

// One side of a game: its team and score (-1 for none). Made without a random value.
class TOpponent : public TZLVItem
{
public:
    // The side of `game` (none: a side of no game).
    explicit TOpponent(const TGame* game = nullptr);

    std::int32_t Score() const { return FScore; }
    // Asks the processor to fetch the side's score and team ahead, without reading the side.
    void PrefetchScore() const { __builtin_prefetch(&FScore); }
    // Stored as given; the game's score setters take only valid scores.
    void SetScore(std::int32_t value)
    {
        FScore = value;
        if (FGame)
            ResultChanged(FGame);
        else
            Changed();
    }
    TTeam* Team() const { return FTeam; }
    void SetTeam(TTeam* team)
    {
        FTeam = team;
        Changed();
    }
    // The side's team is a null opponent (or there is no team).
    bool IsNull() const;

    // Defined with the season data file.
    void SaveToStream(TFBStream& s) const override;
    void ReadFromStream(TFBStream& s) override;

private:
    const TGame* FGame;
    std::int32_t FScore = -1;
    TTeam* FTeam = nullptr;
};

// A game: two opponents on a date, with its kick-off time, site, type, state, title, network.
class TGame : public TZLVItem
{
public:
    TGame();
    ~TGame() override;

    // The game's sides bump the game's stamp.
    void SetChangeStamp(TChangeStamp& stamp) override;

    // Date and time. The day is kept apart from the kick-off time.
    TDateTime GameDate() const { return FGameDate; }
    // Stores a changed date, re-sorts both teams' games and fires GameDateChanged.
    void SetDate(TDateTime value);
    // The kick-off as a day fraction; -1 when none (a stored 0 reads as none).
    TDateTime GameTime() const { return FGameTime > 0 ? FGameTime : -1; }
    void SetTime(TDateTime value)
    {
        if (value != FGameTime) {
            FGameTime = value;
            Edited();
        }
    }
    bool HasGameTime() const { return FGameTime > 0; }

    bool IsNeutralSite() const { return FIsNeutralSite; }
    void SetIsNeutralSite(bool value)
    {
        FIsNeutralSite = value;
        Changed();
    }
    TGameType GameType() const { return FGameType; }
    void SetGameType(TGameType value)
    {
        FGameType = value;
        Changed();
    }
    TGameState GameState() const { return FGameState; }
    void SetGameState(TGameState value)
    {
        FGameState = value;
        ResultChanged(this);
    }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value)
    {
        if (value != FTitle) {
            FTitle = value;
            Edited();
        }
    }
    TTV* TV() const { return FTV; }
    // Another network (or none in place of one) forgets the network ID kept from the file.
    void SetTV(TTV* tv)
    {
        if (tv == FTV)
            return;
        FUnlinkedTVID.clear();
        FTV = tv;
        Edited();
    }
    // The network ID read from the file when the TV list has no such network: written back as
    // read, so a season saved without that network in the list keeps the reference.
    const std::string& UnlinkedTVID() const { return FUnlinkedTVID; }
    void SetUnlinkedTVID(const std::string& id) { FUnlinkedTVID = id; }
    bool IsOnTV() const { return FTV != nullptr; }
    bool NonConferenceGame() const { return FNonConferenceGame; }
    void SetNonConferenceGame(bool value)
    {
        FNonConferenceGame = value;
        Changed();
    }

    // Fired when the date changes, with the date before; the owning game list sets it.
    void SetGameDateChanged(std::function<void(TGame*, TDateTime)> handler)
    {
        FGameDateChanged = std::move(handler);
    }

    // The two sides.
    TOpponent& HTObj() { return *FHTObj; }
    const TOpponent& HTObj() const { return *FHTObj; }
    TOpponent& VTObj() { return *FVTObj; }
    const TOpponent& VTObj() const { return *FVTObj; }
    // Asks the processor to fetch what the season's index reads of the game (its number,
    // date, state, sides and their scores), without reading the game itself: a loop over
    // many games calls it for one several ahead.
    void PrefetchForIndex() const
    {
        __builtin_prefetch(this);
        __builtin_prefetch(&FGameDate);
        FSides[0].PrefetchScore();
        FSides[1].PrefetchScore();
        __builtin_prefetch(&FHTObj);
        __builtin_prefetch(&FGameState);
    }
    void PrefetchDate() const { __builtin_prefetch(&FGameDate); }
    TTeam* HomeTeam() const { return FHTObj->Team(); }
    TTeam* Visitor() const { return FVTObj->Team(); }
    // Set the side's team only; no team's game list is touched.
    void SetHomeTeam(TTeam* team) { FHTObj->SetTeam(team); }
    void SetVisitor(TTeam* team) { FVTObj->SetTeam(team); }
    std::int32_t HomeScore() const { return FHTObj->Score(); }
    std::int32_t VisitorScore() const { return FVTObj->Score(); }
    // Only a valid score (0 to MaxScore) is stored; others are ignored.
    void SetHomeScore(std::int32_t value);
    void SetVisitorScore(std::int32_t value);

    bool IsHomeTeam(const TTeam* team) const;
    bool IsVisitor(const TTeam* team) const;
    bool IsHomeGame(const TTeam* team) const;
    bool IsAwayGame(const TTeam* team) const;
    TTeam* MyOpponent(const TTeam* team) const;
    // Throws "TGame.MyScore" for a team in neither role.
    std::int32_t MyScore(const TTeam* team) const;
    // -1 for a team in neither role.
    std::int32_t TheirScore(const TTeam* team) const;
    void SetMyScore(const TTeam* team, std::int32_t value);
    void SetTheirScore(const TTeam* team, std::int32_t value);
    // Both scores and the kick-off time become -1.
    void ClearScores();
    void SwapHomeAndVisitor();
    bool HasHomeTeam() const;
    bool HasVisitor() const;
    bool HasOpponents() const { return HasHomeTeam() && HasVisitor(); }
    int NumberOfOpponents() const;
    bool ContainsTeam(const TTeam* team) const;
    bool ContainsTeam(const std::string& uniqueID) const;
    // The team's role gets the null opponent of nullOpponent's season and the game leaves the
    // team's game list and joins the null opponent's.
    void RemoveTeam(TTeam* team, TTeam* nullOpponent);
    // Same, with the current season's null opponent.
    void RemoveTeam(TTeam* team);
    int CompareScores(const TTeam* team) const;
    bool IWin(const TTeam* team) const;
    bool ILose(const TTeam* team) const;

    // Results as of the reference date.
    bool HasScores() const;
    bool HasScores(TDateTime refDate) const;
    // HasScores(refDate) of this game with these scores in place of its own.
    bool HasScoresWith(std::int32_t home, std::int32_t visitor, TDateTime refDate) const;
    bool NeedsScores(bool useTime) const;
    std::string ScoreAsText(std::int32_t score) const;
    std::string MyScoreAsText(const TTeam* team) const;
    std::string TheirScoreAsText(const TTeam* team) const;
    std::string GameResults(const TTeam* focusTeam, bool useFocus, bool useScore) const;
    std::string TeamVsTeam(const TTeam* team, bool tagLowerLevelOpp) const;
    std::string GetGameNormalName(TNameDisplayType how, bool withDate) const;

    // Classification.
    bool IsConferenceGame() const;
    bool IsConfDivisionGame() const;
    bool IsConfOtherDivisionGame() const;
    // The game lies in the game week (Tuesday to Monday) of the date.
    bool IsInWeek(TDateTime date) const;

    // Defined with the season data file.
    void SaveToStream(TFBStream& s) const override;
    void ReadFromStream(TFBStream& s) override;

    // For the season reader: the stored kick-off as read (no rule).
    TDateTime StoredGameTime() const { return FGameTime; }
    void SetGameDateRaw(TDateTime value)
    {
        FGameDate = value;
        Changed();
    }

private:
    TDateTime FGameDate = 0;
    TDateTime FGameTime = -1;
    bool FIsNeutralSite = false;
    TGameType FGameType = gtRegular;
    std::string FTitle;
    // Both sides live in the game; swapping home and visitor swaps the pointers.
    TOpponent FSides[2];
    TOpponent* FVTObj = &FSides[0];
    TOpponent* FHTObj = &FSides[1];
    std::function<void(TGame*, TDateTime)> FGameDateChanged;
    TGameState FGameState = gsOK;
    TTV* FTV = nullptr;
    std::string FUnlinkedTVID;
    bool FNonConferenceGame = false;
};

// One calendar day with games.
struct TGameDate
{
    TDateTime Date = 0;
    int Count = 0;
    bool HasRegularGame = false;
    bool HasScores = false;
    TLevelsList LevelTypes{false};
};

// Games; the season's list owns them (and keeps the game days), a team's list and query
// results only refer to them.
class TGameList : public TUniqueIDList<TGame>
{
public:
    explicit TGameList(bool ownsObjects = true) : TUniqueIDList<TGame>(ownsObjects) {}
    ~TGameList() override;

    // Appends. An owning list also adds the game to both teams' lists, hooks the game's date
    // event and keeps GameDates up to date (when updateDatesList is true).
    virtual void Add(TGame* game, bool updateDatesList);
    TGame* Add(std::unique_ptr<TGame> game, bool updateDatesList);
    // None when the index is outside the list.
    TGame* GetGame(int i) const { return ItemOrNone(i); }
    bool GetGameWithUniqueId(const std::string& id, TGame*& found, bool sortFirst);
    // Takes the game out of both teams' lists and out of this one (freeing it when owned).
    void DeleteGame(TGame* game);

    void SortByDate();
    void SortByVisitorName();
    // Defined with the records and queries.
    void SortByBestPollRank();
    void SortByBestBCSRank();
    void SortByBestCFPRank();
    void SortByBestZLVRank();
    void SortByBestWinPercMatchup(int sortType);
    void SortByBestRankedMatchup(TPollTypeSet pollSet);

    // Games of a type by number of real opponents: 0 all, 1 two, 2 none, 3 at most one,
    // 4 exactly one; any other value gives none.
    void GetGamesWithGameType(TGameList& list, TGameType gameType, int which) const;

    // Game days.
    void BuildGameDatesList();
    // The game moved from the day of `was`: the entries of its two days are made again.
    void GameDateChanged(TGame* game, TDateTime was);
    int NumberOfGameDates() const { return static_cast<int>(FGameDates.size()); }
    const TGameDate* GameDateEntry(int i) const;
    // The day, -1 when the index is out of range.
    TDateTime GetGameDates(int i) const;
    TDateTime FirstGameDate() const;
    TDateTime LastGameDate() const;
    TDateTime LastRegularGameDate() const;
    bool HasGameDate(TDateTime date) const;

    // Defined with the season data file.
    void ReadFromStream(TFBStream& s);

protected:
    void HookGame(TGame* game);
    void ListChanged() override;

private:
    // Counts the game in the entry of its day, made where missing.
    void AddToGameDates(const TGame* game);
    // Keeps the games of each day by their places in the list, from every game's date.
    void MakeDayGames();
    // Moves the game's place from the day `from` to its own; false when it is not there.
    bool MoveDayGame(const TGame* game, double from);

    std::vector<std::unique_ptr<TGameDate>> FGameDates;
    bool FGameDatesStale = false; // games were added without updating the days
    // Each day's games, by their places in the list (ascending), while the list's order is
    // the one they were taken from; and each game's place, by address.
    struct TDayGames
    {
        double Day;
        std::vector<std::uint32_t> Places;
    };
    std::vector<TDayGames> FDayGames; // by day
    std::vector<std::pair<const TGame*, std::uint32_t>> FPlaces;
    bool FDayGamesStale = true;
};

} // namespace zlv
