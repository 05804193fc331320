/*
 * Holds the team editor's logic without any widgets. ConferenceEntries builds the list of labelled
 * conference pointers, and its index order is shared by Load's ConferenceIndex and WriteBack, so
 * the same entries must be passed to both. Load copies a team into TEditTeamFields and WriteBack
 * applies them back in a fixed order, reporting whether the picture file changed. LoadCustomColors
 * and SaveCustomColors read and write the 16 colour slots as "Color<letter>=<hex>" lines.
 */
#include "shell/editors/EditTeamModel.h"

#include "kpl/core/kplLib.h"
#include "season/Conference.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "season/Team.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace zlv {

bool TEditTeamModel::IsEditable(const TTeam* team)
{
    // A null pointer or the season's null (placeholder) team is not editable.
    return team && !team->IsNull();
}

bool TEditTeamModel::IsUnnamed(const TTeam& team)
{
    return team.Name() == "<undefined>";
}

TConferenceEntries TEditTeamModel::ConferenceEntries(TFBSeason& season)
{
    TConferenceEntries entries;
    // Entries take the level order; the list is put back in name order afterwards, and the entries
    // keep their pointers, so that re-sort does not reorder them. A conference without a level
    // gets the label " : Name".
    season.ConferenceList.SortByLevel();
    for (TConference* c : season.ConferenceList)
        entries.emplace_back((c->Level() ? c->Level()->Name() : std::string()) + " : " + c->Name(),
                             c);
    season.ConferenceList.SortByName();
    return entries;
}

std::vector<std::string> TEditTeamModel::DivisionNames(const TConference* conference)
{
    std::vector<std::string> names;
    if (conference)
        for (int d = 0; d < conference->NumberOfDivisions(); ++d)
            names.push_back(conference->GetDivisionName(d));
    return names;
}

TEditTeamFields TEditTeamModel::Load(const TTeam& team, const TFBSeason& season,
                                     const TConferenceEntries& entries)
{
    TEditTeamFields f;
    f.Name = team.Name();
    // The sort name stays empty when it equals the name or the team is unnamed, so an unchanged
    // sort name is not copied into the field.
    if (team.Name() != "<undefined>" && team.SortStr() != team.Name())
        f.SortName = team.SortStr();
    f.Nickname = team.Nickname();
    f.City = team.City();
    f.Notes = team.Notes();
    f.UniqueID = team.UniqueID();
    // Without a match the last entry is preselected; with an empty list this is -1, giving no
    // conference, 0 divisions and Division -1.
    f.ConferenceIndex = static_cast<int>(entries.size()) - 1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].second == team.Conference())
            f.ConferenceIndex = static_cast<int>(i);
    const TConference* conf = f.ConferenceIndex >= 0
                                  ? entries[static_cast<std::size_t>(f.ConferenceIndex)].second
                                  : nullptr;
    const int divisions = conf ? conf->NumberOfDivisions() : 0;
    // E.g. a conference with 2 divisions and a stored division 2 loads as -1, i.e. no division
    // selected.
    f.Division = team.Division() >= 0 && team.Division() < divisions ? team.Division() : -1;
    f.IsMajorTeam = team.GetIsMajorTeam();
    f.MajorEnabled = team.IsPossibleMajorTeam();
    // Seasons before 2014 label the check box "BCS Team", later ones "Major Team".
    f.MajorCaption = season.FBYear < 2014 ? "BCS Team" : "Major Team";
    f.Primary = team.StoredColors(0);
    f.Secondary = team.StoredColors(1);
    f.Picture = team.Graphic();
    f.NotEligibleForConfChamp = team.NotEligibleForConferenceChampionship();
    f.NotEligibleForBowl = team.NotEligibleForBowlGame();
    f.NotEligibleForZLV = team.NotEligibleForZLVRanking();
    return f;
}

bool TEditTeamModel::WriteBack(TTeam& team, TFBSeason& season, const TEditTeamFields& f,
                               const TConferenceEntries& entries)
{
    // Names are one line: typed or pasted control characters are dropped.
    team.SetName(kpl::StripControlChars(f.Name));
    team.SetSortStr(kpl::StripControlChars(f.SortName));
    team.SetNickname(kpl::StripControlChars(f.Nickname));
    team.SetCity(kpl::StripControlChars(f.City));
    // An out-of-range index keeps the team's current conference instead of clearing it.
    TConference* conf =
        f.ConferenceIndex >= 0 && f.ConferenceIndex < static_cast<int>(entries.size())
            ? entries[static_cast<std::size_t>(f.ConferenceIndex)].second
            : team.Conference();
    team.SetConferance(conf);
    const int divisions = conf ? conf->NumberOfDivisions() : 0;
    // -1 passes through unchanged since -1 < divisions; any division with a conference that has
    // none becomes -1.
    team.SetDivision(divisions > 0 && f.Division < divisions ? f.Division : -1);
    team.SetIsMajorTeam(f.IsMajorTeam);
    team.SetNotes(f.Notes);
    // Team lists are rebuilt after the conference, division and major flag are set, so they
    // reflect the new placement.
    season.BuildConferencesTeamLists();
    team.SetColors(0, f.Primary);
    team.SetColors(1, f.Secondary);
    const std::string old = team.Graphic();
    // A chosen file that no longer exists on disk clears the graphic rather than storing a
    // dangling name.
    if (f.PictureChanged)
        team.SetGraphic(!f.Picture.empty() && kpl::FileExists(f.Picture) ? f.Picture
                                                                         : std::string());
    const bool pictureChanged = !kpl::SameText(old, team.Graphic());
    team.SetNotEligibleForConferenceChampionship(f.NotEligibleForConfChamp);
    team.SetNotEligibleForBowlGame(f.NotEligibleForBowl);
    team.SetNotEligibleForFBSRanking(f.NotEligibleForZLV);
    return pictureChanged;
}

TEditTeamModel::TCustomColors TEditTeamModel::LoadCustomColors(const std::string& fileName,
                                                               std::string* error)
{
    TCustomColors colors{};
    std::error_code ec;
    // A missing file, or one whose existence cannot be checked, gives 16 empty slots and leaves
    // `error` untouched.
    if (!std::filesystem::exists(fileName, ec))
        return colors;
    std::string text;
    if (!kpl::ReadFileChecked(fileName, kpl::MaxColorsFileBytes, text, error))
        return colors;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line = kpl::Trim(line);
        // "ColorA=808022": letters A to P, the value in hexadecimal.
        if (line.size() < 8 || line.compare(0, 5, "Color") != 0 || line[6] != '=')
            continue;
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(line[5])));
        if (letter < 'A' || letter > 'P')
            continue;
        const std::string hex = line.substr(7);
        // At most 8 hex digits fit in unsigned long, so stoul cannot throw here; a later line with
        // the same letter overwrites an earlier one.
        if (hex.empty() || hex.size() > 8 ||
            hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            continue;
        colors[static_cast<std::size_t>(letter - 'A')] =
            static_cast<TColor>(std::stoul(hex, nullptr, 16));
    }
    return colors;
}

bool TEditTeamModel::SaveCustomColors(const std::string& fileName, const TCustomColors& colors,
                                      std::string* error)
{
    std::string text;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "Color%c=%X\n", static_cast<char>('A' + i),
                      colors[i] ? static_cast<unsigned>(*colors[i]) : 0xFFFFFFu);
        text += buf;
    }
    kpl::TWriteError why;
    if (kpl::WriteFileAtomic(fileName, text, true, &why))
        return true;
    // The reason is only passed on when the caller gave somewhere to put it.
    if (error)
        *error = why.Reason;
    return false;
}

} // namespace zlv
