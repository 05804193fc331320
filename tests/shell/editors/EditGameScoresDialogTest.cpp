// The score editor driven with real keys: new entries, changed scores, Escape, placement.

#include "shell/editors/EditGameScoresDialog.h"

#include "kpl/core/kplDate.h"
#include "kpl/ui/kplNumberEdit.h"
#include "season/Game.h"
#include "season/Preferences.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace zlv;

namespace {

// The score editor's controls, found by their object names as a user finds them.
struct TScoreEditorControls
{
    // Each pointer is looked up by object name among the given dialog's children: Panel1 and
    // PaintBox for the picture layout, the two number edits and the notice label for typing.
    explicit TScoreEditorControls(const QWidget& d)
        : Panel1(test::child<QWidget>(&d, "Panel1")),
          PaintBox(test::child<QWidget>(&d, "PaintBox")),
          cVScore(test::child<kpl::TkplNumberEdit>(&d, "cVScore")),
          cHScore(test::child<kpl::TkplNumberEdit>(&d, "cHScore")),
          cMessage(test::child<QLabel>(&d, "cMessage"))
    {
    }
    QWidget* Panel1;
    QWidget* PaintBox;
    kpl::TkplNumberEdit* cVScore;
    kpl::TkplNumberEdit* cHScore;
    QLabel* cMessage;
};

// One step typed into the field that has the focus.
struct TKeyStep
{
    std::string Text; // typed first (may be empty)
    Qt::Key Key;      // then this key
};

// Runs the real score editor modally; the steps to type are handed to test::whenModalOpens before
// EditScores opens the dialog.
class ScoresDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::qtApp();
        // An empty ScoreEdit.wav in the hooks folder's Sounds directory, with SndFX on, lets
        // scoreSounds find the editor's sound among the recorded ones.
        std::filesystem::create_directories(hooks.folder() / "Sounds");
        test::writeFile(hooks.folder() / "Sounds" / "ScoreEdit.wav", "");
        // Replaces the global preferences for this test so the settings below do not leak;
        // TearDown releases the replacement.
        FreshPrefs.emplace(Prefs);
        CreatePrefs();
        Prefs->SndFX = true;
        // No pictures by default; PicturesAddTheLogoColumn switches them on.
        Prefs->UseImages = false;
        TConference* c = s.conference("Big Ten");
        a = s.team("Ohio State", c);
        b = s.team("Michigan", c);
        s->RestoreRefDate(kpl::EncodeDate(2012, 12, 31));
        dlg = std::make_unique<TEditGameScoresDialog>();
        ui = std::make_unique<TScoreEditorControls>(*dlg);
    }
    void TearDown() override
    {
        // The dialog goes before the preference replacement is released.
        dlg.reset();
        FreshPrefs.reset();
    }
    // Michigan at Ohio State on 24 November, where -1 for a score means none has been entered; the
    // time is set so tests can check that it survives.
    TGame* makeGame(int vs, int hs)
    {
        TGame* g = s.game(b, a, 2012, 11, 24, vs, hs);
        g->SetTime(0.5);
        return g;
    }
    // Opens the editor over `cell` and types the steps once it is up.
    bool run(TGame* g, bool isVisitor, std::vector<TKeyStep> steps,
             const QRect& cell = QRect(300, 200, 40, 20))
    {
        // steps is copied into the handler because the handler runs later, inside the modal loop
        // that EditScores starts.
        test::whenModalOpens([this, steps](QWidget*) {
            for (const TKeyStep& st : steps) {
                QWidget* f = dlg->focusWidget();
                // Stops once an earlier key has closed the dialog or nothing has the focus.
                if (!f || !dlg->isVisible())
                    return;
                // The focused field is logged before each step, so a test can see which field each
                // key went to.
                focusLog.push_back(f->objectName().toStdString());
                if (!st.Text.empty())
                    QTest::keyClicks(f, QString::fromStdString(st.Text));
                QTest::keyClick(f, st.Key);
            }
            if (dlg->isVisible())
                dlg->reject(); // the steps should have closed it; never hang
        });
        return dlg->EditScores(cell, isVisitor, g);
    }
    // Counts the recorded sounds that are the score-edit one; each match adds 1.
    int scoreSounds()
    {
        int n = 0;
        for (const std::string& p : hooks->Sounds)
            n += p.find("ScoreEdit") != std::string::npos;
        return n;
    }

    test::TScopedRecordingHooks hooks;
    std::optional<kpl::TGlobalObject<TPreferences>::TReplacement> FreshPrefs;
    test::SeasonBuilder s;
    TTeam* a = nullptr;
    TTeam* b = nullptr;
    std::unique_ptr<TEditGameScoresDialog> dlg;
    std::unique_ptr<TScoreEditorControls> ui;
    std::vector<std::string> focusLog;
};

