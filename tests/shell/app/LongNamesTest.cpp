// Names of any length read from a season file never widen the main window: on each page the
// window's minimum size stays within the screen, offscreen and framed by a window manager.

#include "kpl/core/kplIniFile.h"
#include "shell/app/MainForm.h"
#include "shell/app/MainFormParts.h"
#include "shell/app/ShellFixture.h"
#include "support/QtTestSupport.h"
#include "support/SeasonFixtures.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace zlv;

namespace {

constexpr int LongNamesPageCount = 5;
const char* const LongNamesPageNames[LongNamesPageCount] = {"Conferences", "Teams", "Games",
                                                            "Polls", "Rankings"};

// Each page's view buttons, which show its other views.
const std::vector<std::vector<const char*>> LongNamesViews = {
    {"ConferenceButton", "ConfVsConfButton", "BEButton"},
    {"ScheduleButton", "SoSButton", "GraphsButton", "HistoryButton"},
    {},
    {},
    {"ViewButton0", "ViewButton1", "ViewButton2"},
};

// The width a layout gives a widget at the least: its minimum width, or else its minimum size
// hint, never more than its maximum.
int LongNamesLeastWidth(const QWidget* w)
{
    if (w->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored && w->minimumWidth() == 0)
        return 0;
    const int least = w->minimumWidth() > 0 ? w->minimumWidth() : w->minimumSizeHint().width();
    return std::min(least, w->maximumWidth());
}

// The shown widgets wider at the least than `most` whose children are all narrower: the ones
// that push the window's minimum width (named by class and object name, for the failure).
std::string WidgetsWiderThan(const QWidget* root, int most)
{
    std::string found;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || LongNamesLeastWidth(w) <= most)
            continue;
        bool childWider = false;
        for (const QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            childWider = childWider || (c->isVisibleTo(root) && LongNamesLeastWidth(c) > most);
        if (!childWider)
            found += std::string(w->metaObject()->className()) + " " +
                     w->objectName().toStdString() + " (" + std::to_string(LongNamesLeastWidth(w)) +
                     ") ";
    }
    return found;
}

class LongNamesBase : public test::ShellFixture, public ::testing::WithParamInterface<std::size_t>
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The season's file has a long name too (as long as the file system allows).
        const std::string name = "2012 " + std::string(190, 'W');
        kpl::TIniFile ini(iniPath().string());
        ini.WriteBool("pStartup", "ShowRefDateDlg", false);
        ini.WriteString(MainFormSection, "LastSeasonUsed", name);
        std::filesystem::remove(data() / "2012.fbd");
        ASSERT_TRUE(test::WriteLongNamesSeason(test::SampleSeasonFile(), data() / (name + ".fbd"),
                                               GetParam()));
    }

    static void settle() { QTest::qWait(test::UnderWindowManager() ? 100 : 20); }

    // Tracks the team of the Teams page as a click on the tracking button does.
    static void trackTeam(TZLVMainForm* form)
    {
        QTest::mouseClick(test::child<QToolButton>(form, "TrackTeamButton"), Qt::LeftButton);
        settle();
    }

    static void clickTab(QTabBar* bar, int i)
    {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        settle();
    }

    // Shows page i as a click on its tab does, then each of its views, level tabs and poll
    // tabs as a click shows it, and runs `check` on each (named by `step`).
    void visitPage(TZLVMainForm* form, int i, const std::function<void()>& check)
    {
        QTabBar* bar = test::PageTabs(form)->tabBar();
        clickTab(bar, i);
        ASSERT_EQ(test::PageTabs(form)->currentIndex(), i);
        QWidget* page = test::PageTabs(form)->currentWidget();
        if (i == 1 && !test::child<QToolButton>(form, "TrackTeamButton")->isChecked())
            trackTeam(form);
        step = "the page";
        check();
        for (const char* view : LongNamesViews[static_cast<std::size_t>(i)]) {
            auto* button = test::child<QToolButton>(page, view);
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
            settle();
            step = view;
            check();
        }
        for (const char* tabs : {"ConferenceTabControl", "PollListTabControl"})
            for (QTabBar* t : page->findChildren<QTabBar*>(tabs))
                for (int k = 0; t->isVisible() && k < t->count(); ++k) {
                    clickTab(t, k);
                    step = std::string(tabs) + " " + std::to_string(k);
                    check();
                }
    }

    std::string step;
};

std::string LengthName(const ::testing::TestParamInfo<std::size_t>& info)
{
    return "Length" + std::to_string(info.param);
}

class LongNamesTest : public LongNamesBase
{
};

TEST_P(LongNamesTest, NoPageWidensTheMainWindow)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    ASSERT_NE(form, nullptr);
    const int screen = form->screen()->availableGeometry().width();
    for (int i = 0; i < LongNamesPageCount; ++i) {
        SCOPED_TRACE(LongNamesPageNames[i]);
        visitPage(form, i, [&] {
            EXPECT_LE(form->minimumSizeHint().width(), screen)
                << step << ": " << WidgetsWiderThan(form, screen);
            EXPECT_LE(form->minimumWidth(), screen)
                << step << ": " << WidgetsWiderThan(form, screen);
            EXPECT_LE(form->width(), screen) << step;
        });
    }
    closeAndShutDown();
}

INSTANTIATE_TEST_SUITE_P(Names, LongNamesTest, ::testing::Values(200, 10000), LengthName);

// Framed by the window manager, the main window stays within the screen on every page.
class WmLongNamesTest : public LongNamesBase
{
protected:
    void SetUp() override
    {
        SKIP_UNLESS_UNDER_WINDOW_MANAGER();
        LongNamesBase::SetUp();
    }
};

TEST_P(WmLongNamesTest, TheMainWindowStaysOnTheScreenOnEveryPage)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(test::waitUntil([form] {
        return form->isVisible() && form->windowHandle() &&
               !form->windowHandle()->frameMargins().isNull();
    }));
    const QRect screen = form->screen()->availableGeometry();
    for (int i = 0; i < LongNamesPageCount; ++i) {
        SCOPED_TRACE(LongNamesPageNames[i]);
        visitPage(form, i, [&] {
            const QRect frame = form->frameGeometry();
            EXPECT_TRUE(screen.contains(frame))
                << step << ": " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                << frame.height() << " " << WidgetsWiderThan(form, screen.width());
            // The page itself fits too: it does not scroll sideways.
            const auto* scroller =
                qobject_cast<QScrollArea*>(test::PageTabs(form)->currentWidget());
            ASSERT_NE(scroller, nullptr);
            EXPECT_LE(LongNamesLeastWidth(scroller->widget()), scroller->viewport()->width())
                << step << ": "
                << WidgetsWiderThan(scroller->widget(), scroller->viewport()->width());
        });
    }
    closeAndShutDown();
    // The place kept for the next start is on the screen too.
    kpl::TIniFile ini(iniPath().string());
    EXPECT_LE(ini.ReadInteger(MainFormSection, "Width", 0), screen.width());
    EXPECT_GE(ini.ReadInteger(MainFormSection, "Left", -1), screen.left());
}

INSTANTIATE_TEST_SUITE_P(WmNames, WmLongNamesTest, ::testing::Values(200, 10000), LengthName);

} // namespace
