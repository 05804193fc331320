// The TV network editor: its model on a small season and on the master list alone, and the
// window driven by typing, clicks and the close box, checking the season, the games and
// "TV/TVInfo.tvd".

#include "shell/TVInfoDialog.h"

#include "kpl/core/kplHooks.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplVCLUtils.h"
#include "kpl/ui/kplListBox.h"
#include "season/AppFolders.h"
#include "season/Season.h"
#include "shell/GuiUtilities.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace zlv;

namespace {

// A solid-colour GIF of w x h pixels (8-bit codes, the table reset before it grows).
void writeSolidGif(const fs::path& path, int w, int h, unsigned rgb)
{
    // The header comes first, then width and height as little-endian 16-bit values through u16.
    std::string out = "GIF89a";
    const auto u16 = [&](int v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    u16(w);
    u16(h);
    out += static_cast<char>(0xF7); // global table of 256 colours
    // Background colour index and pixel aspect ratio, both 0.
    out += '\0';
    out += '\0';
    // Only entry 0 holds the colour and the other 255 are black; every pixel uses index 0.
    for (int i = 0; i < 256; ++i) {
        const unsigned c = i == 0 ? rgb : 0;
        out += static_cast<char>((c >> 16) & 0xFF);
        out += static_cast<char>((c >> 8) & 0xFF);
        out += static_cast<char>(c & 0xFF);
    }
    // The image descriptor is a ',' followed by left, top, width and height, then a 0 flags byte
    // for no local table and no interlace.
    out += ',';
    u16(0);
    u16(0);
    u16(w);
    u16(h);
    out += '\0';
    // The LZW minimum code size is 8, so codes start 9 bits wide, with 256 as clear and 257 as
    // end.
    out += static_cast<char>(8);
    std::string data;
    unsigned acc = 0;
    int bits = 0;
    // Packs each code least-significant bit first, as GIF expects, and writes out every full byte.
    const auto code = [&](unsigned c) {
        acc |= c << bits;
        bits += 9;
        while (bits >= 8) {
            data += static_cast<char>(acc & 0xFF);
            acc >>= 8;
            bits -= 8;
        }
    };
    code(256);
    // Each pixel is sent as the literal code 0; the decoder's table grows by one entry per code
    // from 258, and a clear every 250 codes keeps it well under 512, so codes never widen past 9
    // bits.
    for (int i = 0, run = 0; i < w * h; ++i, ++run) {
        if (run == 250) {
            code(256);
            run = 0;
        }
        code(0);
    }
    code(257);
    // Flushes the last partial byte.
    if (bits > 0)
        data += static_cast<char>(acc & 0xFF);
    // The data goes out in sub-blocks of at most 255 bytes, each led by its length; a 0 block then
    // ends the data and ';' ends the file.
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::string block = data.substr(i, 255);
        out += static_cast<char>(block.size());
        out += block;
    }
    out += '\0';
    out += ';';
    std::ofstream(path, std::ios::binary) << out;
}

// Builds a season with three networks added out of name order (ESPN, abc, CBS), two GIFs in the TV
// folder, and two Big Ten games on ESPN and abc. GU is created only when no global one exists, and
// ownGU makes TearDown drop only the one made here.
class TVEditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::qtApp();
        if (!GU) {
            GU = std::make_unique<TGuiUtilities>();
            ownGU = true;
        }
        // The TV folder must exist before the GIFs are written into it.
        fs::create_directories(GetTVDir());
        writeSolidGif(tvDir() / "cbs.gif", 40, 30, 0x2040C0);
        writeSolidGif(tvDir() / "espn.gif", 30, 30, 0xC02020);
        b->FileLoaded = true;
        espn = addTV("ESPN", "espn.gif");
        abc = addTV("abc", "");
        cbs = addTV("CBS", "cbs.gif");
        auto* conf = b.conference("Big Ten", 11);
        auto* a = b.team("Ohio State", conf);
        auto* m = b.team("Michigan", conf);
        g1 = b.game(a, m, 2012, 11, 24, 26, 21);
        g2 = b.game(m, a, 2012, 10, 6);
        g1->SetTV(espn);
        g2->SetTV(abc);
    }
    void TearDown() override
    {
        if (ownGU)
            GU.reset();
    }

    fs::path tvDir() const { return fs::path(GetTVDir()); }
    TTV* addTV(const std::string& name, const std::string& picture)
    {
        TTV* tv = b->TVList.GetNewTVInfo();
        tv->SetName(name);
        // An empty picture name stores an empty graphic rather than the folder path.
        tv->SetGraphic(picture.empty() ? "" : (tvDir() / picture).string());
        return tv;
    }
    std::vector<std::string> names(const TTVList& list)
    {
        std::vector<std::string> out;
        for (TTV* tv : list)
            out.push_back(tv->Name());
        return out;
    }
    // Reads the written master file back into a fresh list, so the names are what was saved, in
    // file order.
    std::vector<std::string> savedNames()
    {
        TTVList list;
        list.ReadMasterTVData(TVInfoFileName(), GetTVDir());
        return names(list);
    }

    test::TScopedRecordingHooks hooks;
    test::SeasonBuilder b;
    bool ownGU = false;
    TTV* espn = nullptr;
    TTV* abc = nullptr;
    TTV* cbs = nullptr;
    TGame* g1 = nullptr;
    TGame* g2 = nullptr;
};

