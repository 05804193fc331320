// Pages visited again and again in the running program on the 2012 sample: what a page says
// once stays said.

#include "pages/rankings/RankPageFrame.h"
#include "shell/app/MainFormParts.h"
#include "shell/app/ShellFixture.h"
#include "shell/dialogs/SettingsDialogs.h"
#include "support/QtTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <string>

using namespace zlv;

namespace zlv::test::visits {

// Tab indices on the main form's page tab bar, passed to ShowPage.
constexpr int ConferencesPage = 0;
constexpr int RankingsPage = 4;

class PageVisitsTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // A failed assertion here ends SetUp with form still null, and TearDown's check then skips
        // the close.
        ASSERT_TRUE(start());
        form = program->MainForm();
        ASSERT_NE(form, nullptr);
        form->resize(1024, 768);
    }
    void TearDown() override
    {
        // Closes and shuts down only a form that still exists, so a test that shut the program
        // down itself is not shut down twice.
        if (form != nullptr && program->MainForm() != nullptr) {
            form->close();
            program->Shutdown();
        }
        ShellFixture::TearDown();
    }
    // A click on the page's tab.
    void ShowPage(int index)
    {
        QTabWidget* tabs = PageTabs(form);
        QTabBar* bar = tabs->tabBar();
        // Clicks the centre of the tab's rectangle on the bar, as a user would.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        // Three passes let the tab switch and the page activation it triggers run before the
        // assertion checks the current index.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        ASSERT_EQ(tabs->currentIndex(), index);
    }
    int MessagesWithCaption(const std::string& caption)
    {
        // Counts recorded messages whose caption matches exactly, so a difference from an earlier
        // count isolates new reports.
        return static_cast<int>(std::count_if(hooks.hooks().Messages.begin(),
                                              hooks.hooks().Messages.end(),
                                              [&](const auto& m) { return m.Caption == caption; }));
    }

    TZLVMainForm* form = nullptr;
};

// The chosen ranking configuration's file went away: the first activation that reads it says
// so, the next ones rank without it and say nothing.
TEST_F(PageVisitsTest, ARankConfigurationThatCannotBeReadIsReportedOnce)
{
    ShowPage(RankingsPage);
    // The handler is registered before the click that opens the save dialog, and it fills in the
    // name and confirms.
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TSaveSettingsDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        test::child<QLineEdit>(dlg, "NameEdit")->setText("Week 11");
        test::child<QPushButton>(dlg, "OkBtn")->click();
    });
    auto* page = form->findChild<TRankPageFrame*>();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(test::child<QToolButton>(page, "SaveConfigBtn"), Qt::LeftButton);
    ASSERT_EQ(test::child<QComboBox>(page, "ConfigNameList")->currentText(), "Week 11");
    // The saved file is named after the entered name, with the .rcc extension, under RankConf.
    const std::filesystem::path file = hooks.folder() / "RankConf" / "Week 11.rcc";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
    // Messages with this caption from before the removal are not counted.
    const int before = MessagesWithCaption("Ranking Configuration");
    // The count must stay at before+1 after every visit: with before at 0 it reads 1 after visits
    // one, two and three alike.
    for (int visit = 0; visit < 3; ++visit) {
        ShowPage(ConferencesPage);
        ShowPage(RankingsPage);
        EXPECT_EQ(MessagesWithCaption("Ranking Configuration"), before + 1)
            << "visit " << visit + 1;
    }
    // Each such message must name the missing file and say it does not exist.
    for (const auto& m : hooks.hooks().Messages)
        if (m.Caption == "Ranking Configuration") {
            EXPECT_NE(m.Text.find("Week 11.rcc"), std::string::npos) << m.Text;
            EXPECT_NE(m.Text.find("does not exist"), std::string::npos) << m.Text;
        }
}

} // namespace zlv::test::visits
