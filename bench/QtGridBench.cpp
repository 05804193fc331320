// Fills the shared grid with the 2012 season's games, two rows per game (visitor first), and
// paints one screen of it offscreen.

#include "kpl/core/kplDate.h"
#include "season/Game.h"
#include "season/Season.h"
#include "season/Team.h"
#include "shell/views/ColDef.h"
#include "shell/views/GridView.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/Season2012.h"

#include <benchmark/benchmark.h>

#include <QPixmap>

#include <memory>
#include <stdexcept>

namespace {

using namespace zlv;

// A function-local static, so the 2012 season is built once and shared by every later call; if
// that build failed, each call throws its error again instead of handing back an unusable season.
test::TSeason2012& Fixture()
{
    static test::TSeason2012 f;
    if (!f.Ok())
        throw std::runtime_error(f.Error());
    return f;
}

// Rebuilds the grid's columns from the used column list, then fills one header row and two rows
// per game between BeginUpdate and EndUpdate; with repeat above 1 the games cycle again through i
// % n, so 1,500 games and repeat 3 give 1 + 9,000 rows.
void FillGames(TGridView& view, const TColDefList& defs, TFBSeason& season, int repeat)
{
    TGridData& g = view.Data();
    defs.BuildGridColumns(g);
    g.BeginUpdate();
    const int n = season.GameList.Count();
    g.SetRowCount(1 + 2 * n * repeat);
    const int cDate = g.ColumnWithTag(0);
    const int cTeams = g.ColumnWithTag(6);
    const int cScore = g.ColumnWithTag(7);
    // Row 0 is the header, so game rows start at 1.
    int row = 1;
    for (int i = 0; i < n * repeat; ++i) {
        TGame* game = season.GameList.GetGame(i % n);
        // Visitor row first, then home; only the visitor row gets the date, so each pair shows it
        // once, and a missing team leaves its cells empty.
        for (TTeam* team : {game->Visitor(), game->HomeTeam()}) {
            g.SetObjects(0, row, game);
            if (team == game->Visitor())
                g.SetCells(cDate, row, kpl::FormatDateTime("mmm d", game->GameDate()));
            g.SetCells(cTeams, row, team ? "<B>" + team->Name() + "</B>" : "");
            g.SetCells(cScore, row, team && game->HasScores() ? game->MyScoreAsText(team) : "");
            ++row;
        }
    }
    g.EndUpdate();
}

void BM_FillAndPaintGameListing(benchmark::State& state)
{
    test::qtApp();
    test::TSeason2012& f = Fixture();
    TColDefList defs;
    DefineColumnsForGameListing(defs);
    defs.ClearUsed(false);
    for (int id : {0, 6, 7, 8})
        defs.GetColDefWithIdx(id)->SetIsUsed(true);
    defs.BuildUsedList();
    TGridView view;
    view.resize(900, 700);
    struct TBands : TGridCellSource
    {
        void CellColor(int, int row, const TCellState&, kpl::TColor& brush,
                       TGridFont&) const override
        {
            // Bands by game, not by row: (row - 1) / 2 is the game's number, so rows 1 and 2 give
            // 0 and BandColor2, rows 3 and 4 give 1 and BandColor1.
            brush = ((row - 1) / 2) % 2 ? BandColor1 : BandColor2;
        }
    };
    view.Data().SetOwnedCellSource(std::make_unique<TBands>());
    for (auto _ : state) {
        // Each iteration refills the whole grid and paints it into a pixmap, so both the fill and
        // the paint are timed.
        FillGames(view, defs, f.Season(), static_cast<int>(state.range(0)));
        QPixmap shot = view.grab();
        benchmark::DoNotOptimize(shot);
    }
    // Rows of the last fill, header included.
    state.counters["rows"] = view.Data().RowCount();
}
// 1: the season once (about 3,000 rows); 3: about 9,000 rows.
BENCHMARK(BM_FillAndPaintGameListing)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace
