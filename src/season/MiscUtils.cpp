/*
 * Gives the season code one shared helper object, MU, for four jobs: turning stored HTML into
 * plain text and back, playing named sound effects when the SoundFX preference allows, gathering
 * the distinct teams of a set of conferences, and placing dates in game weeks. The game-week
 * methods start from FirstDayOfGameWeek or LastDayOfGameWeek, which drop the time of day before
 * counting weekdays. DateIsInGameWeek and PrimaryDayOfGameWeek build on those two.
 */
#include "season/MiscUtils.h"

#include <algorithm>
#include <cmath>

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "season/Conference.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/Team.h"

namespace zlv {

// The single shared instance that the header declares extern.
TMiscUtil MU;

namespace {

double DayOnly(double date)
{
    return std::floor(date);
}

} // namespace

std::string TMiscUtil::HtmlToText(const std::string& s) const
{
    std::string result = s;
    const size_t lt = s.find('<');
    const size_t close = s.find("</");
    // The first "</" itself begins with "<", so lt < close holds only when a tag opens before the
    // first closing tag: "<b>x</b>" is stripped, while "x</b>" and "a < b" keep their brackets.
    if (lt != std::string::npos && (close == std::string::npos || lt < close)) {
        // A "<" standing before any "</": a tagged text; drop every "<...>" run.
        if (close != std::string::npos) {
            std::string out;
            out.reserve(s.size());
            bool inTag = false;
            for (char c : s) {
                if (inTag) {
                    if (c == '>')
                        inTag = false;
                } else if (c == '<') {
                    inTag = true;
                } else {
                    out += c;
                }
            }
            result.swap(out);
        }
    }
    // Entities are decoded after stripping, so a decoded "&lt;" never starts a tag. "&amp;" goes
    // last, so "&amp;lt;" ends as "&lt;" rather than "<".
    result = kpl::StringReplaceAll(result, "&lt;", "<");
    result = kpl::StringReplaceAll(result, "&gt;", ">");
    result = kpl::StringReplaceAll(result, "&quot;", "\"");
    // Texts written by older versions spell the entity with a colon.
    result = kpl::StringReplaceAll(result, "&quot:;", "\"");
    result = kpl::StringReplaceAll(result, "&amp;", "&");
    return result;
}

std::string TMiscUtil::TextToHTML(const std::string& s) const
{
    return kpl::TextToHTML(s);
}

void TMiscUtil::PlaySound(const std::string& name) const
{
    PlaySound(name, Prefs->SndFX);
}

void TMiscUtil::PlaySound(const std::string& name, bool soundFX) const
{
    if (!soundFX)
        return;
    // SafeFileName and then ExtractFileNameNoExt leave a bare name, so "Whistle.mp3" plays
    // Sounds/Whistle.wav. A name that reduces to nothing plays nothing.
    const std::string bare = kpl::ExtractFileNameNoExt(kpl::SafeFileName(name));
    if (bare.empty())
        return;
    kpl::kplPlayWavFile(kpl::AppPath(false) + "Sounds/" + bare + ".wav");
}

void TMiscUtil::GetTeamsFromTheseConferences(const std::vector<TConference*>& confs,
                                             std::vector<TTeam*>& list) const
{
    // The list is cleared first. A team found in two conferences keeps the place of its first one,
    // and null conferences or teams are skipped.
    list.clear();
    for (const TConference* conf : confs) {
        if (!conf)
            continue;
        for (int i = 0; i < conf->NumberOfTeams(); ++i) {
            TTeam* t = conf->GetTeam(i);
            if (t && std::find(list.begin(), list.end(), t) == list.end())
                list.push_back(t);
        }
    }
}

double TMiscUtil::FirstDayOfGameWeek(double date) const
{
    const double day = DayOnly(date);
    const int dow = kpl::DayOfTheWeek(day);
    // Weekdays are ISO numbers with Monday as 1. A Monday closes its game week, so that week began
    // on the Tuesday six days earlier; a Wednesday (3) gives day - 1, a Tuesday.
    if (dow == 1)
        return day - 6;
    // The Monday of the Monday-to-Sunday week, plus one day.
    return day - (dow - 1) + 1;
}

double TMiscUtil::LastDayOfGameWeek(double date) const
{
    const double day = DayOnly(date);
    const int dow = kpl::DayOfTheWeek(day);
    // A Monday is its own week's last day; any other day gives the next Monday, so a Wednesday (3)
    // gives day + 5.
    if (dow == 1)
        return day;
    // The Sunday of the Monday-to-Sunday week, plus one day.
    return day + (7 - dow) + 1;
}

bool TMiscUtil::DateIsInGameWeek(double date, double week) const
{
    // Both bounds are whole days taken from `week`, while `date` is compared as given.
    return FirstDayOfGameWeek(week) <= date && date <= LastDayOfGameWeek(week);
}

double TMiscUtil::PrimaryDayOfGameWeek(double date) const
{
    return PrimaryDayOfGameWeek(date, PrimaryGameDay());
}

double TMiscUtil::PrimaryDayOfGameWeek(double date, int primaryGameDay) const
{
    // Walks back from the week's closing Monday, for at most seven days, to the first day with the
    // wanted ISO weekday. A primaryGameDay outside 1..7 never matches, and the last day is
    // returned.
    double d = LastDayOfGameWeek(date);
    for (int i = 0; i < 7; ++i, d -= 1)
        if (kpl::DayOfTheWeek(d) == primaryGameDay)
            return d;
    return LastDayOfGameWeek(date);
}

} // namespace zlv
