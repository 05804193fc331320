/*
 * Tests the shared GUI helpers. They cover colour and weight formatting, column hints, report
 * menus and output, confirmations, picture loading and squaring, the information status bar, level
 * tabs, poll sort buttons and sizing a grid to fit. Each fixture test starts the Qt application
 * and swaps in fresh preferences for its duration. The recording hooks supply message answers and
 * the working folder. Static members and free functions are called directly, and the rest go
 * through one TGuiUtilities object, which shows clicks only once a status bar has been set.
 */
#include "shell/gu/GuiUtilities.h"
#include "kpl/core/kplDate.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplLib.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/Poll.h"
#include "season/Preferences.h"
#include "season/TeamUtils.h"
#include "shell/views/ColDef.h"
#include "shell/views/GridData.h"
#include "shell/views/GridView.h"
#include "shell/views/LevelTabs.h"
#include "shell/views/RecordCells.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>

#include <optional>

using namespace zlv;

namespace {

class GuiUtilitiesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::qtApp();
        FreshPrefs.emplace(Prefs);
    }
    void TearDown() override { FreshPrefs.reset(); }
    test::TScopedRecordingHooks Hooks;
    std::optional<kpl::TGlobalObject<TPreferences>::TReplacement> FreshPrefs;
    TGuiUtilities G;
};

} // namespace

// The lowest byte of the colour value is red, so the HTML form reverses the three low bytes into
// #RRGGBB: 0x123456 becomes #563412, and the top byte of 0xFF123456 is dropped.
TEST(GuiUtilitiesHtml, HtmlColorReversesTheBytes)
{
    struct TCase
    {
        kpl::TColor In;
        const char* Out;
    } cases[] = {{0x0000FF, "#FF0000"},
                 {0xE0EEE0, "#E0EEE0"},
                 {0x123456, "#563412"},
                 {0xFF123456, "#563412"}};
    for (const auto& c : cases)
        EXPECT_EQ(ColorToHtmlHex(c.In), c.Out);
}

TEST_F(GuiUtilitiesFixture, WeightCellStyles)
{
    struct TCase
    {
        int Wgt;
        bool Bold;
        bool Red;
    } cases[] = {{75, true, false}, {74, false, false}, {26, false, false}, {25, false, true}};
    // The boundaries: 75 and above is bold, 25 and below is red, and 26 to 74 stays plain.
    for (const auto& c : cases) {
        TGridData g;
        g.SetColCount(1);
        FillFBSWeightCell(g, 0, 1, c.Wgt, true);
        EXPECT_EQ(g.Cells(0, 1), std::to_string(c.Wgt));
        EXPECT_EQ((g.FontStyle(0, 1) & fsBold) != 0, c.Bold) << c.Wgt;
        EXPECT_EQ(g.FontColor(0, 1) == rgbRed, c.Red) << c.Wgt;
    }
}

TEST_F(GuiUtilitiesFixture, ColumnHintFromTheDefinitionByTag)
{
    TColDefList defs;
    DefineColumnsForConferences(defs);
    defs.ClearUsed(true);
    TGridData g;
    defs.BuildGridColumns(g);
    // Tag 1 picks the team-name column among the conference definitions.
    const int team = g.ColumnWithTag(1);
    // Row 0 gives the description alone and any other row prefixes it with "|". Column -1 falls
    // back to the grid name passed in, and a tag with no definition gives an empty hint.
    EXPECT_EQ(G.GetColumnDescriptionForHint(g, team, 0, defs, "Conference Grid"), "Team name");
    EXPECT_EQ(G.GetColumnDescriptionForHint(g, team, 1, defs, "Conference Grid"), "|Team name");
    EXPECT_EQ(G.GetColumnDescriptionForHint(g, -1, 1, defs, "Conference Grid"), "|Conference Grid");
    g.Column(team).Tag = 99;
    EXPECT_EQ(G.GetColumnDescriptionForHint(g, team, 1, defs, "x"), "");
}

TEST_F(GuiUtilitiesFixture, ReportTypeMenuOffersThreeTypes)
{
    QMenu menu;
    // The submenu holds Text, CSV and HTML actions. Triggering one stores its type in Prefs, and
    // on aboutToShow the action of the stored type is checked.
    G.CreateReportTypeSubmenu(&menu, 2);
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_EQ(menu.actions()[0]->text(), "Text");
    EXPECT_EQ(menu.actions()[1]->objectName(), "rtCSV");
    EXPECT_EQ(menu.actions()[2]->text(), "HTML");
    menu.actions()[1]->trigger();
    EXPECT_EQ(Prefs->ReportType, rtCSV);
    emit menu.aboutToShow();
    EXPECT_TRUE(menu.actions()[1]->isChecked());
}

