// Names from a season file are data: every label and grid that shows one shows it as it stands,
// and no view loads a resource a name names.

#include "kpl/core/kplDate.h"
#include "kpl/ui/kplListBox.h"
#include "pages/conferences/ConferenceGridFrame.h"
#include "pages/conferences/ConferenceGridModel.h"
#include "pages/conferences/ConferencePageFrame.h"
#include "pages/games/GameGridModel.h"
#include "pages/games/GamePageFrame.h"
#include "pages/polls/PollPageFrame.h"
#include "pages/teams/TeamPageFrame.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/Team.h"
#include "shell/app/LevelTabPageParts.h"
#include "shell/editors/EditTeamDialog.h"
#include "shell/editors/GameEditors.h"
#include "shell/editors/ScheduleGridFrame.h"
#include "shell/editors/ScheduleGridModel.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/views/GridData.h"
#include "shell/views/GridView.h"
#include "shell/views/MiniHtml.h"
#include "support/QtPageHost.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/SeasonFixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zlv;

namespace {

// A picture that does not exist: a view that tries to load it asks the resource provider.
constexpr const char* Probe = "/no/such/folder/zlv-probe.gif";

// Pairs a team of the sample season, found by its original name, with the text that replaces its
// name.
struct TCraftedName
{
    const char* Team; // a 2012 SEC team, renamed
    std::string Name;
};

// Every SEC West team and Missouri get a crafted name; Alabama plays them all.
const std::vector<TCraftedName>& CraftedNames()
{
    // Built once and kept for the whole run. SetUp relies on the order: index 0 becomes Bama and
    // its opponent in IronBowl is index 1. The long entry is 8 + 9992 = 10000 characters.
    static const std::vector<TCraftedName> names = {
        {"Alabama", std::string("<img src=\"") + Probe + "\">Alabama"},
        {"Auburn", "<a href=\"http://127.0.0.1:9/\">Auburn</a>"},
        {"Texas A&M", "Texas A&amp;M"},
        {"LSU", "<b>LSU</b> & <FONT color=red>Tigers</FONT>"},
        {"Arkansas", "Arkansas" + std::string(9992, 'x')},
        {"Ole Miss", "Ole\x07Miss\x1b[31m"},
        {"Mississippi State", "\u202EMississippi State \u05DE\u05D3\u05D9\u05E0\u05D4"},
        {"Missouri", "<undefined>"},
    };
    return names;
}

// What a label shows: its text, read as Qt reads it.
std::string ShownLabel(const QLabel* label)
{
    // A label is treated as rich when its format says so, or when it is in AutoText and Qt's own
    // guess finds markup in the text.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    // Plain text is shown character for character, so it is returned as is.
    if (!rich)
        return label->text().toStdString();
    QTextDocument doc;
    // Rich text is parsed the way the label would parse it. Tags vanish and entities turn into
    // characters, so the result differs from the name whenever the name was read as markup.
    doc.setHtml(label->text());
    return doc.toPlainText().toStdString();
}

// What a grid cell shows: plain text, or its mini-HTML drawn as the grid view draws it.
std::string ShownCell(const TGridView* grid, int col, int row)
{
    // The look is asked for with default state, so only the text and its HTML flag matter here.
    const TCellLook look = grid->Data().Look(col, row, {});
    if (!look.IsHtml)
        return look.Text;
    QTextDocument doc;
    // Mini-HTML is first turned into Qt rich text, as the grid view does when it draws, and then
    // reduced to what the reader sees.
    doc.setHtml(QString::fromStdString(MiniHtmlToRichText(look.Text)));
    return doc.toPlainText().toStdString();
}

std::vector<std::string> ShownColumn(const TGridView* grid, int col)
{
    std::vector<std::string> shown;
    // Starts after the fixed header rows, so only data rows are collected.
    for (int r = grid->Data().FixedRows(); r < grid->Data().RowCount(); ++r)
        shown.push_back(ShownCell(grid, col, r));
    return shown;
}

// Matches any text that holds the part anywhere, for panels that wrap a name in other words.
bool Contains(const std::vector<std::string>& texts, const std::string& part)
{
    for (const std::string& t : texts)
        if (t.find(part) != std::string::npos)
            return true;
    return false;
}

// Unlike Contains, this needs a whole cell to equal the text, so a name shown with extra
// characters fails.
bool Has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// What a button's or tab's text shows: "&&" is a literal "&", a single "&" marks a shortcut.
std::string ShownCaption(const QString& caption)
{
    // Example: "Name && Nickname" gives "Name & Nickname", and "&Name" gives "Name". A lone "&" at
    // the very end is kept, because no character follows it.
    std::string out;
    const std::string s = caption.toStdString();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&' && i + 1 < s.size())
            ++i;
        out += s[i];
    }
    return out;
}

