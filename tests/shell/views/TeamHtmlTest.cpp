/*
 * Checks the HTML matchup and team-name helpers. Names are HTML-escaped and wrapped in bold
 * Trebuchet MS in the team's first colour. A matchup takes the same "at " or "vs " wording as the
 * game's text matchup. Each case is a game, an optional team and the exact expected string.
 */
#include "shell/views/TeamHtml.h"

#include "season/Game.h"
#include "season/Season.h"
#include "shell/views/GridData.h"
#include "support/SeasonBuilder.h"

#include <gtest/gtest.h>

using namespace zlv;

namespace {

// The coloured name of a team as the matchup writes it.
std::string Colored(const std::string& escapedName, const std::string& color)
{
    // Matches HtmlTeamNameColored with size 10, so the matchup cases can be built from a name and
    // a colour.
    return "<B><FONT face=\"Trebuchet MS\" size=\"10\" color=\"" + color + "\">" + escapedName +
           "</FONT></B>";
}

} // namespace

TEST(GameHtml, HtmlTeamVsTeamMatchesTheTextMatchupWithEscapedColouredNames)
{
    test::SeasonBuilder b;
    TConference* c = b.conference("Big");
    TTeam* amAndM = b.team("A&M <b>", c);
    // The stored colour keeps red in its low byte, so 0x0000FF is written "#FF0000" and 0x00FF00
    // is written "#00FF00".
    amAndM->SetColors(0, 0x0000FF);
    TTeam* rice = b.team("Rice", c);
    rice->SetColors(0, 0x00FF00);
    // The opponent's conference is at level 12, the lower level, which is the case expected to get
    // no "*" marker.
    TTeam* fcs = b.team("Lowly", b.conference("Small", 12));
    fcs->SetColors(0, 0x000000);
    TGame* home = b.game(rice, amAndM, 2012, 9, 1);
    TGame* neutral = b.game(amAndM, rice, 2012, 9, 8);
    neutral->SetIsNeutralSite(true);
    TGame* lower = b.game(fcs, rice, 2012, 9, 15);
    // The open date uses NullOpponent as visitor; its colour is taken through ColorToHtmlHex
    // instead of being fixed, and its "<no opponent>" name is expected escaped.
    TGame* open = b.game(NullOpponent(), amAndM, 2012, 9, 22);

    const std::string am = Colored("A&amp;M &lt;b&gt;", "#FF0000");
    const std::string ri = Colored("Rice", "#00FF00");
    const std::string nullColor = ColorToHtmlHex(NullOpponent()->GetColors(0));
    // One row per case: the game, the side it is seen from (null for both sides) and the exact
    // expected HTML.
    struct TCase
    {
        TGame* Game;
        TTeam* Team;
        std::string Html;
    } cases[] = {
        {home, amAndM, ri},            // home team: no prefix
        {home, rice, "at " + am},      // away
        {neutral, amAndM, "vs " + ri}, // neutral site, either side
        {neutral, rice, "vs " + am},
        {lower, rice, Colored("Lowly", "#000000")}, // no "*" for a lower-level opponent
        {open, amAndM, Colored("&lt;no opponent&gt;", nullColor)},
        {home, nullptr, ri + " at " + am}, // without a team: visitor at home
        {neutral, nullptr, am + " vs " + ri},
    };
    for (const auto& c : cases) {
        // On a failure, the text matchup is printed next to the HTML for comparison.
        EXPECT_EQ(HtmlTeamVsTeam(*c.Game, c.Team), c.Html) << c.Game->TeamVsTeam(c.Team, true);
        // The same words as the text matchup.
        if (c.Team && c.Game != open) {
            EXPECT_EQ(c.Game->TeamVsTeam(c.Team, false).substr(0, 3) == "at ",
                      c.Html.substr(0, 3) == "at ");
        }
    }
}

// With size 0 the size attribute is dropped. The shaded form uses a SHAD tag with no font face. A
// null team gives an empty string from both helpers.
TEST(TeamHtml, ColouredNamesEscapeTheNameAndGiveASizeOnlyWhenAsked)
{
    test::SeasonBuilder b;
    TTeam* t = b.team("A&M <b>", b.conference("Big"));
    t->SetColors(0, 0x0000FF);
    const struct
    {
        std::string Html;
        std::string Expected;
    } cases[] = {
        {HtmlTeamNameColored(t, 10, dtName), "<B><FONT face=\"Trebuchet MS\" size=\"10\" "
                                             "color=\"#FF0000\">A&amp;M &lt;b&gt;</FONT></B>"},
        {HtmlTeamNameColored(t, 0, dtName),
         "<B><FONT face=\"Trebuchet MS\" color=\"#FF0000\">A&amp;M &lt;b&gt;</FONT></B>"},
        {HtmlTeamColorsShaded(t, dtName),
         "<SHAD><FONT color=\"#FF0000\">A&amp;M &lt;b&gt;</FONT></SHAD>"},
        {HtmlTeamNameColored(nullptr, 10, dtName), ""},
        {HtmlTeamColorsShaded(nullptr, dtName), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Html, c.Expected);
}
