// "games": the Games page's game listing for a level tab (--level, none: the tab of every
// level) and a conference of it (--conference, none: the tab's first entry), in the game week
// of --date with the page's default criteria and default columns, two rows per game.

#include "GridDump.h"

#include "pages/games/GameGridModel.h"
#include "pages/games/GameListModel.h"
#include "season/Season.h"
#include "shell/views/ColDef.h"
#include "shell/views/GridData.h"
#include "shell/views/LevelTabsModel.h"

#include "kpl/core/kplDate.h"

namespace zlv::griddump {
namespace {

TGridRows BuildGamesGrid(const TGridDumpContext& context)
{
    TFBSeason& season = context.Season();
    TLevel* level = context.Level();
    TConference* conference = context.Conference();
    const std::vector<TConferenceTabItem> items = ConferenceTabItems(&season, true, level, true);
    TGameCriteria criteria;
    criteria.ConferenceSelected = !items.empty();
    if (conference) {
        bool found = false;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].Conference == conference) {
                found = true;
                if (i > 0)
                    criteria.Conference = conference;
            }
        if (!found)
            throw TGridDumpError("the conference is not on the level's tab");
    }
    criteria.TabConferences = ConferencesOfTab(&season, level);
    criteria.GameDates = gdGameWeek;
    criteria.PickerDate = context.Date();
    const TGameListResult list = GenerateGameList(season, criteria, season.RefDate(), kpl::Now());

    TColDefList defs;
    DefineColumnsForGameListing(defs);
    defs.BuildUsedList();
    TGridData grid;
    defs.BuildGridColumns(grid);
    TGameGridModel model(grid, defs);
    model.Load(list.Games);
    TGridRows rows = RowsOfGrid(grid);
    rows.push_back({model.CountText()});
    return rows;
}

const TGridRegistrar registrar("games", &BuildGamesGrid);

} // namespace
} // namespace zlv::griddump
