#pragma once
#include <string>
#include <vector>

namespace zlv {

class TConference;
class TTeam;

// Process-wide services: HTML text, sounds, teams of conferences, the game-week calendar
// (a game week runs from Tuesday to Monday).
class TMiscUtil
{
public:
    // Strips tags when the first "<" comes before the first "</", then decodes
    // &lt; &gt; &quot; &amp;.
    std::string HtmlToText(const std::string& s) const;
    // Encodes & < > and the double quote (&quot;).
    std::string TextToHTML(const std::string& s) const;

    // Plays "Sounds/NAME.wav" of the program folder through the sound hook when the
    // SoundFX preference is on; the name is reduced to a bare name without extension.
    void PlaySound(const std::string& name) const;
    void PlaySound(const std::string& name, bool soundFX) const;

    void GetTeamsFromTheseConferences(const std::vector<TConference*>& confs,
                                      std::vector<TTeam*>& list) const;

    double FirstDayOfGameWeek(double date) const;
    double LastDayOfGameWeek(double date) const;
    bool DateIsInGameWeek(double date, double week) const;
    // The season's primary game day (Saturday college, Sunday pro) of the game week.
    double PrimaryDayOfGameWeek(double date) const;
    // With the primary game day given as ISO weekday (6 Saturday, 7 Sunday).
    double PrimaryDayOfGameWeek(double date, int primaryGameDay) const;
};

extern TMiscUtil MU;

} // namespace zlv
