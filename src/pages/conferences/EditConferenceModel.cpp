/*
 * Converts between a TConference and the flat TEditConferenceFields the editor shows. Load copies
 * the conference and season data out for the dialog's Open, and WriteBack applies edited fields
 * after OK, returning whether the graphic changed. Both read the season's level list to map a
 * level to its combo index and back.
 */
#include "pages/conferences/EditConferenceModel.h"

#include "kpl/core/kplLib.h"
#include "season/Conference.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "season/SortBase.h"

namespace zlv {

bool TEditConferenceModel::IsEditable(const TConference* conference)
{
    return conference && !IsNoneUniqueID(conference->UniqueID());
}

std::vector<std::string> TEditConferenceModel::LevelNames(const TFBSeason& season)
{
    std::vector<std::string> names;
    if (season.LC)
        for (int i = 0; i < season.LC->LevelsCount(); ++i)
            names.push_back(season.LC->GetLevel(i)->Name());
    return names;
}

TEditConferenceFields TEditConferenceModel::Load(const TConference& c, const TFBSeason& season)
{
    TEditConferenceFields f;
    f.Name = c.Name();
    // For this name the other name fields stay empty and FocusName asks the dialog to focus the
    // name.
    if (c.Name() == "<undefined>") {
        f.FocusName = true;
    } else {
        // Names equal to Name load as empty, e.g. a long name identical to the name shows a blank
        // field.
        auto differing = [&](const std::string& v) { return v == c.Name() ? std::string() : v; };
        f.SortName = differing(c.GetSortStr());
        f.LongName = differing(c.GetLongName());
        f.ShortName = differing(c.GetShortName());
    }
    f.UniqueID = c.UniqueID();
    f.Independent = c.IsIndependent();
    f.Major = c.GetMajorConference();
    f.MajorEnabled = c.IsPossibleMajorConference();
    // For example, season 2013 gives "BCS Conference" and 2014 gives "Major Conference".
    f.MajorCaption = season.FBYear < 2014 ? "BCS Conference" : "Major Conference";
    // LevelIndex keeps its default when the conference has no level or none of the season's levels
    // matches.
    if (season.LC)
        for (int i = 0; i < season.LC->LevelsCount(); ++i)
            if (c.Level() && season.LC->GetLevel(i) == c.Level())
                f.LevelIndex = i;
    f.NumberOfDivisions = c.NumberOfDivisions();
    f.DivisionNames = c.AllDivisionNames();
    f.Notes = c.Notes();
    f.Picture = c.Graphic();
    return f;
}

bool TEditConferenceModel::WriteBack(TConference& c, TFBSeason& season,
                                     const TEditConferenceFields& f)
{
    // Names are one line: typed or pasted control characters are dropped.
    c.SetName(kpl::StripControlChars(f.Name));
    c.SetLongName(kpl::StripControlChars(f.LongName));
    c.SetShortName(kpl::StripControlChars(f.ShortName));
    c.SetSortStr(kpl::StripControlChars(f.SortName));
    c.SetIsIndependent(f.Independent);
    if (c.IsPossibleMajorConference())
        c.SetMajorConference(f.Major);
    // An out-of-range index, such as -1 from an empty combo, leaves the level unchanged.
    if (season.LC && f.LevelIndex >= 0 && f.LevelIndex < season.LC->LevelsCount())
        c.SetLevel(season.LC->GetLevel(f.LevelIndex));
    const int n = f.NumberOfDivisions;
    // Counts 1, -1 or above 4 leave divisions alone; names are added only when their number
    // matches n, so n=3 with 2 names sets the count but adds none.
    if (n == 0 || (n >= 2 && n <= 4)) {
        c.SetNumberOfDivisions(n);
        if (n > 0 && static_cast<int>(f.DivisionNames.size()) == n)
            for (const std::string& name : f.DivisionNames)
                c.AddDivision(kpl::StripControlChars(name));
    }
    c.SetNotes(f.Notes);
    const std::string old = c.Graphic();
    if (f.PictureChanged)
        c.SetGraphic(!f.Picture.empty() && kpl::FileExists(f.Picture) ? f.Picture : std::string());
    // Compared with SameText; the result tells the dialog whether to refresh the mini images.
    const bool pictureChanged = !kpl::SameText(old, c.Graphic());
    season.BuildConferencesTeamLists();
    return pictureChanged;
}

} // namespace zlv
