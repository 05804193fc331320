// A page passes its lifecycle on to its parts: in the order they were added, each created in the
// container it was added with, after the page itself is placed.

#include "shell/app/AbstractPage.h"

#include "season/Season.h"
#include "support/QtTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zlv;

namespace {

using TLog = std::vector<std::string>;

// Each hook appends "<name> <event>" to one shared log, so a single vector shows the order in
// which the page and both parts were called; the create hook also records the container it was
// given.
class TLoggingPart : public TPagePart
{
public:
    TLoggingPart(std::string name, TLog& log) : FName(std::move(name)), FLog(log) {}

    void FormsOnCreateEvent(QWidget* /*aForm*/, QWidget* aParent) override
    {
        CreatedIn = aParent;
        FLog.push_back(FName + " created");
    }
    void FormsOnDestroyEvent(QWidget*) override { FLog.push_back(FName + " destroyed"); }
    void OnBringInAFBSeason() override { FLog.push_back(FName + " season in"); }
    void OnSeasonGoingAway(TFBSeason&) override { FLog.push_back(FName + " going away"); }
    void OnPageActivate() override { FLog.push_back(FName + " activated"); }

    QWidget* CreatedIn = nullptr;

private:
    std::string FName;
    // This is a reference, so the log must outlive the part; the page and both parts of the test
    // all write into the same vector.
    TLog& FLog;
};

class TTwoPartPage : public TAbstractPage
{
public:
    explicit TTwoPartPage(TLog& log) : First("first", log), Second("second", log), FLog(log)
    {
        // First gets Sheet as its container; Second is added without one, and the test expects its
        // CreatedIn to stay nullptr.
        AddPart(First, &Sheet);
        AddPart(Second);
    }

    void OnBringInAFBSeason() override
    {
        FLog.push_back("page season in");
        // The page logs before it calls the base, so "page season in" must come ahead of both
        // parts' entries.
        TAbstractPage::OnBringInAFBSeason();
    }

    QWidget Sheet;
    TLoggingPart First;
    TLoggingPart Second;

private:
    TLog& FLog;
};

} // namespace

TEST(AbstractPage, PassesEachHookToItsPartsInTheOrderTheyWereAdded)
{
    test::qtApp();
    TLog log;
    QWidget host;
    QWidget form;
    TTwoPartPage page(log);

    // The page itself goes into host, while First is created in Sheet and Second gets no container
    // at all.
    page.FormsOnCreateEvent(&form, &host);
    EXPECT_EQ(page.parentWidget(), &host);
    EXPECT_EQ(page.First.CreatedIn, &page.Sheet);
    EXPECT_EQ(page.Second.CreatedIn, nullptr);

    page.OnBringInAFBSeason();
    page.OnPageActivate();
    TFBSeason season;
    page.OnSeasonGoingAway(season);
    page.FormsOnDestroyEvent(&form);

    // Each hook reaches First before Second, matching the order of AddPart; only the season hook
    // has a page entry, because only that hook is overridden by the page.
    const TLog expected{"first created",    "second created",   "page season in",
                        "first season in",  "second season in", "first activated",
                        "second activated", "first going away", "second going away",
                        "first destroyed",  "second destroyed"};
    EXPECT_EQ(log, expected);
}