// Records every resource a rich text asks for and could not load itself.
class TResourceProbe
{
public:
    // Every QTextDocument without its own loader now reports the URL here and gets an empty
    // QVariant back, so the load fails and the URL stays on record.
    TResourceProbe()
    {
        QTextDocument::setDefaultResourceProvider([this](const QUrl& url) {
            Urls.push_back(url.toString().toStdString());
            return QVariant();
        });
    }
    // Removes the provider, so the lambda, which holds this, is never called after the probe is
    // gone.
    ~TResourceProbe() { QTextDocument::setDefaultResourceProvider(nullptr); }
    // Copies are deleted because the installed lambda points at this object, not at any copy of
    // it.
    TResourceProbe(const TResourceProbe&) = delete;
    TResourceProbe& operator=(const TResourceProbe&) = delete;
    std::vector<std::string> Urls;
};

// Compares the object stored with each entry. It returns -1 when nothing matches, and ClickEntry
// then fails its assertion.
int EntryOf(kpl::TkplListBox* list, const void* object)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->Objects(i) == object)
            return i;
    return -1;
}

void ClickEntry(kpl::TkplListBox* list, int index)
{
    ASSERT_GE(index, 0);
    // Scrolls first: an entry outside the viewport has a rectangle off the visible area, and the
    // click would miss it.
    list->scrollToItem(list->item(index));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(index)).center());
    // Lets the click's selection handlers finish before the caller reads the page.
    QApplication::processEvents();
}

