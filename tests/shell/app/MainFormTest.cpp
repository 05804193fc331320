// The main window with the five real pages on the 2012 sample: seasons that come and go beside
// the current one (the team history's past years) leave every page whole.

#include "shell/app/MainForm.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/kplNumberEdit.h"
#include "pages/AllPages.h"
#include "pages/teams/TeamHistoryFrame.h"
#include "season/Season.h"
#include "season/Team.h"
#include "shell/app/ZlvProgram.h"
#include "shell/dialogs/RefDateDialog.h"
#include "shell/views/TreeView.h"
#include "support/QtPageHost.h"
#include "support/QtProgramStart.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace zlv;

namespace {

// 2012 loaded, with copies of it standing for 2011 and 2010 in the data folder.
class MainFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::qtApp();
        InstallPageFrames();
        ASSERT_TRUE(test::copySampleSeason(hooks.folder(), {"2010.fbd", "2011.fbd", "2012.fbd"}))
            << "the build makes the sample season";
        const TZlvStartOptions o =
            test::testStartOptions(test::testInstanceKey("mainform", hooks.folderStr()));
        program =
            std::make_unique<TZlvProgram>(*static_cast<QApplication*>(QApplication::instance()), o);
        ASSERT_TRUE(program->Startup());
        form = program->MainForm();
        ASSERT_NE(form, nullptr);
        ASSERT_NE(FBS, nullptr);
        ASSERT_EQ(FBS->FBYear, 2012);
        RefDateDialog->ChangeRefDate(kpl::EncodeDate(2013, 1, 31));
        form->resize(1280, 900);
    }

    void TearDown() override
    {
        if (form != nullptr) {
            form->close();
            program->Shutdown();
        }
        program.reset();
        FreeCurrentSeason();
    }

    void showPage(int page)
    {
        form->PageControl->setCurrentIndex(page);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    template <typename T> T* page() const
    {
        T* p = form->findChild<T*>();
        EXPECT_NE(p, nullptr);
        return p;
    }

    // On the Teams page: the SEC, Alabama, then the "History" view button.
    TTeamHistoryFrame* openAlabamaHistory()
    {
        showPage(1);
        auto* teams = page<TTeamPageFrame>();
        test::ShowLevelConference(teams->ConferenceTabControl, teams->ConferenceListBox, 11, "SEC");
        for (int i = 0; i < teams->TeamListBox->count(); ++i)
            if (auto* t = static_cast<TTeam*>(teams->TeamListBox->Objects(i));
                t && t->Name() == "Alabama")
                QTest::mouseClick(
                    teams->TeamListBox->viewport(), Qt::LeftButton, {},
                    teams->TeamListBox->visualItemRect(teams->TeamListBox->item(i)).center());
        QApplication::processEvents();
        EXPECT_EQ(teams->cTeamName->text().contains("Alabama"), true)
            << teams->cTeamName->text().toStdString();
        QTest::mouseClick(teams->ViewButtons[3], Qt::LeftButton);
        QApplication::processEvents();
        return teams->fHistory;
    }

    static void checkEveryType(TTeamHistoryFrame* history)
    {
        history->PageControl->setCurrentIndex(1);
        QTest::mouseClick(history->AllButton, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Every page still shows its lists.
    void expectPagesWhole(const char* when)
    {
        auto* teams = page<TTeamPageFrame>();
        EXPECT_GT(teams->ConferenceListBox->count(), 0) << when;
        EXPECT_GT(teams->TeamListBox->count(), 0) << when;
        EXPECT_TRUE(teams->cTeamName->text().contains("Alabama")) << when;
        showPage(0);
        EXPECT_GT(page<TConferencePageFrame>()->ConferenceListBox->count(), 0) << when;
        showPage(2);
        EXPECT_GT(page<TGamePageFrame>()->ConferenceListBox->count(), 0) << when;
        showPage(3);
        EXPECT_GT(page<TPollPageFrame>()->PollListTabControl->count(), 0) << when;
        showPage(4);
        showPage(1);
        EXPECT_GT(teams->TeamListBox->count(), 0) << when;
    }

    test::TScopedRecordingHooks hooks;
    std::unique_ptr<TZlvProgram> program;
    TZLVMainForm* form = nullptr;
};

TEST_F(MainFormTest, TeamHistoryOfTwoPastSeasonsLeavesThePagesWhole)
{
    TFBSeason* season = FBS;
    TTeamHistoryFrame* history = openAlabamaHistory();
    ASSERT_NE(history, nullptr);
    ASSERT_EQ(history->cHistoryYearList->count(), 2) << "2011 and 2010";
    QListWidget* years = history->cHistoryYearList;
    QTest::mouseClick(years->viewport(), Qt::LeftButton, {},
                      years->visualItemRect(years->item(1)).center());
    QApplication::processEvents();
    ASSERT_EQ(history->CheckedYears(), (std::vector<int>{2011, 2010}));
    checkEveryType(history);
    EXPECT_EQ(FBS, season);
    expectPagesWhole("after the history of two past years");

    TTreeModel& tree = history->HistoryTree->Tree();
    ASSERT_GT(tree.RootCount(), 3) << "All Games, the opponents and the other groups";
    EXPECT_EQ(tree.Text(*tree.Root(0), 0), "All Games");
    // Both copies of 2012: every game twice.
    EXPECT_EQ(kpl::Trim(tree.Text(*tree.Root(0), 1)), "26-2");
    EXPECT_EQ(kpl::Trim(tree.Text(*tree.Root(0), 3)), "12-2");
    EXPECT_EQ(kpl::Trim(tree.Text(*tree.Root(0), 4)), "8-0");
    EXPECT_EQ(kpl::Trim(tree.Text(*tree.Root(0), 5)), "6-0");
    test::saveScreenshot(form, "mainform-history-two-years");
}

TEST_F(MainFormTest, TeamHistoryOfTheCurrentYearOnlyLeavesThePagesWhole)
{
    TTeamHistoryFrame* history = openAlabamaHistory();
    ASSERT_NE(history, nullptr);
    history->cYears->SetNumber(0);
    QCheckBox* current = history->cUseCurrentYear;
    QTest::mouseClick(current, Qt::LeftButton, {}, QPoint(8, current->height() / 2));
    QApplication::processEvents();
    QListWidget* years = history->cHistoryYearList;
    ASSERT_EQ(years->count(), 3);
    QTest::mouseClick(years->viewport(), Qt::LeftButton, {},
                      years->visualItemRect(years->item(0)).center());
    QApplication::processEvents();
    ASSERT_EQ(history->CheckedYears(), (std::vector<int>{2012}));
    checkEveryType(history);
    expectPagesWhole("after the history of the current year");

    TTreeModel& tree = history->HistoryTree->Tree();
    ASSERT_GT(tree.RootCount(), 3);
    EXPECT_EQ(tree.Text(*tree.Root(0), 0), "All Games");
    EXPECT_EQ(kpl::Trim(tree.Text(*tree.Root(0), 1)), "13-1");
    EXPECT_EQ(kpl::Trim(tree.Text(*tree.Root(0), 2)), "13-1");
    EXPECT_EQ(kpl::Trim(tree.Text(*tree.Root(0), 3)), "6-1");
    EXPECT_EQ(kpl::Trim(tree.Text(*tree.Root(0), 4)), "4-0");
    EXPECT_EQ(kpl::Trim(tree.Text(*tree.Root(0), 5)), "3-0");
    test::saveScreenshot(form, "mainform-history-current-year");
}

} // namespace