TEST_F(GuiUtilitiesFixture, GridReportFollowsTheReportType)
{
    TGridData g;
    TGridColumn c;
    c.Header = "Team";
    g.AddColumn(c);
    g.SetCells(0, 1, "Navy");
    TColDefList defs;
    Prefs->ReportType = rtCSV;
    // CSV quotes each cell. Text pads the column, puts a dash rule under the header and lets the
    // callback append lines after the table. HTML starts with a doctype and ends with the closing
    // html tag.
    G.DoGridReport(g, &defs, "Teams", nullptr, false);
    EXPECT_EQ(G.ReportLines(), (std::vector<std::string>{"\"Team\"", "\"Navy\""}));
    Prefs->ReportType = rtText;
    G.DoGridReport(
        g, &defs, "Teams", [](std::vector<std::string>& l) { l.push_back("end"); }, false);
    EXPECT_EQ(G.ReportLines(), (std::vector<std::string>{"Team  ", "----  ", "Navy  ", "end"}));
    Prefs->ReportType = rtHTML;
    G.DoGridReport(g, &defs, "Teams", nullptr, false);
    ASSERT_FALSE(G.ReportLines().empty());
    EXPECT_EQ(G.ReportLines().front(), "<!DOCTYPE html>");
    EXPECT_EQ(G.ReportLines().back(), "</html>");
    // Saving a report keeps its folder, trailing slash included, as the default save folder.
    G.ReportWasSaved("/tmp/x/report.txt");
    EXPECT_EQ(Prefs->DefaultSaveToDir, "/tmp/x/");
}

TEST_F(GuiUtilitiesFixture, ConfirmationsAskWithNoAsDefault)
{
    // A null game gives false.
    EXPECT_FALSE(G.OkToDeleteGame(nullptr));
    // Each answer is queued in the hooks before the call that asks, and the hooks record the
    // question text.
    Hooks->QueueAnswer(kpl::IDYES);
    EXPECT_TRUE(G.OkToClearGameScores());
    EXPECT_EQ(Hooks->LastMessageText(), "Are you sure you wish to clear all game scores?");
    Hooks->QueueAnswer(kpl::IDNO);
    EXPECT_FALSE(G.OkToClearGameScores());
}