// The sample 2012 season with the crafted names, a crafted city, conference and game title.
class CraftedNamesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixes the clock through the recording hooks, so anything dated from "now" is the same on
        // every run.
        hooks->SetNow(kpl::EncodeDate(2012, 11, 21) + 0.5);
        PageHost = std::make_unique<test::TPageHost>(1250, 850);
        ASSERT_TRUE(test::MakeSampleSeasonCurrent(kpl::EncodeDate(2012, 11, 20)));
        NullOpponent();
        // Each crafted team is looked up by its original name before renaming; a team missing from
        // the sample season stops SetUp.
        for (const TCraftedName& c : CraftedNames()) {
            TTeam* t = test::TeamNamed(*FBS, c.Team);
            ASSERT_NE(t, nullptr) << c.Team;
            t->SetSortStr(c.Team); // the lists keep their order
            t->SetName(c.Name);
            Teams.push_back(t);
        }
        Bama = Teams[0];
        Bama->SetCity(std::string("<img src=\"") + Probe + "\"><u>Tuscaloosa</u> &amp; co");
        Sec = Bama->Conference();
        Sec->SetLongName(std::string("<img src=\"") + Probe + "\">Southeastern & <i>SEC</i>");
        // The if-initializer keeps the game only when its opponent from Bama's side is Teams[1];
        // if no such game exists, the assertion below stops the test.
        for (int i = 0; i < Bama->NumberOfGames(); ++i)
            if (TGame* g = Bama->GetGame(i); g->MyOpponent(Bama) == Teams[1])
                IronBowl = g;
        ASSERT_NE(IronBowl, nullptr);
        IronBowl->SetTitle("<img src=\"/no/such/t.gif\">Iron & <b>Bowl</b>");
        IronBowl->SetNotes("<a href=\"x\">note</a>");
        InfoBar = std::make_unique<QStatusBar>();
        // The information panels tested below are written to this bar, which the fixture owns.
        GU->SetInfoStatusBar(InfoBar.get());
    }
    void TearDown() override
    {
        // The pointer is cleared before the bar is destroyed, so GU never keeps a pointer to a
        // deleted bar.
        GU->SetInfoStatusBar(nullptr);
        PageHost.reset();
        // Any resource request made while the pages were shown or torn down fails the test. gtest
        // streams the message only on failure, so front() is called only when the list is not
        // empty.
        EXPECT_TRUE(ResourceProbe.Urls.empty()) << ResourceProbe.Urls.front();
    }

    // Builds a page the way the main window does and shows it.
    template <class TPage> std::unique_ptr<TPage> OpenPage()
    {
        // The order of steps is the one the main window uses: create, form creation, loading the
        // FBS season, showing, then activation. Pending events are processed so the grids and
        // labels are filled before the test reads them.
        auto page = std::make_unique<TPage>(PageHost->Window());
        page->FormsOnCreateEvent(PageHost->Window(), PageHost->Window());
        page->OnBringInAFBSeason();
        PageHost->Window()->show();
        page->OnPageActivate();
        QApplication::processEvents();
        return page;
    }
    template <class TPage> void ClosePage(std::unique_ptr<TPage>& page)
    {
        // The destroy event runs while the page still exists, then the page is freed.
        page->FormsOnDestroyEvent(PageHost->Window());
        page.reset();
    }

    std::vector<std::string> Panels() const
    {
        std::vector<std::string> texts;
        // Each label in the bar must be plain text; a rich label would read a crafted name as
        // markup.
        for (QLabel* l : InfoBar->findChildren<QLabel*>()) {
            EXPECT_EQ(l->textFormat(), Qt::PlainText);
            texts.push_back(ShownLabel(l));
        }
        return texts;
    }

    // Declared first, so it is installed before every other member is built and removed after they
    // are all destroyed.
    TResourceProbe ResourceProbe;
    test::TScopedRecordingHooks hooks;
    std::unique_ptr<test::TPageHost> PageHost;
    std::unique_ptr<QStatusBar> InfoBar;
    std::vector<TTeam*> Teams;
    TTeam* Bama = nullptr;
    TConference* Sec = nullptr;
    TGame* IronBowl = nullptr;
};

} // namespace

TEST(ResourceProbe, SeesALabelThatLoadsAPicture)
{
    // The probe itself: a rich label with a picture asks for it.
    test::qtApp();
    TResourceProbe probe;
    QLabel label;
    label.setText(QString("<img src=\"") + Probe + "\">x");
    label.show();
    // Grabbing paints the label, and painting is what makes the rich text load its picture.
    label.grab();
    EXPECT_FALSE(probe.Urls.empty());
}

TEST_F(CraftedNamesTest, InformationStatusBarShowsNamesAsTheyStand)
{
    for (TTeam* t : Teams) {
        // For each team the first panel must contain the name and nickname exactly as stored.
        GU->TeamClicked(t);
        const std::vector<std::string> shown = Panels();
        ASSERT_FALSE(shown.empty());
        EXPECT_NE(shown[0].find(t->NameAndNickName()), std::string::npos) << t->Name();
    }
    GU->TeamClicked(Bama);
    EXPECT_TRUE(Contains(Panels(), Bama->City()));
    GU->ConferenceClicked(Sec);
    EXPECT_TRUE(Contains(Panels(), Sec->LongName()));
    GU->GameClicked(IronBowl);
    const std::vector<std::string> game = Panels();
    // The game panel shows the title followed by ": ", and the notes in parentheses, all as they
    // stand.
    EXPECT_TRUE(Contains(game, IronBowl->Title() + ": "));
    EXPECT_TRUE(Contains(game, Bama->Name()));
    EXPECT_TRUE(Contains(game, "(" + IronBowl->Notes() + ")"));
    // A 10,000-character name keeps the bar within the screen.
    GU->TeamClicked(Teams[4]);
    InfoBar->show();
    QApplication::processEvents();
    // The bar's minimum width must fit on the screen even with the 10000-character name, so that
    // name has to be cut rather than widen the bar.
    EXPECT_LE(InfoBar->minimumSizeHint().width(), InfoBar->screen()->availableGeometry().width());
    test::saveScreenshot(InfoBar.get(), "CraftedNamesStatusBar");
}

