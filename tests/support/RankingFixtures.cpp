/*
 * Builds ranking test seasons as plain fixture records (conferences, teams, games, poll lists),
 * writes them with WriteSeasonFixture and reads the file back as a TFBSeason, so the season passes
 * through the program's own reader. Team ids come from a running counter, and callers hand them
 * back to Game and PollList.
 */
#include "support/RankingFixtures.h"

#include "season/Season.h"
#include "season/Team.h"
#include "support/TestSupport.h"

#include <cstdio>
#include <stdexcept>
#include <tuple>

namespace zlv::test {

RankSeasonBuilder::RankSeasonBuilder(int year, bool pro)
{
    // Type 1 marks a professional season and 0 a college one; every season starts with the two
    // conferences below, top at level 11 and low at level 12.
    FSeason.year = year;
    FSeason.type = pro ? 1 : 0;
    FixtureConference top;
    top.id = "ctop_00";
    top.name = "Top";
    top.sortText = "Top";
    top.longName = "Top Conference";
    top.weight = 50;
    top.level = 11;
    top.major = true;
    FixtureConference low;
    low.id = "clow_00";
    low.name = "Low";
    low.sortText = "Low";
    low.longName = "Low Conference";
    low.level = 12;
    FSeason.conferences = {top, low};
}

std::string RankSeasonBuilder::Team(const std::string& name, bool topDivision, bool notEligible)
{
    char id[16];
    // The counter is raised before use, so the first team is "t001_00" and the second "t002_00".
    std::snprintf(id, sizeof id, "t%03d_00", ++FNext);
    FixtureTeam t;
    t.id = id;
    t.name = name;
    t.sortText = name;
    t.conferenceId = topDivision ? "ctop_00" : "clow_00";
    t.notEligibleZlv = notEligible;
    FSeason.teams.push_back(t);
    return id;
}

void RankSeasonBuilder::Game(double date, const std::string& visitor, int visitorScore,
                             const std::string& home, int homeScore, bool neutral, int gameType)
{
    FixtureGame g;
    char id[16];
    // Numbered from the games already added, so the first game is "g001_00".
    std::snprintf(id, sizeof id, "g%03d_00", static_cast<int>(FSeason.games.size()) + 1);
    g.id = id;
    g.date = date;
    g.neutral = neutral;
    g.type = gameType;
    g.visitor.teamId = visitor;
    g.visitor.score = visitorScore;
    g.home.teamId = home;
    g.home.score = homeScore;
    FSeason.games.push_back(g);
}

void RankSeasonBuilder::PollList(int pollType, double date,
                                 const std::vector<std::tuple<std::string, int, double>>& entries)
{
    FixturePoll* poll = nullptr;
    for (FixturePoll& p : FSeason.polls)
        if (p.type == pollType)
            poll = &p;
    // The first list for a poll type creates that poll, with descending order; later lists of that
    // type join it.
    if (poll == nullptr) {
        FSeason.polls.push_back(FixturePoll{});
        poll = &FSeason.polls.back();
        poll->type = pollType;
        poll->ascending = false;
    }
    FixtureRankedList list;
    list.date = date;
    for (const auto& [id, rank, points] : entries)
        list.entries.push_back(FixtureRanked{id, -1, rank, points});
    poll->lists.push_back(list);
}

std::unique_ptr<TFBSeason> RankSeasonBuilder::Build(const std::string& folder, double refDate) const
{
    // Every build writes the same file name in the folder, replacing any earlier fixture there.
    const std::string path = folder + "/rank-fixture.fbd";
    writeFile(path, WriteSeasonFixture(FSeason, 13));
    auto season = std::make_unique<TFBSeason>();
    if (!season->ReadData(path))
        throw std::runtime_error("the fixture season could not be read");
    // A reference date of -1 keeps the date the season was read with.
    if (refDate != -1)
        season->SetRefDate(refDate);
    return season;
}

TFBSeason* RankSeasonBuilder::BuildAsCurrent(const std::string& folder, double refDate) const
{
    std::unique_ptr<TFBSeason> season = Build(folder, refDate);
    // The pointer is taken before ownership passes to the current season, and it stays valid only
    // while that season is current.
    TFBSeason* raw = season.get();
    SetCurrentSeason(std::move(season));
    return raw;
}

CurrentSeasonGuard::~CurrentSeasonGuard()
{
    FreeCurrentSeason();
}

TTeam* TeamNamed(TFBSeason& season, const std::string& name)
{
    // Returns the first team with exactly that name and throws when there is none.
    for (TTeam* t : season.TeamList)
        if (t->Name() == name)
            return t;
    throw std::runtime_error("no team named " + name);
}

} // namespace zlv::test
