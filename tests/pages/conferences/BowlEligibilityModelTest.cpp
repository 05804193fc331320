/*
 * Checks how the bowl eligibility model turns a record into texts, sorts a small built season into
 * eligible and not-eligible rows, and lays those rows into two grids with their verdict objects
 * and colours. The grid part runs SetupGrid first and then FillGrid on a model already filled by
 * Calculate. The last test checks the rules notice's own wording, paragraph by paragraph.
 */
#include "pages/conferences/BowlEligibilityModel.h"

#include "kpl/core/kplDate.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Season.h"
#include "support/SeasonBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zlv;

TEST(BowlEligibilityModel, WinsAndRecordTexts)
{
    // Ia and NotIa are the record's two win counts and Losses its losses; Wins and Record are the
    // texts expected back.
    struct TCase
    {
        int Ia, NotIa, Losses;
        const char* Wins;
        const char* Record;
    };
    // Every record text is eleven characters, padded with blanks so the percentage lines up: 6-2
    // gives .750 as 6 of 8 games, and 7-2 gives .778 as 7 of 9, rounded. With six in the first
    // count, as in 6+1, the second count drops out of the wins text.
    const TCase cases[] = {
        {0, 0, 0, "", "           "}, // no games: blanks of the padding only
        {0, 0, 3, "0", " 0-3   .000"},   {5, 1, 2, "5+1", " 6-2   .750"},
        {6, 1, 2, "6", " 7-2   .778"},   {10, 0, 2, "10", " 10-2  .833"},
        {10, 0, 0, "10", " 10-0 1.000"},
    };
    TBowlEligibilityModel m;
    for (const TCase& c : cases) {
        TBETimedInfo info;
        info.BE = TBowlEligibleWinLossRecord();
        // Total wins are the sum of both counts, so 5 and 1 make the 6 in 6-2.
        info.BE.SetWins(c.Ia + c.NotIa);
        info.BE.SetLosses(c.Losses);
        info.BE.SetWins1A(c.Ia);
        info.BE.SetWinsNot1A(c.NotIa);
        // A failing case is labelled by its first win count.
        EXPECT_EQ(TBowlEligibilityModel::WinsText(info), c.Wins) << c.Ia;
        EXPECT_EQ(m.RecordText(info), c.Record) << c.Ia;
    }
    // A proportional font: a blank is narrower than a digit.
    m.TextWidth = [](const std::string& s) {
        // A blank counts one unit and any other character two; under this width the same kind of
        // 1-0 record pads out to thirteen characters.
        int w = 0;
        for (char ch : s)
            w += ch == ' ' ? 1 : 2;
        return w;
    };
    TBETimedInfo info;
    info.BE.SetWins(1);
    info.BE.SetWins1A(1);
    EXPECT_EQ(m.RecordText(info), "  1-0   1.000");
}

