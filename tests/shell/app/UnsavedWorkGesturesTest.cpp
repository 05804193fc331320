// Unsaved work in the running program on the 2012 sample: a typed score marks the title and,
// a few seconds later, leaves a recovery copy in the state folder; File > Save clears both; a
// program killed after the change offers the copy at the next start; a copy kept in place of a
// save is offered at start, restored or declined (and then not asked about again), and is no
// season of the season list.

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplDate.h"
#include "kpl/core/kplIniFile.h"
#include "pages/games/GameGridModel.h"
#include "pages/games/GamePageFrame.h"
#include "season/Game.h"
#include "season/KeptCopies.h"
#include "season/Season.h"
#include "shell/app/MainFormParts.h"
#include "shell/app/ShellFixture.h"
#include "shell/views/GridView.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/SeasonFixtures.h"

#include <QAction>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using namespace zlv;

namespace {

const char* const ChildHome = "ZLV_TEST_UNSAVED_CHILD_HOME";

std::string FileBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// XDG_STATE_HOME set for the life of the object.
class TStateHome
{
public:
    explicit TStateHome(const fs::path& folder)
    {
        if (const char* old = std::getenv("XDG_STATE_HOME"))
            FOld = old, FHadOld = true;
        ::setenv("XDG_STATE_HOME", folder.c_str(), 1);
    }
    ~TStateHome()
    {
        FHadOld ? ::setenv("XDG_STATE_HOME", FOld.c_str(), 1) : ::unsetenv("XDG_STATE_HOME");
    }

private:
    std::string FOld;
    bool FHadOld = false;
};

// The recovery copies in the state folder (written whole: not the temporary file of a write).
std::vector<fs::path> RecoveryCopies(const fs::path& stateHome)
{
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(stateHome / "zlv", ec), end; !ec && it != end; ++it)
        if (it->path().filename().string().find(".recovery-") != std::string::npos &&
            it->path().extension() == ".fbd")
            found.push_back(it->path());
    return found;
}

// The program's settings for these starts: no splash, no animation, no new-data check.
void QuietSettings(const fs::path& ini)
{
    kpl::TIniFile f(ini.string());
    f.WriteBool("pStartup", "ShowSplashScreen", false);
    f.WriteBool("pStartup", "UseAnimation", false);
    f.WriteBool("pStartup", "DatasetCheck", false);
}

// On the Games page, in the week of the reference date, a double click on the visitor's score of
// the first listed game already played opens score entry, where 51 is typed over the score and
// Enter keeps the home score. The game typed into.
TGame* TypeAScore(TZLVMainForm* form)
{
    test::PageTabs(form)->setCurrentIndex(2);
    QApplication::processEvents();
    auto* page = form->findChild<TGamePageFrame*>();
    auto* grid = page ? page->findChild<TGridView*>("FGrid") : nullptr;
    if (!grid)
        return nullptr;
    TGame* game = nullptr;
    int row = 1;
    for (; page->Model().HasGameAtRow(row, game); row += 2)
        if (kpl::DateOf(game->GameDate()) <= kpl::DateOf(FBS->RefDate()))
            break;
    if (!page->Model().HasGameAtRow(row, game))
        return nullptr;
    const int col = page->Model().ColOf(gcScore);
    bool typed = false;
    test::whenModalOpens(
        [&typed](QWidget* w) {
            typed = true;
            for (const char* keys : {"51", ""}) {
                QWidget* field = w->focusWidget();
                if (field == nullptr || !w->isVisible())
                    return;
                QTest::keyClicks(field, keys);
                QTest::keyClick(field, Qt::Key_Return);
            }
            if (w->isVisible())
                w->close();
        },
        15000);
    const QModelIndex cell = grid->model()->index(row - grid->Data().FixedRows(), col);
    grid->scrollTo(cell);
    const QPoint at = grid->visualRect(cell).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    test::waitUntil([&typed] { return typed; }, 15500);
    return typed ? game : nullptr;
}

class UnsavedWorkGestures : public test::ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        QuietSettings(iniPath());
    }
    void TearDown() override
    {
        if (program && program->MainForm())
            closeAndShutDown();
        ShellFixture::TearDown();
    }

    fs::path stateHome() const { return hooks.folder() / "state"; }
    // The question asked with the offer's caption, or none.
    const test::TMessageCall* Offer()
    {
        for (const test::TMessageCall& m : hooks->Messages)
            if (m.Caption == KeptCopyCaption)
                return &m;
        return nullptr;
    }
    // The season file with a game's visitor score 51 (changedGame), written by the program's
    // writer.
    void WriteChangedSeason(const fs::path& target)
    {
        ASSERT_TRUE(test::MakeSeasonFileCurrent(data() / "2012.fbd", kpl::EncodeDate(2013, 1, 14)));
        TGame* g = *FBS->GameList.begin();
        changedGame = g->UniqueID();
        g->SetVisitorScore(51);
        ASSERT_TRUE(FBS->SaveData(target.string()));
        FreeCurrentSeason();
    }
    int ChangedScore() const
    {
        for (const TGame* g : FBS->GameList)
            if (g->UniqueID() == changedGame)
                return g->VisitorScore();
        return -2;
    }

    std::string changedGame;
};

} // namespace

