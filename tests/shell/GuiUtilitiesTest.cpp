/*
 * Exercises the shell's GUI helper object against a fresh preferences object and recording hooks:
 * colour conversion, grid cell styling, column hints, the report-type menu, grid reports in three
 * formats, yes/no confirmations and picture loading. The fixture swaps the global Prefs for a new
 * TPreferences in SetUp and puts the saved one back in TearDown, so each test starts from defaults
 * and the program's own preferences come back afterwards. Message boxes go through the recording
 * hooks, which answer from a queue and keep the text shown.
 */
#include "shell/GuiUtilities.h"
#include "kpl/core/kplHooks.h"
#include "season/Preferences.h"
#include "shell/ColDef.h"
#include "shell/GridData.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"

#include <gtest/gtest.h>

#include <QMenu>

using namespace zlv;

namespace {

class GuiUtilitiesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt needs an application object before any menu, widget or image work is done.
        test::qtApp();
        Saved = std::move(Prefs);
        Prefs = std::make_unique<TPreferences>();
    }
    void TearDown() override { Prefs = std::move(Saved); }
    test::TScopedRecordingHooks Hooks;
    std::unique_ptr<TPreferences> Saved;
    TGuiUtilities G;
};

} // namespace

TEST(GuiUtilitiesHtml, HtmlColorReversesTheBytes)
{
    // The top byte is dropped and the other three are reversed: 0x123456 and 0xFF123456 both give
    // #563412, and 0x0000FF gives #FF0000.
    struct TCase
    {
        TColor In;
        const char* Out;
    } cases[] = {{0x0000FF, "#FF0000"},
                 {0xE0EEE0, "#E0EEE0"},
                 {0x123456, "#563412"},
                 {0xFF123456, "#563412"}};
    for (const auto& c : cases)
        EXPECT_EQ(TGuiUtilities::HtmlColor(c.In), c.Out);
}

TEST_F(GuiUtilitiesFixture, WeightCellStyles)
{
    // Bold starts at 75 and red at 25 and below; 74 and 26 pin the two edges of the plain range.
    struct TCase
    {
        int Wgt;
        bool Bold;
        bool Red;
    } cases[] = {{75, true, false}, {74, false, false}, {26, false, false}, {25, false, true}};
    for (const auto& c : cases) {
        TGridData g;
        g.SetColCount(1);
        G.FillFBSWeightCell(g, 0, 1, c.Wgt, true);
        EXPECT_EQ(g.Cells(0, 1), std::to_string(c.Wgt));
        EXPECT_EQ((g.FontStyle(0, 1) & fsBold) != 0, c.Bold) << c.Wgt;
        EXPECT_EQ(g.FontColor(0, 1) == clRed, c.Red) << c.Wgt;
    }
}

TEST_F(GuiUtilitiesFixture, ColumnHintFromTheDefinitionByTag)
{
    TColDefList defs;
    DefineColumnsForConferences(defs);
    defs.ClearUsed(true);
    TGridData g;
    defs.BuildGridColumns(g);
    // Tag 1 finds the team column among the columns built from the conference definitions.
    const int team = g.ColumnWithTag(1);
    // Passing 1 puts a bar before the text, a column of -1 falls back to the given caption, and a
    // tag that no definition has gives an empty hint.
    EXPECT_EQ(G.GetColumnDescriptionForHint(g, team, 0, defs, "Conference Grid"), "Team name");
    EXPECT_EQ(G.GetColumnDescriptionForHint(g, team, 1, defs, "Conference Grid"), "|Team name");
    EXPECT_EQ(G.GetColumnDescriptionForHint(g, -1, 1, defs, "Conference Grid"), "|Conference Grid");
    g.Column(team).Tag = 99;
    EXPECT_EQ(G.GetColumnDescriptionForHint(g, team, 1, defs, "x"), "");
}

TEST_F(GuiUtilitiesFixture, ReportTypeMenuOffersThreeTypes)
{
    QMenu menu;
    G.CreateReportTypeSubmenu(&menu, 2);
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_EQ(menu.actions()[0]->text(), "Text");
    EXPECT_EQ(menu.actions()[1]->objectName(), "rtCSV");
    EXPECT_EQ(menu.actions()[2]->text(), "HTML");
    // Triggering an action stores its type in Prefs; the aboutToShow signal then sets the check
    // marks from Prefs.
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
    // CSV quotes each cell, while text pads each column to its header width plus two spaces under
    // a dashed rule, and the callback appends its lines after the table.
    Prefs->ReportType = rtCSV;
    G.DoGridReport(g, &defs, "Teams", nullptr, false);
    EXPECT_EQ(G.ReportLines(), (std::vector<std::string>{"\"Team\"", "\"Navy\""}));
    Prefs->ReportType = rtText;
    G.DoGridReport(
        g, &defs, "Teams", [](std::vector<std::string>& l) { l.push_back("end"); }, false);
    EXPECT_EQ(G.ReportLines(), (std::vector<std::string>{"Team  ", "----  ", "Navy  ", "end"}));
    Prefs->ReportType = rtHTML;
    G.DoGridReport(g, &defs, "Teams", nullptr, false);
    ASSERT_FALSE(G.ReportLines().empty());
    EXPECT_EQ(G.ReportLines().front().rfind("<table", 0), 0u);
    // Saving a report remembers its folder, trailing slash kept, as the default save location.
    G.ReportWasSaved("/tmp/x/report.txt");
    EXPECT_EQ(Prefs->DefaultSaveToDir, "/tmp/x/");
}

TEST_F(GuiUtilitiesFixture, ConfirmationsAskWithNoAsDefault)
{
    // With no answer queued, the confirmation returns false.
    EXPECT_FALSE(G.OkToDeleteGame(nullptr));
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
    // The 60 x 40 picture comes back as a 25 x 25 square; the corner's blue pixel shows at the top
    // and bottom centre while the middle stays red, and loading also creates an Opt folder inside
    // Images.
    ASSERT_TRUE(G.LoadThisImage(out, 25, file, true));
    EXPECT_EQ(out.size(), QSize(25, 25));
    EXPECT_EQ(QColor(out.pixel(12, 0)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(out.pixel(12, 24)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(out.pixel(12, 12)), QColor(255, 0, 0));
    EXPECT_TRUE(std::filesystem::is_directory(dir + "Opt"));
    Prefs->UseImages = false;
    // With images turned off, the same load fails.
    EXPECT_FALSE(G.LoadThisImage(out, 25, file, true));
    QImage tall(10, 30, QImage::Format_RGB32);
    tall.fill(Qt::white);
    // A 10 x 30 picture is widened to its longer side, 30 x 30.
    TGuiUtilities::SquareBitmap(tall);
    EXPECT_EQ(tall.size(), QSize(30, 30));
}