// ---- the model ----

TEST_F(TVEditorFixture, SortsByNameAndSwitchingStoresTheEdits)
{
    // Begin sorts the networks by name without regard to case; moving to another network stores
    // the edits of the one shown and loads the new one's name and picture path.
    TEditTVInfoModel m(&b.season(), TVInfoFileName(), GetTVDir());
    m.Begin();
    EXPECT_EQ(names(m.List()), (std::vector<std::string>{"abc", "CBS", "ESPN"}));
    m.SetTVData(abc);
    m.Name = "ABC";
    m.SetTVData(cbs);
    EXPECT_EQ(abc->Name(), "ABC");
    EXPECT_EQ(m.Name, "CBS");
    EXPECT_EQ(m.GraphicText, (tvDir() / "cbs.gif").string());
}

// Each case edits CBS, moves off with SetTVData(nullptr) to store the edits, and checks the stored
// name, whether a picture remains and how many image-changed calls were made.
struct TFieldCase
{
    const char* Name;
    const char* Picture; // in the TV folder; "" none
    const char* StoredName;
    bool PictureKept;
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
    m.OnImageChanged = [&](TTV* tv) { changed.push_back(tv); };
    m.SetTVData(cbs);
    m.Name = c.Name;
    m.GraphicText = *c.Picture ? (tvDir() / c.Picture).string() : "";
    m.SetTVData(nullptr);
    EXPECT_EQ(cbs->Name(), c.StoredName);
    EXPECT_EQ(!cbs->Graphic().empty(), c.PictureKept);
    EXPECT_EQ(changed.size(), c.ImageChanged ? 1u : 0u);
}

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
    m.OnImageChanged = [&](TTV*) { ++changes; };
    // With a CBS.GIF file present, naming it keeps that path and is treated as the same picture,
    // so no change is reported.
    writeSolidGif(tvDir() / "CBS.GIF", 10, 10, 0);
    m.SetTVData(cbs);
    m.GraphicText = (tvDir() / "CBS.GIF").string();
    m.SetTVData(nullptr);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(cbs->Graphic(), (tvDir() / "CBS.GIF").string());
}

TEST_F(TVEditorFixture, NewIsSavedAsNewWhenLeftSo)
{
    TEditTVInfoModel m(&b.season(), TVInfoFileName(), GetTVDir());
    m.Begin();
    // NewTV shows the new network at once with the placeholder name and gives it a unique ID;
    // Finish then writes it first, since '<' sorts before letters.
    TTV* tv = m.NewTV();
    EXPECT_EQ(m.Shown(), tv);
    EXPECT_EQ(m.Name, "<new>");
    EXPECT_FALSE(tv->UniqueID().empty());
    std::string error;
    ASSERT_TRUE(m.Finish(error));
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"<new>", "abc", "CBS", "ESPN"}));
}

