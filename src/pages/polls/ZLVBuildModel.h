#pragma once
// The own poll's build defaults without a window: the five build preferences as the dialog
// shows them, the saved rank configurations offered, and the answer.

#include <string>
#include <vector>

namespace zlv {

class TPreferences;

enum TZLVPollAction
{
    rpaNothing,
    rpaBuild,
    rpaClear
};

inline constexpr const char* NoRankConfig = "<None>";
inline constexpr int ZLVSkipMin = 0;
inline constexpr int ZLVSkipMax = 52;

class TZLVBuildModel
{
public:
    // From the preferences; `configNames` are the saved configurations (no "<None>").
    void Load(const TPreferences& prefs, const std::vector<std::string>& configNames);
    // Back into the preferences, whichever way the dialog closed.
    void Store(TPreferences& prefs) const;

    // "<None>" first, then the saved configurations.
    std::vector<std::string> ConfigNames;
    int ConfigIndex = 0;
    bool UseConfig = false; // "Always build with..."
    int SkipWeeks = 0;
    bool DoToday = false;
    bool SkipPollsWithLittleChange = false;

    void SetSkipWeeks(int weeks);
    std::string ConfigName() const;
};

// The saved rank configurations: the ".rcc" files of the configuration folder, without extension.
std::vector<std::string> SavedRankConfigurations();

} // namespace zlv
