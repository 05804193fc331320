// The TV network editor: its model on a small season and on the master list alone, and the
// window driven by typing, clicks and the close box, checking the season, the games and
// "TV/TVInfo.tvd".

#include "shell/dialogs/TVInfoDialog.h"

#include "kpl/core/kplLib.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/ui/kplListBox.h"
#include "season/AppFolders.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "shell/dialogs/OptionDialogFixtures.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/gu/MiniImages.h"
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
#include <optional>

namespace fs = std::filesystem;
using namespace zlv;

namespace {

// The editor's controls, found by their object names as a user finds them.
struct TTVInfoControls
{
    // Looks up every control once at construction; the struct holds plain pointers into the
    // dialog, so it is only usable while that dialog lives.
    explicit TTVInfoControls(const QWidget& d)
        : cTVList(test::child<kpl::TkplListBox>(&d, "cTVList")),
          EditPanel(test::child<QWidget>(&d, "EditPanel")),
          cName(test::child<QLineEdit>(&d, "cName")),
          cGraphicFilename(test::child<QLineEdit>(&d, "cGraphicFilename")),
          cClearTime(test::child<QPushButton>(&d, "cClearTime")),
          Image(test::child<QLabel>(&d, "Image")), cNew(test::child<QPushButton>(&d, "cNew")),
          cDelete(test::child<QPushButton>(&d, "cDelete")),
          OKBtn(test::child<QPushButton>(&d, "OKBtn"))
    {
    }
    kpl::TkplListBox* cTVList;
    QWidget* EditPanel;
    QLineEdit* cName;
    QLineEdit* cGraphicFilename;
    QPushButton* cClearTime;
    QLabel* Image;
    QPushButton* cNew;
    QPushButton* cDelete;
    QPushButton* OKBtn;
};

class TVEditorFixture : public test::TVEditorFixtureBase
{
protected:
    void SetUp() override
    {
        test::qtApp();
        // The base fixture supplies the season b, the networks abc, cbs and espn, the games g1 and
        // g2, and the hooks used below; it runs after qtApp so widgets can be made.
        test::TVEditorFixtureBase::SetUp();
        // The preferences replacement is put in place before CreatePrefs fills it, so the test
        // never touches the real preferences.
        FreshPrefs.emplace(Prefs);
        CreatePrefs(); // pictures shown
        CreateMiniImages();
    }
    void TearDown() override
    {
        // Teardown reverses the set-up order: the mini images are freed before the preferences
        // replacement is dropped.
        FreeMiniImages();
        FreshPrefs.reset();
    }
    // Kept optional so the replacement is created in SetUp and dropped at a chosen point in
    // TearDown rather than when the fixture is destroyed.
    std::optional<kpl::TGlobalObject<TPreferences>::TReplacement> FreshPrefs;
};

// ---- the window ----

TEST_F(TVEditorFixture, OpensOnTheFirstNetworkWithItsPicture)
{
    TEditTVInfoDialog dlg(&b.season());
    const TTVInfoControls ui(dlg);
    // Start fills the list and fields; the rows are in name order regardless of case, so the
    // lower-case abc comes first.
    dlg.Start();
    dlg.show();
    ASSERT_EQ(ui.cTVList->count(), 3);
    EXPECT_EQ(ui.cTVList->Strings(0), "abc");
    EXPECT_EQ(ui.cTVList->ItemIndex(), 0);
    EXPECT_EQ(ui.cName->text(), "abc");
    // abc has no picture, so the field shows this text in place of a path.
    EXPECT_EQ(ui.cGraphicFilename->text(), "No graphic assigned");
    // Clicking the centre of row 1 selects CBS the way a user would, which loads its name and
    // picture path.
    QTest::mouseClick(ui.cTVList->viewport(), Qt::LeftButton, {},
                      ui.cTVList->visualItemRect(ui.cTVList->item(1)).center());
    EXPECT_EQ(ui.cName->text(), "CBS");
    EXPECT_EQ(ui.cGraphicFilename->text().toStdString(), (tvDir() / "cbs.gif").string());
    // A non-zero pixmap width shows that the picture was actually loaded into the label.
    ASSERT_NE(ui.Image->pixmap().width(), 0);
    test::saveScreenshot(&dlg, "tv-editor-small");
}

// Enter in the network's name closes the editor, as OK does.
TEST_F(TVEditorFixture, EnterClosesTheEditor)
{
    TEditTVInfoDialog dlg(&b.season());
    const TTVInfoControls ui(dlg);
    dlg.Start();
    dlg.show();
    // Waiting until the window is exposed makes sure the key press reaches a window that is really
    // shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QTest::keyClick(ui.cName, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    // An Accepted result separates Enter from a close that rejects.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(TVEditorFixture, RowsShowTheLogosAndANewPictureDropsTheCachedOnes)
{
    TEditTVInfoDialog dlg(&b.season());
    const TTVInfoControls ui(dlg);
    dlg.Start();
    dlg.show();
    // grab paints the dialog off screen, which draws every row and so fills the mini image cache.
    dlg.grab(); // draws the rows, which fills the cache
    // GetIdxOfImage gives -1 when nothing is cached for the network, and 0 or more when an image
    // is cached.
    EXPECT_GE(TVMiniImages->GetIdxOfImage(cbs, 20), 0);
    EXPECT_GE(TVMiniImages->GetIdxOfImage(espn, 20), 0);
    EXPECT_EQ(TVMiniImages->GetIdxOfImage(abc, 20), -1); // no picture
    QTest::mouseClick(ui.cTVList->viewport(), Qt::LeftButton, {},
                      ui.cTVList->visualItemRect(ui.cTVList->item(1)).center());
    ASSERT_EQ(dlg.Model().Shown(), cbs);
    // Giving CBS the ESPN picture drops the cached CBS image but keeps ESPN's, so only the changed
    // network is cleared.
    dlg.PictureChosen((tvDir() / "espn.gif").string());
    EXPECT_EQ(cbs->Graphic(), (tvDir() / "espn.gif").string());
    EXPECT_EQ(TVMiniImages->GetIdxOfImage(cbs, 20), -1);
    EXPECT_GE(TVMiniImages->GetIdxOfImage(espn, 20), 0);
}

TEST_F(TVEditorFixture, TypedNameShowsInTheRowAtOnceAndBlankIsStoredAsQuestionMark)
{
    TEditTVInfoDialog dlg(&b.season());
    const TTVInfoControls ui(dlg);
    dlg.Start();
    dlg.show();
    ui.cName->selectAll();
    // Typing replaces the selected text, and the list row follows the edit at once, before
    // anything is stored.
    QTest::keyClicks(ui.cName, "ABC Sports");
    EXPECT_EQ(ui.cTVList->item(0)->text(), "ABC Sports");
    // A name takes at most so many characters, however long the typing.
    ui.cName->selectAll();
    // 200 characters are typed, more than the length limit allows.
    QTest::keyClicks(ui.cName, QString(200, QChar('W')));
    EXPECT_EQ(ui.cName->text().size(), kpl::MaxTypedNameLength);
    ui.cName->selectAll();
    // The name field is emptied and then OK is pressed, so the blank name is stored.
    QTest::keyClick(ui.cName, Qt::Key_Delete);
    QTest::mouseClick(ui.OKBtn, Qt::LeftButton);
    EXPECT_EQ(abc->Name(), "?");
}

TEST_F(TVEditorFixture, NewRowAndClearPicture)
{
    TEditTVInfoDialog dlg(&b.season());
    const TTVInfoControls ui(dlg);
    dlg.Start();
    dlg.show();
    // New appends a <new> row after the three existing ones and makes it current.
    QTest::mouseClick(ui.cNew, Qt::LeftButton);
    ASSERT_EQ(ui.cTVList->count(), 4);
    EXPECT_EQ(ui.cTVList->Strings(3), "<new>");
    EXPECT_EQ(ui.cTVList->ItemIndex(), 3);
    EXPECT_EQ(ui.cName->text(), "<new>");
    // Focus is only checked while the dialog is the active window, because focus cannot move into
    // an inactive one.
    EXPECT_TRUE(ui.cName->hasFocus() || !dlg.isActiveWindow());

    QTest::mouseClick(ui.cTVList->viewport(), Qt::LeftButton, {},
                      ui.cTVList->visualItemRect(ui.cTVList->item(2)).center()); // ESPN
    ASSERT_EQ(dlg.Model().Shown(), espn);
    // cClearTime removes the shown network's picture.
    QTest::mouseClick(ui.cClearTime, Qt::LeftButton);
    EXPECT_EQ(espn->Graphic(), "");
    // A delete after "New" goes by the rows shown, whatever order the list keeps.
    hooks->QueueAnswer(kpl::IDYES);
    // The queued IDYES answers the delete confirmation.
    QTest::mouseClick(ui.cDelete, Qt::LeftButton);
    ASSERT_EQ(ui.cTVList->count(), 3);
    // The rows were abc, CBS, ESPN, <new>; deleting ESPN at row 2 moves <new> up to row 2, and
    // that row is shown.
    EXPECT_EQ(ui.cTVList->ItemIndex(), 2);
    EXPECT_EQ(ui.cName->text(), "<new>");
    EXPECT_EQ(dlg.Model().Shown()->Name(), "<new>");
}

TEST_F(TVEditorFixture, DeletingTheLastRowDisablesThePanelAndDelete)
{
    TEditTVInfoDialog dlg(&b.season());
    const TTVInfoControls ui(dlg);
    dlg.Start();
    dlg.show();
    // Three yes answers delete all three networks one after another, each delete moving on to the
    // next row.
    for (int i = 0; i < 3; ++i) {
        hooks->QueueAnswer(kpl::IDYES);
        QTest::mouseClick(ui.cDelete, Qt::LeftButton);
    }
    EXPECT_EQ(ui.cTVList->count(), 0);
    EXPECT_FALSE(ui.cDelete->isEnabled());
    EXPECT_FALSE(ui.cName->isEnabled());
    EXPECT_FALSE(ui.EditPanel->isEnabled() && ui.cGraphicFilename->isEnabled());
    // Deleting a network also clears each game's reference to it, not only its list row.
    EXPECT_EQ(g1->TV(), nullptr);
    EXPECT_EQ(g2->TV(), nullptr);
    // The season's own list is already empty, before OK is pressed.
    EXPECT_EQ(b->TVList.Count(), 0);
}

TEST_F(TVEditorFixture, DeleteShowsTheNextRowWithItsOwnName)
{
    TEditTVInfoDialog dlg(&b.season());
    const TTVInfoControls ui(dlg);
    dlg.Start();
    dlg.show();
    hooks->QueueAnswer(kpl::IDYES);
    QTest::mouseClick(ui.cDelete, Qt::LeftButton); // abc
    ASSERT_EQ(ui.cTVList->count(), 2);
    // Deleting abc at row 0 shows the row that is now at 0, CBS, with its own name and not the
    // deleted one's.
    EXPECT_EQ(ui.cTVList->ItemIndex(), 0);
    EXPECT_EQ(ui.cName->text(), "CBS");
    QTest::mouseClick(ui.OKBtn, Qt::LeftButton);
    // After OK the season keeps only the two remaining networks, and CBS keeps its picture path.
    EXPECT_EQ(names(b->TVList), (std::vector<std::string>{"CBS", "ESPN"}));
    EXPECT_EQ(cbs->Graphic(), (tvDir() / "cbs.gif").string());
}

TEST_F(TVEditorFixture, DeleteWithTheDefaultAnswerKeepsTheRow)
{
    TEditTVInfoDialog dlg(&b.season());
    const TTVInfoControls ui(dlg);
    dlg.Start();
    dlg.show();
    // With no answer queued the confirmation takes its default, No, so nothing is deleted and g2
    // still refers to abc.
    QTest::mouseClick(ui.cDelete, Qt::LeftButton);
    EXPECT_EQ(ui.cTVList->count(), 3);
    EXPECT_EQ(g2->TV(), abc);
}

TEST_F(TVEditorFixture, CloseBoxStoresTheEditsAndWritesTheSortedList)
{
    // EditTVInformation runs the dialog modally; this callback renames the first network and
    // closes through the close box.
    test::whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<TEditTVInfoDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        const TTVInfoControls ui(*dlg);
        ui.cName->selectAll();
        QTest::keyClicks(ui.cName, "zzz");
        dlg->close();
    });
    EditTVInformation(&b.season());
    // Closing through the box still stores the edit in the network.
    EXPECT_EQ(abc->Name(), "zzz");
    // savedNames reads the written file back; the renamed network now sorts last.
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"CBS", "ESPN", "zzz"}));
    EXPECT_EQ(names(b->TVList), (std::vector<std::string>{"CBS", "ESPN", "zzz"}));
    auto ini = kpl::GetAppIniFile();
    // The check passes whenever Top was written with any value other than this fallback.
    EXPECT_NE(ini->ReadInteger(EditTVInfoSection, "Top", -12345), -12345);
}

