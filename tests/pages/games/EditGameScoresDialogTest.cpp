// The score editor driven with real keys: new entries, changed scores, Escape, placement.

#include "pages/games/EditGameScoresDialog.h"

#include "kpl/core/kplDate.h"
#include "kpl/ui/kplNumberEdit.h"
#include "season/Game.h"
#include "season/Preferences.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace zlv;

namespace {

// One step typed into the field that has the focus.
struct TKeyStep
{
    std::string Text; // typed first (may be empty)
    Qt::Key Key;      // then this key
};

// Gives each test a season with two Big Ten teams, reference date 31 December 2012, preferences
// with sound on and pictures off, and a new dialog.
class ScoresDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::qtApp();
        // Writes an empty ScoreEdit.wav under the hooks' folder; scoreSounds later counts recorded
        // sound paths that name it.
        std::filesystem::create_directories(hooks.folder() / "Sounds");
        test::writeFile(hooks.folder() / "Sounds" / "ScoreEdit.wav", "");
        CreatePrefs();
        Prefs->SndFX = true;
        Prefs->UseImages = false;
        TConference* c = s.conference("Big Ten");
        a = s.team("Ohio State", c);
        b = s.team("Michigan", c);
        s->RestoreRefDate(kpl::EncodeDate(2012, 12, 31));
        dlg = std::make_unique<TEditGameScoresDialog>();
    }
    void TearDown() override
    {
        dlg.reset();
        Prefs.reset();
    }
    TGame* makeGame(int vs, int hs)
    {
        // Michigan visits Ohio State on 24 November 2012; the tests pass -1 scores for an entry
        // without scores and expect -1 back after Escape.
        TGame* g = s.game(b, a, 2012, 11, 24, vs, hs);
        // The time 0.5 lets the Escape tests check that cancelling leaves the game time alone.
        g->SetTime(0.5);
        return g;
    }
    // Opens the editor over `cell` and types the steps once it is up.
    bool run(TGame* g, bool isVisitor, std::vector<TKeyStep> steps,
             const QRect& cell = QRect(300, 200, 40, 20))
    {
        // Runs once the modal loop is up; each step types into the field that has the focus, logs
        // its object name, and stops once the dialog has closed.
        test::whenModalOpens([this, steps](QWidget*) {
            for (const TKeyStep& st : steps) {
                QWidget* f = dlg->focusWidget();
                if (!f || !dlg->isVisible())
                    return;
                focusLog.push_back(f->objectName().toStdString());
                if (!st.Text.empty())
                    QTest::keyClicks(f, QString::fromStdString(st.Text));
                QTest::keyClick(f, st.Key);
            }
            if (dlg->isVisible())
                dlg->reject(); // the steps should have closed it; never hang
        });
        // Returns EditScores' result: true when the tests expect the entry confirmed, false after
        // Escape or with no game.
        return dlg->EditScores(cell, isVisitor, g);
    }
    int scoreSounds()
    {
        int n = 0;
        for (const std::string& p : hooks->Sounds)
            n += p.find("ScoreEdit") != std::string::npos;
        return n;
    }

    test::TScopedRecordingHooks hooks;
    test::SeasonBuilder s;
    TTeam* a = nullptr;
    TTeam* b = nullptr;
    std::unique_ptr<TEditGameScoresDialog> dlg;
    std::vector<std::string> focusLog;
};

TEST_F(ScoresDialogTest, NewEntryVisitorThenHomeClosesWithOK)
{
    TGame* g = makeGame(-1, -1);
    // Return in the visitor field moves the focus to the home field, and Return there closes with
    // both scores stored and one sound.
    EXPECT_TRUE(run(g, true, {{"24", Qt::Key_Return}, {"21", Qt::Key_Return}}));
    EXPECT_EQ(focusLog, (std::vector<std::string>{"cVScore", "cHScore"}));
    EXPECT_EQ(g->VisitorScore(), 24);
    EXPECT_EQ(g->HomeScore(), 21);
    EXPECT_EQ(scoreSounds(), 1);
}

TEST_F(ScoresDialogTest, ScoredGameChangeAndEnterStoresAndCloses)
{
    TGame* g = makeGame(26, 21);
    // Opening on the home row, Backspace then 17 must leave exactly 17, with the visitor's 26
    // untouched.
    EXPECT_TRUE(run(g, false, {{"", Qt::Key_Backspace}, {"17", Qt::Key_Return}}));
    EXPECT_EQ(g->VisitorScore(), 26);
    EXPECT_EQ(g->HomeScore(), 17);
}

TEST_F(ScoresDialogTest, EscapeAfterOneScoreOfANewEntryLeavesNoScores)
{
    TGame* g = makeGame(-1, -1);
    // The first Return takes 2 and moves on; Escape must then undo it, leaving both scores -1, the
    // time unchanged and no sound.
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
    // Any visitor score from zero up passes; only a negative one fails.
    EXPECT_TRUE(run(g, true, {{"-7", Qt::Key_Return}, {"10", Qt::Key_Return}}));
    EXPECT_GE(g->VisitorScore(), 0);
    EXPECT_EQ(g->HomeScore(), 10);
}

TEST_F(ScoresDialogTest, HomeRowPutsTheHomeFieldOverTheCell)
{
    TGame* g = makeGame(-1, -1);
    const QRect cell(400, 300, 40, 20);
    QRect field;
    // Only the focus and the home field's screen rectangle are recorded, then the dialog is
    // closed.
    test::whenModalOpens([&](QWidget*) {
        QWidget* f = dlg->focusWidget();
        focusLog.push_back(f ? f->objectName().toStdString() : "");
        field = QRect(dlg->cHScore->mapToGlobal(QPoint(0, 0)), dlg->cHScore->size());
        dlg->reject();
    });
    dlg->EditScores(cell, false, g);
    EXPECT_EQ(focusLog, std::vector<std::string>{"cHScore"});
    // The home field's centre must lie within a pixel of the cell's centre.
    EXPECT_NEAR(field.center().x(), cell.center().x(), 1);
    EXPECT_NEAR(field.center().y(), cell.center().y(), 1);
}

TEST_F(ScoresDialogTest, NoGameReturnsFalseAtOnce)
{
    // With a null game EditScores returns false without opening, so no modal callback is set.
    EXPECT_FALSE(dlg->EditScores(QRect(0, 0, 10, 10), true, nullptr));
}

} // namespace

namespace {

TEST_F(ScoresDialogTest, PicturesAddTheLogoColumn)
{
    TGame* g = makeGame(-1, -1);
    int withOut = 0, with = 0;
    bool boxShown = true;
    // Opens the dialog with pictures off, then on, recording Panel1's width each time; with
    // pictures the panel must be 33 pixels wider, and PaintBox must be hidden without them.
    for (bool pictures : {false, true}) {
        Prefs->UseImages = pictures;
        test::whenModalOpens([&](QWidget*) {
            (pictures ? with : withOut) = dlg->Panel1->width();
            if (!pictures)
                boxShown = dlg->PaintBox->isVisible();
            dlg->reject();
        });
        dlg->EditScores(QRect(200, 200, 30, 20), true, g);
    }
    EXPECT_FALSE(boxShown);
    EXPECT_EQ(with - withOut, 33);
    // Checked after the dialog has closed, so isVisibleTo asks about the panel only, not the
    // hidden window.
    EXPECT_TRUE(dlg->PaintBox->isVisibleTo(dlg->Panel1));
}

} // namespace
