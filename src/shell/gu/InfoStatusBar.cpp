/*
 * Builds the panel texts for a clicked team, conference or game, and shows them as labels in the
 * status bar given to SetInfoStatusBar. The static panel functions only produce strings, so they
 * work without a bar. The click methods pass those strings to SetPanels, which removes the old
 * labels and adds one fitted label per text.
 */
#include "shell/gu/InfoStatusBar.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "kpl/ui/kplElidedLabel.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/Team.h"

#include <QLabel>
#include <QStatusBar>

#include <memory>

namespace zlv {

std::vector<std::string> TInfoStatusBar::TeamPanels(const TTeam* aTeam)
{
    std::vector<std::string> p;
    if (!aTeam)
        return p;
    // A team gives its name, then its city only when the city is not blank, then "conference -
    // level". A team without a conference or level still gets that panel after trimming, so " - X"
    // becomes "- X".
    p.push_back(kpl::Trim(aTeam->NameAndNickName()));
    if (!kpl::Trim(aTeam->City()).empty())
        p.push_back(kpl::Trim(aTeam->City()));
    const std::string conf = aTeam->Conference() ? aTeam->Conference()->Name() : std::string();
    const std::string level = aTeam->GetLevel() ? aTeam->GetLevel()->Name() : std::string();
    p.push_back(kpl::Trim(conf + " - " + level));
    return p;
}

std::vector<std::string> TInfoStatusBar::ConferencePanels(const TConference* aConference)
{
    std::vector<std::string> p;
    if (!aConference)
        return p;
    // A conference gives its name and long game, then its level's name, which is an empty panel
    // when it has no level.
    p.push_back(kpl::Trim(aConference->NameAndLongGame()));
    p.push_back(kpl::Trim(aConference->Level() ? aConference->Level()->Name() : std::string()));
    return p;
}

std::vector<std::string> TInfoStatusBar::GamePanels(const TGame* aGame)
{
    std::vector<std::string> p;
    if (!aGame)
        return p;
    // A game gives its date as month and day, then its title, its results for the home team, and
    // any notes in brackets.
    p.push_back(kpl::Trim(kpl::FormatDateTime("mmm d", aGame->GameDate())));
    std::string s;
    if (!aGame->Title().empty())
        s = aGame->Title() + ": ";
    s += aGame->GameResults(aGame->HomeTeam(), true, true);
    if (!aGame->Notes().empty())
        s += " (" + aGame->Notes() + ")";
    p.push_back(kpl::Trim(s));
    return p;
}

void TInfoStatusBar::SetPanels(const std::vector<std::string>& panels)
{
    if (!FInfoStatusBar)
        return;
    // The previous labels go first, so only the new panels show.
    ClearInfoStatusBar();
    for (const auto& text : panels) {
        // Cut with "…" when the window is narrower than the names: never wider than it.
        auto* label = new kpl::TkplFittedLabel(FInfoStatusBar);
        label->setText(QString::fromStdString(text));
        FInfoStatusBar->addWidget(label);
    }
    kpl::AutoSizeStatusBar(FInfoStatusBar, 2);
}

void TInfoStatusBar::TeamClicked(const TTeam* aTeam)
{
    SetPanels(TeamPanels(aTeam));
}

void TInfoStatusBar::ConferenceClicked(const TConference* aConference)
{
    SetPanels(ConferencePanels(aConference));
}

void TInfoStatusBar::GameClicked(const TGame* aGame)
{
    SetPanels(GamePanels(aGame));
}

void TInfoStatusBar::ClearInfoStatusBar()
{
    if (!FInfoStatusBar)
        return;
    // Each label that is a direct child of the bar is removed from it and deleted when unique_ptr
    // leaves scope at the end of the iteration. Labels nested deeper are not touched.
    for (auto* label : FInfoStatusBar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        std::unique_ptr<QLabel> owned(label);
        FInfoStatusBar->removeWidget(label);
    }
}

} // namespace zlv
