// How the window's costs grow with the season, on seasons of 1, 4 and 10 linked copies of the
// 2012 sample (ScaledSeason.h): the program started offscreen on the season, each page
// switch and each view of the Conferences page in turn (the time of each, and whether it
// showed the busy cursor), and the own poll built with every team graphed.

#include "ScaledSeason.h"
#include "kpl/core/kplDate.h"
#include "pages/AllPages.h"
#include "pages/conferences/ConferencePageFrame.h"
#include "pages/polls/PollPageFrame.h"
#include "ranking/RankMethodsLst.h"
#include "ranking/SoSUtils.h"
#include "ranking/ZLVPollBuild.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "shell/app/MainForm.h"
#include "shell/app/MainFormParts.h"
#include "shell/app/ZlvProgram.h"
#include "support/QtPageHost.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <malloc.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zlv;

namespace {

namespace fs = std::filesystem;

double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Times each step of a round; counters per step: its mean time and processor time of this
// thread in milliseconds, and how often it showed the busy cursor.
class TSteps
{
public:
    TSteps(benchmark::State& state, test::TRecordingHooks& hooks) : FState(state), FHooks(hooks) {}
    void Run(std::string name, const std::function<void()>& step)
    {
        std::erase(name, ' ');
        const int busy = FHooks.BusyBegins;
        QElapsedTimer t;
        t.start();
        const double cpu = CpuMs();
        step();
        QApplication::processEvents();
        FState.counters[name + "_cpu_ms"] += CpuMs() - cpu;
        FState.counters[name + "_ms"] += static_cast<double>(t.nsecsElapsed()) / 1e6;
        FState.counters[name + "_busy"] += FHooks.BusyBegins > busy ? 1 : 0;
    }
    void Average()
    {
        for (auto& [name, counter] : FState.counters)
            counter = benchmark::Counter(counter.value / static_cast<double>(FState.iterations()));
    }

private:
    benchmark::State& FState;
    test::TRecordingHooks& FHooks;
};

// The program started on a copy of the season in a temporary program folder, after the
// season's end (no new-data check).
class TProgram
{
public:
    explicit TProgram(benchmark::State& state)
    {
        test::qtApp();
        InstallPageFrames();
        FHooks.hooks().SetNow(kpl::EncodeDate(2013, 6, 1) + 0.5);
        const fs::path file = bench::ScaledSeasonFile(static_cast<int>(state.range(0)));
        fs::create_directories(FHooks.folder() / "Data");
        std::error_code ec;
        fs::copy_file(file, FHooks.folder() / "Data" / "2012.fbd", ec);
        TZlvStartOptions o;
        o.InstanceKey =
            QString("PREVINST:bench-%1").arg(QString::fromStdString(FHooks.folderStr()));
        o.Arguments = {"zlv"};
        o.InstallQtHooks = false;
        o.ActivateTimeoutMs = 300;
        FProgram =
            std::make_unique<TZlvProgram>(*static_cast<QApplication*>(QApplication::instance()), o);
        if (ec || !FProgram->Startup() || !FProgram->MainForm() || !FBS) {
            state.SkipWithError(("cannot start on " + file.string()).c_str());
            FProgram.reset();
            return;
        }
        FProgram->MainForm()->resize(1280, 900);
        FProgram->MainForm()->show();
        QApplication::processEvents();
        state.SetComplexityN(FBS->GameList.Count());
    }
    ~TProgram()
    {
        if (FProgram && FProgram->MainForm()) {
            FProgram->MainForm()->close();
            FProgram->Shutdown();
        }
        FProgram.reset();
        FreeCurrentSeason();
    }
    TZLVMainForm* Form() const { return FProgram ? FProgram->MainForm() : nullptr; }
    test::TRecordingHooks& Hooks() { return FHooks.hooks(); }

private:
    test::TScopedRecordingHooks FHooks;
    std::unique_ptr<TZlvProgram> FProgram;
};

// 10 typical methods weighted, the others not.
void SetTypicalWeights(TRankMethodsList& rr)
{
    for (TRankMethod* m : rr)
        m->SetWeight(0);
    for (int idx : {0, 1, 2, 3, 8, 14, 15, 17, 42, 61})
        rr.MethodWithMIdx(idx)->SetWeight(50);
}

void ClearWeights(TRankMethodsList& rr)
{
    for (TRankMethod* m : rr)
        m->SetWeight(0);
}

// Every page in turn, the first again last.
void BM_ScalePageSwitches(benchmark::State& state)
{
    TProgram program(state);
    TZLVMainForm* form = program.Form();
    if (!form)
        return;
    TSteps steps(state, program.Hooks());
    QTabWidget* pages = test::PageTabs(form);
    for (auto _ : state)
        for (int i = 1; i <= pages->count(); ++i) {
            const int page = i % pages->count();
            steps.Run(pages->tabText(page).toStdString(), [&] { pages->setCurrentIndex(page); });
        }
    steps.Average();
}
BENCHMARK(BM_ScalePageSwitches)->Apply(bench::Scales)->Unit(benchmark::kMillisecond)->Iterations(3);

// The Conferences page's three views (standings, Conf vs Conf, bowl eligibility) of the
// primary level.
void BM_ScaleConferenceViews(benchmark::State& state)
{
    TProgram program(state);
    TZLVMainForm* form = program.Form();
    if (!form)
        return;
    test::PageTabs(form)->setCurrentIndex(0);
    QApplication::processEvents();
    auto* page = form->findChild<TConferencePageFrame*>();
    if (!page) {
        state.SkipWithError("no Conferences page");
        return;
    }
    TSteps steps(state, program.Hooks());
    const char* names[] = {"standings", "confvsconf", "bowl"};
    QToolButton* buttons[] = {page->findChild<QToolButton*>("ConferenceButton"),
                              page->findChild<QToolButton*>("ConfVsConfButton"),
                              page->findChild<QToolButton*>("BEButton")};
    for (auto _ : state)
        for (int i = 1; i <= 3; ++i) {
            const int view = i % 3;
            steps.Run(names[view], [&] { buttons[view]->click(); });
        }
    steps.Average();
}
BENCHMARK(BM_ScaleConferenceViews)
    ->Apply(bench::Scales)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The grids that grow with the season, each filled in turn on its page: the Games page's
// "View all" of the regular games and of the bowls (every conference, every date), the Polls
// page's own poll (every ranked team; built once before) and a voter poll, and the Rankings
// page's run with its grid.
void BM_ScaleGridFills(benchmark::State& state)
{
    TProgram program(state);
    TZLVMainForm* form = program.Form();
    if (!form)
        return;
    SetTypicalWeights(GetRR());
    QTabWidget* pages = test::PageTabs(form);
    auto show = [&](const char* name) {
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i).trimmed() == name)
                pages->setCurrentIndex(i);
        QApplication::processEvents();
        return pages->tabText(pages->currentIndex()).trimmed() == name;
    };
    auto* polls = form->findChild<TPollPageFrame*>();
    auto* viewAll = form->findChild<QMenu*>("miViewAll");
    if (!show("Polls") || !polls || !viewAll) {
        state.SkipWithError("no Polls page or no View all menu");
        return;
    }
    polls->BuildZLVRankingList();
    QTabBar* pollTabs = polls->findChild<QTabBar*>("PollListTabControl");
    auto pollTab = [&](const QString& name) {
        for (int i = 0; i < pollTabs->count(); ++i)
            if (pollTabs->tabText(i) == name)
                pollTabs->setCurrentIndex(i);
    };
    auto viewAllOf = [&](const QString& text) {
        for (QAction* a : viewAll->actions())
            if (a->text() == text)
                a->trigger();
    };
    TSteps steps(state, program.Hooks());
    for (auto _ : state) {
        show("Games");
        steps.Run("games regular", [&] { viewAllOf("Regular games"); });
        steps.Run("games bowls", [&] { viewAllOf("Bowls"); });
        show("Polls");
        steps.Run("polls own", [&] { pollTab("ZLV"); });
        steps.Run("polls AP", [&] { pollTab("AP"); });
        show("Rankings");
        steps.Run("rankings run", [&] { GetRR().DoRanking(); });
    }
    steps.Average();
    ClearWeights(GetRR());
}
BENCHMARK(BM_ScaleGridFills)->Apply(bench::Scales)->Unit(benchmark::kMillisecond)->Iterations(3);

