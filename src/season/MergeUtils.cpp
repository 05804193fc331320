/*
 * Merges a downloaded season file (W) into a local one (L) and saves L. It also rebuilds team
 * histories from the season files of past years. MergeDatafiles reads both files, requires the
 * same year and data-file type, then merges conferences, teams, games and polls in that order,
 * since teams look up their conferences in L and games look up their teams. A W item is matched to
 * an L item by unique ID. A matched item gets only the fields the merge attributes allow; an
 * unmatched one is copied whole under an ID drawn from TUsedIds. BuildHistory reads each year into
 * its own temporary season while guards put process-wide reader state back afterwards.
 */
#include "season/MergeUtils.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <set>

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplLib.h"
#include "kpl/core/kplSort.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/MiscUtils.h"
#include "season/Poll.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/SeasonFile.h"
#include "season/Sort.h"
#include "season/Team.h"
#include "season/TeamHistory.h"
#include "season/TeamRecords.h"
#include "season/TeamUtils.h"

namespace zlv {

namespace {

// The returned reference is to the preferences' own attributes when none are given, so it stays
// valid only as long as the preferences object does.
const TMergeAttributes& AttributesOf(const TMergeAttributes* attributes)
{
    if (attributes)
        return *attributes;
    return Prefs->MergeAttributes;
}

// The first entry listed for the poll type decides; a type not listed at all is merged.
bool SkipsPoll(const TMergeAttributes& attributes, TPollType pollType)
{
    for (const TPM& pm : attributes.Polls.PollsNotMerged)
        if (pm.Poll == pollType)
            return pm.Skip;
    return false;
}

bool SameID(const std::string& a, const std::string& b)
{
    return kpl::SameText(a, b);
}

// An empty or all-blank ID counts as no ID, so Take replaces it and TryToMatchGame never hands it
// out.
bool IsRealID(const std::string& id)
{
    return !kpl::Trim(id).empty();
}

std::string IdKey(const std::string& id)
{
    return kpl::LowerCase(id);
}

// Levels 11 and 12 are the same two levels whose teams BuildHistory collects.
bool IsDivITeam(const TTeam* team)
{
    const int id = LevelIdOf(team);
    return id == 11 || id == 12;
}

// The unique IDs in use in one of the merged season's lists, with fresh ones drawn on demand.
class TUsedIds
{
public:
    // The suffix is "_" plus the third and fourth characters of the year text, padded with '0'.
    // For example, 2023 gives "_23" and 99 gives "_00".
    explicit TUsedIds(int year)
    {
        const std::string y = std::to_string(year);
        FSuffix = "_";
        FSuffix += y.size() > 2 ? y[2] : '0';
        FSuffix += y.size() > 3 ? y[3] : '0';
    }
    // Keys are lowercased, so IDs that differ only in case count as one ID.
    template <class List> void AddAll(const List& list)
    {
        for (const auto* item : list)
            FUsed.insert(IdKey(item->UniqueID()));
    }
    bool Used(const std::string& id) const { return FUsed.count(IdKey(id)) > 0; }
    // `wanted` when it is a real ID not yet in use, otherwise a fresh unused one; marked used.
    std::string Take(const std::string& wanted)
    {
        std::string id = wanted;
        if (!IsRealID(id) || Used(id)) {
            do
                id = RandomUniqueIdCandidate(FSuffix);
            while (Used(id));
        }
        FUsed.insert(IdKey(id));
        return id;
    }

private:
    std::string FSuffix;
    std::set<std::string> FUsed;
};

// For example, a college season of 2023 gives "2023 college".
std::string SeasonText(const TFBSeason& s)
{
    return std::to_string(s.FBYear) + (s.DatafileType == dtPro ? " professional" : " college");
}

void SortById(std::vector<TGame*>& games)
{
    kpl::FullQuickSort(games, CompareZLVItemUniqueID);
}

bool HasGameWithId(const std::vector<TGame*>& games, const std::string& id)
{
    for (const TGame* g : games)
        if (SameID(g->UniqueID(), id))
            return true;
    return false;
}

// Maps a team of another season to L's team with the same unique ID; null for a null team or one L
// lacks.
TTeam* TeamById(TFBSeason& season, const TTeam* team)
{
    return team ? season.TeamList.GetItemWithUniqueID(team->UniqueID(), false) : nullptr;
}

// With all set, every attribute is copied, and the level is resolved against L's level tree. The
// caller takes ownership of the returned object.
TConference* NewConference(TFBSeason& L, const TConference* source, TUsedIds& used)
{
    auto fresh = std::make_unique<TConference>();
    fresh->SetUniqueID(used.Take(source->UniqueID()));
    CopyConferenceAttributes(fresh.get(), source, true, L.LC.get());
    return fresh.release();
}

// Unmatched conferences are held aside and appended only after the loop, so lookups inside the
// loop see only L's original conferences. The list is re-sorted afterwards to stay sorted by
// unique ID, as MergeDatafiles left it.
void MergeConferences(TFBSeason& W, TFBSeason& L, const TMergeAttributes& attrs,
                      const TMergeProgressEvent& report)
{
    report("- merging conferences...");
    TUsedIds used(L.FBYear);
    used.AddAll(L.ConferenceList);
    std::vector<std::unique_ptr<TConference>> aside;
    for (const TConference* wc : W.ConferenceList) {
        if (TConference* lc = L.ConferenceList.GetItemWithUniqueID(wc->UniqueID(), false))
            CopyConferenceAttributes(lc, wc, false, L.LC.get(), &attrs);
        else
            aside.emplace_back(NewConference(L, wc, used));
    }
    if (aside.empty())
        return;
    report("  - adding " + std::to_string(aside.size()) + " conference" +
           kpl::Plural(static_cast<long long>(aside.size())) + "...");
    for (auto& c : aside)
        L.ConferenceList.AddItem(std::move(c));
    L.ConferenceList.SortByUniqueID();
}

// The used-ID set for conferences is built after MergeConferences has run, so it includes the
// conferences that were just added.
void MergeTeams(TFBSeason& W, TFBSeason& L, const TMergeAttributes& attrs,
                const TMergeProgressEvent& report)
{
    report("- merging teams...");
    TUsedIds usedTeams(L.FBYear);
    usedTeams.AddAll(L.TeamList);
    TUsedIds usedConfs(L.FBYear);
    usedConfs.AddAll(L.ConferenceList);
    std::vector<std::unique_ptr<TTeam>> aside;
    for (const TTeam* wt : W.TeamList) {
        const TConference* wc = wt->Conference();
        TTeam* lt = L.TeamList.GetItemWithUniqueID(wt->UniqueID(), false);
        if (lt) {
            // A matched team moves only when both teams have a conference, the conference IDs
            // differ, and L holds a conference with W's ID.
            if (lt->Conference() && wc && !SameID(lt->Conference()->UniqueID(), wc->UniqueID()))
                if (TConference* c = L.ConferenceList.GetItemWithUniqueID(wc->UniqueID(), false))
                    lt->SetConferance(c);
            CopyTeamAttributes(lt, wt, false, &attrs);
            continue;
        }
        // A new team's conference is added to L at once and the list re-sorted, so a later new
        // team of the same conference finds it instead of creating a second copy.
        auto team = std::make_unique<TTeam>();
        team->SetUniqueID(usedTeams.Take(wt->UniqueID()));
        TConference* c = nullptr;
        if (wc) {
            c = L.ConferenceList.GetItemWithUniqueID(wc->UniqueID(), false);
            if (!c) {
                c = L.ConferenceList.AddItem(
                    std::unique_ptr<TConference>(NewConference(L, wc, usedConfs)));
                L.ConferenceList.SortByUniqueID();
            }
        }
        // A new team that has no conference, or whose conference could not be found or made, goes
        // to L's placeholder conference. The list is re-sorted because that call may add the
        // placeholder.
        if (!c) {
            c = L.GetPlaceHolderConference();
            L.ConferenceList.SortByUniqueID();
        }
        team->SetConferance(c);
        CopyTeamAttributes(team.get(), wt, true, &attrs);
        aside.push_back(std::move(team));
    }
    // New teams are appended only after the loop, so the lookup for a later W team cannot match a
    // team created in this pass.
    if (!aside.empty()) {
        const long long n = static_cast<long long>(aside.size());
        report("  - adding " + kpl::IntToCommaStr(n) + " team" + kpl::Plural(n) + "...");
        for (auto& t : aside)
            L.TeamList.AddItem(std::move(t));
        L.TeamList.SortByUniqueID();
    }
    // Moved teams and copied division names change the member lists too.
    L.BuildConferencesTeamLists();
}

// A game of L that W also has moves to the teams W gives it.
void MoveGamesToTheirTeams(TFBSeason& W, TFBSeason& L)
{
    for (const TGame* wg : W.GameList) {
        if (!IsRealID(wg->UniqueID()) || !wg->HomeTeam() || !wg->Visitor())
            continue;
        TGame* lg = L.GameList.GetItemWithUniqueID(wg->UniqueID(), false);
        if (!lg)
            continue;
        const std::string& homeId = wg->HomeTeam()->UniqueID();
        const std::string& visitorId = wg->Visitor()->UniqueID();
        // A game that already involves both of W's teams is left alone.
        if (lg->ContainsTeam(homeId) && lg->ContainsTeam(visitorId))
            continue;
        TTeam* home = TeamById(L, wg->HomeTeam());
        TTeam* visitor = TeamById(L, wg->Visitor());
        if (!home || !visitor)
            continue;
        // The game is taken off its old teams' game lists before it gets the new ones, so no team
        // keeps a game it no longer plays.
        if (TTeam* t = lg->HomeTeam())
            t->RemoveFromGameList(lg);
        if (TTeam* t = lg->Visitor())
            t->RemoveFromGameList(lg);
        lg->SetHomeTeam(home);
        lg->SetVisitor(visitor);
        home->AddToGameList(lg, true);
        // A game of a team against itself is listed only once.
        if (visitor != home)
            visitor->AddToGameList(lg, true);
    }
}

// Games are merged per pair of W teams, including a team paired with itself. Before that, L's
// games are sorted and any game whose teams changed in W is moved, so the pair lookups on the L
// side find it.
void MergeGames(TFBSeason& W, TFBSeason& L, const TMergeAttributes& attrs,
                const TMergeProgressEvent& report)
{
    report("- merging games...");
    L.GameList.SortByUniqueID();
    MoveGamesToTheirTeams(W, L);

    TUsedIds used(L.FBYear);
    used.AddAll(L.GameList);
    long long scores = 0;
    std::vector<std::unique_ptr<TGame>> aside;
    const std::vector<TTeam*> teams = W.TeamList.ItemsVector();
    std::vector<TGame*> wgs;
    std::vector<TGame*> lgs;
    for (std::size_t i = 0; i < teams.size(); ++i)
        for (std::size_t j = i; j < teams.size(); ++j) {
            const TTeam* wi = teams[i];
            const TTeam* wj = teams[j];
            // A pair is merged only when at least one side is a null team or a level 11 or 12
            // team. Pairs of two other real teams are skipped.
            if (!wi->IsNull() && !wj->IsNull() && !IsDivITeam(wi) && !IsDivITeam(wj))
                continue;
            TTeamHelper::HasGameWith(wi, wj, wgs);
            SortById(wgs);
            TTeam* li = TeamById(L, wi);
            TTeam* lj = TeamById(L, wj);
            lgs.clear();
            if (li && lj)
                TTeamHelper::HasGameWith(li, lj, lgs);
            SortById(lgs);

            // Runs backwards so that erasing entry k does not shift entries still to be visited.
            // An L game without an ID first tries to take one from W's games of the pair. An L
            // game whose ID W does not have for this pair is removed from L.
            for (std::size_t k = lgs.size(); k-- > 0;) {
                TGame* lg = lgs[k];
                if (!lg->HasUniqueID())
                    TryToMatchGame(lg, lgs, wgs);
                if (!lg->HasUniqueID() || !HasGameWithId(wgs, lg->UniqueID())) {
                    lgs.erase(lgs.begin() + static_cast<std::ptrdiff_t>(k));
                    L.RemoveThisGame(lg, false);
                }
            }
            // Re-sorted because TryToMatchGame may have changed IDs.
            SortById(lgs);

            // Each W game of the pair updates the surviving L game with its ID. Without one, a new
            // game is made with W's ID, or a fresh one if L already uses that ID. The new game is
            // held aside, so later pair scans do not see it in L's team game lists.
            for (const TGame* wg : wgs) {
                TGame* lg = nullptr;
                for (TGame* g : lgs)
                    if (SameID(g->UniqueID(), wg->UniqueID())) {
                        lg = g;
                        break;
                    }
                const bool isNew = lg == nullptr;
                if (isNew) {
                    auto fresh = std::make_unique<TGame>();
                    fresh->SetUniqueID(used.Take(wg->UniqueID()));
                    fresh->SetHomeTeam(TeamById(L, wg->HomeTeam()));
                    fresh->SetVisitor(TeamById(L, wg->Visitor()));
                    fresh->SetGameDateRaw(wg->GameDate());
                    lg = fresh.get();
                    aside.push_back(std::move(fresh));
                }
                // A new game gets every field; a matched one gets a title only when the attributes
                // allow it. The count covers games whose score changed.
                if (CopyGameAttributes(lg, wg, isNew, &attrs))
                    ++scores;
            }
        }

    // New games are added, then the game-date list is rebuilt, because the new games may bring
    // dates L did not have.
    if (!aside.empty()) {
        const long long n = static_cast<long long>(aside.size());
        report("  - adding " + kpl::IntToCommaStr(n) + " game" + kpl::Plural(n) + "...");
        for (auto& g : aside)
            L.AddThisGame(std::move(g), false);
        L.GameList.BuildGameDatesList();
    }
    if (scores > 0)
        report("  - " + kpl::IntToCommaStr(scores) + " score" + kpl::Plural(scores) + " " +
               kpl::WasOrWere(scores) + " updated");
}

// The ZLV poll type is never merged. Poll types the attributes skip, and types W has no poll of,
// leave L's poll as it was.
void MergePolls(TFBSeason& W, TFBSeason& L, const TMergeAttributes& attrs,
                const TMergeProgressEvent& report)
{
    report("- merging polls...");
    for (int p = 0; p < PollTypeCount; ++p) {
        const auto type = static_cast<TPollType>(p);
        if (type == ptZLV)
            continue;
        if (SkipsPoll(attrs, type)) {
            report("  - not merging poll: " + std::string(PollTypesText[type]));
            continue;
        }
        const TPoll* wp = W.GetPollByType(type);
        if (!wp)
            continue;
        TPoll* lp = L.GetPollByType(type);
        if (!lp) {
            lp = L.PollList.AddNewPoll(wp->PollType());
            lp->SetName(wp->Name());
            lp->SetAscending(wp->Ascending());
        }
        // L's poll is replaced wholesale: it is cleared and rebuilt from W's ranked lists, with
        // teams mapped by ID, and a team L lacks becomes null. Only growth is reported: 10 lists
        // before and 12 after reports 2, while fewer lists after reports nothing.
        const int before = lp->Count();
        lp->Clear();
        lp->SetAscending(wp->Ascending());
        for (const TRankedList* wl : *wp) {
            TRankedList* ll = lp->AddRankedList(wl->RankDate());
            for (const TRankedTeam* e : *wl)
                ll->AddNew(TeamById(L, e->Team()), e->Rank(), e->Points());
        }
        if (lp->Count() > before) {
            const long long n = lp->Count() - before;
            report("  - " + kpl::IntToCommaStr(n) + " " + lp->Name() + " ranking" + kpl::Plural(n) +
                   " " + kpl::WasOrWere(n) + " added");
        }
    }
}

} // namespace

// Returns without change when either side is null. The level comes from the source's level object,
// else its stored level ID, and is looked up in the target's tree. An unknown ID gets the
// undefined level 9999, which is made on demand. Independence, major status and division names are
// copied regardless of the attributes.
void CopyConferenceAttributes(TConference* target, const TConference* source, bool all,
                              TLevelsConfig* targetLevels, const TMergeAttributes* attributes)
{
    if (!target || !source)
        return;
    const TConferenceMergeAttributes& a = AttributesOf(attributes).Conference;
    if (all || a.Name)
        target->SetName(source->Name());
    // The stored texts: what shows is the same, and a later rename still shows through.
    if (all || a.LongName)
        target->SetLongName(source->LongName());
    if (all || a.SortName)
        target->SetSortStr(source->SortStr());
    if (all || a.GraphicFilename)
        target->SetGraphic(source->Graphic());
    if (targetLevels) {
        const std::int32_t levelId = source->Level() ? source->Level()->ID() : source->LevelID();
        TLevel* level = targetLevels->GetLevelByID(levelId);
        target->SetLevel(level ? level : targetLevels->GetUndefinedLevel());
    }
    target->SetIsIndependent(source->IsIndependent());
    target->SetMajorConference(source->GetMajorConference());
    target->CopyDivisionNames(*source);
}

// Returns without change when either side is null.
void CopyTeamAttributes(TTeam* target, const TTeam* source, bool all,
                        const TMergeAttributes* attributes)
{
    if (!target || !source)
        return;
    const TTeamMergeAttributes& a = AttributesOf(attributes).Team;
    if (all || a.Name)
        target->SetName(source->Name());
    if (all || a.NickName)
        target->SetNickname(source->Nickname());
    if (all || a.SortName)
        target->SetSortStr(source->SortStr());
    if (all || a.GraphicFilename)
        target->SetGraphic(source->Graphic());
    // The stored colours (a low-colour screen shows the defaults instead).
    if (all || a.Colors) {
        target->SetColors(0, source->StoredColors(0));
        target->SetColors(1, source->StoredColors(1));
    }
    if (all || a.City)
        target->SetCity(source->City());
    const int sourceDivisions =
        source->Conference() ? source->Conference()->NumberOfDivisions() : 0;
    const int targetDivisions =
        target->Conference() ? target->Conference()->NumberOfDivisions() : 0;
    // The division is copied only when the source's conference has at least as many divisions as
    // the target's. A source division below the target's count is kept; any other value becomes
    // -1. For example, 2 and 2 divisions with source division 1 keep 1, while division 2 becomes
    // -1. With 0 source divisions and 2 target divisions, the target keeps its own division.
    if (sourceDivisions >= targetDivisions)
        target->SetDivision(source->Division() < targetDivisions ? source->Division() : -1);
    // The major-team and eligibility flags are always copied, whatever `all` and the attributes
    // say.
    target->SetIsMajorTeam(source->GetIsMajorTeam());
    target->SetNotEligibleForConferenceChampionship(source->NotEligibleForConferenceChampionship());
    target->SetNotEligibleForFBSRanking(source->NotEligibleForZLVRanking());
    target->SetNotEligibleForBowlGame(source->NotEligibleForBowlGame());
}

bool CopyOpponentAttributes(TOpponent& target, const TOpponent& source)
{
    const bool changed = target.Score() != source.Score();
    target.SetScore(source.Score());
    return changed;
}

// The home IDs are compared before the scores are copied, so the swap lines the target's sides up
// with the source's. For example, target A (home) against B, source B home: after the swap, each
// score goes to the same team. Two games without home teams compare as equal through the empty ID.
bool CopyGameAttributes(TGame* target, const TGame* source, bool all,
                        const TMergeAttributes* attributes)
{
    if (!target || !source)
        return false;
    if (all || AttributesOf(attributes).Game.Title)
        target->SetTitle(source->Title());
    target->SetDate(source->GameDate());
    target->SetIsNeutralSite(source->IsNeutralSite());
    target->SetGameType(source->GameType());
    target->SetGameState(source->GameState());
    target->SetNonConferenceGame(source->NonConferenceGame());
    const std::string targetHome = target->HomeTeam() ? target->HomeTeam()->UniqueID() : "";
    const std::string sourceHome = source->HomeTeam() ? source->HomeTeam()->UniqueID() : "";
    if (!SameID(targetHome, sourceHome))
        target->SwapHomeAndVisitor();
    const bool visitorChanged = CopyOpponentAttributes(target->VTObj(), source->VTObj());
    const bool homeChanged = CopyOpponentAttributes(target->HTObj(), source->HTObj());
    return visitorChanged || homeChanged;
}

void TryToMatchGame(TGame* game, const std::vector<TGame*>& local,
                    const std::vector<TGame*>& downloaded)
{
    // A game that is not in `local` is left alone; the check compares pointers.
    if (!game || local.empty() || downloaded.empty())
        return;
    bool inLocal = false;
    for (const TGame* g : local)
        inLocal = inLocal || g == game;
    if (!inLocal)
        return;
    // With exactly one game on each side, the local game takes the downloaded game's ID outright,
    // without the later checks.
    if (local.size() == 1 && downloaded.size() == 1) {
        game->SetUniqueID(downloaded.front()->UniqueID());
        return;
    }
    const std::string homeId = game->HomeTeam() ? game->HomeTeam()->UniqueID() : "";
    const std::string visitorId = game->Visitor() ? game->Visitor()->UniqueID() : "";
    // Compares whole-number parts of the dates, so 45000.2 and 45000.75 count as the same day. The
    // ID must be real, and both teams and the day must match.
    const double day = std::floor(game->GameDate());
    for (const TGame* wg : downloaded)
        if (IsRealID(wg->UniqueID()) && wg->ContainsTeam(homeId) && wg->ContainsTeam(visitorId) &&
            std::floor(wg->GameDate()) == day && !HasGameWithId(local, wg->UniqueID())) {
            game->SetUniqueID(wg->UniqueID());
            return;
        }
    // Same game week: only an ID no local game holds yet (two local games never share one).
    for (const TGame* wg : downloaded)
        if (IsRealID(wg->UniqueID()) && MU.DateIsInGameWeek(wg->GameDate(), game->GameDate()) &&
            !HasGameWithId(local, wg->UniqueID())) {
            game->SetUniqueID(wg->UniqueID());
            return;
        }
}

namespace {

// The reader's reason for the log; a missing or too new file has shown its own message.
std::string ReadFailureReason()
{
    const std::string& why = LastSeasonReadError();
    // An empty reader error gives a generic wording instead.
    return why.empty() ? std::string("the file could not be read") : why;
}

} // namespace

bool MergeDatafiles(const std::string& downloadedFile, const std::string& localFile,
                    const TMergeProgressEvent& progress, const TMergeAttributes* attributes)
{
    // Wraps the callback so that an empty progress function is never called.
    const TMergeProgressEvent report = [&progress](const std::string& line) {
        if (progress)
            progress(line);
    };
    const TMergeAttributes& attrs = AttributesOf(attributes);
    report("Merge process is beginning...");
    try {
        // Both seasons are owned by unique pointers and freed on every return, including the
        // exception path.
        auto W = std::make_unique<TFBSeason>();
        if (!W->ReadData(downloadedFile)) {
            report("Was unable to read the downloaded datafile: " + ReadFailureReason());
            return false;
        }
        auto L = std::make_unique<TFBSeason>();
        if (!L->ReadData(localFile)) {
            report("Was unable to read the local datafile: " + ReadFailureReason());
            return false;
        }
        if (W->FBYear != L->FBYear || W->DatafileType != L->DatafileType) {
            report("The downloaded datafile is of the " + SeasonText(*W) +
                   " season, the local datafile of the " + SeasonText(*L) +
                   " season: they cannot be merged");
            return false;
        }

        // Upload notes always come from W. The conference and team lists are sorted by unique ID
        // before the merge steps look items up and insert new ones.
        L->SetUploadNotes(W->UploadNotes);
        L->ConferenceList.SortByUniqueID();
        L->TeamList.SortByUniqueID();
        MergeConferences(*W, *L, attrs, report);
        MergeTeams(*W, *L, attrs, report);
        MergeGames(*W, *L, attrs, report);
        MergePolls(*W, *L, attrs, report);

        // A bare relative name is written where it was read.
        std::error_code ec;
        // When the absolute path cannot be formed, the stored file name is used as it stands.
        const std::filesystem::path absolute = std::filesystem::absolute(L->Filename, ec);
        const std::string target = ec ? L->Filename : absolute.string();
        if (!L->SaveData(target)) {
            report("Was unable to write the merged datafile \"" + kpl::ElideMiddle(target) +
                   "\": " + LastSeasonSaveError());
            return false;
        }
        // A failed backup is only reported; the merge still returns true because the merged file
        // was written.
        if (!LastSeasonBackupError().empty())
            report("No backup of the local datafile could be kept: " + LastSeasonBackupError());
    } catch (const std::exception& e) {
        report(std::string("The merge failed: ") + e.what());
        return false;
    }
    report("Merging is finished!");
    return true;
}

namespace {

// What reading past seasons changes process-wide, put back when the build ends.
class THistoryStateGuard
{
public:
    // The values are captured at construction and written back in the destructor, so they return
    // even when BuildHistory leaves through an exception.
    THistoryStateGuard()
        : FVoter(VoterPolls), FVoterAndSpecial(VoterPollsAndSpecial), FVersion(FileVersionBeingRead)
    {
    }
    ~THistoryStateGuard()
    {
        VoterPolls = FVoter;
        VoterPollsAndSpecial = FVoterAndSpecial;
        FileVersionBeingRead = FVersion;
    }
    THistoryStateGuard(const THistoryStateGuard&) = delete;
    THistoryStateGuard& operator=(const THistoryStateGuard&) = delete;

private:
    TPollTypeSet FVoter;
    TPollTypeSet FVoterAndSpecial;
    int FVersion;
};

// The past seasons' teams are read for their games only: while it lives, a team made gets no
// history of its own.
class TNoTeamHistories
{
public:
    // The maker is cleared for the guard's lifetime. BuildHistory scopes the guard to the read
    // call alone, so nothing else runs without it.
    TNoTeamHistories() : FMaker(TeamHistoryMaker) { TeamHistoryMaker = nullptr; }
    ~TNoTeamHistories() { TeamHistoryMaker = FMaker; }
    TNoTeamHistories(const TNoTeamHistories&) = delete;
    TNoTeamHistories& operator=(const TNoTeamHistories&) = delete;

private:
    TTeamHistoryPtr (*FMaker)(TTeam& team);
};

// A side with no team, or with a "none" unique ID, makes the game unusable for history.
bool IsPlaceholderSide(const TTeam* team)
{
    return !team || IsNoneUniqueID(team->UniqueID());
}

// One past game of `past` (a team of the past season) as a history game of `current`.
void AddPastGame(TFBSeason& fbs, TFBSeason& pastSeason, const TUniqueIdIndex<TTeam>& currentById,
                 TPollTypeSet voterPolls, TTeam* current, const TTeam* past, const TGame* g)
{
    // The game is dropped when either side is a placeholder or is missing from the current season,
    // since the history refers to current teams.
    if (IsPlaceholderSide(g->HomeTeam()) || IsPlaceholderSide(g->Visitor()))
        return;
    TTeam* home = currentById.Find(g->HomeTeam()->UniqueID());
    TTeam* visitor = currentById.Find(g->Visitor()->UniqueID());
    if (!home || !visitor)
        return;
    TGameHistory h;
    h.TakeGame(*g, home, visitor);

    // The opponent's records come from the past season: at the day before the game, and for the
    // whole season.
    const TTeam* opp = g->MyOpponent(past);
    h.OppWinLoseRecordAtGameTime().AssignRecord(
        pastSeason.TR->RecordAtDate(opp, g->GameDate() - 1));
    h.OppWinLoseRecordSeason().AssignRecord(pastSeason.TR->WinLossRecord(opp, 0));
    // Keeps the smallest positive rank across the voter polls on the game date. For example, ranks
    // 7 and 4 give 4, and no rank gives 0.
    int best = 0;
    for (TPollType type : voterPolls.Values()) {
        TRankedTeam* ranked = nullptr;
        if (pastSeason.TU->HasPollRankOnDate(opp, type, g->GameDate(), ranked, 25) && ranked &&
            ranked->Rank() > 0 && (best == 0 || ranked->Rank() < best))
            best = ranked->Rank();
    }
    h.SetOppHighestVoterPollRank(best);
    // A team without a history object is skipped.
    if (TTeamHistory* history = current->History())
        history->AddGame(h, fbs.RefDate());
}

} // namespace

void BuildHistory(TFBSeason& fbs, const std::vector<int>& years)
{
    // An empty list returns before any process-wide state is touched.
    if (years.empty())
        return;
    auto busy = kpl::TempCursor();
    THistoryStateGuard restore;
    fbs.BeginHistory();

    // Only teams at levels 11 and 12 get histories; with no level config, or neither level
    // present, none are collected.
    TLevelsList levels(false);
    for (int id : {11, 12})
        if (TLevel* level = fbs.LC ? fbs.LC->GetLevelByID(id) : nullptr)
            levels.AddItem(level);
    TTeamList collected(false);
    if (levels.Count() > 0)
        fbs.GetTeamsAtTheseLevels(&levels, collected);
    // The ID index is built from a separate sorted copy, so the order of the season's own team
    // list is left as it was.
    TTeamList sortedById(false);
    for (TTeam* team : fbs.TeamList)
        sortedById.AddItem(team);
    sortedById.SortByUniqueID();
    const TUniqueIdIndex<TTeam> currentById(sortedById.ItemsVector());

    for (int year : years) {
        // A season of its own for each year: read into an empty season, a file is read once
        // and the year before is freed first.
        auto past = std::make_unique<TFBSeason>();
        // The past season takes the current data-file type, so the same kind of file is read for
        // that year.
        past->SetDatafileType(fbs.DatafileType);
        bool read = false;
        {
            const TNoTeamHistories lean;
            read = past->ReadData(year);
        }
        if (!read)
            continue;
        // The voter polls come from the poll setup of that past year and type, not from the
        // current season.
        const TPollTypeSet voterPolls = PollSetupFor(past->FBYear, past->DatafileType).VoterPolls;
        // Sorted before the index is built from it, as was done for the current teams.
        past->TeamList.SortByUniqueID();
        const TUniqueIdIndex<TTeam> pastById(past->TeamList.ItemsVector());
        for (TTeam* team : collected) {
            const TTeam* pastTeam = pastById.Find(team->UniqueID());
            if (!pastTeam)
                continue;
            const std::vector<TGame*> games = pastTeam->Games().ItemsVector();
            for (const TGame* g : games)
                AddPastGame(fbs, *past, currentById, voterPolls, team, pastTeam, g);
        }
    }
    // Runs only when the loop completes; BeginHistory and EndHistory bracket all the years.
    fbs.EndHistory();
}

void BuildHistory(const std::vector<int>& years)
{
    // FBS is the current season; without one nothing is built.
    if (FBS)
        BuildHistory(*FBS, years);
}

} // namespace zlv
