/*
 * Tests for TVisibleColumnsModel, which moves column definitions between an Available list and a
 * Using list over a TColDefList filled for the game listing. Each test builds its own model over
 * the fixture's list and drives it with the calls a dialog would make: selection, Include and
 * Exclude, drops, double clicks, Reset, Apply, Restore and layout files. It then checks the two
 * lists, the button flags and the columns the list itself keeps as used. Mandatory columns never
 * leave Using, and a layout file that cannot be read leaves the shown columns as they were.
 */
#include "shell/dialogs/VisibleColumnsModel.h"
#include "shell/views/ColDef.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace zlv;

namespace {

using L = TColumnList;

// Turns column definitions into their descriptions, keeping order, so whole lists can be compared
// in one EXPECT_EQ.
std::vector<std::string> Descs(const std::vector<TColDef*>& list)
{
    std::vector<std::string> out;
    for (const TColDef* d : list)
        out.push_back(d->Desc());
    return out;
}

// The columns the definition list itself marks as used; comparing these with Descs of the model
// tells what was stored from what the model shows.
std::vector<std::string> UsedDescs(const TColDefList& defs)
{
    return Descs(defs.UsedItems());
}

// Expected Using list after Reset, in display order.
const std::vector<std::string> GameDefaults = {
    "Date",  "Polls",  "Team graphic", "Winner graphic (pointing right)",
    "Teams", "Scores", "W-L records"};
// The defaults without the two graphic columns; ExcludeAll leaves exactly these behind.
const std::vector<std::string> GameMandatory = {"Date", "Polls", "Teams", "Scores", "W-L records"};

class VisibleColumnsModelTest : public ::testing::Test
{
protected:
    void SetUp() override { DefineColumnsForGameListing(defs); }
    // Position of a description in one of the model's lists as it stands now, or -1 if absent;
    // tests call it again after every change because moves shift the indexes.
    int IndexOf(L list, const std::string& desc) const
    {
        const auto items = model->Items(list);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i]->Desc() == desc)
                return static_cast<int>(i);
        return -1;
    }
    TColDefList defs;
    // Declared after defs, so C++ member order destroys the model before the list it was built
    // over.
    std::unique_ptr<TVisibleColumnsModel> model;
};

TEST_F(VisibleColumnsModelTest, ResetGivesTheDefaultLayoutAndExcludeAllTheMandatoryColumns)
{
    model = std::make_unique<TVisibleColumnsModel>(defs);
    model->ExcludeAll();
    EXPECT_EQ(Descs(model->Using()), GameMandatory);
    model->Reset();
    EXPECT_EQ(Descs(model->Using()), GameDefaults);
    EXPECT_EQ(Descs(model->Available()),
              (std::vector<std::string>{"Time", "TV coverage", "Winner graphic (pointing left)"}));
    EXPECT_EQ(UsedDescs(defs), GameDefaults);
}

TEST_F(VisibleColumnsModelTest, AMandatoryColumnNeverLeavesUsing)
{
    model = std::make_unique<TVisibleColumnsModel>(defs);
    const int date = IndexOf(L::clUsing, "Date");
    // Date is mandatory; Exclude, a double click and a drop to Available must each leave it in
    // Using.
    model->SelectOnly(L::clUsing, date);
    model->Exclude();
    EXPECT_NE(IndexOf(L::clUsing, "Date"), -1);
    model->DoubleClick(L::clUsing, IndexOf(L::clUsing, "Date"));
    EXPECT_NE(IndexOf(L::clUsing, "Date"), -1);
    // CanDrop gives the same answer as the Drop that follows, so a drag can be refused before it
    // ends.
    EXPECT_FALSE(model->CanDrop(L::clUsing, IndexOf(L::clUsing, "Date"), L::clAvailable));
    EXPECT_FALSE(model->Drop(L::clUsing, IndexOf(L::clUsing, "Date"), L::clAvailable, 0));
    EXPECT_NE(IndexOf(L::clUsing, "Date"), -1);
    // Reordering within "Using" is allowed.
    ASSERT_TRUE(model->Drop(L::clUsing, IndexOf(L::clUsing, "Date"), L::clUsing, -1));
    // A target index of -1 puts the dropped column at the end.
    EXPECT_EQ(model->Using().back()->Desc(), "Date");
}

