#pragma once
// The preferences dialog without its window: the boxes of its five pages with their captions
// and hints, the ten merge boxes, the "Polls to skip" list, taking the values from the
// preferences and storing them back on OK.

#include "season/Enums.h"

#include <array>
#include <string>
#include <vector>

namespace zlv {

class TPreferences;

// The dialog's pages, in the order of the tree.
inline constexpr std::array<const char*, 5> PrefPageNames = {"General", "Startup", "Rankings",
                                                             "Images", "Merge"};
inline constexpr int PrefMergePage = 4;

// The preference boxes, in the order OK stores them.
enum TPrefBox
{
    pbBtnHints,
    pbSndFX,
    pbUseXPManifest,
    pbNoTeamColors,
    pbDatasetCheck,
    pbLoadLastDataFile,
    pbLoadLastRankConf,
    pbShowRefDateDlg,
    pbShowSplashScreen,
    pbUseAnimation,
    pbUseWeightedWLFudgeFactor,
    pbShowProgressBar,
    pbUseImages,
    pbOptimizeImages,
    PrefBoxCount
};

struct TPrefBoxDef
{
    const char* Name; // the control's name
    int Page;
    std::string Caption;
    std::string Note; // a red note under the caption, or empty
    std::string Hint; // or empty
};
const std::array<TPrefBoxDef, PrefBoxCount>& PrefBoxes();

// The merge boxes of the Merge page, in the order of their groups.
enum TMergeBox
{
    mbConfName,
    mbConfLongName,
    mbConfSortName,
    mbConfGraphicFilename,
    mbTeamName,
    mbTeamNickName,
    mbTeamSortName,
    mbTeamGraphicFilename,
    mbTeamColors,
    mbGameTitle,
    MergeBoxCount
};

struct TMergeBoxDef
{
    const char* Name; // the control's name
    int Group;        // 0 "Conferences", 1 "Teams", 2 "Games"
    const char* Caption;
};
const std::array<TMergeBoxDef, MergeBoxCount>& MergeBoxes();
inline constexpr std::array<const char*, 3> MergeGroupNames = {"Conferences", "Teams", "Games"};

inline constexpr const char* MergePageHint =
    "Click only the items you would not care to be overridden by the merge";
inline constexpr const char* PollsToSkipHint =
    "Click only the polls you do not wish to be replaced during the merge";

// One item of the "Polls to skip" list.
struct TPollSkipItem
{
    TPollType Poll = ptBCS;
    std::string Text; // the poll's display name
    bool Checked = false;
};

class TEditPreferencesModel
{
public:
    // The poll list: one item per poll of VoterPollsCompleteAndBCS, in poll-type order.
    TEditPreferencesModel();

    std::array<bool, PrefBoxCount> Boxes{};
    std::array<bool, MergeBoxCount> Merge{};
    std::vector<TPollSkipItem> Polls;
    // The page shown.
    int Page = 0;

    // Before showing: every box from its preference; the page from ActivePageIdx when that is
    // a page, else "General".
    void Load(const TPreferences& prefs);
    // "All" / "None": the ten merge boxes (the poll list stays).
    void SetAllMerge(bool value);
    // OK: ActivePageIdx, every preference from its box (the themed look and the optimised
    // pictures through their setters), the merge attributes and the poll skips. Returns
    // whether the pictures box ended different from UseImages. Does not save.
    bool Store(TPreferences& prefs) const;
};

} // namespace zlv
