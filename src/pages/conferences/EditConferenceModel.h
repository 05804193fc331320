#pragma once
// The conference editor without its window: the fields loaded from a conference and their
// write-back when the user presses OK.

#include <string>
#include <vector>

namespace zlv {

class TConference;
class TFBSeason;

inline constexpr const char* NotEditableText =
    "This \"conference\" may not be modified.\rIt is used as a \"place holder\" for teams whos "
    "conference is not known.";

struct TEditConferenceFields
{
    std::string Name;
    std::string LongName;  // empty: the name
    std::string ShortName; // empty: the name
    std::string SortName;  // empty: the name
    std::string UniqueID;
    bool FocusName = false; // a new conference: the name box gets the focus
    bool Independent = false;
    bool Major = false;
    bool MajorEnabled = false;
    std::string MajorCaption;
    int LevelIndex = -1; // into the season's levels; -1: none selected
    int NumberOfDivisions = 0;
    std::vector<std::string> DivisionNames; // the grid's rows
    std::string Notes;
    // The picture file; PictureChanged once the user chose a file or pressed "Clear".
    std::string Picture;
    bool PictureChanged = false;
};

class TEditConferenceModel
{
public:
    // The placeholder conference (unique ID "xxx") is not edited.
    static bool IsEditable(const TConference* conference);
    // The level names of the season's level configuration, in order.
    static std::vector<std::string> LevelNames(const TFBSeason& season);
    static TEditConferenceFields Load(const TConference& conference, const TFBSeason& season);
    // Writes every field back in the editor's order and rebuilds the season's team lists;
    // true when the picture file changed (without regard to case).
    static bool WriteBack(TConference& conference, TFBSeason& season,
                          const TEditConferenceFields& fields);
};

} // namespace zlv
