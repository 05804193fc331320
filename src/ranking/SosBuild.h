#pragma once
// The counting rules of a strength-of-schedule generation, written once: the four stages that
// decide which opponents, opponents' games, opponents' opponents and their games count. A
// policy P supplies the entries and the season: the full lists (entries with notes, on the
// season's objects) or the flat tally (plain entries on the season's index). The policy gives:
//   Team, Game, Entry (AddCond, HasCond, DoNotUse, DoUse, InPlay, Focus, Game), Owned;
//   ForGames(team, f): f(game, opponent) for each game of the team with a real opponent;
//   Scored(game), Past(game), NotOK(game), IsReal(team), Opponent(entry): the entry's
//   focus's opponent in its game; New(focus, game, opponent, isGame), Ptr(owned);
//   AddO(owned), AddOGame(owner, owned), AddOO(owned), AddOOGame(owner, owned): append;
//   OGamesCount(), OGamesAt(i), OOListCount(), OOListAt(i);
//   OListHas(team), OGamesFirst(game), OOListFirstInPlay(team), OGamesHasInPlay(game),
//   OOListHasInPlay(team): the searches of the lists built so far (the last two are asked
//   only in stage 4, when the lists they search are complete);
//   Note(entry, text): adds a note made by text() where entries keep notes; Name(team),
//   UnscoredNote(game): texts for the notes.
// The flat tally also has these rules in one summed pass (TSosFlat::BuildSummed in
// SosTallies.cpp), and, for the options under which they come down to rings around each
// target, as the rings of many targets at once (SosRings.cpp); the tests compare them with
// these on every team of a whole season.
#include <string>

#include "ranking/SoSUtils.h"