TEST_F(CraftedNamesTest, TeamHeaderAndScheduleGridShowNamesAsTheyStand)
{
    auto page = OpenPage<TTeamPageFrame>();
    auto* teamList = test::child<kpl::TkplListBox>(page.get(), "TeamListBox");
    auto* teamName = test::child<QLabel>(page.get(), "cTeamName");
    auto* schedule = test::child<TfScheduleGridFrame>(page.get(), "fScheduleGridFrame");
    // Picking a team takes two clicks: its conference first, which fills the team list, then the
    // team itself.
    auto show = [&](TTeam* t) {
        ClickEntry(test::ConferenceList(page),
                   EntryOf(test::ConferenceList(page), t->Conference()));
        ClickEntry(teamList, EntryOf(teamList, t));
    };
    TGridView* grid = schedule->Grid();
    const TGridData& d = grid->Data();
    for (TTeam* t : Teams) {
        show(t);
        const std::string header = ShownLabel(teamName);
        // The header must begin with the name and nickname; only the first 60 characters go into
        // the failure message, to keep it short.
        EXPECT_EQ(header.find(t->NameAndNickName()), 0u) << header.substr(0, 60);
        const int us = d.ColumnWithTag(scUs);
        ASSERT_GE(us, 0);
        // Row 0 of the schedule's own-team column is its header, which shows the selected team's
        // name.
        EXPECT_EQ(ShownCell(grid, us, 0), t->Name());
        // A very long name does not widen the window.
        EXPECT_EQ(PageHost->Window()->width(), 1250) << t->Name().substr(0, 40);
    }
    show(Bama);
    EXPECT_NE(ShownLabel(teamName).find(Bama->City()), std::string::npos);
    const std::vector<std::string> opponents = ShownColumn(grid, d.ColumnWithTag(scOpponent));
    for (TTeam* t : Teams)
        if (t != Bama) {
            EXPECT_TRUE(Contains(opponents, t->Name())) << t->Name().substr(0, 40);
        }
    // The type column is checked only when the grid has one; the game title must then fill a whole
    // cell.
    if (const int type = d.ColumnWithTag(scType); type >= 0) {
        EXPECT_TRUE(Has(ShownColumn(grid, type), IronBowl->Title()));
    }
    test::saveScreenshot(page.get(), "CraftedNamesTeamPage");

    // The null opponent's own schedule: its name in the header, not a tag.
    schedule->LoadGameGrid(NullOpponent(), nullptr);
    // The header holds this text as it stands, so the grid shows the angle brackets instead of
    // reading them as a tag.
    EXPECT_EQ(ShownCell(grid, d.ColumnWithTag(scUs), 0), "<no opponent>");
    ClosePage(page);
}

TEST_F(CraftedNamesTest, StandingsGridAndConferenceHeaderShowNamesAsTheyStand)
{
    auto page = OpenPage<TConferencePageFrame>();
    ClickEntry(test::ConferenceList(page), EntryOf(test::ConferenceList(page), Sec));
    // The header shows the name as it stands, as far as it fits: a longer one ends in an
    // ellipsis and its tooltip holds it whole.
    QLabel* header = test::child<QLabel>(page.get(), "cConfName");
    EXPECT_EQ(header->textFormat(), Qt::PlainText);
    QString shown = header->text();
    // The ellipsis is cut off so that what remains can be checked as a prefix of the full name;
    // the tooltip is rich text, so it is parsed before being compared with the whole name.
    if (shown.endsWith(QChar(0x2026))) {
        shown.chop(1);
        QTextDocument tip;
        tip.setHtml(header->toolTip());
        EXPECT_EQ(tip.toPlainText().toStdString(), Sec->LongName());
    }
    // An empty header would pass the prefix test, so it is ruled out separately.
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_TRUE(QString::fromStdString(Sec->LongName()).startsWith(shown)) << shown.toStdString();
    TGridView* grid = test::child<TGridView>(page.get(), "ConferenceGrid");
    const std::vector<std::string> teams = ShownColumn(grid, grid->Data().ColumnWithTag(ccTeam));
    for (TTeam* t : Teams)
        EXPECT_TRUE(Has(teams, t->Name())) << t->Name().substr(0, 40);
    EXPECT_EQ(PageHost->Window()->width(), 1250); // a long name is cut, not widening
    test::saveScreenshot(page.get(), "CraftedNamesStandings");
    ClosePage(page);
}