TEST_F(GuiUtilitiesFixture, PicturesAreSquaredAndResampled)
{
    // 60 x 40, bottom-left pixel blue, the rest red.
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(qRgb(255, 0, 0));
    img.setPixel(0, 39, qRgb(0, 0, 255));
    const std::string dir = Hooks.folderStr() + "/Images/";
    std::filesystem::create_directories(dir);
    const std::string file = dir + "P.gif";
    ASSERT_TRUE(img.save(QString::fromStdString(file), "PNG")); // read by content
    Prefs->UseImages = true;
    QImage out;
    // The 60 by 40 picture is squared and scaled to 25 by 25. Rows 0 and 24 are expected in blue,
    // the colour of the bottom-left pixel, while the centre stays red. Loading also creates an Opt
    // folder beside the picture.
    ASSERT_TRUE(G.LoadThisImage(out, 25, file, true));
    EXPECT_EQ(out.size(), QSize(25, 25));
    EXPECT_EQ(QColor(out.pixel(12, 0)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(out.pixel(12, 24)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(out.pixel(12, 12)), QColor(255, 0, 0));
    EXPECT_TRUE(std::filesystem::is_directory(dir + "Opt"));
    // With pictures turned off, the same load fails.
    Prefs->UseImages = false;
    EXPECT_FALSE(G.LoadThisImage(out, 25, file, true));
    QImage tall(10, 30, QImage::Format_RGB32);
    tall.fill(Qt::white);
    // SquareBitmap pads the shorter side, so 10 by 30 becomes 30 by 30.
    TGuiUtilities::SquareBitmap(tall);
    EXPECT_EQ(tall.size(), QSize(30, 30));
}

TEST_F(GuiUtilitiesFixture, PictureFilesGoThroughTheCheckedOpen)
{
    const struct
    {
        test::TFileKind Kind;
        const char* Why;
    } cases[] = {{test::TFileKind::Fifo, "is not a regular file"},
                 {test::TFileKind::LinkToDevZero, "is not a regular file"},
                 {test::TFileKind::OverLimit, "is larger than 16 MB"},
                 {test::TFileKind::Regular, "is not a picture"}};
    // Each case replaces P.gif with a file of another kind, the over-limit one sized from
    // MaxPictureFileBytes. LoadPicture must refuse each one with a message naming the reason and
    // leave the image null.
    for (const auto& c : cases) {
        const std::string file = Hooks.folderStr() + "/P.gif";
        std::filesystem::remove(file);
        test::makeFileOfKind(file, c.Kind, static_cast<std::size_t>(kpl::MaxPictureFileBytes));
        QImage img;
        std::string error;
        EXPECT_FALSE(TGuiUtilities::LoadPicture(img, file, &error));
        EXPECT_NE(error.find(c.Why), std::string::npos) << error;
        EXPECT_TRUE(img.isNull());
    }
}

// ---- Information status bar ----

TEST_F(GuiUtilitiesFixture, StatusBarPanelsForTeamConferenceAndGame)
{
    test::SeasonBuilder s;
    TConference* sec = s.conference("SEC", 11);
    sec->SetLongName("Southeastern Conference");
    TTeam* bama = s.team("Alabama", sec);
    bama->SetNickname("Crimson Tide");
    bama->SetCity("  Tuscaloosa ");
    TTeam* lsu = s.team("LSU", sec);
    TGame* g = s.game(lsu, bama, 2012, 11, 3, 17, 21);
    g->SetTitle("Rivalry");
    g->SetNotes("night game");

    // Team panels are the name with nickname, the city trimmed of spaces, then conference and
    // level; a team without a city gets no city panel.
    EXPECT_EQ(TGuiUtilities::TeamPanels(bama),
              (std::vector<std::string>{"Alabama Crimson Tide", "Tuscaloosa", "SEC - Div 1 FBS"}));
    EXPECT_EQ(TGuiUtilities::TeamPanels(lsu), (std::vector<std::string>{"LSU", "SEC - Div 1 FBS"}))
        << "no city panel for an empty city";
    EXPECT_EQ(TGuiUtilities::ConferencePanels(sec),
              (std::vector<std::string>{sec->NameAndLongGame(), "Div 1 FBS"}));
    // Game panels are the date, then the result with the title as a prefix and the notes in
    // parentheses, and each part is left out when empty.
    const auto game = TGuiUtilities::GamePanels(g);
    ASSERT_EQ(game.size(), 2u);
    EXPECT_EQ(game[0], "Nov 3");
    EXPECT_EQ(game[1], "Rivalry: " + g->GameResults(bama, true, true) + " (night game)");
    g->SetTitle("");
    g->SetNotes("");
    EXPECT_EQ(TGuiUtilities::GamePanels(g)[1], g->GameResults(bama, true, true));
    // Each panel builder returns no panels for null.
    for (const auto& empty :
         {TGuiUtilities::TeamPanels(nullptr), TGuiUtilities::ConferencePanels(nullptr),
          TGuiUtilities::GamePanels(nullptr)})
        EXPECT_TRUE(empty.empty());

    // On a real bar: each call replaces the panels; nil leaves it empty.
    QStatusBar bar;
    // Reads the trimmed text of the bar's direct child labels, in the order findChildren returns
    // them.
    auto texts = [&bar] {
        std::vector<std::string> t;
        for (auto* l : bar.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            t.push_back(kpl::Trim(l->text().toStdString()));
        return t;
    };
    G.TeamClicked(bama); // no bar yet: nothing happens
    // Once the bar is set, each click replaces the labels with that item's panels, and a null game
    // clears them.
    G.SetInfoStatusBar(&bar);
    G.TeamClicked(bama);
    EXPECT_EQ(texts(), TGuiUtilities::TeamPanels(bama));
    G.ConferenceClicked(sec);
    EXPECT_EQ(texts(), TGuiUtilities::ConferencePanels(sec));
    G.GameClicked(nullptr);
    EXPECT_TRUE(texts().empty());
    G.TeamClicked(lsu);
    // ClearInfoStatusBar removes the panels left by the last click.
    G.ClearInfoStatusBar();
    EXPECT_TRUE(texts().empty());
}

// ---- Level tabs ----

TEST_F(GuiUtilitiesFixture, LevelTabsChildrenBeforeTheirParent)
{
    struct TCase
    {
        int Year;
        TDatafileType Type;
        std::vector<std::string> Tabs;
    } cases[] = {
        {2012, dtCollege, {"FBS", "FCS", "I", "II", "III", "?", "All"}},
        {2004, dtCollege, {"I-A", "I-AA", "I", "II", "III", "?", "All"}},
        {2012, dtPro, {"AFC", "NFC", "NFL", "?", "All"}},
    };
    // The stale tab shows that InitializeConferenceTabControl rebuilds the bar from scratch.
    QTabBar tabs;
    tabs.addTab("stale");
    // Leaf levels come before the level that holds them, followed by "?" and "All". The 2004
    // college season uses the older I-A names, and the pro season lists AFC and NFC before NFL.
    for (const auto& c : cases) {
        test::SeasonBuilder s(c.Year, c.Type);
        InitializeConferenceTabControl(&tabs);
        std::vector<std::string> got;
        for (int i = 0; i < tabs.count(); ++i) {
            got.push_back(tabs.tabText(i).toStdString());
            // Each tab's data is a pointer to its TLevel, whose label must match the tab text.
            const auto* level = reinterpret_cast<const TLevel*>(tabs.tabData(i).value<quintptr>());
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(level->TabLabel(), got.back());
        }
        EXPECT_EQ(got, c.Tabs) << c.Year;
        // Right after building, no tab is current, so LevelTabIndex gives -1; a null bar gives -1
        // as well.
        EXPECT_EQ(TGuiUtilities::LevelTabIndex(&tabs), -1) << "no tab selected";
    }
    // Selecting a tab ends the "none selected" state.
    tabs.setCurrentIndex(1);
    EXPECT_EQ(TGuiUtilities::LevelTabIndex(&tabs), 1);
    EXPECT_EQ(TGuiUtilities::LevelTabIndex(nullptr), -1);
    // A branch without CreateTab gets no tab; its leaves do.
    test::SeasonBuilder s;
    // With no tab for the first level under the root, the seven 2012 college tabs drop to six and
    // II moves from index 3 to 2.
    s->LC->Root()->SubLevels().GetLevel(0)->SetCreateTab(false);
    InitializeConferenceTabControl(&tabs);
    ASSERT_EQ(tabs.count(), 6);
    EXPECT_EQ(tabs.tabText(2).toStdString(), "II");
}

// ---- Poll-based sort buttons ----

TEST_F(GuiUtilitiesFixture, PollSortButtonFollowsThePollData)
{
    struct TCase
    {
        const char* Name;
        int Year;
        int Sort;
        std::vector<TPollType> WithData;
        int CurrentBefore;
        bool Result;
        const char* Caption; // "" when the call leaves it
        const char* Hint;
        int Tag;
        int CurrentAfter;
    } cases[] = {
        {"BCS empty, current", 2012, tsBCSRank, {}, tsBCSRank, false, "B", "", 0, tsName},
        {"BCS with data",
         2012,
         tsBCSRank,
         {ptBCS},
         tsBCSRank,
         true,
         "B",
         "Sort teams by BCS ranking",
         6,
         tsBCSRank},
        {"CFP with data",
         2014,
         tsCFPRank,
         {ptCFP},
         tsRecord,
         true,
         "C",
         "Sort teams by CFP ranking",
         7,
         tsRecord},
        {"CFP none that year", 2012, tsCFPRank, {ptBCS}, tsRecord, false, "C", "", 0, tsRecord},
        {"voter poll AP", 2012, tsVoterPoll, {ptAP}, tsVoterPoll, true, "", "", 0, tsVoterPoll},
        {"voter poll none", 2012, tsVoterPoll, {}, tsVoterPoll, false, "", "", 0, tsName},
        {"own poll", 2012, tsZLVRank, {ptZLV}, tsZLVRank, true, "", "", 0, tsZLVRank},
        {"own poll empty", 2012, tsZLVRank, {ptAP}, tsName, false, "", "", 0, tsName},
        {"not a poll sort", 2012, tsRecord, {ptAP}, tsRecord, false, "", "", 0, tsName},
    };
    // Each case builds its own season and gives each listed poll type one ranked list on Oct 1.
    // The sort button starts as "x", so an untouched caption stays visible.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        test::SeasonBuilder s(c.Year);
        for (TPollType t : c.WithData) {
            TPoll* poll = s->GetPollByType(t);
            ASSERT_NE(poll, nullptr);
            poll->AddRankedList(kpl::EncodeDate(c.Year, 10, 1));
        }
        QPushButton sortButton("x");
        QPushButton defaultButton("Name");
        defaultButton.setCheckable(true);
        int current = c.CurrentBefore;
        // When the sort has data, the button is enabled, and for BCS and CFP it also gets a hint
        // and a Tag of 6 or 7. When there is no data and the current sort was this one, current
        // drops to tsName and the default button is checked.
        EXPECT_EQ(G.CheckForPoll(c.Sort, &sortButton, &defaultButton, current), c.Result);
        EXPECT_EQ(sortButton.isEnabled(), c.Result);
        EXPECT_EQ(sortButton.text().toStdString(), *c.Caption ? c.Caption : "x");
        EXPECT_EQ(sortButton.toolTip().toStdString(), c.Hint);
        EXPECT_EQ(sortButton.property("Tag").toInt(), c.Tag);
        EXPECT_EQ(current, c.CurrentAfter);
        EXPECT_EQ(defaultButton.isChecked(), !c.Result && c.CurrentBefore == c.Sort);
    }
}

// ---- Sizing a grid to fit ----

TEST_F(GuiUtilitiesFixture, GridIsSizedToTheSmallestFit)
{
    struct TCase
    {
        bool Horizontal;
        Qt::ScrollBarPolicy Policy;
    } cases[] = {{true, Qt::ScrollBarAsNeeded},
                 {true, Qt::ScrollBarAlwaysOff},
                 {false, Qt::ScrollBarAsNeeded},
                 {false, Qt::ScrollBarAlwaysOff}};
    // Each case fits one axis with the other axis's bar always off, starting at 120 by 90, too
    // small both ways.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Horizontal ? "width" : "height") +
                     (c.Policy == Qt::ScrollBarAlwaysOff ? ", no bar" : ", bar as needed"));
        TGridView grid;
        TGridData& d = grid.Data();
        for (int i = 0; i < 4; ++i) {
            TGridColumn col;
            col.Header = "Column " + std::to_string(i);
            col.Width = 60 + 10 * i;
            d.AddColumn(col);
        }
        d.SetRowCount(8);
        grid.setHorizontalScrollBarPolicy(c.Horizontal ? c.Policy : Qt::ScrollBarAlwaysOff);
        grid.setVerticalScrollBarPolicy(c.Horizontal ? Qt::ScrollBarAlwaysOff : c.Policy);
        grid.resize(120, 90); // far too small on both axes
        grid.show();
        QCoreApplication::processEvents();
        // Where a bar is allowed, a visible bar means overflow; with bars off, overflow means the
        // header is longer than the viewport.
        auto overflow = [&] {
            if (c.Policy != Qt::ScrollBarAlwaysOff)
                return c.Horizontal ? grid.horizontalScrollBar()->isVisible()
                                    : grid.verticalScrollBar()->isVisible();
            return c.Horizontal ? grid.horizontalHeader()->length() > grid.viewport()->width()
                                : grid.verticalHeader()->length() > grid.viewport()->height();
        };
        auto resizeBy = [&](int delta) {
            if (c.Horizontal)
                grid.resize(grid.width() + delta, grid.height());
            else
                grid.resize(grid.width(), grid.height() + delta);
            QCoreApplication::processEvents();
        };
        if (c.Horizontal)
            G.SetToOptimalWidth(grid);
        else
            G.SetToOptimalHeight(grid);
        QCoreApplication::processEvents();
        EXPECT_FALSE(overflow()) << "everything fits";
        // The fit counts as smallest only if one pixel less overflows again.
        const int fitted = c.Horizontal ? grid.width() : grid.height();
        resizeBy(-1);
        EXPECT_TRUE(overflow()) << "one pixel less no longer fits (size " << fitted << ")";
        // The other axis is left alone.
        EXPECT_EQ(c.Horizontal ? grid.height() : grid.width(), c.Horizontal ? 90 : 120);
    }
}

// A picture that cannot be shown says so from the start of its field, however long its path.
TEST_F(GuiUtilitiesFixture, PictureFieldShowsTheStartOfItsText)
{
    // The field is 120 pixels wide and the path over 200 characters long, so the message cannot
    // fit.
    QLineEdit edit;
    edit.resize(120, edit.sizeHint().height());
    edit.setReadOnly(true);
    edit.show();
    const std::string missing = (Hooks.folder() / std::string(200, 'p')).string() + ".gif";
    // For a missing file the call fails and writes "Could not find:" and the path into the field,
    // with the cursor left at 0 so the start of the text shows.
    EXPECT_FALSE(G.LoadGifImage(nullptr, missing, &edit));
    EXPECT_EQ(edit.text().toStdString(), "Could not find: " + missing);
    EXPECT_EQ(edit.cursorPosition(), 0);
}
