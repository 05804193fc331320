#pragma once
// The information status bar: the panels that describe the team, conference or game the user
// clicked last.

#include <string>
#include <vector>

class QStatusBar;

namespace zlv {

class TConference;
class TGame;
class TTeam;

class TInfoStatusBar
{
public:
    TInfoStatusBar() = default;
    TInfoStatusBar(const TInfoStatusBar&) = delete;
    TInfoStatusBar& operator=(const TInfoStatusBar&) = delete;

    // The bar the panels go to; nothing is shown while none is set.
    QStatusBar* InfoStatusBar() const { return FInfoStatusBar; }
    void SetInfoStatusBar(QStatusBar* bar) { FInfoStatusBar = bar; }
    void TeamClicked(const TTeam* aTeam);
    void ConferenceClicked(const TConference* aConference);
    void GameClicked(const TGame* aGame);
    void ClearInfoStatusBar();
    // The panel texts the calls above show (tests and callers without a bar).
    static std::vector<std::string> TeamPanels(const TTeam* aTeam);
    static std::vector<std::string> ConferencePanels(const TConference* aConference);
    static std::vector<std::string> GamePanels(const TGame* aGame);

protected:
    ~TInfoStatusBar() = default;

private:
    QStatusBar* FInfoStatusBar = nullptr;
    void SetPanels(const std::vector<std::string>& panels);
};

} // namespace zlv