// An Answer of 0 queues nothing, so the message box takes its default, No.
struct TDeleteCase
{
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
    if (c.Answer)
        hooks->QueueAnswer(c.Answer);
    bool deleted = false;
    EXPECT_EQ(m.DeleteShown(deleted), c.Next);
    EXPECT_EQ(deleted, c.Answer == kpl::IDYES);
    EXPECT_EQ(m.List().Count(), c.Remaining);
    ASSERT_EQ(hooks->Messages.size(), 1u);
    const auto& q = hooks->Messages[0];
    EXPECT_EQ(q.Text,
              "If you deleting a TV station, it will remove all game references in this "
              "datafile and OTHER datafiles as well.\n\nAre you sure you want to delete \"" +
                  name + "\"?");
    EXPECT_EQ(q.Caption, "Delete " + name + "?");
    // The question is a yes/no warning with No as the default button.
    EXPECT_EQ(q.Flags, kpl::MB_YESNO | kpl::MB_ICONWARNING | kpl::MB_DEFBUTTON2);
    if (deleted) {
        // No game refers to the deleted network any more.
        for (TGame* g : {g1, g2})
            if (g->TV())
                EXPECT_TRUE(m.List().Contains(g->TV()));
        // Next indexes the model's rows after the delete; a negative value means nothing is left
        // to show.
        EXPECT_EQ(m.Shown(), c.Next < 0 ? nullptr : m.Rows()[static_cast<std::size_t>(c.Next)]);
    } else {
        EXPECT_EQ(m.Shown(), tv);
    }
}

// Deleting row 0 or 1 shows the row that moves into its place; deleting the last row, 2, shows the
// one before it.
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
    // Three confirmed deletes empty the list; the games lose their networks and the saved file
    // holds none.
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
    EXPECT_TRUE(m.Finish(error));
    EXPECT_TRUE(savedNames().empty());
}

TEST_F(TVEditorFixture, WithoutASeasonTheMasterListIsEditedNotEmptied)
{
    ASSERT_TRUE(b->TVList.SaveMasterTVData(TVInfoFileName()));
    const std::string before = test::readFile(TVInfoFileName());
    // With no season, the model works on the master file read from disk: the first Finish writes
    // the same three names back, and a later delete reaches only the file.
    TEditTVInfoModel m(nullptr, TVInfoFileName(), GetTVDir());
    EXPECT_FALSE(m.EditsSeason());
    m.Begin();
    ASSERT_EQ(m.List().Count(), 3);
    std::string error;
    ASSERT_TRUE(m.Finish(error));
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"abc", "CBS", "ESPN"}));

    TEditTVInfoModel edit(nullptr, TVInfoFileName(), GetTVDir());
    edit.Begin();
    edit.SetTVData(edit.List().GetTV(0));
    hooks->QueueAnswer(kpl::IDYES);
    bool deleted = false;
    edit.DeleteShown(deleted);
    ASSERT_TRUE(edit.Finish(error));
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"CBS", "ESPN"}));
    EXPECT_EQ(b->TVList.Count(), 3); // the season's own list is not touched
    EXPECT_NE(before, "");
}

