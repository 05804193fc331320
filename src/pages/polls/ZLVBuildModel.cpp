/*
 * Maps the own poll's five build preferences to and from dialog-shaped fields. Load is expected
 * before Store, because Store's configuration name depends on ConfigNames being filled.
 */
#include "pages/polls/ZLVBuildModel.h"

#include "kpl/core/kplLib.h"
#include "season/AppFolders.h"
#include "season/Preferences.h"

#include <algorithm>

namespace zlv {

void TZLVBuildModel::Load(const TPreferences& prefs, const std::vector<std::string>& configNames)
{
    // A ZLVHowIndex of 0 means build with a saved configuration, and any other value means the
    // current methods.
    UseConfig = prefs.ZLVHowIndex == 0;
    SetSkipWeeks(prefs.ZLVWeeksToSkip);
    DoToday = prefs.ZLVDoToday;
    SkipPollsWithLittleChange = prefs.ZLVSkipPollsWithLittleChange;
    ConfigNames.assign(1, NoRankConfig);
    ConfigNames.insert(ConfigNames.end(), configNames.begin(), configNames.end());
    ConfigIndex = 0;
    // The search starts at 1, so "<None>" or a missing file name leaves index 0.
    for (std::size_t i = 1; i < ConfigNames.size(); ++i)
        if (ConfigNames[i] == prefs.ZLVrccFile) {
            ConfigIndex = static_cast<int>(i);
            break;
        }
}

void TZLVBuildModel::Store(TPreferences& prefs) const
{
    prefs.ZLVHowIndex = UseConfig ? 0 : 1;
    prefs.ZLVWeeksToSkip = SkipWeeks;
    prefs.ZLVDoToday = DoToday;
    prefs.ZLVSkipPollsWithLittleChange = SkipPollsWithLittleChange;
    prefs.ZLVrccFile = ConfigName();
}

void TZLVBuildModel::SetSkipWeeks(int weeks)
{
    SkipWeeks = std::clamp(weeks, ZLVSkipMin, ZLVSkipMax);
}

std::string TZLVBuildModel::ConfigName() const
{
    // An out-of-range index, such as -1 from an empty combo box, yields "<None>".
    if (ConfigIndex < 0 || ConfigIndex >= static_cast<int>(ConfigNames.size()))
        return NoRankConfig;
    return ConfigNames[static_cast<std::size_t>(ConfigIndex)];
}

std::vector<std::string> SavedRankConfigurations()
{
    std::vector<std::string> names;
    GetFileList(GetRankCriteriaDir() + "*.rcc", names);
    return names;
}

} // namespace zlv