namespace zlv {

template <class P> class TSosBuild
{
public:
    using Team = typename P::Team;
    using Game = typename P::Game;
    using Entry = typename P::Entry;

    TSosBuild(P& policy, Team target, const TSosOptions& options)
        : p(policy), T(target), opt(options)
    {
    }

    void Run()
    {
        Stage1();
        Stage3();
        Stage4();
    }

private:
    void Stage1();
    void Stage2(Entry* entry);
    void Stage3();
    void Stage4();

    P& p;
    Team T;
    const TSosOptions& opt;
};

// The opponents, each with its games (stage 2) as it is added.
template <class P> void TSosBuild<P>::Stage1()
{
    const Team t = T;
    p.ForGames(t, [&](Game g, Team o) {
        auto owned = p.New(o, g, t, false);
        Entry* e = p.Ptr(owned);
        if (!p.Scored(g)) {
            if (p.Past(g)) {
                p.Note(e, [&] { return p.UnscoredNote(g); });
                if (p.NotOK(g)) {
                    e->AddCond(sosEndOfTheRoad);
                    e->DoNotUse = true;
                }
            } else {
                e->AddCond(sosNotYetPlayed);
                p.Note(e, [] { return "Future opponent"; });
                if (!opt.IncludeFutureOpps())
                    e->DoNotUse = true;
            }
        }
        if (p.OListHas(o)) {
            if (opt.AllowRepeatOpps()) {
                p.Note(e, [] { return "Repeat opponent"; });
            } else {
                e->DoNotUse = true;
                e->AddCond(sosEndOfTheRoad);
                p.Note(e, [] { return "Earlier opponent"; });
            }
        }
        Stage2(p.AddO(std::move(owned)));
    });
}

// The games of one opponent entry.
template <class P> void TSosBuild<P>::Stage2(Entry* entry)
{
    const Team t = T;
    const Team o = entry->Focus;
    p.ForGames(o, [&](Game g, Team x) {
        auto owned = p.New(o, g, x, true);
        Entry* e = p.Ptr(owned);
        if (entry->HasCond(sosEndOfTheRoad)) {
            e->DoNotUse = true;
            e->AddCond(sosEndOfTheRoad);
            p.Note(e, [&] { return p.Name(o) + " is not used"; });
        }
        const bool scored = p.Scored(g);
        if (entry->HasCond(sosNotYetPlayed)) {
            e->AddCond(sosNotYetPlayed);
            if (!opt.IncludeFutureOpps()) {
                e->DoNotUse = true;
                if (scored)
                    p.Note(e, [&] { return "Waiting for " + p.Name(t) + " to play " + p.Name(o); });
            }
        }
        if (!scored) {
            if (p.Past(g)) {
                p.Note(e, [&] { return p.UnscoredNote(g); });
                if (p.NotOK(g)) {
                    e->AddCond(sosEndOfTheRoad);
                    e->DoNotUse = true;
                }
            } else {
                e->AddCond(sosNotYetPlayed);
                p.Note(e, [] { return "Future game"; });
                if (!opt.IncludeFutureOpps())
                    e->DoNotUse = true;
            }
        }
        if (x == t) {
            p.Note(e, [&] { return "Game against the target, " + p.Name(t); });
            e->DoNotUse = true;
            e->AddCond(sosEndOfTheRoad);
            e->AddCond(sosIncludesTarget);
            e->AddCond(sosNeverAllowed);
        }
        if (Entry* a = p.OGamesFirst(g)) {
            if (a->Focus == o) {
                p.Note(a, [] { return "Duplicate game"; });
                p.Note(e, [] { return "Duplicate game"; });
            } else if (a->InPlay() && e->InPlay()) {
                p.Note(a, [] { return "Game between common opponents"; });
                p.Note(e, [] { return "Game between common opponents"; });
                if (!opt.IncludeCommonOppGames()) {
                    a->DoNotUse = true;
                    e->DoNotUse = true;
                    a->AddCond(sosCommonOGame);
                    e->AddCond(sosCommonOGame);
                }
            }
        }
        p.AddOGame(entry, std::move(owned));
    });
}

// The opponents' opponents: the other team of each opponent's game that goes on.
template <class P> void TSosBuild<P>::Stage3()
{
    const Team t = T;
    for (int i = 0; i < p.OGamesCount(); ++i) {
        const Entry* s = p.OGamesAt(i);
        if (s->HasCond(sosEndOfTheRoad))
            continue;
        const Team o = s->Focus;
        const Game g = s->Game;
        const Team pp = p.Opponent(s);
        if (!p.IsReal(pp))
            continue;
        auto owned = p.New(pp, g, o, false);
        Entry* e = p.Ptr(owned);
        if (s->HasCond(sosNotYetPlayed)) {
            e->AddCond(sosNotYetPlayed);
            if (!opt.IncludeFutureOpps())
                e->DoNotUse = true;
        }
        const bool past = p.Past(g);
        p.Note(e, [&] { return std::string(past ? "Played" : "Will play") + " " + p.Name(o); });
        if (p.Scored(g)) {
            if (p.NotOK(g))
                e->AddCond(sosEndOfTheRoad);
        } else if (past) {
            p.Note(e, [&] { return p.UnscoredNote(g); });
        } else {
            e->AddCond(sosNotYetPlayed);
            if (!opt.IncludeFutureOpps())
                e->DoNotUse = true;
        }
        if (pp == t) {
            p.Note(e, [&] { return p.Name(t) + " is its own Opp Opp"; });
            e->DoNotUse = true;
            e->AddCond(sosEndOfTheRoad);
            e->AddCond(sosIncludesTarget);
            e->AddCond(sosNeverAllowed);
        }
        if (p.OListHas(pp)) {
            p.Note(e, [&] { return p.Name(pp) + " is also an Opp"; });
            if (!opt.AllowOppInOppOpps()) {
                e->DoNotUse = true;
                e->AddCond(sosEndOfTheRoad);
            }
        }
        if (Entry* b = p.OOListFirstInPlay(pp)) {
            p.Note(b, [] { return "Duplicate Opp Opp"; });
            p.Note(e, [] { return "Duplicate Opp Opp"; });
            if (e->InPlay() && !opt.AllowMultipleOppOpps() && b->InPlay()) {
                if (b->DoUse() || !e->DoUse()) {
                    e->DoNotUse = true;
                    e->AddCond(sosEndOfTheRoad);
                } else {
                    b->DoNotUse = true;
                    b->AddCond(sosEndOfTheRoad);
                }
            }
        }
        p.AddOO(std::move(owned));
    }
}

// The games of each opponents' opponent that goes on.
template <class P> void TSosBuild<P>::Stage4()
{
    const Team t = T;
    for (int i = 0; i < p.OOListCount(); ++i) {
        Entry* q = p.OOListAt(i);
        if (q->HasCond(sosEndOfTheRoad))
            continue;
        const Team pp = q->Focus;
        const Team o = p.Opponent(q);
        p.ForGames(pp, [&](Game g, Team r) {
            auto owned = p.New(pp, g, r, true);
            Entry* e = p.Ptr(owned);
            const bool scored = p.Scored(g);
            if (q->HasCond(sosNotYetPlayed)) {
                e->AddCond(sosNotYetPlayed);
                if (!opt.IncludeFutureOpps()) {
                    e->DoNotUse = true;
                    if (scored)
                        p.Note(e, [&] {
                            return "Waiting for " + p.Name(pp) + " to play " + p.Name(o);
                        });
                }
            }
            if (!scored) {
                if (p.Past(g)) {
                    p.Note(e, [&] { return p.UnscoredNote(g); });
                } else {
                    e->AddCond(sosNotYetPlayed);
                    p.Note(e, [] { return "Future game"; });
                    if (!opt.IncludeFutureOpps())
                        e->DoNotUse = true;
                }
            }
            if (r == t) {
                p.Note(e, [] { return "TargetTeam as OOO condition"; });
                e->DoNotUse = true;
                e->AddCond(sosEndOfTheRoad);
            }
            if (p.OGamesHasInPlay(g)) {
                p.Note(e, [] { return "This game appears in opponents' games"; });
                if (!opt.AllowOppGamesInOppOppGames()) {
                    e->DoNotUse = true;
                    e->AddCond(sosEndOfTheRoad);
                }
            }
            if (p.OOListHasInPlay(r)) {
                p.Note(e, [&] {
                    return p.Name(pp) + " and " + p.Name(r) + " are common opponent opponents";
                });
                if (!opt.IncludeCommonOppGames()) {
                    e->DoNotUse = true;
                    e->AddCond(sosCommonOOGame);
                }
            }
            p.AddOOGame(q, std::move(owned));
        });
    }
}

} // namespace zlv