TEST_F(CraftedNamesTest, PollGridAndPollTabsShowNamesAsTheyStand)
{
    TPoll* ap = FBS->GetPollByType(ptAP);
    ASSERT_NE(ap, nullptr);
    // The tab text must show this ampersand literally, so the page has to double it; ShownCaption
    // undoes that doubling before comparing.
    ap->SetName("A&P <b>Top 25</b>");
    auto page = OpenPage<TPollPageFrame>();
    QTabBar* tabs = test::child<QTabBar>(page.get(), "PollListTabControl");
    int tab = -1;
    // Tabs are matched by the poll pointer stored as tab data, not by their text, which is the
    // thing being tested.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabData(i).value<void*>() == ap)
            tab = i;
    ASSERT_GE(tab, 0);
    EXPECT_EQ(ShownCaption(tabs->tabText(tab)), ap->Name());
    // Clicking the tab selects that poll, so the rank grid below shows its rankings.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    QApplication::processEvents();
    const std::vector<std::string> names =
        ShownColumn(test::child<TGridView>(page.get(), "cRankGrid"), 1);
    for (int k : {0, 2, 3}) // Alabama, Texas A&M and LSU were ranked in November
        EXPECT_TRUE(Has(names, Teams[static_cast<std::size_t>(k)]->Name()))
            << Teams[static_cast<std::size_t>(k)]->Name();
    EXPECT_EQ(PageHost->Window()->width(), 1250); // a long name is cut, not widening
    test::saveScreenshot(page.get(), "CraftedNamesPolls");
    ClosePage(page);
}

TEST_F(CraftedNamesTest, GameGridShowsNamesAsTheyStand)
{
    // The game editors are created before the page opens and destroyed only after it has closed.
    CreateGameEditors(PageHost->Window());
    auto page = OpenPage<TGamePageFrame>();
    // Opens the SEC conference of a level in the game page before its grid is read.
    test::ShowLevelConference(test::LevelTabBar(page), test::ConferenceList(page), 11, "SEC");
    TGridView* grid = test::child<TGridView>(page.get(), "FGrid");
    ASSERT_NE(grid, nullptr);
    const std::vector<std::string> teams = ShownColumn(grid, grid->Data().ColumnWithTag(gcTeam));
    for (TTeam* t : Teams)
        EXPECT_TRUE(Has(teams, t->Name())) << t->Name().substr(0, 40);
    EXPECT_EQ(PageHost->Window()->width(), 1250); // a long name is cut, not widening
    test::saveScreenshot(page.get(), "CraftedNamesGames");
    ClosePage(page);
    DestroyGameEditors();
}

TEST_F(CraftedNamesTest, DisplayTypeChoicesShowTheirAmpersand)
{
    TTeamDisplayTypeDialog dialog(dtName, PageHost->Window());
    std::vector<std::string> shown;
    for (QRadioButton* b : dialog.findChildren<QRadioButton*>()) {
        shown.push_back(ShownCaption(b->text()));
        // An empty mnemonic means no single "&" marks a shortcut, so each ampersand in these
        // captions is written doubled.
        EXPECT_TRUE(QKeySequence::mnemonic(b->text()).isEmpty()) << b->text().toStdString();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Name", "Nickname", "Initials", "Name & Nickname",
                                               "Initials & Nickname"}));
}
