/*
 * Drives the team history frame over a temporary data folder holding four copies of the 2012
 * sample file, one of which is loaded as the current season. It checks the years list, which
 * leaves out the loaded year unless cUseCurrentYear is on. It also checks the checked years and
 * their label, that every history type starts off, that a build leaves VoterPolls and the
 * reference date unchanged, and that every tree header fits its column.
 */
#include "pages/teams/TeamHistoryFrame.h"

#include "kpl/core/kplDate.h"
#include "kpl/ui/kplNumberEdit.h"
#include "season/Enums.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/SeasonSwitch.h"
#include "season/Team.h"
#include "shell/views/TreeView.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include <filesystem>

using namespace zlv;
namespace fs = std::filesystem;

namespace {

// The 2012 sample loaded, with copies of it standing for 2010 and 2011 in the data folder.
class TeamHistoryFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::qtApp();
        // The sample season file sits under the build's binary folder.
        const fs::path sample = test::binaryDir() / "bin" / "Data" / "2012.fbd";
        fs::create_directories(hooks.folder() / "Data");
        // "notes.fbd" is no year, so only 2010 and 2011 are offered next to the loaded 2012.
        for (const char* name : {"2010.fbd", "2011.fbd", "2012.fbd", "notes.fbd"})
            fs::copy_file(sample, hooks.folder() / "Data" / name);
        auto season = std::make_unique<TFBSeason>();
        // The season is read from the folder copy, which is the one the frame lists years against.
        ASSERT_TRUE(season->ReadData((hooks.folder() / "Data" / "2012.fbd").string()));
        SetCurrentSeason(std::move(season));
        FBS->SetRefDate(kpl::EncodeDate(2012, 12, 2));
        for (TTeam* t : FBS->TeamList)
            if (t->Name() == "Alabama")
                Alabama = t;
        Host = std::make_unique<QWidget>();
        Host->resize(1000, 600);
        Frame = new TTeamHistoryFrame(Host.get());
        Frame->FormsOnCreateEvent(Host.get(), Host.get());
        Frame->OnBringInAFBSeason();
        Host->show();
    }
    void TearDown() override
    {
        // Called without a null check, since no test here clears Frame.
        Frame->FormsOnDestroyEvent(Host.get());
        Host.reset();
        FreeCurrentSeason();
    }

    QListWidget* Years() const { return test::child<QListWidget>(Frame, "cHistoryYearList"); }
    QLabel* Label() const { return test::child<QLabel>(Frame, "cHistoryLabel"); }
    QListWidget* Types() const { return test::child<QListWidget>(Frame, "cHistoryTypes"); }
    TTreeView* Tree() const { return test::child<TTreeView>(Frame, "HistoryTree"); }

    test::TScopedRecordingHooks hooks;
    TTeam* Alabama = nullptr;
    std::unique_ptr<QWidget> Host;
    TTeamHistoryFrame* Frame = nullptr;
};

TEST_F(TeamHistoryFrameTest, YearsFromTheDataFolder)
{
    ASSERT_EQ(Years()->count(), 2) << "2011 and 2010; not the loaded year";
    EXPECT_EQ(Years()->item(0)->text(), "2011");
    EXPECT_EQ(Label()->text(), "1 Year");

    const QRect second = Years()->visualItemRect(Years()->item(1));
    // Clicking the second year checks it and every newer year, and the years count field and the
    // label follow.
    QTest::mouseClick(Years()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(Frame->CheckedYears(), (std::vector<int>{2011, 2010}));
    EXPECT_EQ(test::child<kpl::TkplNumberEdit>(Frame, "cYears")->AsInteger(), 2);
    EXPECT_EQ(Label()->text(), "2 Years");

    QCheckBox* current = test::child<QCheckBox>(Frame, "cUseCurrentYear");
    // Turning on the current year puts 2012 at the head of the list.
    QTest::mouseClick(current, Qt::LeftButton, {}, QPoint(8, current->height() / 2));
    EXPECT_EQ(Years()->count(), 3);
    EXPECT_EQ(Years()->item(0)->text(), "2012");
}

TEST_F(TeamHistoryFrameTest, TypesOffAtFirstAndABuildKeepsThePollSets)
{
    ASSERT_GT(Types()->count(), 8);
    EXPECT_TRUE(Frame->SelectedTypes().Empty()) << "every type is off on a first run";
    const TPollTypeSet voter = VoterPolls;
    const double refDate = FBS->RefDate();
    // With no type checked, the build leaves the tree empty.
    Frame->OnTeamHistoryActivate(Alabama, true);
    EXPECT_EQ(VoterPolls, voter);
    EXPECT_EQ(FBS->RefDate(), refDate);
    EXPECT_EQ(Tree()->Tree().RootCount(), 0);
    Types()->item(0)->setCheckState(Qt::Checked); // "All Games", a redraw only
    EXPECT_GE(Tree()->Tree().RootCount(), 1);
    QApplication::processEvents();
    test::saveScreenshot(Host.get(), "teams_history_alabama");
}

TEST_F(TeamHistoryFrameTest, EveryHeaderFitsItsColumn)
{
    Frame->OnTeamHistoryActivate(Alabama, true);
    Types()->item(0)->setCheckState(Qt::Checked);
    QApplication::processEvents();
    const QHeaderView* header = Tree()->header();
    // The history tree has ten columns, and each must be at least as wide as its header wants.
    ASSERT_EQ(header->count(), 10);
    for (int c = 0; c < header->count(); ++c)
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c))
            << Tree()->Tree().Columns[static_cast<std::size_t>(c)].Header;
    // The tree is scrolled to its right end before the screenshot.
    Tree()->horizontalScrollBar()->setValue(Tree()->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    test::saveScreenshot(Tree(), "teams_history_headers");
}

} // namespace
