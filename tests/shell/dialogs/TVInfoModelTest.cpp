// The TV network editor's model on a small season and on the master list alone.

#include "shell/dialogs/TVInfoModel.h"

#include "kpl/core/kplHooks.h"

#include "shell/dialogs/OptionDialogFixtures.h"

#include <gtest/gtest.h>

using namespace zlv;
using namespace zlv::test;

namespace {

using TVEditorFixture = test::TVEditorFixtureBase;

TEST_F(TVEditorFixture, SortsByNameAndSwitchingStoresTheEdits)
{
    // The model takes the season, the file to write and the folder of pictures.
    TEditTVInfoModel m(&b.season(), TVInfoFileName(), GetTVDir());
    // Begin fills the list, sorted by name without regard to case.
    m.Begin();
    EXPECT_EQ(names(m.List()), (std::vector<std::string>{"abc", "CBS", "ESPN"}));
    // SetTVData first stores the fields into the network shown before and then loads the new one,
    // so switching to CBS writes ABC into abc.
    m.SetTVData(abc);
    m.Name = "ABC";
    m.SetTVData(cbs);
    EXPECT_EQ(abc->Name(), "ABC");
    EXPECT_EQ(m.Name, "CBS");
    // GraphicText holds the full path of the picture.
    EXPECT_EQ(m.GraphicText, (tvDir() / "cbs.gif").string());
}

struct TFieldCase
{
    // Name typed into the model.
    const char* Name;
    const char* Picture; // in the TV folder; "" none
    // Name the network should hold after the fields are stored.
    const char* StoredName;
    // Whether a picture path is still stored afterwards.
    bool PictureKept;
    // Whether OnImageChanged fired exactly once.
    bool ImageChanged;
};

class TVFields : public TVEditorFixture, public ::testing::WithParamInterface<TFieldCase>
{
};

TEST_P(TVFields, NameAndPictureAsStored)
{
    const TFieldCase& c = GetParam();
    TEditTVInfoModel m(&b.season(), TVInfoFileName(), GetTVDir());
    std::vector<TTV*> changed;
    // Collects every network passed to OnImageChanged.
    m.OnImageChanged.Set([&](TTV* tv) { changed.push_back(tv); }, &changed);
    m.SetTVData(cbs);
    m.Name = c.Name;
    m.GraphicText = *c.Picture ? (tvDir() / c.Picture).string() : "";
    // Switching to nullptr stores the fields without showing another network.
    m.SetTVData(nullptr);
    EXPECT_EQ(cbs->Name(), c.StoredName);
    EXPECT_EQ(!cbs->Graphic().empty(), c.PictureKept);
    EXPECT_EQ(changed.size(), c.ImageChanged ? 1u : 0u);
}

// A blank or space-only name is stored as ?; the same picture is not a change; a different
// existing picture is a change; a picture that is missing, or no picture at all, clears the stored
// path and still counts as a change.
INSTANTIATE_TEST_SUITE_P(
    Cases, TVFields,
    ::testing::Values(TFieldCase{"CBS Sports", "cbs.gif", "CBS Sports", true, false},
                      TFieldCase{"", "cbs.gif", "?", true, false},
                      TFieldCase{"   ", "cbs.gif", "?", true, false},
                      TFieldCase{"CBS", "CBS.GIF", "CBS", false, true}, // no such file here
                      TFieldCase{"CBS", "espn.gif", "CBS", true, true},
                      TFieldCase{"CBS", "gone.gif", "CBS", false, true},
                      TFieldCase{"CBS", "", "CBS", false, true}));

TEST_F(TVEditorFixture, PictureNamedInOtherCaseIsNoChange)
{
    TEditTVInfoModel m(&b.season(), TVInfoFileName(), GetTVDir());
    int changes = 0;
    m.OnImageChanged.Set([&](TTV*) { ++changes; }, &changes);
    // This time CBS.GIF exists on disk, so a path naming it in other case is the same picture and
    // no change is reported.
    writeSolidGif(tvDir() / "CBS.GIF", 10, 10, 0);
    m.SetTVData(cbs);
    m.GraphicText = (tvDir() / "CBS.GIF").string();
    m.SetTVData(nullptr);
    EXPECT_EQ(changes, 0);
    // The spelling as typed is still what gets stored.
    EXPECT_EQ(cbs->Graphic(), (tvDir() / "CBS.GIF").string());
}

TEST_F(TVEditorFixture, NewIsSavedAsNewWhenLeftSo)
{
    TEditTVInfoModel m(&b.season(), TVInfoFileName(), GetTVDir());
    m.Begin();
    TTV* tv = m.NewTV();
    EXPECT_EQ(m.Shown(), tv);
    EXPECT_EQ(m.Name, "<new>");
    // A new network gets its unique id at once, before it is saved.
    EXPECT_FALSE(tv->UniqueID().empty());
    std::string error;
    // Finish writes the list; <new> sorts first because '<' comes before every letter.
    ASSERT_TRUE(m.Finish(error));
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"<new>", "abc", "CBS", "ESPN"}));
}

struct TDeleteCase
{
    // Row index in the sorted list.
    int Row;       // in name order: abc, CBS, ESPN
    int Answer;    // 0: the default (No)
    int Next;      // the row shown next
    int Remaining; // networks left
};

class TVDelete : public TVEditorFixture, public ::testing::WithParamInterface<TDeleteCase>
{
};

