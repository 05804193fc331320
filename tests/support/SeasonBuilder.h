#pragma once
// Seasons built in code for tests: a college or professional season with its level tree, and
// short calls to add conferences, teams and games. The built season can be made current.

#include <memory>
#include <string>

#include "season/Season.h"
#include "season/WinLose.h"

namespace zlv::test {

class SeasonBuilder
{
public:
    explicit SeasonBuilder(int year = 2012, TDatafileType type = dtCollege);
    ~SeasonBuilder();
    SeasonBuilder(const SeasonBuilder&) = delete;
    SeasonBuilder& operator=(const SeasonBuilder&) = delete;

    TFBSeason& season() { return *FSeason; }
    TFBSeason* operator->() { return FSeason.get(); }

    // A conference at the level with that ID (11 FBS, 12 FCS, ...), with divisions.
    TConference* conference(const std::string& name, int levelId = 11, bool independent = false,
                            std::initializer_list<std::string> divisions = {});
    TTeam* team(const std::string& name, TConference* conference, int division = -1);
    // A game on yyyy-mm-dd; scores -1 for none.
    TGame* game(TTeam* visitor, TTeam* home, int y, int m, int d, int vscore = -1, int hscore = -1,
                TGameType type = gtRegular);

private:
    std::unique_ptr<TFBSeason> FSeason;
    TFBSeason* FPreviousFBS;
};

// A won-lost-tied record.
TWinLossRecord Record(int wins, int losses, int ties);

} // namespace zlv::test