TEST_F(TVEditorFixture, FailedWriteIsShownWithTheFileName)
{
    // A folder that is not empty sits at the file's path and cannot be replaced, so the write
    // fails.
    fs::create_directories(fs::path(TVInfoFileName()) / "inside"); // cannot be replaced
    test::whenModalOpens([](QWidget* w) { w->close(); });
    EditTVInformation(&b.season());
    ASSERT_FALSE(hooks->Messages.empty());
    // The error message names the file and uses the dialog's caption.
    EXPECT_NE(hooks->Messages.back().Text.find(TVInfoFileName()), std::string::npos);
    EXPECT_EQ(hooks->Messages.back().Caption, "Edit TV Information");
    // The failed write leaves the folder where it was.
    EXPECT_TRUE(fs::is_directory(fs::path(TVInfoFileName()) / "inside"));
}

// The dialog's section in the settings file after it was opened and closed: what it reads is
// written back as before; a value that does not parse is read as its default.
TEST_F(TVEditorFixture, TheSettingsSectionIsWrittenBackAsRead)
{
    // An empty file gains the section with Top and Left at 0; an existing section keeps its keys
    // in their order, other sections included; Left=x and Top=1.5 do not parse as integers and are
    // written back as 0, while Width and Height are written back as read.
    const struct
    {
        // Settings text before the dialog is made.
        const char* Before;
        // Settings text expected after the dialog has been constructed and destroyed.
        const char* After;
    } cases[] = {
        {"", "[EditTVInfoDialog]\n"
             "Top=0\n"
             "Left=0\n"},
        {"[Other]\nKey=1\n\n[EditTVInfoDialog]\nOwn=x\nWidth=500\nHeight=400\nLeft=40\nTop=30\n",
         "[Other]\n"
         "Key=1\n"
         "\n"
         "[EditTVInfoDialog]\n"
         "Own=x\n"
         "Width=500\n"
         "Height=400\n"
         "Left=40\n"
         "Top=30\n"},
        {"[EditTVInfoDialog]\nWidth=abc\nHeight=\nLeft=x\nTop=1.5\n", "[EditTVInfoDialog]\n"
                                                                      "Width=abc\n"
                                                                      "Height=\n"
                                                                      "Left=0\n"
                                                                      "Top=0\n"},
    };
    // Each case only constructs and destroys a dialog, so the comparison shows what construction
    // and destruction alone do to the section.
    for (const auto& c : cases)
        EXPECT_EQ(test::settingsTextAfter(hooks.folder(), c.Before,
                                          [&] { TEditTVInfoDialog dlg(&b.season()); }),
                  c.After)
            << c.Before;
}

} // namespace