TEST_F(TVEditorFixture, FailedWriteGivesTheReasonAndLeavesWhatIsThere)
{
    // The target is a folder: nothing can be renamed over it.
    const fs::path target = tvDir() / "blocked.tvd";
    fs::create_directories(target / "inside");
    TEditTVInfoModel m(&b.season(), target.string(), GetTVDir());
    m.Begin();
    std::string error;
    // Finish fails with a reason, and the folder in the way is left intact.
    EXPECT_FALSE(m.Finish(error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(target / "inside"));
}

// ---- the window ----

TEST_F(TVEditorFixture, OpensOnTheFirstNetworkWithItsPicture)
{
    // Start fills the list in name order and selects row 0; a network without a picture shows the
    // placeholder text, and clicking row 1 loads CBS's path and a non-empty pixmap.
    TEditTVInfoDialog dlg(&b.season());
    dlg.Start();
    dlg.show();
    ASSERT_EQ(dlg.cTVList->count(), 3);
    EXPECT_EQ(dlg.cTVList->Strings(0), "abc");
    EXPECT_EQ(dlg.cTVList->ItemIndex(), 0);
    EXPECT_EQ(dlg.cName->text(), "abc");
    EXPECT_EQ(dlg.cGraphicFilename->text(), "No graphic assigned");
    QTest::mouseClick(dlg.cTVList->viewport(), Qt::LeftButton, {},
                      dlg.cTVList->visualItemRect(dlg.cTVList->item(1)).center());
    EXPECT_EQ(dlg.cName->text(), "CBS");
    EXPECT_EQ(dlg.cGraphicFilename->text().toStdString(), (tvDir() / "cbs.gif").string());
    ASSERT_NE(dlg.Image->pixmap().width(), 0);
    test::saveScreenshot(&dlg, "tv-editor-small");
}

TEST_F(TVEditorFixture, TypedNameShowsInTheRowAtOnceAndBlankIsStoredAsQuestionMark)
{
    TEditTVInfoDialog dlg(&b.season());
    dlg.Start();
    dlg.show();
    dlg.cName->selectAll();
    // Each keystroke renames the selected row at once; emptying the name and pressing OK stores
    // "?".
    QTest::keyClicks(dlg.cName, "ABC Sports");
    EXPECT_EQ(dlg.cTVList->item(0)->text(), "ABC Sports");
    dlg.cName->selectAll();
    QTest::keyClick(dlg.cName, Qt::Key_Delete);
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_EQ(abc->Name(), "?");
}

TEST_F(TVEditorFixture, NewRowAndClearPicture)
{
    TEditTVInfoDialog dlg(&b.season());
    dlg.Start();
    dlg.show();
    // New appends its row at the end, index 3, and selects it without re-sorting the rows shown.
    QTest::mouseClick(dlg.cNew, Qt::LeftButton);
    ASSERT_EQ(dlg.cTVList->count(), 4);
    EXPECT_EQ(dlg.cTVList->Strings(3), "<new>");
    EXPECT_EQ(dlg.cTVList->ItemIndex(), 3);
    EXPECT_EQ(dlg.cName->text(), "<new>");
    // Focus moves to the name field, which can only be checked while the dialog is the active
    // window.
    EXPECT_TRUE(dlg.cName->hasFocus() || !dlg.isActiveWindow());

    QTest::mouseClick(dlg.cTVList->viewport(), Qt::LeftButton, {},
                      dlg.cTVList->visualItemRect(dlg.cTVList->item(2)).center()); // ESPN
    ASSERT_EQ(dlg.Model().Shown(), espn);
    // Clicking cClearTime empties ESPN's graphic at once.
    QTest::mouseClick(dlg.cClearTime, Qt::LeftButton);
    EXPECT_EQ(espn->Graphic(), "");
    // A delete after "New" goes by the rows shown, whatever order the list keeps.
    hooks->QueueAnswer(kpl::IDYES);
    // Deleting ESPN at row 2 shows the row that is now at 2, the new network.
    QTest::mouseClick(dlg.cDelete, Qt::LeftButton);
    ASSERT_EQ(dlg.cTVList->count(), 3);
    EXPECT_EQ(dlg.cTVList->ItemIndex(), 2);
    EXPECT_EQ(dlg.cName->text(), "<new>");
    EXPECT_EQ(dlg.Model().Shown()->Name(), "<new>");
}

TEST_F(TVEditorFixture, DeletingTheLastRowDisablesThePanelAndDelete)
{
    TEditTVInfoDialog dlg(&b.season());
    dlg.Start();
    dlg.show();
    // Three confirmed deletes empty the list; the Delete button and the name field turn off, and
    // the season's own list is emptied too.
    for (int i = 0; i < 3; ++i) {
        hooks->QueueAnswer(kpl::IDYES);
        QTest::mouseClick(dlg.cDelete, Qt::LeftButton);
    }
    EXPECT_EQ(dlg.cTVList->count(), 0);
    EXPECT_FALSE(dlg.cDelete->isEnabled());
    EXPECT_FALSE(dlg.cName->isEnabled());
    EXPECT_FALSE(dlg.EditPanel->isEnabled() && dlg.cGraphicFilename->isEnabled());
    EXPECT_EQ(g1->TV(), nullptr);
    EXPECT_EQ(g2->TV(), nullptr);
    EXPECT_EQ(b->TVList.Count(), 0);
}

TEST_F(TVEditorFixture, DeleteShowsTheNextRowWithItsOwnName)
{
    TEditTVInfoDialog dlg(&b.season());
    dlg.Start();
    dlg.show();
    hooks->QueueAnswer(kpl::IDYES);
    // After abc goes, row 0 shows CBS under its own name, and OK keeps CBS's picture.
    QTest::mouseClick(dlg.cDelete, Qt::LeftButton); // abc
    ASSERT_EQ(dlg.cTVList->count(), 2);
    EXPECT_EQ(dlg.cTVList->ItemIndex(), 0);
    EXPECT_EQ(dlg.cName->text(), "CBS");
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_EQ(names(b->TVList), (std::vector<std::string>{"CBS", "ESPN"}));
    EXPECT_EQ(cbs->Graphic(), (tvDir() / "cbs.gif").string());
}

TEST_F(TVEditorFixture, DeleteWithTheDefaultAnswerKeepsTheRow)
{
    TEditTVInfoDialog dlg(&b.season());
    dlg.Start();
    dlg.show();
    // No answer queued means No, so the row stays and g2 keeps abc.
    QTest::mouseClick(dlg.cDelete, Qt::LeftButton);
    EXPECT_EQ(dlg.cTVList->count(), 3);
    EXPECT_EQ(g2->TV(), abc);
}

TEST_F(TVEditorFixture, CloseBoxStoresTheEditsAndWritesTheSortedList)
{
    // The close box counts as accepting: the typed name is stored, the file and the season's list
    // come out sorted, and a Top value is written to the dialog's ini section; -12345 only detects
    // a missing key.
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TEditTVInfoDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->cName->selectAll();
        QTest::keyClicks(dlg->cName, "zzz");
        dlg->close();
    });
    EditTVInformation(&b.season());
    EXPECT_EQ(abc->Name(), "zzz");
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"CBS", "ESPN", "zzz"}));
    EXPECT_EQ(names(b->TVList), (std::vector<std::string>{"CBS", "ESPN", "zzz"}));
    auto ini = kpl::GetAppIniFile();
    EXPECT_NE(ini->ReadInteger(EditTVInfoSection, "Top", -12345), -12345);
}

TEST_F(TVEditorFixture, FailedWriteIsShownWithTheFileName)
{
    fs::create_directories(fs::path(TVInfoFileName()) / "inside"); // cannot be replaced
    // The dialog is closed at once; the failed write shows a message naming the file, captioned
    // "Edit TV Information", and the folder in the way stays.
    test::whenModalOpens([](QWidget* w) { w->close(); });
    EditTVInformation(&b.season());
    ASSERT_FALSE(hooks->Messages.empty());
    EXPECT_NE(hooks->Messages.back().Text.find(TVInfoFileName()), std::string::npos);
    EXPECT_EQ(hooks->Messages.back().Caption, "Edit TV Information");
    EXPECT_TRUE(fs::is_directory(fs::path(TVInfoFileName()) / "inside"));
}

} // namespace