void SetAllWeights(TRankMethodsList& rr)
{
    for (TRankMethod* m : rr)
        m->SetWeight(50);
}

// One warm ranking run of all 89 methods as BM_ScaleRankAll89Warm makes it (on 25 November,
// every method marked stale, which computes it again, then the run), in milliseconds: the median
// of five.
double WarmRankingMs(TFBSeason& season)
{
    const double refDate = season.RefDate();
    season.SetRefDate(kpl::EncodeDate(2012, 11, 25));
    TSosOptions sos;
    TRankMethodsList rr(&sos);
    SetAllWeights(rr);
    rr.Initialize(&season);
    rr.DoRanking();
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        for (TRankMethod* m : rr)
            m->SetStale(true);
        rr.DoRanking();
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    season.RestoreRefDate(refDate);
    return ms[2];
}

// The own weekly poll built on the Polls page, on the own poll's tab with "Teams to graph" set
// to "All": the graph shows every ranked team at the end, with the dates ranked on `threads`
// threads (0: the cores it may run on); the counters give the build's time in warm
// rankings of the same methods, measured in the same run, the most the build may take on
// that many threads (80 / threads), and the most memory the process held during the build
// beyond what it held before (its resident size), in MB.
void OwnPollBuild(benchmark::State& state, void (*weights)(TRankMethodsList&), int threads)
{
    test::TScopedRecordingHooks hooks;
    hooks->SetNow(kpl::EncodeDate(2013, 1, 15) + 0.5);
    test::TPageHost host(1250, 800);
    TFBSeason* season = bench::LoadScaled(state);
    if (!season)
        return;
    SetZLVBuildThreads(threads);
    season->SetRefDate(kpl::EncodeDate(2013, 1, 15));
    weights(GetRR());
    const double warmMs = WarmRankingMs(*season);
    auto page = std::make_unique<TPollPageFrame>(host.Window());
    page->resize(1250, 800);
    page->FormsOnCreateEvent(host.Window(), host.Window());
    page->OnBringInAFBSeason();
    host.Window()->show();
    page->OnPageActivate();
    for (QButtonGroup* g : page->findChildren<QButtonGroup*>())
        if (g->parent() && g->parent()->objectName() == "cTeamsToGraph")
            g->button(2)->click();
    // The own poll's tab, where its Build button is.
    auto* polls = page->findChild<QTabBar*>("PollListTabControl");
    for (int i = 0; polls && i < polls->count(); ++i)
        if (polls->tabText(i) == "ZLV")
            polls->setCurrentIndex(i);
    // A skipped benchmark does not enter its loop.
    if (!polls || polls->tabText(polls->currentIndex()) != "ZLV")
        state.SkipWithError("no ZLV tab");
    QApplication::processEvents();
    double buildMs = 0;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const double residentBefore = bench::ResidentBytes("VmRSS:");
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        page->BuildZLVRankingList();
        QApplication::processEvents();
        buildMs += static_cast<double>(t.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        peak += bench::ResidentBytes("VmHWM:") - residentBefore;
        state.ResumeTiming();
    }
    if (TPoll* own = season->GetPollByType(ptZLV))
        state.counters["dates"] = own->Count();
    if (state.iterations() > 0 && warmMs > 0) {
        buildMs /= static_cast<double>(state.iterations());
        state.counters["warm_ranking_ms"] = warmMs;
        state.counters["in_warm_rankings"] = buildMs / warmMs;
        state.counters["peak_added_MB"] = peak / 1e6 / static_cast<double>(state.iterations());
        if (threads > 0)
            state.counters["goal_in_warm_rankings"] = 80.0 / std::min(threads, 8);
    }
    page->FormsOnDestroyEvent(host.Window());
    page.reset();
    ClearWeights(GetRR());
    SetZLVBuildThreads(0);
}

// From 10 typical methods.
void BM_ScaleOwnPollBuildGraphAll(benchmark::State& state)
{
    OwnPollBuild(state, SetTypicalWeights, 0);
}
BENCHMARK(BM_ScaleOwnPollBuildGraphAll)
    ->Apply(bench::Scales)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Each scale on one thread and on the cores the benchmark may run on (at most 8; `taskset`
// chooses them).
void ScalesAndThreads(benchmark::internal::Benchmark* b)
{
    const int cores = ZLVBuildCores();
    for (int copies : {1, 4, 10}) {
        b->Args({copies, 1});
        if (cores > 1)
            b->Args({copies, cores});
    }
}

// From all 89 methods, each date as of its own reference date.
void BM_ScaleOwnPollBuildAllMethods(benchmark::State& state)
{
    OwnPollBuild(state, SetAllWeights, static_cast<int>(state.range(1)));
}
BENCHMARK(BM_ScaleOwnPollBuildAllMethods)
    ->Apply(ScalesAndThreads)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