TEST_F(ScoresDialogTest, NewEntryVisitorThenHomeClosesWithOK)
{
    TGame* g = makeGame(-1, -1);
    // Return after the visitor score moves to the home field; Return there stores both, closes
    // with OK and plays the sound once.
    EXPECT_TRUE(run(g, true, {{"24", Qt::Key_Return}, {"21", Qt::Key_Return}}));
    EXPECT_EQ(focusLog, (std::vector<std::string>{"cVScore", "cHScore"}));
    EXPECT_EQ(g->VisitorScore(), 24);
    EXPECT_EQ(g->HomeScore(), 21);
    EXPECT_EQ(scoreSounds(), 1);
}

TEST_F(ScoresDialogTest, ScoredGameChangeAndEnterStoresAndCloses)
{
    TGame* g = makeGame(26, 21);
    // Editing a home score: the result of 17 shows that Backspace left the field empty before
    // typing; the visitor score is untouched.
    EXPECT_TRUE(run(g, false, {{"", Qt::Key_Backspace}, {"17", Qt::Key_Return}}));
    EXPECT_EQ(g->VisitorScore(), 26);
    EXPECT_EQ(g->HomeScore(), 17);
}

TEST_F(ScoresDialogTest, EscapeAfterOneScoreOfANewEntryLeavesNoScores)
{
    TGame* g = makeGame(-1, -1);
    // Escape after one score of a new entry: neither score is stored, the time stays and no sound
    // plays.
    EXPECT_FALSE(run(g, true, {{"2", Qt::Key_Return}, {"", Qt::Key_Escape}}));
    EXPECT_EQ(g->VisitorScore(), -1);
    EXPECT_EQ(g->HomeScore(), -1);
    EXPECT_DOUBLE_EQ(g->GameTime(), 0.5);
    EXPECT_EQ(scoreSounds(), 0);
}

TEST_F(ScoresDialogTest, EscapeAfterTypingRestoresTheScoredGame)
{
    TGame* g = makeGame(26, 21);
    // The typed value is not committed yet when Escape closes: it must not land afterwards.
    EXPECT_FALSE(run(g, true, {{"", Qt::Key_Backspace}, {"3", Qt::Key_Escape}}));
    EXPECT_EQ(g->VisitorScore(), 26);
    EXPECT_EQ(g->HomeScore(), 21);
    EXPECT_DOUBLE_EQ(g->GameTime(), 0.5);
}

TEST_F(ScoresDialogTest, MinusSignGivesNoNegativeScore)
{
    TGame* g = makeGame(-1, -1);
    // Whatever the minus sign does, the visitor score is not negative.
    EXPECT_TRUE(run(g, true, {{"-7", Qt::Key_Return}, {"10", Qt::Key_Return}}));
    EXPECT_GE(g->VisitorScore(), 0);
    EXPECT_EQ(g->HomeScore(), 10);
}

