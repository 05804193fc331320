#pragma once
// The team editor without its window: the conference choices, the fields loaded from a team,
// their write-back when the window closes, and the colour dialog's custom colours file.

#include "season/Enums.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zlv {

class TConference;
class TFBSeason;
class TTeam;

struct TEditTeamFields
{
    std::string Name;
    std::string SortName; // empty: the name
    std::string Nickname;
    std::string City;
    std::string Notes;
    std::string UniqueID;
    int ConferenceIndex = -1; // into the conference entries
    int Division = -1;        // into the division list; -1 when it is empty
    bool IsMajorTeam = false;
    bool MajorEnabled = false;
    std::string MajorCaption;
    TColor Primary = 0;
    TColor Secondary = 0;
    // The team's picture file; PictureChanged once the user chose a file or cleared it.
    std::string Picture;
    bool PictureChanged = false;
    bool NotEligibleForConfChamp = false;
    bool NotEligibleForBowl = false;
    bool NotEligibleForZLV = false;
};

using TConferenceEntries = std::vector<std::pair<std::string, TConference*>>;

class TEditTeamModel
{
public:
    // The placeholder team ("<no opponent>") is not edited.
    static bool IsEditable(const TTeam* team);
    // A new team keeps the name "<undefined>" until one is typed.
    static bool IsUnnamed(const TTeam& team);
    // "LEVEL : CONFERENCE" for every conference, sorted by level; the season's conference list
    // is sorted by name again afterwards.
    static TConferenceEntries ConferenceEntries(TFBSeason& season);
    // The division names of a conference (none without divisions).
    static std::vector<std::string> DivisionNames(const TConference* conference);
    static TEditTeamFields Load(const TTeam& team, const TFBSeason& season,
                                const TConferenceEntries& entries);
    // Writes every field back, in the editor's order; true when the picture file changed
    // (compared without regard to case), so the team's mini logos are stale.
    static bool WriteBack(TTeam& team, TFBSeason& season, const TEditTeamFields& fields,
                          const TConferenceEntries& entries);

    // The colour dialog's 16 custom colours as "ColorA=BBGGRR" lines; a missing or unreadable
    // file gives none. A file that is there but cannot be read (not a regular file, larger
    // than 64 KB, a read error) sets `error` to the reason.
    using TCustomColors = std::array<std::optional<TColor>, 16>;
    static TCustomColors LoadCustomColors(const std::string& fileName,
                                          std::string* error = nullptr);
    // False when the file could not be written, with the system's reason in `error`.
    static bool SaveCustomColors(const std::string& fileName, const TCustomColors& colors,
                                 std::string* error = nullptr);
};

} // namespace zlv