TEST_F(VisibleColumnsModelTest, MovesAndButtonStates)
{
    model = std::make_unique<TVisibleColumnsModel>(defs);
    model->Reset();
    // Six flags; with nothing selected after Reset only the second and fourth are set, and one
    // selected Using row adds the third and sixth.
    EXPECT_EQ(model->Buttons(), (TVisibleColumnsButtons{false, true, false, true, false, false}));
    // Selecting in one list clears the other.
    model->SetSelected(L::clAvailable, 0, true);
    model->SetSelected(L::clUsing, 0, true);
    EXPECT_TRUE(model->SelectedIndexes(L::clAvailable).empty());
    EXPECT_EQ(model->Buttons(), (TVisibleColumnsButtons{false, true, true, true, false, true}));
    // Date goes from place 0 to 1 and the selection follows it, so the MoveUp calls below act on
    // Date.
    model->MoveDown();
    EXPECT_EQ(Descs(model->Using())[1], "Date");
    EXPECT_TRUE(model->IsSelected(L::clUsing, 1));
    model->MoveUp();
    model->MoveUp(); // nothing at the first place
    EXPECT_EQ(Descs(model->Using()), GameDefaults);
    // Include puts the selected available items at the end; an available drop is sorted.
    model->SelectOnly(L::clAvailable, IndexOf(L::clAvailable, "TV coverage"));
    model->Include();
    EXPECT_EQ(model->Using().back()->Desc(), "TV coverage");
    ASSERT_TRUE(model->Drop(L::clAvailable, IndexOf(L::clAvailable, "Time"), L::clUsing, 0));
    EXPECT_EQ(model->Using().front()->Desc(), "Time");
    // Trace: Available held Time, TV coverage and the left graphic; TV coverage and Time then left
    // it. Dropping Time back at -1 still puts it first, because Available is kept sorted, not in
    // drop order.
    ASSERT_TRUE(model->Drop(L::clUsing, 0, L::clAvailable, -1));
    EXPECT_EQ(Descs(model->Available()),
              (std::vector<std::string>{"Time", "Winner graphic (pointing left)"}));
    model->IncludeAll();
    EXPECT_TRUE(model->Available().empty());
    EXPECT_FALSE(model->Buttons().IncludeAll);
}

TEST_F(VisibleColumnsModelTest, RestoreUndoesResetLayoutsAndSaves)
{
    // A layout without the team graphic, chosen before the dialog opens.
    model = std::make_unique<TVisibleColumnsModel>(defs);
    model->Reset();
    model->SelectOnly(L::clUsing, IndexOf(L::clUsing, "Team graphic"));
    model->Exclude();
    model->Apply();
    // Stored columns after Apply; the second model opens over this state.
    const std::vector<std::string> atOpening = UsedDescs(defs);
    model.reset();

    test::TempDir dir;
    const std::string layout = (dir.path() / "all.cds").string();
    model = std::make_unique<TVisibleColumnsModel>(defs);
    model->IncludeAll();
    ASSERT_TRUE(model->SaveLayout(layout));
    model->Reset();
    model->LoadLayout(layout);
    EXPECT_EQ(model->Using().size(), defs.Items().size());
    // Restore goes back past the IncludeAll, the save, the Reset and the load to the columns found
    // at construction, in the model and in defs alike.
    model->Restore();
    EXPECT_EQ(UsedDescs(defs), atOpening);
    EXPECT_EQ(Descs(model->Using()), atOpening);
}

TEST_F(VisibleColumnsModelTest, LayoutFileThatCannotBeReadChangesNothing)
{
    model = std::make_unique<TVisibleColumnsModel>(defs);
    model->Reset();
    const std::vector<std::string> shown = Descs(model->Using());
    test::TempDir dir;
    const std::string layout = (dir.path() / "pipe.cds").string();
    // A named pipe at the layout's path, which must be refused as not a regular file.
    test::makeFileOfKind(layout, test::TFileKind::Fifo, 0);
    std::string error;
    EXPECT_FALSE(model->LoadLayout(layout, &error));
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    EXPECT_EQ(Descs(model->Using()), shown);
    EXPECT_TRUE(std::filesystem::is_fifo(layout)); // not converted and written over
}

// Any bytes read as a settings file; only a file with the layout's section is a layout.
TEST_F(VisibleColumnsModelTest, AFileThatIsNoLayoutIsRefusedByName)
{
    model = std::make_unique<TVisibleColumnsModel>(defs);
    model->Reset();
    const std::vector<std::string> shown = Descs(model->Using());
    test::TempDir dir;
    const std::string layout = (dir.path() / "noise.cds").string();
    std::string noise;
    // A fixed, repeatable pattern of 4096 bytes, so the file can be compared byte for byte
    // afterwards.
    for (int i = 0; i < 4096; ++i)
        noise += static_cast<char>((i * 7919 + 13) % 251);
    test::writeFile(layout, noise);
    std::string error;
    EXPECT_FALSE(model->LoadLayout(layout, &error));
    // The message names the file by its base name, not by the full temporary path.
    EXPECT_EQ(error, "\"noise.cds\" is not a column configuration (it has no [ColDefs] section)");
    EXPECT_EQ(Descs(model->Using()), shown);
    EXPECT_EQ(test::readFile(layout), noise); // not converted and written over
}

TEST_F(VisibleColumnsModelTest, OkNeedsAColumnInUsing)
{
    TColDefList free;
    // One optional column that starts out used; BuildUsedList makes the used list match that flag
    // before the model reads it.
    TColDef* d = free.AddColDefn();
    d->SetDesc("Optional");
    d->SetIsUsed(true);
    free.BuildUsedList();
    TVisibleColumnsModel m(free);
    EXPECT_TRUE(m.CanAccept());
    m.ExcludeAll();
    // With no mandatory column to stay behind, ExcludeAll empties Using and OK is refused.
    EXPECT_FALSE(m.CanAccept());
}

} // namespace