TEST(BowlEligibilityModel, ListsOrderedWithTheReferenceDateKept)
{
    test::SeasonBuilder b;
    TConference* c = b.conference("Big");
    TConference* low = b.conference("Low", 12);
    TTeam* star = b.team("Star", c);
    TTeam* weak = b.team("Weak", c);
    TTeam* idle = b.team("Idle", c);
    TTeam* out = b.team("Banned", c);
    TTeam* small = b.team("Small", low);
    std::vector<TTeam*> foes;
    for (int i = 0; i < 6; ++i)
        foes.push_back(b.team("Foe" + std::to_string(i), c));
    const int days[6][2] = {{9, 1}, {9, 8}, {9, 15}, {9, 22}, {9, 29}, {10, 6}};
    // Arguments are visitor, home, date, then visitor's and home's scores. Star wins all six games
    // 21-0: five against conference foes and one against Small of the lower-level Low conference.
    // Weak loses five 0-14 and beats the sixth foe 28-7.
    for (int i = 0; i < 6; ++i) {
        b.game(i < 5 ? foes[i] : small, star, 2012, days[i][0], days[i][1], 0, 21);
        b.game(weak, foes[i], 2012, days[i][0], days[i][1], i < 5 ? 0 : 28, i < 5 ? 14 : 7);
    }
    // Weak also beats Small 10-3 before the reference date. Its unscored Nov 3 game is still to be
    // played, so only the later texts count it.
    b.game(small, weak, 2012, 10, 20, 3, 10);
    b.game(weak, foes[0], 2012, 11, 3);
    // Banned wins its only game 30-0 but is marked not eligible; Idle plays no game at all.
    b.game(out, foes[1], 2012, 9, 29, 30, 0);
    out->SetNotEligibleForBowlGame(true);
    const double ref = kpl::EncodeDate(2012, 10, 22);
    b.season().RestoreRefDate(ref);
    TBowlEligibilityModel m;
    // Only the four listed teams are judged; the foes and Small get no row.
    m.Calculate(&b.season(), {weak, idle, star, out});
    // Calculate must leave the season's reference date as it found it, and no judged team may keep
    // an object attached afterwards.
    EXPECT_EQ(b->RefDate(), ref);
    for (TTeam* t : {weak, idle, star, out})
        EXPECT_EQ(t->Obj(), nullptr);
    ASSERT_EQ(m.Eligible().size(), 1u);
    EXPECT_EQ(m.Eligible()[0].Team, star);
    EXPECT_EQ(m.Eligible()[0].Verdict, beYes);
    EXPECT_EQ(m.Eligible()[0].NowWins, "5+1"); // the sixth win over a lower division
    EXPECT_EQ(m.Eligible()[0].LaterWins, "");
    EXPECT_EQ(m.Eligible()[0].LaterRecord, ""); // nothing left to play
    // Weak comes first; the other two rows, Idle and Banned, show no wins texts, and their order
    // is not checked.
    ASSERT_EQ(m.NotEligible().size(), 3u);
    const TBERow& w = m.NotEligible()[0];
    EXPECT_EQ(w.Team, weak);
    EXPECT_EQ(w.Verdict, beNo);
    // Weak's wins text is 1 even with the win over Small; LaterWins 2 adds the Nov 3 game as won.
    EXPECT_EQ(w.NowWins, "1");
    EXPECT_FALSE(w.NowWinsOk);
    EXPECT_FALSE(w.NowRecordOk);
    EXPECT_EQ(w.LaterWins, "2");
    EXPECT_NE(w.LaterRecord, "");
    for (const TBERow& r : {m.NotEligible()[1], m.NotEligible()[2]}) {
        EXPECT_EQ(r.Verdict, beNo);
        EXPECT_EQ(r.NowWins, "");
        EXPECT_EQ(r.LaterWins, "");
        EXPECT_EQ(r.LaterRecord, "");
    }

    // The two lists in the grids the view shows: the verdict and the tests as objects, a
    // failed test in red, the season's end on its pale green; an empty list keeps one row.
    TGridData yes, no;
    // SetupGrid lays out the header row; the later-wins column is headed only in the not-eligible
    // grid.
    TBowlEligibilityModel::SetupGrid(yes, true);
    TBowlEligibilityModel::SetupGrid(no, false);
    EXPECT_EQ(yes.Cells(4, 0), "");
    EXPECT_EQ(no.Cells(4, 0), "fIA Ws");
    EXPECT_EQ(no.Cells(3, 0), "W-L   %");
    m.FillGrid(yes, true);
    m.FillGrid(no, false);
    // Each grid holds a header row plus one row per team: 1 plus 1, and 1 plus 3.
    ASSERT_EQ(yes.RowCount(), 2);
    ASSERT_EQ(no.RowCount(), 4);
    TBowlEligibleType verdict = beNo;
    ASSERT_TRUE(TBowlEligibilityModel::VerdictOfRow(yes, 1, verdict));
    EXPECT_EQ(verdict, beYes);
    // Column 1 holds the team as its object and its name as text, column 2 the wins now, and
    // column 4 the wins should the team win out.
    EXPECT_EQ(yes.ObjectAs<TTeam>(1, 1), star);
    EXPECT_EQ(yes.Cells(2, 1), "5+1");
    EXPECT_EQ(yes.Look(2, 1, {}).Font.Color, rgbBlack);
    ASSERT_TRUE(TBowlEligibilityModel::VerdictOfRow(no, 1, verdict));
    EXPECT_EQ(verdict, beNo);
    EXPECT_EQ(no.Cells(1, 1), w.Name);
    EXPECT_EQ(no.Cells(4, 1), "2");
    // A wins text below the needed count is drawn red, while Star's 5+1 stays black.
    EXPECT_EQ(no.Look(2, 1, {}).Font.Color, rgbRed) << "too few wins";
    EXPECT_EQ(no.Look(5, 1, {}).Brush, 0xE0EEE0u);
    // An empty model still leaves one blank data row, and no verdict can be read from it.
    TBowlEligibilityModel none;
    none.FillGrid(yes, true);
    ASSERT_EQ(yes.RowCount(), 2);
    EXPECT_FALSE(TBowlEligibilityModel::VerdictOfRow(yes, 1, verdict));
    EXPECT_EQ(yes.Cells(1, 1), "");

    EXPECT_NE(std::string(BERulesText).find("will show 5-1 if"), std::string::npos);
    EXPECT_NE(std::string(BERulesText).find(".500. In 12"), std::string::npos);
}

// The rules notice's four paragraphs as the program words them, its slips included ("then
// team", "could possible"): the text is the program's own and is not corrected.
TEST(BowlEligibilityModel, RulesTextStandsAsTheProgramWordsIt)
{
    // Splits the notice at blank lines made of two CRLF pairs. For the last piece find returns
    // npos, so substr runs to the end of the string.
    const std::string rules = BERulesText;
    std::vector<std::string> paragraphs;
    for (std::size_t from = 0;;) {
        const std::size_t end = rules.find("\r\n\r\n", from);
        paragraphs.push_back(rules.substr(from, end - from));
        if (end == std::string::npos)
            break;
        from = end + 4;
    }
    // The notice has exactly four paragraphs.
    ASSERT_EQ(paragraphs.size(), 4u);
    EXPECT_EQ(paragraphs[3],
              "The \"Not Eligible\" grid displays teams that have not met the requirements. If "
              "there is a \"?\" by a team, that means the team could possibly become bowl "
              "eligible. The last two columns shows the team's Division 1A wins and W-L records "
              "should the team win out.");
    EXPECT_NE(paragraphs[2].find("that means the team could lose its eligibility"),
              std::string::npos);
    // The first line feed directly follows a carriage return, so the notice breaks its lines with
    // CRLF.
    EXPECT_EQ(rules.find('\n'), rules.find("\r\n") + 1) << "carriage return and line feed";
}