// A typed score marks the title at once and leaves a recovery copy a few seconds later; File >
// Save writes the season, clears the mark and removes the copy.
TEST_F(UnsavedWorkGestures, ATypedScoreMarksTheTitleUntilFileSave)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    const std::string asSaved = FileBytes(data() / "2012.fbd");
    EXPECT_EQ(test::ShownTitle(form), "Football Zolvane  (2012 Season)");
    QTest::qWait(TZLVMainForm::RecoveryDelayMs + 500);
    EXPECT_TRUE(RecoveryCopies(stateHome()).empty()) << "nothing unsaved, nothing written";

    TGame* game = TypeAScore(form);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->VisitorScore(), 51);
    EXPECT_TRUE(test::waitUntil(
        [form] { return test::ShownTitle(form) == "Football Zolvane  (2012 Season)*"; }, 1000))
        << test::ShownTitle(form);
    ASSERT_TRUE(test::waitUntil([this] { return !RecoveryCopies(stateHome()).empty(); },
                                TZLVMainForm::RecoveryDelayMs + 5000));
    const std::vector<fs::path> copies = RecoveryCopies(stateHome());
    ASSERT_EQ(copies.size(), 1u);
    // Read now: the save has the copy removed by the writer thread, at once.
    const std::string recovered = FileBytes(copies[0]);
    EXPECT_NE(recovered, asSaved);
    EXPECT_EQ(FileBytes(data() / "2012.fbd"), asSaved) << "the season file is left alone";

    test::child<QAction>(form, "miSave")->trigger();
    EXPECT_EQ(test::ShownTitle(form), "Football Zolvane  (2012 Season)");
    EXPECT_EQ(FileBytes(data() / "2012.fbd"), recovered);
    EXPECT_TRUE(test::waitUntil([this] { return RecoveryCopies(stateHome()).empty(); }, 5000));
}

// Run only by the next test, as a program of its own: starts on the folder it is given, types a
// score and waits to be killed.
TEST_F(UnsavedWorkGestures, ChildTypesAScoreAndWaitsToBeKilled)
{
    const char* home = std::getenv(ChildHome);
    if (!home)
        GTEST_SKIP() << "started by AKilledProgramsWorkIsOfferedAtTheNextStart";
    // The parent removes this run's own folder once it has killed it.
    std::ofstream(fs::path(home) / "child-folder") << hooks.folderStr();
    hooks->SetProgramFolder(home);
    const TStateHome parentsState(fs::path(home) / "state");
    key = QString("PREVINST:child-%1").arg(home);
    ASSERT_TRUE(start());
    ASSERT_NE(TypeAScore(program->MainForm()), nullptr);
    QTest::qWait(60000);
    FAIL() << "not killed";
}

// kill -9 a few seconds after a typed score: the recovery copy is there and the next start
// offers it; restoring it brings the score back and keeps the old file as a backup.
TEST_F(UnsavedWorkGestures, AKilledProgramsWorkIsOfferedAtTheNextStart)
{
    const std::string asSaved = FileBytes(data() / "2012.fbd");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("QT_QPA_PLATFORM=", 0) != 0 && v.rfind(ChildHome, 0) != 0)
            env.push_back(v);
    }
    env.push_back(std::string(ChildHome) + "=" + hooks.folderStr());
    env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (std::string& v : env)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=UnsavedWorkGestures.ChildTypesAScoreAndWaitsToBeKilled";
    std::vector<char*> argv = {const_cast<char*>(self.c_str()), filter.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    const bool kept =
        test::waitUntil([this] { return !RecoveryCopies(stateHome()).empty(); }, 30000);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::error_code ec;
    const std::string childFolder = FileBytes(hooks.folder() / "child-folder");
    if (fs::path(childFolder).parent_path() == fs::temp_directory_path() &&
        fs::path(childFolder).filename().string().rfind("zlv-test-", 0) == 0)
        fs::remove_all(childFolder, ec);
    ASSERT_TRUE(kept) << "no recovery copy within 30 s";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(FileBytes(data() / "2012.fbd"), asSaved);
    const std::vector<fs::path> copies = RecoveryCopies(stateHome());
    ASSERT_EQ(copies.size(), 1u);
    const std::string work = FileBytes(copies[0]);
    EXPECT_NE(work, asSaved);

    hooks->QueueAnswer(kpl::IDYES);
    ASSERT_TRUE(start());
    const test::TMessageCall* offer = Offer();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->IsQuestion);
    EXPECT_NE(offer->Text.find("recovery copy"), std::string::npos) << offer->Text;
    EXPECT_NE(offer->Text.find(copies[0].string()), std::string::npos) << offer->Text;
    ASSERT_TRUE(HasSeason());
    EXPECT_EQ(FileBytes(data() / "2012.fbd"), work);
    EXPECT_EQ(test::ShownTitle(program->MainForm()), "Football Zolvane  (2012 Season)");
    EXPECT_FALSE(fs::exists(copies[0]));
    std::vector<std::string> backups;
    for (const auto& e : fs::directory_iterator(data() / "Backup"))
        backups.push_back(FileBytes(e.path()));
    EXPECT_EQ(backups, std::vector<std::string>{asSaved});
}

