// The strength-of-schedule options and their settings.
#include <algorithm>

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniFile.h"
#include "ranking/SoSUtils.h"

namespace zlv {

// The program's one set of strength-of-schedule options.
TSosOptions SosOptions;

namespace {

int ClampWeight(int v)
{
    // Weights are kept within 0 to 100: 150 becomes 100 and -5 becomes 0.
    return std::clamp(v, 0, 100);
}

} // namespace

// Every stored option once: its section, key, member (a flag or a weight) and default, in the
// order the settings file lists them.
struct TSosOptions::TSetting
{
    const char* Section;
    const char* Key;
    bool TSosOptions::*Flag;
    int TSosOptions::*Weight;
    int Default;
};

// Each entry sets exactly one of Flag and Weight. The loops below tell them apart by Flag, so a
// weight entry must leave Flag null.
const TSosOptions::TSetting TSosOptions::Settings[] = {
    {"SosSettings", "IncludeFutureOpps", &TSosOptions::FIncludeFutureOpps, nullptr, 0},
    {"SosSettings", "IncludeCommonOppGames", &TSosOptions::FIncludeCommonOppGames, nullptr, 0},
    {"SosSettings", "AllowMultipleOppOpps", &TSosOptions::FAllowMultipleOppOpps, nullptr, 0},
    {"SosSettings", "AllowOppInOppOpps", &TSosOptions::FAllowOppInOppOpps, nullptr, 0},
    {"SosSettings", "AllowOppGamesInOppOppGames", &TSosOptions::FAllowOppGamesInOppOppGames,
     nullptr, 0},
    {"SosSettings", "OWeight", nullptr, &TSosOptions::FOWeight, 2},
    {"SosSettings", "OOWeight", nullptr, &TSosOptions::FOOWeight, 1},
    {"SosSettings", "AutoUpdate", &TSosOptions::FAutoUpdate, nullptr, 0},
    {"SosSettings", "UseWeightedWL", &TSosOptions::FUseWeightedWL, nullptr, 0},
    {"SosSettings", "AllowRepeatOpps", &TSosOptions::FAllowRepeatOpps, nullptr, 0},
};

// A setter that gets the value already held does nothing, so Changed runs only on a real change.
#define ZLV_SOS_SETTER(Name, Field, Type)                                                          \
    void TSosOptions::Set##Name(Type v)                                                            \
    {                                                                                              \
        if (Field == v)                                                                            \
            return;                                                                                \
        Field = v;                                                                                 \
        Changed();                                                                                 \
    }

ZLV_SOS_SETTER(IncludeFutureOpps, FIncludeFutureOpps, bool)
ZLV_SOS_SETTER(IncludeCommonOppGames, FIncludeCommonOppGames, bool)
ZLV_SOS_SETTER(AllowMultipleOppOpps, FAllowMultipleOppOpps, bool)
ZLV_SOS_SETTER(AllowOppInOppOpps, FAllowOppInOppOpps, bool)
ZLV_SOS_SETTER(AllowOppGamesInOppOppGames, FAllowOppGamesInOppOppGames, bool)
ZLV_SOS_SETTER(UseWeightedWL, FUseWeightedWL, bool)
ZLV_SOS_SETTER(AllowRepeatOpps, FAllowRepeatOpps, bool)

#undef ZLV_SOS_SETTER

void TSosOptions::SetOWeight(int v)
{
    // Clamped before the comparison: asking for 120 when the weight is already 100 is no change.
    v = ClampWeight(v);
    if (FOWeight == v)
        return;
    FOWeight = v;
    Changed();
}

void TSosOptions::SetOOWeight(int v)
{
    v = ClampWeight(v);
    if (FOOWeight == v)
        return;
    FOOWeight = v;
    Changed();
}

void TSosOptions::Changed()
{
    // Option changes trigger the callback only while AutoUpdate is on.
    if (FAutoUpdate)
        FOnAutoUpdate(this);
}

void TSosOptions::SaveAutoUpdateState(bool newState)
{
    // Saves one level only: a second save before a restore overwrites the first saved state.
    FSaveAutoUpdateState = FAutoUpdate;
    FAutoUpdate = newState;
}

void TSosOptions::RestoreAutoUpdateState()
{
    FAutoUpdate = FSaveAutoUpdateState;
}

void TSosOptions::LoadSettings(kpl::TIniFile& ini)
{
    for (const TSetting& s : Settings) {
        if (s.Flag)
            this->*s.Flag = ini.ReadBool(s.Section, s.Key, s.Default != 0);
        else
            this->*s.Weight = ClampWeight(ini.ReadInteger(s.Section, s.Key, s.Default));
    }
}

void TSosOptions::SaveSettings(kpl::TIniFile& ini) const
{
    for (const TSetting& s : Settings) {
        if (s.Flag)
            ini.WriteBool(s.Section, s.Key, this->*s.Flag);
        else
            ini.WriteInteger(s.Section, s.Key, this->*s.Weight);
    }
}

// Restores the defaults without calling Changed, so no auto-update follows.
void TSosOptions::ResetSettings()
{
    for (const TSetting& s : Settings) {
        if (s.Flag)
            this->*s.Flag = s.Default != 0;
        else
            this->*s.Weight = s.Default;
    }
}

void TSosOptions::LoadSettings()
{
    auto ini = kpl::GetAppIniFile();
    // Without an application settings file the current values stay as they are.
    if (ini)
        LoadSettings(*ini);
}

void TSosOptions::SaveSettings() const
{
    auto ini = kpl::GetAppIniFile();
    kpl::TIniUpdate update(*ini); // the section is one write of the file
    SaveSettings(*ini);
}

unsigned SosCountingKey(const TSosOptions& opt)
{
    // Each counting flag has its own bit. UseWeightedWL and the weights are left out, so results
    // stored under a key serve every setting of them.
    return (opt.IncludeFutureOpps() ? 1u : 0u) | (opt.IncludeCommonOppGames() ? 2u : 0u) |
           (opt.AllowMultipleOppOpps() ? 4u : 0u) | (opt.AllowOppInOppOpps() ? 8u : 0u) |
           (opt.AllowOppGamesInOppOppGames() ? 16u : 0u) | (opt.AllowRepeatOpps() ? 32u : 0u);
}

double SosPercOf(const TSosOptions& opt, const TWeightedWinLossRecord& o,
                 const TWeightedWinLossRecord& oo)
{
    const int w = opt.OWeight() + opt.OOWeight();
    // Both weights 0 gives a strength of 0, not a division by zero.
    if (w == 0)
        return 0;
    const double oPct = opt.UseWeightedWL() ? o.WeightedPercentage() : o.Percentage();
    const double ooPct = opt.UseWeightedWL() ? oo.WeightedPercentage() : oo.Percentage();
    // With OWeight 2, OOWeight 1, an opponents' percentage of 0.600 and opponents' opponents'
    // 0.450: (1.2 + 0.45) / 3 = 0.55.
    return (opt.OWeight() * oPct + opt.OOWeight() * ooPct) / w;
}

} // namespace zlv
