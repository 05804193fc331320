/*
 * Holds the current season and implements the season's date ranges, reading steps, substitutes,
 * editing and queries. The current season is a unique_ptr kept in a function-local static, and the
 * global FBS mirrors its pointer. After a reader fills the lists, the linking steps turn stored
 * IDs, or old numbers from files before version 7, into pointers. Anything that cannot be matched
 * gets the place-holder conference or the null opponent. These substitutes are made on demand and
 * cached until ForgetSubstitutes. The removal methods tell listeners, detach links, and only then
 * take an item from its owning list.
 */
#include "season/Season.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "season/MiscUtils.h"
#include "season/Preferences.h"
#include "season/SeasonEvents.h"
#include "season/SeasonIndex.h"
#include "season/SortBase.h"
#include "season/TeamRecords.h"
#include "season/TeamUtils.h"
#include "season/Utilities.h"

namespace zlv {

// Defaults to the current format version until a reader sets it.
int FileVersionBeingRead = FILEVERSION;
TFBSeason* FBS = nullptr;

namespace {

// Made on the first call; FBS only mirrors the pointer held here.
std::unique_ptr<TFBSeason>& CurrentSeasonOwner()
{
    static std::unique_ptr<TFBSeason> owner;
    return owner;
}

// The levels of the pre-version-9 files, by their old college number.
std::int32_t OldCollegeLevelID(std::int32_t levelID)
{
    // Old college numbers 0 to 3 map to levels 11, 12, 20 and 30, so old 2 gives 20; any other
    // number gives UndefinedLevelID.
    switch (levelID) {
    case 0:
        return 11;
    case 1:
        return 12;
    case 2:
        return 20;
    case 3:
        return 30;
    default:
        return UndefinedLevelID;
    }
}

// The levels of the pre-version-9 professional files, by conference ID.
std::int32_t OldProLevelID(const std::string& uniqueID)
{
    static const char* const afc[] = {"pf_vff", "pf_7aw", "pf_ji7", "pf_5cs"};
    static const char* const nfc[] = {"pf_5if", "pf_s0h", "pf_1ax", "pf_kbm"};
    // An ID in the first table of four gives level 11, one in the second gives 12, and any other
    // gives UndefinedLevelID.
    for (const char* id : afc)
        if (kpl::SameText(uniqueID, id))
            return 11;
    for (const char* id : nfc)
        if (kpl::SameText(uniqueID, id))
            return 12;
    return UndefinedLevelID;
}

void CollectLevelsBelow(const TLevel* level, std::set<const TLevel*>& out)
{
    // Adds the level itself and every level under it, recursively; the set drops repeats.
    out.insert(level);
    for (const TLevel* sub : level->SubLevels())
        CollectLevelsBelow(sub, out);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Current season and free functions.

void SetCurrentSeason(std::unique_ptr<TFBSeason> season)
{
    // The old season tells the listeners as it is freed.
    std::unique_ptr<TFBSeason> old = std::move(CurrentSeasonOwner());
    // The new season and FBS are in place before the old one is freed, so listeners told during
    // its destructor already see the new FBS, or none.
    CurrentSeasonOwner() = std::move(season);
    FBS = CurrentSeasonOwner().get();
    old.reset();
}

void FreeCurrentSeason()
{
    SetCurrentSeason(nullptr);
}

int FBYear()
{
    if (!FBS)
        throw ENoSeason();
    return FBS->FBYear;
}

TDateTime RefDate()
{
    // Without a season, today's date is used.
    return FBS ? FBS->RefDate() : kpl::Today();
}

int PrimaryGameDay()
{
    return (FBS && FBS->DatafileType == dtPro) ? 7 : 6;
}

TTeam* NullOpponent()
{
    if (!FBS)
        throw ENoSeason();
    return FBS->GetNullOpponent();
}

// ---------------------------------------------------------------------------------------------

TFBSeason::TFBSeason()
    : FBYear(static_cast<std::uint16_t>(kpl::YearOf(kpl::Today()))),
      LC(std::make_unique<TLevelsConfig>()), TR(this, std::make_unique<TTeamRecords>(this)),
      TU(std::make_unique<TTeamUtils>(this)), U(std::make_unique<TUtility>(this)),
      FIndex(std::make_unique<TSeasonIndex>(*this))
{
    // Every list but the polls bumps the data stamp; polls bump their own, so a new ranking leaves
    // the index's stamp alone.
    ConferenceList.SetChangeStamp(FChangeStamp);
    TeamList.SetChangeStamp(FChangeStamp);
    GameList.SetChangeStamp(FChangeStamp);
    PollList.SetChangeStamp(FPollStamp);
    TVList.SetChangeStamp(FChangeStamp);
}

TTeamRecordsRef::TTeamRecordsRef(const TFBSeason* owner, std::unique_ptr<TTeamRecords> own)
    : FOwner(owner), FOwn(std::move(own))
{
}

TTeamRecordsRef::~TTeamRecordsRef() = default;

const TSeasonIndex& TFBSeason::Index()
{
    // A thread working as of another date reads its own index and never refreshes the season's.
    if (const TSeasonThreadView* v = detail::ThreadViewOf(this))
        return *v->Index;
    FIndex->Refresh();
    return *FIndex;
}

TFBSeason::~TFBSeason()
{
    // Listeners are told while every list is still full.
    FTearingDown = true;
    NotifySeasonGoingAway(*this);
    if (FBS == this)
        FBS = nullptr;
    // The lists go in this order: TV networks, polls, games, teams, conferences.
    TVList.Clear();
    PollList.Clear();
    GameList.Clear();
    TeamList.Clear();
    ConferenceList.Clear();
}

void TFBSeason::SetRefDate(TDateTime value)
{
    FRefDate = BoundsCheck(value);
}

TDateTime TFBSeason::DateUpperBound() const
{
    return kpl::EncodeDate(FBYear, 7, 1);
}

TDateTime TFBSeason::DateLowerBound() const
{
    // For FBYear 2023: a college season ends on 31 January 2024 (cutoffmonth 1), and a pro season
    // on 29 February 2024 (cutoffmonth 2, leap year).
    const int year = FBYear + 1;
    const int month = cutoffmonth[DatafileType == dtPro ? 1 : 0];
    return kpl::EncodeDate(year, month, kpl::DaysInMonth(year, month));
}

TDateTime TFBSeason::BoundsCheck(TDateTime date) const
{
    // With bounds off, only -1 is replaced, by today; any other date passes as it is.
    if (Prefs->NoDateBounds)
        return date == -1 ? kpl::Today() : date;
    // Otherwise the date is clamped between 1 July of the year and the end of the cutoff month of
    // the next year.
    if (date < DateUpperBound())
        return DateUpperBound();
    if (date > DateLowerBound())
        return DateLowerBound();
    return date;
}

TDateTime TFBSeason::FirstGameDayAllowed() const
{
    // Years the date helpers can hold for both ends.
    return kpl::EncodeDate(std::clamp<int>(FBYear, 1, 9998), 1, 1);
}

TDateTime TFBSeason::LastGameDayAllowed() const
{
    return kpl::EncodeDate(std::clamp<int>(FBYear, 1, 9998) + 1, 12, 31);
}

bool TFBSeason::IsGameDayAllowed(TDateTime date) const
{
    // DateOf drops the time, so a game at any hour of 31 December of the next year is allowed.
    return date >= FirstGameDayAllowed() && kpl::DateOf(date) <= LastGameDayAllowed();
}

TDateTime TFBSeason::GameDayCheck(TDateTime date) const
{
    // Written as !(>=), so a value that compares unordered also gives the first day.
    if (!(date >= FirstGameDayAllowed()))
        return FirstGameDayAllowed();
    if (kpl::DateOf(date) > LastGameDayAllowed())
        return LastGameDayAllowed();
    return date;
}

void TFBSeason::VerifyRefDate()
{
    // Starts from today (bounds-checked). The date is pulled back only when the season has games
    // (-1 means none) and its last game is before that.
    SetRefDate(kpl::Today());
    const double lastGameDay = GameList.LastGameDate();
    if (lastGameDay == -1 || !(lastGameDay < FRefDate))
        return;
    double v = lastGameDay;
    const double lastPoll = PollList.DateOfLastPoll();
    if (lastPoll != -1)
        v = std::max(v, MU.LastDayOfGameWeek(lastPoll));
    if (FRefDate > v)
        SetRefDate(v);
}

// ---------------------------------------------------------------------------------------------
// Reading steps.

void TFBSeason::PrepareForRead()
{
    // Listeners are told only when there is something to lose.
    if (ConferenceList.Count() || TeamList.Count() || GameList.Count() || PollList.Count())
        NotifySeasonGoingAway(*this);
    LC = std::make_unique<TLevelsConfig>();
    SeasonChanged();
    TeamList.Clear();
    ConferenceList.Clear();
    GameList.Clear();
    // Built from the now empty game list, which also empties the dates list.
    GameList.BuildGameDatesList();
    PollList.Clear();
    // The cached substitutes pointed into the lists just cleared.
    ForgetSubstitutes();
}

void TFBSeason::SetupPolls()
{
    const TPollSetup setup = PollSetupFor(FBYear, DatafileType);
    PollsUsing = setup.PollsUsing;
    SetOfPollsUsing = setup.SetOfPollsUsing;
    ApplyVoterPolls(setup);
}

void TFBSeason::LinkTeamsToConferences(int version)
{
    // Lookups by unique ID run on the list sorted by it; a place-holder added below is sorted in
    // again.
    ConferenceList.SortByUniqueID();
    std::map<std::int32_t, TConference*> byOldNumber;
    // Before version 7, conference tags hold their old numbers; on duplicate tags the first
    // conference is kept.
    if (version < 7)
        for (TConference* c : ConferenceList)
            byOldNumber.emplace(c->Tag(), c);
    for (TTeam* team : TeamList) {
        TConference* conference = nullptr;
        // A stored ID wins; the old number is tried only before version 7 and only when the ID is
        // empty.
        if (!team->IoStr().empty())
            conference = ConferenceList.GetItemWithUniqueID(team->IoStr(), false);
        else if (version < 7) {
            auto it = byOldNumber.find(team->IoInt());
            if (it != byOldNumber.end())
                conference = it->second;
        }
        if (!conference) {
            const bool made = FPlaceHolderConference == nullptr;
            conference = GetPlaceHolderConference();
            if (made)
                ConferenceList.SortByUniqueID();
        }
        team->SetConferance(conference);
    }
}

void TFBSeason::BuildConferencesTeamLists()
{
    // Rebuilt from each team's own conference pointer, so conference lists and team links agree.
    for (TConference* c : ConferenceList)
        c->ClearAllTeams();
    for (TTeam* team : TeamList)
        if (team->Conference())
            team->Conference()->AddTeam(team);
}

void TFBSeason::LinkRankedTeamsToTeams(int version)
{
    if (version >= 7) {
        // From version 7, entries name teams by unique ID; a null opponent added here is sorted in
        // before the next lookup.
        TeamList.SortByUniqueID();
        for (TPoll* poll : PollList)
            for (TRankedList* list : *poll)
                for (TRankedTeam* entry : *list) {
                    TTeam* team = TeamList.GetItemWithUniqueID(entry->IoStr(), false);
                    if (!team) {
                        const bool made = FNullOpponent == nullptr;
                        team = GetNullOpponent();
                        if (made)
                            TeamList.SortByUniqueID();
                    }
                    entry->SetTeam(team);
                }
        return;
    }
    // Older files match entries by the team's tag, which holds its old number.
    std::map<std::int32_t, TTeam*> byOldNumber;
    for (TTeam* team : TeamList)
        byOldNumber.emplace(team->Tag(), team);
    for (TPoll* poll : PollList)
        for (TRankedList* list : *poll)
            for (TRankedTeam* entry : *list) {
                TTeam* team = nullptr;
                // -1 stores no team, so the entry gets the null opponent.
                if (entry->IoInt() != -1) {
                    auto it = byOldNumber.find(entry->IoInt());
                    if (it != byOldNumber.end())
                        team = it->second;
                }
                entry->SetTeam(team ? team : GetNullOpponent());
            }
}

void TFBSeason::SetupLevels()
{
    // The level tree is replaced, which no setter reports.
    SeasonChanged();
    if (DatafileType == dtPro)
        LC->NFLSetup();
    else
        LC->CollegeSetup(FBYear);
}

void TFBSeason::LinkConferencesToLevels(int version)
{
    for (TConference* c : ConferenceList) {
        // Version 9 and later store real level IDs; an unknown one gets the undefined level.
        if (version >= 9) {
            TLevel* level = LC->GetLevelByID(c->LevelID());
            c->LinkLevel(level ? level : LC->GetUndefinedLevel());
            continue;
        }
        const std::int32_t id =
            DatafileType == dtPro ? OldProLevelID(c->UniqueID()) : OldCollegeLevelID(c->LevelID());
        TLevel* level = LC->GetLevelByID(id);
        c->SetLevel(level ? level : LC->GetUndefinedLevel());
    }
}

bool TFBSeason::LinkOpponentsAndTVToGames(int version)
{
    if (version >= 7) {
        GameList.SortByDate();
        TeamList.SortByUniqueID();
        TVList.SortByUniqueID();
        // The index is built from the team vector, so it is rebuilt whenever the null opponent is
        // added to that vector.
        TUniqueIdIndex<TTeam> teams(TeamList.ItemsVector());
        auto teamFor = [this, &teams](const std::string& id) {
            TTeam* team = teams.Find(id);
            if (!team) {
                const bool made = FNullOpponent == nullptr;
                team = GetNullOpponent();
                if (made) {
                    TeamList.SortByUniqueID();
                    teams.Reset(TeamList.ItemsVector());
                }
            }
            return team;
        };
        for (TGame* game : GameList) {
            game->SetVisitor(teamFor(game->VTObj().IoStr()));
            game->SetHomeTeam(teamFor(game->HTObj().IoStr()));
            game->Visitor()->AddToGameList(game, false);
            game->HomeTeam()->AddToGameList(game, false);
            // The TV is relinked from scratch. A stored TV ID not found in the TV list is kept as
            // the unlinked ID, so it is not lost.
            game->SetTV(nullptr);
            game->SetUnlinkedTVID("");
            if (!game->IoStr().empty()) {
                TTV* tv = TVList.GetItemWithUniqueID(game->IoStr(), false);
                game->SetTV(tv);
                if (!tv)
                    game->SetUnlinkedTVID(game->IoStr());
            }
        }
    } else {
        for (TGame* game : GameList) {
            game->SetHomeTeam(nullptr);
            game->SetVisitor(nullptr);
            for (TTeam* team : TeamList) {
                // One team fills at most one side per pass, because of the else. Linking stops as
                // soon as both sides are found.
                if (!game->HomeTeam() && team->Tag() == game->HTObj().IoInt())
                    game->SetHomeTeam(team);
                else if (!game->Visitor() && team->Tag() == game->VTObj().IoInt())
                    game->SetVisitor(team);
                if (game->HomeTeam() && game->Visitor()) {
                    game->HomeTeam()->AddToGameList(game, true);
                    game->Visitor()->AddToGameList(game, true);
                    break;
                }
            }
            // Returns false at the first game that has a side with no team; games before it stay
            // linked.
            if (!game->HomeTeam() || !game->Visitor())
                return false;
        }
    }
    // Built after every game has its date and teams.
    GameList.BuildGameDatesList();
    return true;
}

bool TFBSeason::LinkAfterRead(int version, const std::string& tvFileName)
{
    // Teams are already linked and sorted here. The level tree must exist before conferences link
    // to it, and the TV list must be read before games look up their TVs.
    LinkRankedTeamsToTeams(version);
    SetupLevels();
    LinkConferencesToLevels(version);
    if (tvFileName.empty())
        TVList.ReadMasterTVData();
    else
        TVList.ReadMasterTVData(tvFileName, kpl::ExtractFilePath(tvFileName));
    if (!LinkOpponentsAndTVToGames(version))
        return false;
    VerifyRefDate();
    ConferenceList.SortByName();
    TeamList.SortByName();
    // Old numbers were kept in the tags while reading; nothing reads as selected.
    ConferenceList.SetTags(0);
    TeamList.SetTags(0);
    GameList.SetTags(0);
    TVList.SetTags(0);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Substitutes.

TConference* TFBSeason::GetPlaceHolderConference()
{
    // Reuses a conference with the none ID that a file may already hold, and makes one only when
    // none is found.
    if (FPlaceHolderConference)
        return FPlaceHolderConference;
    ConferenceList.SortByUniqueID();
    TConference* c = ConferenceList.GetItemWithUniqueID(NoneUniqueID, false);
    if (!c) {
        auto fresh = std::make_unique<TConference>();
        fresh->SetName("_place holder_");
        fresh->SetLevel(LC->GetUndefinedLevel());
        fresh->SetUniqueID(NoneUniqueID);
        c = ConferenceList.AddItem(std::move(fresh));
    }
    FPlaceHolderConference = c;
    return c;
}

TTeam* TFBSeason::GetNullOpponent()
{
    if (!FNullOpponent) {
        TeamList.SortByUniqueID();
        TTeam* team = TeamList.GetItemWithUniqueID(NoneUniqueID, false);
        if (!team) {
            auto fresh = std::make_unique<TTeam>();
            fresh->SetName("<no opponent>");
            fresh->SetUniqueID(NoneUniqueID);
            team = fresh.get();
            TConference* ph = GetPlaceHolderConference();
            team->SetConferance(ph);
            // The null opponent is added to the place-holder's team list as well as taking it as
            // its conference.
            ph->AddTeam(team);
            TeamList.AddItem(std::move(fresh));
        }
        FNullOpponent = team;
    }
    // Set on every call, so the null opponent sorts last by sort string even after its value was
    // changed.
    FNullOpponent->SetSortStr("zzz");
    return FNullOpponent;
}

void TFBSeason::ForgetSubstitutes()
{
    FPlaceHolderConference = nullptr;
    FNullOpponent = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Editing.

TTeam* TFBSeason::CreateNewTeam(TConference* conference)
{
    auto fresh = std::make_unique<TTeam>();
    TTeam* team = fresh.get();
    // The unique ID is assigned before the team joins the list.
    TeamList.AssignUniqueId(team);
    if (!conference)
        conference = GetPlaceHolderConference();
    team->SetConferance(conference);
    conference->AddTeam(team);
    TeamList.AddItem(std::move(fresh));
    return team;
}

void TFBSeason::AddThisGame(TGame* game, bool updateDatesList)
{
    GameList.Add(game, updateDatesList);
}

TGame* TFBSeason::AddThisGame(std::unique_ptr<TGame> game, bool updateDatesList)
{
    return GameList.Add(std::move(game), updateDatesList);
}

void TFBSeason::RemoveThisGame(TGame* game, bool sndFX)
{
    if (sndFX)
        MU.PlaySound("Ding");
    GameList.DeleteGame(game);
}

void TFBSeason::RemoveATeamsGames(TTeam* team, bool finishSound)
{
    if (!team)
        return;
    // A copy of the team's games is walked in reverse order, because each removal changes the
    // team's own game list.
    const std::vector<TGame*> games = team->Games().ItemsVector();
    for (auto it = games.rbegin(); it != games.rend(); ++it)
        RemoveThisGame(*it, false);
    if (finishSound)
        MU.PlaySound("Ding");
}

void TFBSeason::RemoveATeamsGameScores(TTeam* team, bool finishSound)
{
    if (!team)
        return;
    for (TGame* game : team->Games())
        game->ClearScores();
    if (finishSound)
        MU.PlaySound("Ding");
}

void TFBSeason::RemoveThisTeam(TTeam* team)
{
    // Ignores null and teams the season does not hold.
    if (!team || !TeamList.Contains(team))
        return;
    // Listeners are told while the team still has its games, polls and conference. The cached
    // null-opponent pointer is then cleared so it is not left pointing at a freed team.
    NotifyTeamGoingAway(*team);
    RemoveATeamsGames(team, false);
    PollList.TeamBeingDeleted(team);
    if (team->Conference())
        team->Conference()->RemoveTeam(team);
    if (FNullOpponent == team)
        FNullOpponent = nullptr;
    TeamList.Remove(team);
    BuildConferencesTeamLists();
}

void TFBSeason::RemoveThisConference(TConference* conference)
{
    if (!conference || !ConferenceList.Contains(conference))
        return;
    // The place-holder can go only once it is empty; its cache is then cleared, so the next
    // request makes a new one.
    if (conference == FPlaceHolderConference || IsNoneUniqueID(conference->UniqueID())) {
        // The place-holder keeps the teams that have no other conference.
        if (conference->NumberOfTeams() > 0)
            return;
        FPlaceHolderConference = nullptr;
    } else {
        TConference* ph = GetPlaceHolderConference();
        // Moves the conference's listed teams to the place-holder. The scan of all teams then
        // catches any team that points at the conference but is missing from its list.
        const std::vector<TTeam*> teams = conference->AllMyTeams().ItemsVector();
        for (TTeam* team : teams) {
            team->SetConferance(ph);
            ph->AddTeam(team);
        }
        for (TTeam* team : TeamList)
            if (team->Conference() == conference) {
                team->SetConferance(ph);
                ph->AddTeam(team);
            }
    }
    NotifyConferenceGoingAway(*conference);
    ConferenceList.Remove(conference);
}

void TFBSeason::RemoveThisTV(TTV* tv)
{
    if (!tv || !TVList.Contains(tv))
        return;
    // Games lose their link to the TV before it is freed.
    for (TGame* game : GameList)
        if (game->TV() == tv)
            game->SetTV(nullptr);
    NotifyTVGoingAway(*tv);
    TVList.Remove(tv);
    MU.PlaySound("TabChange");
}

void TFBSeason::RemoveThisPoll(TPoll* poll)
{
    if (!poll || !PollList.Contains(poll))
        return;
    NotifyPollGoingAway(*poll);
    PollList.Remove(poll);
}

// ---------------------------------------------------------------------------------------------
// Queries.

void TFBSeason::GetAvailableOpponents(const TLevelsList* levels, TTeamList& list, bool allowRepeats,
                                      const TTeam* excludeTeam, TDateTime date) const
{
    // The list only receives pointers to the season's own teams, so a list that owns its items is
    // refused with logic_error.
    if (list.OwnsObjects())
        throw std::logic_error("GetAvailableOpponents needs a list that does not own its teams");
    list.Clear();
    if (!levels)
        return;
    for (TTeam* team : TeamList) {
        if (!levels->Contains(team->GetLevel()))
            continue;
        if (excludeTeam) {
            if (team == excludeTeam)
                continue;
            // Counts earlier games against the excluded team. With met 1, the team is allowed only
            // when repeats are; with met 2 or more, it is never allowed.
            int met = 0;
            for (const TGame* game : excludeTeam->Games())
                if (game->MyOpponent(excludeTeam) == team)
                    ++met;
            if (met > 1 || (!allowRepeats && met > 0))
                continue;
        }
        bool busy = false;
        // A team that already plays in the week of `date` is left out.
        for (const TGame* game : team->Games())
            if (game->IsInWeek(date)) {
                busy = true;
                break;
            }
        if (!busy)
            list.AddItem(team);
    }
}

void TFBSeason::GetConferencesAtThisLevel(const TLevel* level,
                                          std::vector<TConference*>& list) const
{
    list.clear();
    if (!level)
        return;
    std::set<const TLevel*> levels;
    CollectLevelsBelow(level, levels);
    for (TConference* c : ConferenceList)
        if (levels.count(c->Level()))
            list.push_back(c);
}

void TFBSeason::GetTeamsAtTheseLevels(const TLevelsList* levels, TTeamList& list) const
{
    if (list.OwnsObjects())
        throw std::logic_error("GetTeamsAtTheseLevels needs a list that does not own its teams");
    list.Clear();
    // Without levels, every level of the tree is used.
    const TLevelsList& use = levels ? *levels : LC->LevelsList();
    for (TConference* c : ConferenceList)
        if (use.Contains(c->Level()))
            for (TTeam* team : c->AllMyTeams())
                list.AddItem(team);
}

void TFBSeason::GetTeamsAtThisLevel(TLevel* level, TTeamList& list) const
{
    // A non-owning list of the levels GetLevels gives; with no level it stays empty, and so does
    // the result.
    TLevelsList leaves(false);
    if (level)
        level->GetLevels(leaves);
    GetTeamsAtTheseLevels(&leaves, list);
}

void TFBSeason::GetTeamsAtPrimaryLevel(TTeamList& list) const
{
    GetTeamsAtThisLevel(LC->PrimaryLevel(), list);
}

TPoll* TFBSeason::GetPollByType(TPollType pollType) const
{
    return PollList.GetPollByType(pollType);
}

void TFBSeason::GetPollByTypeAndRefDate(std::vector<TRankedList*>& list, TPollType pollType) const
{
    list.clear();
    const TPoll* poll = GetPollByType(pollType);
    if (!poll)
        return;
    for (TRankedList* ranking : *poll)
        if (ranking->RankDate() <= RefDate())
            list.push_back(ranking);
}

// ---------------------------------------------------------------------------------------------

void TTeamList::SortByPollType(TPollType pollType)
{
    // With fewer than two teams the order cannot change.
    if (Count() < 2)
        return;
    const TPoll* poll = FBS ? FBS->GetPollByType(pollType) : nullptr;
    const TRankedList* ranking = poll ? poll->GetPollForDate(RefDate()) : nullptr;
    // Without a poll of that type or a ranking for the date, the teams are sorted by name.
    if (!ranking) {
        SortByName();
        return;
    }
    for (TTeam* team : FItems) {
        const TRankedTeam* entry = ranking->GetThisRankedTeam(team);
        // Unranked teams get the largest int value, so they sort after every ranked team.
        team->SetSortValue(0, entry ? entry->Rank() : 2147483647.0);
        team->SetSortValue(1, 0);
    }
    Sort(CompareTeamSortValueAsc);
}

} // namespace zlv