// A copy kept beside the season: offered at start (the season list does not show it); declined,
// both files stay and the next start asks nothing; another copy restored replaces the season.
TEST_F(UnsavedWorkGestures, AKeptCopyIsOfferedDeclinedOnceOrRestored)
{
    const std::string asSaved = FileBytes(data() / "2012.fbd");
    const fs::path declined = data() / "2012.unsaved-20121217-203015.fbd";
    WriteChangedSeason(declined);
    const std::string keptBytes = FileBytes(declined);

    hooks->QueueAnswer(kpl::IDNO);
    ASSERT_TRUE(start());
    const test::TMessageCall* offer = Offer();
    ASSERT_NE(offer, nullptr);
    EXPECT_NE(offer->Text.find("12/17/2012 at 8:30:15 PM"), std::string::npos) << offer->Text;
    EXPECT_NE(offer->Text.find(declined.string()), std::string::npos) << offer->Text;
    auto* seasons = test::child<QComboBox>(program->MainForm(), "FbdList");
    ASSERT_NE(seasons, nullptr);
    EXPECT_EQ(seasons->count(), 1);
    EXPECT_EQ(seasons->itemText(0).toStdString(), "2012");
    EXPECT_NE(ChangedScore(), 51);
    closeAndShutDown();
    EXPECT_EQ(FileBytes(data() / "2012.fbd"), asSaved);
    EXPECT_EQ(FileBytes(declined), keptBytes);

    // The next start: not asked again.
    program.reset();
    FreeCurrentSeason();
    hooks->ClearRecords();
    ASSERT_TRUE(start());
    EXPECT_EQ(Offer(), nullptr);
    closeAndShutDown();
    program.reset();
    FreeCurrentSeason();

    // Another copy, restored.
    const fs::path restored = data() / "2012.unsaved-20121218-070000.fbd";
    fs::copy_file(declined, restored);
    hooks->ClearRecords();
    hooks->QueueAnswer(kpl::IDYES);
    ASSERT_TRUE(start());
    ASSERT_NE(Offer(), nullptr);
    EXPECT_NE(Offer()->Text.find(restored.string()), std::string::npos);
    EXPECT_EQ(ChangedScore(), 51);
    EXPECT_FALSE(fs::exists(restored));
    EXPECT_TRUE(fs::exists(declined));
    EXPECT_EQ(FileBytes(data() / "Backup" / "2012.20120901-120000.bak"), asSaved);
}

// The same under a window manager on X: the title bar's text carries the mark from the typed
// score until File > Save.
class WmUnsavedWork : public UnsavedWorkGestures
{
protected:
    void SetUp() override
    {
        if (!test::UnderWindowManager())
            GTEST_SKIP() << "runs under tests/support/with-openbox";
        UnsavedWorkGestures::SetUp();
    }
};

TEST_F(WmUnsavedWork, TheTitleBarShowsTheMarkUntilFileSave)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    ASSERT_TRUE(test::waitUntil([form] { return form->windowHandle() != nullptr; }, 3000));
    EXPECT_EQ(form->windowHandle()->title().toStdString(), "Football Zolvane  (2012 Season)");
    ASSERT_NE(TypeAScore(form), nullptr);
    EXPECT_TRUE(test::waitUntil(
        [form] {
            return form->windowHandle()->title().toStdString() ==
                   "Football Zolvane  (2012 Season)*";
        },
        2000))
        << form->windowHandle()->title().toStdString();
    test::child<QAction>(form, "miSave")->trigger();
    EXPECT_EQ(form->windowHandle()->title().toStdString(), "Football Zolvane  (2012 Season)");
}
