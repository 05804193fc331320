/*
 * Builds a team's name as bold Trebuchet MS HTML in its primary colour.
 */
#include "shell/views/TeamHtmlModel.h"

#include "season/MiscUtils.h"
#include "shell/views/GridData.h"

namespace zlv {

std::string HtmlTeamNameColored(const TTeam* aTeam, int size, TNameDisplayType dType)
{
    if (!aTeam)
        return std::string();
    // The size attribute is written for every size, 0 included.
    return "<B><FONT face=\"Trebuchet MS\" size=\"" + std::to_string(size) + "\" color=\"" +
           ColorToHtmlHex(aTeam->GetColors(0)) + "\">" + MU.TextToHTML(aTeam->DisplayName(dType)) +
           "</FONT></B>";
}

} // namespace zlv