TEST_F(ScoresDialogTest, HomeRowPutsTheHomeFieldOverTheCell)
{
    TGame* g = makeGame(-1, -1);
    // With the home row chosen, the home field gets the focus and its center lands over the cell's
    // center, within a pixel.
    const QRect cell(400, 300, 40, 20);
    QRect field;
    test::whenModalOpens([&](QWidget*) {
        QWidget* f = dlg->focusWidget();
        focusLog.push_back(f ? f->objectName().toStdString() : "");
        field = QRect(ui->cHScore->mapToGlobal(QPoint(0, 0)), ui->cHScore->size());
        dlg->reject();
    });
    dlg->EditScores(cell, false, g);
    EXPECT_EQ(focusLog, std::vector<std::string>{"cHScore"});
    EXPECT_NEAR(field.center().x(), cell.center().x(), 1);
    EXPECT_NEAR(field.center().y(), cell.center().y(), 1);
}

TEST_F(ScoresDialogTest, NoGameReturnsFalseAtOnce)
{
    EXPECT_FALSE(dlg->EditScores(QRect(0, 0, 10, 10), true, nullptr));
}

} // namespace

namespace {

// Opens the same dialog twice, first without pictures and then with them, and compares Panel1's
// width between the runs.
TEST_F(ScoresDialogTest, PicturesAddTheLogoColumn)
{
    TGame* g = makeGame(-1, -1);
    int withOut = 0, with = 0;
    bool boxShown = true;
    for (bool pictures : {false, true}) {
        Prefs->UseImages = pictures;
        test::whenModalOpens([&](QWidget*) {
            (pictures ? with : withOut) = ui->Panel1->width();
            if (!pictures)
                boxShown = ui->PaintBox->isVisible();
            dlg->reject();
        });
        dlg->EditScores(QRect(200, 200, 30, 20), true, g);
    }
    EXPECT_FALSE(boxShown);
    // Pictures widen Panel1 by exactly 33 pixels and show PaintBox, which stays hidden without
    // them.
    EXPECT_EQ(with - withOut, 33);
    EXPECT_TRUE(ui->PaintBox->isVisibleTo(ui->Panel1));
}

} // namespace

