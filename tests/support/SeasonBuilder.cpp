/*
 * Creates an empty season of a given year and file type and keeps it current (FBS) while the
 * builder lives. Conferences, teams and games are added through the season's own creation calls.
 * Record makes a won-lost-tied record from its three counts.
 */
#include "support/SeasonBuilder.h"

#include "kpl/core/kplDate.h"

namespace zlv::test {

SeasonBuilder::SeasonBuilder(int year, TDatafileType type)
    : FSeason(std::make_unique<TFBSeason>()), FPreviousFBS(FBS)
{
    FSeason->FBYear = static_cast<std::uint16_t>(year);
    FSeason->DatafileType = type;
    FSeason->SetupPolls();
    FSeason->SetupLevels();
    FSeason->PollList.AddMissingPolls(FSeason->PollsUsing);
    FSeason->RestoreRefDate(kpl::EncodeDate(year, 12, 31));
    // The season is current while the builder lives (IDs take its year).
    FBS = FSeason.get();
}

SeasonBuilder::~SeasonBuilder()
{
    // FBS is put back only if no other season has been made current since, and the season is freed
    // only after FBS stops pointing at it.
    if (FBS == FSeason.get())
        FBS = FPreviousFBS;
    FSeason.reset();
}

TConference* SeasonBuilder::conference(const std::string& name, int levelId, bool independent,
                                       std::initializer_list<std::string> divisions)
{
    TLevel* level = FSeason->LC->GetLevelByID(levelId);
    TConference* c = FSeason->ConferenceList.CreateNewConference(level);
    c->SetName(name);
    c->SetIsIndependent(independent);
    for (const std::string& d : divisions)
        c->AddDivision(d);
    return c;
}

TTeam* SeasonBuilder::team(const std::string& name, TConference* conference, int division)
{
    TTeam* t = FSeason->CreateNewTeam(conference);
    t->SetName(name);
    // A negative division leaves the team without a division and skips rebuilding the conferences'
    // team lists.
    if (division >= 0) {
        t->SetDivision(division);
        FSeason->BuildConferencesTeamLists();
    }
    return t;
}

TGame* SeasonBuilder::game(TTeam* visitor, TTeam* home, int y, int m, int d, int vscore, int hscore,
                           TGameType type)
{
    auto g = std::make_unique<TGame>();
    // The game gets its unique ID from the game list before it is filled in and handed over to the
    // season.
    FSeason->GameList.AssignUniqueId(g.get());
    g->SetVisitor(visitor);
    g->SetHomeTeam(home);
    g->SetGameDateRaw(kpl::EncodeDate(y, m, d));
    // Stored as given (-1 none), so that tests can also build what no setter accepts.
    g->VTObj().SetScore(vscore < 0 ? -1 : vscore);
    g->HTObj().SetScore(hscore < 0 ? -1 : hscore);
    g->SetGameType(type);
    return FSeason->AddThisGame(std::move(g), true);
}

TWinLossRecord Record(int wins, int losses, int ties)
{
    TWinLossRecord r;
    r.SetWins(wins);
    r.SetLosses(losses);
    r.SetTies(ties);
    return r;
}

} // namespace zlv::test
