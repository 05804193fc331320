// Reading and writing the named rank configurations (".rcc") of the rank-method list.

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplLib.h"
#include "ranking/RankConf.h"
#include "ranking/RankMethodsLst.h"
#include "ranking/SoSUtils.h"
#include "season/AppFolders.h"
#include "season/FBStream.h"
#include "season/Preferences.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace zlv {

namespace {

// The configuration's name: no folder, the extension ".rcc" (any case) dropped, other dots
// kept ("Week 5.2" stays "Week 5.2").
std::string ConfigurationName(const std::string& fileName)
{
    std::string name = kpl::ExtractFileName(fileName);
    if (name.size() >= 4 && kpl::SameText(name.substr(name.size() - 4), ".rcc"))
        name.erase(name.size() - 4);
    name = kpl::Trim(name);
    // A name that trims to nothing, ".", or ".." gives an empty result, which the callers treat as
    // failure.
    if (name.empty() || name == "." || name == "..")
        return "";
    return kpl::SafeFileName(name);
}

} // namespace

std::string TRankMethodsList::RankConfDir() const
{
    // Uses the set folder when there is one, else the rank-criteria folder, and always ends with a
    // path delimiter.
    return kpl::IncludeTrailingPathDelimiter(FRankConfDir.empty() ? GetRankCriteriaDir()
                                                                  : FRankConfDir);
}

std::string TRankMethodsList::RankConfPath(const std::string& fileName) const
{
    const std::string name = ConfigurationName(fileName);
    if (name.empty())
        return "";
    // The list of configurations matches the extension in any case.
    return ListedFileName(RankConfDir(), name, ".rcc");
}

TRankConfData TRankMethodsList::CurrentConfiguration() const
{
    TRankConfData data;
    const TSosOptions& o = *FSosOptions;
    data.IncludeFutureOpps = o.IncludeFutureOpps();
    data.IncludeCommonOppGames = o.IncludeCommonOppGames();
    data.AllowOppInOppOpps = o.AllowOppInOppOpps();
    data.AllowMultipleOppOpps = o.AllowMultipleOppOpps();
    data.AllowOppGamesInOppOppGames = o.AllowOppGamesInOppOppGames();
    data.OWeight = o.OWeight();
    data.OOWeight = o.OOWeight();
    // Works on a sorted copy: the list keeps its own order while the file lists the methods by
    // MIdx, with equal MIdx left in list order. Stored weights are written, so an excluded method
    // keeps its weight.
    std::vector<TRankMethod*> methods(begin(), end());
    std::stable_sort(
        methods.begin(), methods.end(),
        [](const TRankMethod* a, const TRankMethod* b) { return a->MIdx() < b->MIdx(); });
    for (const TRankMethod* m : methods)
        data.Entries.push_back(
            {m->MIdx(), m->StoredWeight(), m->Locked(), m->MovLimit(), m->PollLimit()});
    return data;
}

void TRankMethodsList::ApplyConfiguration(const TRankConfData& data)
{
    // The pause defers share recalculation to one pass when it leaves scope. Zeroing every weight
    // first means a method missing from the file does not keep its old weight; the emptied lists
    // force each ranking to be rebuilt.
    const TWeightPercPause pause(*this);
    SetAllWeights(0);
    ClearAllRankedLists();
    if (data.HasSosOptions) {
        TSosOptions& o = *FSosOptions;
        o.SaveAutoUpdateState(false);
        o.SetIncludeFutureOpps(data.IncludeFutureOpps);
        o.SetIncludeCommonOppGames(data.IncludeCommonOppGames);
        o.SetAllowOppInOppOpps(data.AllowOppInOppOpps);
        o.SetAllowMultipleOppOpps(data.AllowMultipleOppOpps);
        o.SetAllowOppGamesInOppOppGames(data.AllowOppGamesInOppOppGames);
        // Negative opponent weights are stored as 0.
        o.SetOWeight(std::max(0, data.OWeight));
        o.SetOOWeight(std::max(0, data.OOWeight));
        o.RestoreAutoUpdateState();
    }
    // Unknown MIdx values are skipped, and a repeated MIdx is applied again, so its last entry
    // wins. Weights are clamped and negative limits become 0. AssignStoredValues raises no events,
    // hence the rebuild of the selection below.
    for (const TRankConfEntry& e : data.Entries) {
        TRankMethod* m = MethodWithMIdx(e.MIdx);
        if (m == nullptr)
            continue;
        m->AssignStoredValues(std::clamp(e.Weight, RankMethodsMinWeight, RankMethodsMaxWeight),
                              e.Locked, std::max(0, e.MovLimit), std::max(0, e.PollLimit));
    }
    BuildSelectedMethodsList();
}

bool TRankMethodsList::SaveCriteriaToFile(const std::string& fileName)
{
    FLastSaveError.clear();
    const std::string path = RankConfPath(fileName);
    if (path.empty())
        return false;
    auto cursor = kpl::TempCursor();
    kpl::TWriteError error;
    try {
        const std::string bytes = FormatRankConf(CurrentConfiguration());
        if (!kpl::DirectoryCheck(path, &error) || !kpl::CheckReplaceable(path, &error)) {
            FLastSaveError = error.Reason;
            return false;
        }
        // The first version replaced stays the backup: a backup already there is kept. The
        // backup is a second name of the old file, so the file is never missing.
        const std::string backup = path.substr(0, path.size() - 4) + ".~rcc";
        bool taken = false;
        // madeBackup is true only when an old file existed and this call made the backup, so a
        // failed write removes only a backup it made itself.
        const bool madeBackup =
            kpl::FileExists(path) && kpl::kplKeepCopyNoReplace(path, backup, taken);
        if (kpl::WriteFileAtomic(path, bytes, true, &error))
            return true;
        // The old file stays as it was, and so does the folder.
        if (madeBackup)
            std::remove(backup.c_str());
        FLastSaveError = error.Reason;
    } catch (const std::exception& e) {
        FLastSaveError = e.what();
    }
    return false;
}

bool TRankMethodsList::ReadCriteriaFromFile(const std::string& fileName)
{
    const std::string path = RankConfPath(fileName);
    if (path.empty())
        return false;
    return ReadCriteriaFromPath(path, ConfigurationName(fileName));
}

bool TRankMethodsList::ReadCriteriaFromPath(const std::string& path, const std::string& name)
{
    FLastReadError.clear();
    std::error_code ec;
    // A missing file returns false with no error text; the error_code overload keeps this check
    // from throwing.
    if (!std::filesystem::exists(path, ec))
        return false;
    auto cursor = kpl::TempCursor();
    // The whole file is read and checked before anything changes.
    std::string bytes;
    TRankConfData data;
    if (!kpl::ReadFileChecked(path, kpl::MaxRankConfFileBytes, bytes, &FLastReadError) ||
        !ParseRankConf(bytes, data))
        return false;
    const bool remembered = FAutoRanking;
    // Auto-ranking is off while applying, so the weight events do not each rerun the whole
    // ranking. SetAutoRanking(remembered, true) then ranks once if it was on, whether applying
    // succeeded or threw.
    FAutoRanking = false;
    try {
        ApplyConfiguration(data);
        TPreferences& prefs = FPrefs ? *FPrefs : *Prefs;
        // LastUsedRankConf changes only after the configuration was applied without an exception.
        if (!name.empty())
            prefs.LastUsedRankConf = name;
    } catch (const std::exception&) {
        SetAutoRanking(remembered, true);
        return false;
    }
    SetAutoRanking(remembered, true);
    return true;
}

} // namespace zlv
