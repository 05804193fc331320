/*
 * Holds the tables that describe the preferences dialog's boxes, and the model that moves their
 * values to and from TPreferences. Field maps a box number to a pointer to its bool in the
 * preferences. The two boxes backed by getters and setters get no pointer, so Load and Store
 * handle them by name. MergeFields lists pointers into the merge attributes in the same order as
 * the MergeBoxes table, so index i of Merge, of that table and of the dialog's merge boxes all
 * mean one attribute. Store mirrors Load and also reports whether UseImages changed.
 */
#include "shell/dialogs/PreferencesModel.h"

#include "season/Preferences.h"

namespace zlv {

namespace {

constexpr const char* OptimizeNote =
    "ZLV will create enhanced images from each gif image in the "
    "\"Images\" & \"TV\" sub directories and save them as bmp files. "
    "This will allow screens which use these images to refresh "
    "quicker.";

// The preference field of each box.
template <class P> auto Field(P& p, int box) -> decltype(&p.BtnHints)
{
    // One template serves both const preferences (Load, giving const bool*) and writable ones
    // (Store, giving bool*). Every box other than the two setter boxes needs a case here, because
    // Store writes through the pointer it returns.
    switch (box) {
    case pbBtnHints:
        return &p.BtnHints;
    case pbSndFX:
        return &p.SndFX;
    case pbNoTeamColors:
        return &p.NoTeamColors;
    case pbDatasetCheck:
        return &p.DatasetCheck;
    case pbLoadLastDataFile:
        return &p.LoadLastDataFile;
    case pbLoadLastRankConf:
        return &p.LoadLastRankConf;
    case pbShowRefDateDlg:
        return &p.ShowRefDateDlg;
    case pbShowSplashScreen:
        return &p.ShowSplashScreen;
    case pbUseAnimation:
        return &p.UseAnimation;
    case pbUseWeightedWLFudgeFactor:
        return &p.UseWeightedWLFudgeFactor;
    case pbShowProgressBar:
        return &p.ShowProgressBar;
    // pbUseImages has a field, but Store handles it before reaching Field so it can compare
    // against the old value.
    case pbUseImages:
        return &p.UseImages;
    default:
        return nullptr; // the two with setters
    }
}

// The result holds pointers to const or writable attributes, depending on whether M is const. The
// order must match MergeBoxes: four conference fields, five team fields, then the game title.
template <class M> auto MergeFields(M& m) -> std::array<decltype(&m.Game.Title), MergeBoxCount>
{
    return {&m.Conference.Name,     &m.Conference.LongName,
            &m.Conference.SortName, &m.Conference.GraphicFilename,
            &m.Team.Name,           &m.Team.NickName,
            &m.Team.SortName,       &m.Team.GraphicFilename,
            &m.Team.Colors,         &m.Game.Title};
}

} // namespace

const std::array<TPrefBoxDef, PrefBoxCount>& PrefBoxes()
{
    // The table is built once, on the first call. Its order must follow the pb box numbers,
    // because the model and the dialog use an entry's index as its number.
    static const std::array<TPrefBoxDef, PrefBoxCount> boxes = {{
        {"cBtnHints", 0, "Popup hints", "",
         "For buttons and controls that have hints, show them when the mouse pauses on the "
         "control"},
        {"cSndFX", 0, "Sounds", "",
         "There are a few sound effects in the applications, check to play them"},
        {"cUseXPManifest", 0, "Use runtime themes",
         "This feature only works on operating systems that support manifests (e.g., XP, Vista, "
         "etc.). This setting will take effect when you restart the application.",
         ""},
        {"cNoTeamColors", 0, "Suppress team colors", "",
         "Do not use the defined team color in team lists, etc."},
        {"cDatasetCheck", 0, "Auto check for new data (current season only)", "",
         "Check for new data when the current season's datafile is first opened"},
        {"cLoadLastDataFile", 1, "Load last used datafile", "", ""},
        {"cLoadLastRankConf", 1, "Load last used ranking configuration", "",
         "The ranking configuration is remembered from season to season"},
        {"cShowRefDateDlg", 1, "Show Reference Date dialog", "",
         "The Ref Date dialog will automatically come up"},
        {"cShowSplashScreen", 1, "Show Splash Screen", "", ""},
        {"cUseAnimation", 1, "Use window/dialog animations (shutdown too)", "",
         "Some windows and dialogs will open (and maybe close) using animations"},
        {"cUseWeightedWLFudgeFactor", 2, "Use Weighted Win/Loss Fudge Factor", "",
         "Weight Win/Loss percentace will used a 'phantom' tieds game with a weight of 0.1"},
        {"cShowProgressBar", 2, "Show rankings calculation progress bar", "",
         "Show a progress bar in the status bar while calculating the ZLV rankings (not really "
         "needed for fast computers)"},
        {"cUseImages", 3, "Show conference, team and TV images", "", ""},
        {"cOptimizeImages", 3,
         std::string("Create optimized images (recommended)\n\n") + OptimizeNote, "", ""},
    }};
    return boxes;
}

const std::array<TMergeBoxDef, MergeBoxCount>& MergeBoxes()
{
    // The second value picks the dialog's group: 0 for the conference fields, 1 for team and 2 for
    // game. The order must match MergeFields entry for entry.
    static const std::array<TMergeBoxDef, MergeBoxCount> boxes = {{
        {"mcName", 0, "Name"},
        {"mcLongname", 0, "Long name"},
        {"mcSortname", 0, "Sort name"},
        {"mcGraphicFilename", 0, "Graphic Filename"},
        {"mtName", 1, "Name"},
        {"mtNickname", 1, "Nickname"},
        {"mtSortname", 1, "Sort name"},
        {"mtGraphicFilename", 1, "Graphic Filename"},
        {"mtColors", 1, "Colors"},
        {"mgTitle", 2, "Title"},
    }};
    return boxes;
}

TEditPreferencesModel::TEditPreferencesModel()
{
    // Only poll types in VoterPollsCompleteAndBCS get an item, in poll-type order and unchecked.
    // The dialog builds its list in this same order.
    for (int i = 0; i < PollTypeCount; ++i) {
        const auto poll = static_cast<TPollType>(i);
        if (VoterPollsCompleteAndBCS.Contains(poll))
            Polls.push_back({poll, std::string(PollTypesText[static_cast<std::size_t>(i)]), false});
    }
}

void TEditPreferencesModel::Load(const TPreferences& prefs)
{
    // Boxes without a field are left alone here and filled from the getters just below.
    for (int b = 0; b < PrefBoxCount; ++b)
        if (const bool* f = Field(prefs, b))
            Boxes[static_cast<std::size_t>(b)] = *f;
    Boxes[pbUseXPManifest] = prefs.UseXPManifest();
    Boxes[pbOptimizeImages] = prefs.OptimizeImages();
    const auto merge = MergeFields(prefs.MergeAttributes);
    for (std::size_t i = 0; i < merge.size(); ++i)
        Merge[i] = *merge[i];
    // Checked means the user skips that poll.
    for (TPollSkipItem& item : Polls)
        item.Checked = prefs.UsersIsSkippingThisPoll(item.Poll);
    // A saved page out of range, such as -1 or 9, falls back to the first page.
    Page = prefs.ActivePageIdx >= 0 && prefs.ActivePageIdx < static_cast<int>(PrefPageNames.size())
               ? prefs.ActivePageIdx
               : 0;
}

void TEditPreferencesModel::SetAllMerge(bool value)
{
    Merge.fill(value);
}

bool TEditPreferencesModel::Store(TPreferences& prefs) const
{
    prefs.ActivePageIdx = Page;
    bool imagesChanged = false;
    for (int b = 0; b < PrefBoxCount; ++b) {
        const bool value = Boxes[static_cast<std::size_t>(b)];
        if (b == pbUseXPManifest)
            prefs.SetUseXPManifest(value);
        else if (b == pbOptimizeImages)
            prefs.SetOptimizeImages(value);
        else if (b == pbUseImages) {
            // The comparison is made before assigning. If UseImages was true and the box is
            // unchecked, the result is true, and so is the reverse; an unchanged box gives false.
            imagesChanged = value != prefs.UseImages;
            prefs.UseImages = value;
        } else
            *Field(prefs, b) = value;
    }
    const auto merge = MergeFields(prefs.MergeAttributes);
    for (std::size_t i = 0; i < merge.size(); ++i)
        *merge[i] = Merge[i];
    // Every listed poll is written with its check, whether on or off.
    for (const TPollSkipItem& item : Polls)
        prefs.SetUserPollSkip(item.Poll, item.Checked);
    return imagesChanged;
}

} // namespace zlv