namespace {

// How the user tries to get past a value above the highest score.
enum class TLeave
{
    Enter,
    Tab,
    ClickOtherField
};

struct TooHighCase
{
    const char* Name;
    TLeave Leave;
    int VisitorScore; // -1: a new entry
    int HomeScore;
};

class ScoresDialogTooHigh : public ScoresDialogTest,
                            public ::testing::WithParamInterface<TooHighCase>
{
};

// "1000" is refused however the user leaves it: the visitor field keeps the focus and shows it,
// the notice says why, nothing is stored; a corrected value is taken as usual.
TEST_P(ScoresDialogTooHigh, FieldKeepsTheValueAndTheFocusAndNothingIsStored)
{
    // seen stores the state at two moments, refused and corrected, because the EXPECTs can only
    // run after EditScores returns.
    const TooHighCase& c = GetParam();
    TGame* g = makeGame(c.VisitorScore, c.HomeScore);
    const int plainHeight = 81;
    struct
    {
        bool Open = false;
        std::string Focus;
        std::string Text;
        bool Message = false;
        int Height = 0;
        int Width = 0;
        bool MessageFits = false;
        int StoredVisitor = 0;
        bool MessageAfterCorrection = true;
        int HeightAfterCorrection = 0;
        int WidthAfterCorrection = 0;
    } seen;
    int plainWidth = 0;
    test::whenModalOpens([&](QWidget*) {
        kpl::TkplNumberEdit* v = ui->cVScore;
        plainWidth = dlg->width();
        // Control+A selects the field's text, so 1000 replaces any score already there.
        QTest::keyClick(v, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(v, "1000");
        switch (c.Leave) {
        case TLeave::Enter:
            QTest::keyClick(v, Qt::Key_Return);
            break;
        case TLeave::Tab:
            QTest::keyClick(v, Qt::Key_Tab);
            break;
        case TLeave::ClickOtherField:
            QTest::mouseClick(ui->cHScore, Qt::LeftButton);
            break;
        }
        // Lets events queued by the key or the click be handled before the dialog's state is read.
        QApplication::processEvents();
        seen.Open = dlg->isVisible();
        QWidget* f = dlg->focusWidget();
        seen.Focus = f ? f->objectName().toStdString() : "";
        seen.Text = v->text().toStdString();
        seen.Message = ui->cMessage->isVisible();
        seen.Height = dlg->height();
        seen.Width = dlg->width();
        // True when the notice's text needs no more than the label's width.
        seen.MessageFits = ui->cMessage->fontMetrics().horizontalAdvance(ui->cMessage->text()) <=
                           ui->cMessage->width();
        seen.StoredVisitor = g->VisitorScore();
        test::saveScreenshot(dlg.get(), std::string("score-editor-refused-") + c.Name);
        if (!seen.Open)
            return;
        // Corrected: the notice goes, the value is taken.
        QTest::keyClick(v, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(v, "24");
        seen.MessageAfterCorrection = ui->cMessage->isVisible();
        seen.HeightAfterCorrection = dlg->height();
        seen.WidthAfterCorrection = dlg->width();
        QTest::keyClick(v, Qt::Key_Return);
        // When Return moved the focus to the home field, as on a new entry, 21 is typed there; a
        // scored game already has 21 as its home score.
        if (dlg->isVisible() && dlg->focusWidget() == ui->cHScore) {
            QTest::keyClicks(ui->cHScore, "21");
            QTest::keyClick(ui->cHScore, Qt::Key_Return);
        }
        if (dlg->isVisible())
            dlg->reject();
    });
    // EditScores returns true because the corrected values are stored in the end.
    EXPECT_TRUE(dlg->EditScores(QRect(300, 200, 40, 20), true, g));
    EXPECT_TRUE(seen.Open);
    EXPECT_EQ(seen.Focus, "cVScore");
    EXPECT_EQ(seen.Text, "1000");
    EXPECT_TRUE(seen.Message);
    // While the value is refused, the dialog is taller than its 81-pixel plain height to show the
    // notice, and at least as wide.
    EXPECT_GT(seen.Height, plainHeight);
    EXPECT_GE(seen.Width, plainWidth);
    EXPECT_TRUE(seen.MessageFits);
    EXPECT_EQ(seen.WidthAfterCorrection, plainWidth);
    // Nothing was stored while 1000 showed: the visitor score is still -1 or 26.
    EXPECT_EQ(seen.StoredVisitor, c.VisitorScore);
    EXPECT_FALSE(seen.MessageAfterCorrection);
    EXPECT_EQ(seen.HeightAfterCorrection, plainHeight);
    EXPECT_EQ(g->VisitorScore(), 24);
    EXPECT_EQ(g->HomeScore(), 21);
    // The notice keeps its text after it is hidden.
    EXPECT_EQ(ui->cMessage->text().toStdString(), "The highest score is 999");
}

// Enter and a click on the home field are tried on a scored game; Enter and Tab are tried on a new
// entry.
const TooHighCase TooHighCases[] = {
    {"EnterOnAScoredGame", TLeave::Enter, 26, 21},
    {"EnterOnANewEntry", TLeave::Enter, -1, -1},
    {"TabOnANewEntry", TLeave::Tab, -1, -1},
    {"ClickOnAScoredGame", TLeave::ClickOtherField, 26, 21},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScoresDialogTooHigh, ::testing::ValuesIn(TooHighCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Escape while a refused value shows: the earlier scores are back.
TEST_F(ScoresDialogTest, EscapeAfterARefusedValueRestores)
{
    TGame* g = makeGame(26, 21);
    // Backspace empties the 26, the 1000 is refused on Return, and Escape finds it still in the
    // field.
    EXPECT_FALSE(
        run(g, true, {{"", Qt::Key_Backspace}, {"1000", Qt::Key_Return}, {"", Qt::Key_Escape}}));
    EXPECT_EQ(g->VisitorScore(), 26);
    EXPECT_EQ(g->HomeScore(), 21);
}

} // namespace
