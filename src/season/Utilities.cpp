/*
 * Implements TUtility's season queries. Each one reads the season pointer given at construction
 * and returns early, or with default values, when that pointer is null. Team and game lists are
 * filled through output vectors. GetTeamsByPollAndDate clears its vector and then refills it.
 * AddGamesWithNullOpponents only appends. CopyGame rebuilds a game by writing it to an in-memory
 * stream and reading it back under a temporarily set global file version.
 */
#include "season/Utilities.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "season/Conference.h"
#include "season/FBStream.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TeamUtils.h"

namespace zlv {

TUtility::TUtility(TFBSeason* fbs) : FFBS(fbs) {}

void TUtility::GetTeamsByPollAndDate(const TPoll* poll, std::vector<TTeam*>& list, double date,
                                     int maxRank) const
{
    list.clear();
    // Linear search over the output built so far, so the cost grows with the square of the number
    // of teams listed.
    auto has = [&list](const TTeam* t) {
        return std::find(list.begin(), list.end(), t) != list.end();
    };
    if (poll)
        for (int i = poll->Count() - 1; i >= 0; --i) {
            const TRankedList* rl = poll->GetRankedList(i);
            // Null rankings and rankings dated after `date` add nothing.
            if (!rl || rl->RankDate() > date)
                continue;
            for (const TRankedTeam* rt : *rl)
                if (rt->Team() && rt->Rank() <= maxRank && !has(rt->Team()))
                    list.push_back(rt->Team());
        }
    // Without a season only the polled teams are returned, and the primary-level fill below is
    // skipped.
    if (!FFBS)
        return;
    TTeamList rest(false);
    FFBS->GetTeamsAtPrimaryLevel(rest);
    TTeamList missing(false);
    // Primary-level teams not yet listed follow the polled ones, sorted by name. With no poll or
    // no qualifying ranking, the result is every primary-level team by name.
    for (TTeam* t : rest)
        if (!has(t))
            missing.AddItem(t);
    missing.SortByName();
    for (TTeam* t : missing)
        list.push_back(t);
}

bool TUtility::CopyGame(const TGame* source, TGame* target) const
{
    if (!source || !target)
        return false;
    // Any std::exception from saving or reading becomes false, possibly leaving `target` partly
    // read.
    try {
        TFBStream writer;
        // Writer and reader share FILEVERSION so the bytes are read back in the format they were
        // written in.
        writer.SetFileVersion(FILEVERSION);
        source->SaveToStream(writer);
        TFBStream reader(writer.Bytes());
        reader.SetFileVersion(FILEVERSION);
        // FileVersionBeingRead is global state consulted while reading. The Restore guard puts the
        // previous value back on every exit, including the early return and an exception.
        const int savedVersion = FileVersionBeingRead;
        struct Restore
        {
            int v;
            ~Restore() { FileVersionBeingRead = v; }
        } restore{savedVersion};
        FileVersionBeingRead = FILEVERSION;
        target->ReadFromStream(reader);
        if (reader.Failed())
            return false;
        // Links and both scores are then set straight from the source's objects, whatever
        // ReadFromStream left in them.
        target->SetHomeTeam(source->HomeTeam());
        target->SetVisitor(source->Visitor());
        target->SetTV(source->TV());
        target->SetUnlinkedTVID(source->UnlinkedTVID());
        target->HTObj().SetScore(source->HomeScore());
        target->VTObj().SetScore(source->VisitorScore());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TUtility::AddGamesWithNullOpponents(std::vector<TGame*>& list) const
{
    if (!FFBS)
        return;
    // Seeded with the entries already present, so neither those nor a game met twice is appended
    // again. The list is never cleared.
    std::unordered_set<const TGame*> listed(list.begin(), list.end());
    for (TGame* g : FFBS->GameList) {
        // A missing side does not count, only a team object whose IsNull is true.
        const bool hasNull =
            (g->HomeTeam() && g->HomeTeam()->IsNull()) || (g->Visitor() && g->Visitor()->IsNull());
        if (hasNull && listed.insert(g).second)
            list.push_back(g);
    }
}

void TUtility::GetConferenceListPerLevel(const TLevel* level, std::vector<TConference*>& list) const
{
    list.clear();
    if (!FFBS)
        return;
    if (level) {
        FFBS->GetConferencesAtThisLevel(level, list);
        return;
    }
    for (TConference* c : FFBS->ConferenceList)
        list.push_back(c);
}

void TUtility::GetGameTeamsRankingAverageInfo(const TGame* game, TPollTypeSet thesePolls,
                                              std::array<double, 2>& info) const
{
    // These defaults are returned when the game, the season or its TU is missing.
    info = {2000, 1000};
    if (!game || !FFBS || !FFBS->TU)
        return;
    const double h =
        FFBS->TU->RankAverageOnDate(game->HomeTeam(), thesePolls, game->GameDate(), false);
    const double v =
        FFBS->TU->RankAverageOnDate(game->Visitor(), thesePolls, game->GameDate(), false);
    // For example, averages 3 and 10 give info {13, 3}.
    info[0] = h + v;
    info[1] = std::min(h, v);
}

} // namespace zlv