TEST_P(TVDelete, AsksThenClearsTheGamesAndShowsTheRowAtThatPlace)
{
    const TDeleteCase& c = GetParam();
    TEditTVInfoModel m(&b.season(), TVInfoFileName(), GetTVDir());
    m.Begin();
    TTV* tv = m.List().GetTV(c.Row);
    const std::string name = tv->Name();
    m.SetTVData(tv);
    // With Answer 0 nothing is queued, so the question takes its default.
    if (c.Answer)
        hooks->QueueAnswer(c.Answer);
    bool deleted = false;
    // DeleteShown returns the row to show next and reports through deleted whether the network
    // went.
    EXPECT_EQ(m.DeleteShown(deleted), c.Next);
    EXPECT_EQ(deleted, c.Answer == kpl::IDYES);
    EXPECT_EQ(m.List().Count(), c.Remaining);
    // Exactly one question is asked, whatever the answer.
    ASSERT_EQ(hooks->Messages.size(), 1u);
    const auto& q = hooks->Messages[0];
    EXPECT_EQ(q.Text,
              "If you deleting a TV station, it will remove all game references in this "
              "datafile and OTHER datafiles as well.\n\nAre you sure you want to delete \"" +
                  name + "\"?");
    EXPECT_EQ(q.Caption, "Delete " + name + "?");
    // The second button, No, is the default.
    EXPECT_EQ(q.Flags, kpl::MB_YESNO | kpl::MB_ICONWARNING | kpl::MB_DEFBUTTON2);
    if (deleted) {
        // No game refers to the deleted network any more.
        for (TGame* g : {g1, g2})
            if (g->TV()) {
                EXPECT_TRUE(m.List().Contains(g->TV()));
            }
        // A negative next row means nothing is shown.
        EXPECT_EQ(m.Shown(), c.Next < 0 ? nullptr : m.Rows()[static_cast<std::size_t>(c.Next)]);
    } else {
        EXPECT_EQ(m.Shown(), tv);
    }
}

// Deleting row 0 shows the new row 0, deleting row 1 shows the new row 1, and deleting the last
// row, 2, shows row 1, the new last row; a No answer or the default keeps all three.
INSTANTIATE_TEST_SUITE_P(Cases, TVDelete,
                         ::testing::Values(TDeleteCase{0, 0, 0, 3}, TDeleteCase{0, kpl::IDNO, 0, 3},
                                           TDeleteCase{0, kpl::IDYES, 0, 2},
                                           TDeleteCase{1, kpl::IDYES, 1, 2},
                                           TDeleteCase{2, kpl::IDYES, 1, 2}));

TEST_F(TVEditorFixture, DeletingEveryNetworkLeavesNoneShown)
{
    TEditTVInfoModel m(&b.season(), TVInfoFileName(), GetTVDir());
    m.Begin();
    m.SetTVData(m.List().GetTV(0));
    for (int i = 0; i < 3; ++i) {
        hooks->QueueAnswer(kpl::IDYES);
        bool deleted = false;
        m.DeleteShown(deleted);
        EXPECT_TRUE(deleted);
    }
    EXPECT_EQ(m.Shown(), nullptr);
    EXPECT_EQ(g1->TV(), nullptr);
    EXPECT_EQ(g2->TV(), nullptr);
    std::string error;
    // Finish with an empty list succeeds and writes a file with no names.
    EXPECT_TRUE(m.Finish(error));
    EXPECT_TRUE(savedNames().empty());
}

TEST_F(TVEditorFixture, WithoutASeasonTheMasterListIsEditedNotEmptied)
{
    // The master file is first written from the season's list, so the model has something to read.
    ASSERT_TRUE(b->TVList.SaveMasterTVData(TVInfoFileName()));
    const std::string before = test::readFile(TVInfoFileName());
    // With a null season the model edits the master file on its own.
    TEditTVInfoModel m(nullptr, TVInfoFileName(), GetTVDir());
    EXPECT_FALSE(m.EditsSeason());
    m.Begin();
    ASSERT_EQ(m.List().Count(), 3);
    std::string error;
    ASSERT_TRUE(m.Finish(error));
    // Opening and finishing with no edits writes the same three names back, so the list is not
    // emptied.
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"abc", "CBS", "ESPN"}));

    TEditTVInfoModel edit(nullptr, TVInfoFileName(), GetTVDir());
    edit.Begin();
    edit.SetTVData(edit.List().GetTV(0));
    hooks->QueueAnswer(kpl::IDYES);
    bool deleted = false;
    edit.DeleteShown(deleted);
    ASSERT_TRUE(edit.Finish(error));
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"CBS", "ESPN"}));
    // Only the file changed; the season's list still holds three networks.
    EXPECT_EQ(b->TVList.Count(), 3); // the season's own list is not touched
    // The file read before editing was not empty.
    EXPECT_NE(before, "");
}

TEST_F(TVEditorFixture, FailedWriteGivesTheReasonAndLeavesWhatIsThere)
{
    // The target is a folder: nothing can be renamed over it.
    const fs::path target = tvDir() / "blocked.tvd";
    fs::create_directories(target / "inside");
    // The model accepts any target path, here one it cannot write over.
    TEditTVInfoModel m(&b.season(), target.string(), GetTVDir());
    m.Begin();
    std::string error;
    EXPECT_FALSE(m.Finish(error));
    // The failure comes with a reason for the user.
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(target / "inside"));
}

} // namespace
