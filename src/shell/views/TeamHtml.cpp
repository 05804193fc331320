/*
 * Builds HTML fragments that show team names in their primary colour for grid cells and lists: a
 * bold sized name, a shaded name, and a matchup line that reuses the bold name at size 10.
 */
#include "shell/views/TeamHtml.h"

#include "season/Game.h"
#include "season/MiscUtils.h"
#include "shell/views/GridData.h"

namespace zlv {

std::string HtmlTeamNameColored(const TTeam* aTeam, int size, TNameDisplayType dType)
{
    if (!aTeam)
        return std::string();
    // Size 12 adds size="12"; a size of 0 or less adds nothing, so the font keeps its own size.
    const std::string sizeAttr = size > 0 ? " size=\"" + std::to_string(size) + "\"" : "";
    return "<B><FONT face=\"Trebuchet MS\"" + sizeAttr + " color=\"" +
           ColorToHtmlHex(aTeam->GetColors(0)) + "\">" + MU.TextToHTML(aTeam->DisplayName(dType)) +
           "</FONT></B>";
}

std::string HtmlTeamColorsShaded(const TTeam* aTeam, TNameDisplayType dType)
{
    if (!aTeam)
        return std::string();
    return "<SHAD><FONT color=\"" + ColorToHtmlHex(aTeam->GetColors(0)) + "\">" +
           MU.TextToHTML(aTeam->DisplayName(dType)) + "</FONT></SHAD>";
}

std::string HtmlTeamVsTeam(const TGame& game, const TTeam* team)
{
    auto name = [](const TTeam* t) { return HtmlTeamNameColored(t, 10, dtName); };
    // With no team, both sides are shown: "vs" on a neutral site, otherwise the visitor "at" the
    // home team.
    if (!team)
        return name(game.Visitor()) + (game.IsNeutralSite() ? " vs " : " at ") +
               name(game.HomeTeam());
    const TTeam* opponent = game.MyOpponent(team);
    std::string prefix;
    // A home team gets no prefix; a missing opponent gives an empty string.
    if (opponent && !opponent->IsNull()) {
        if (game.IsNeutralSite())
            prefix = "vs ";
        else if (!game.IsHomeTeam(team))
            prefix = "at ";
    }
    return prefix + name(opponent);
}

} // namespace zlv
