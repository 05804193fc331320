/*
 * Keeps the list of rank configuration names, always with "<None>" at index 0, plus a selected
 * index. Loading the selected file pauses auto-ranking for the read and then ranks once on
 * success. The name of a failed read is remembered so that Activate reports each failure only
 * once. Saving refuses unusable names and refills the list on success.
 */
#include "pages/rankings/RankPageModel.h"

#include "kpl/core/kplLib.h"
#include "ranking/RankMethodsLst.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace zlv {

void TRankPageModel::FillConfigList(const std::string& select)
{
    // Index 0 is "<None>" whatever files exist.
    FNames.assign(1, NoneConfigName);
    // ".rcc" in any case, sorted by name without regard to case.
    std::vector<std::string> names;
    // File names arrive without extension, so each entry is what SelectedName returns and the
    // RankConfPath calls receive.
    kpl::GetFileNameList(FRR.RankConfDir() + "*.rcc", names, kpl::gfNameOnlyNoExt);
    FNames.insert(FNames.end(), names.begin(), names.end());
    FSelected = 0;
    // The search starts at 1, so only file names can match; with no match the selection stays on
    // "<None>".
    for (size_t i = 1; i < FNames.size(); ++i)
        if (FNames[i] == select)
            FSelected = static_cast<int>(i);
}

std::string TRankPageModel::SelectedName() const
{
    // An index out of range reads as "<None>".
    return FSelected >= 0 && FSelected < static_cast<int>(FNames.size()) ? FNames[FSelected]
                                                                         : NoneConfigName;
}

void TRankPageModel::Select(int index)
{
    // -1, which a cleared combo reports, becomes 0 ("<None>").
    FSelected = std::clamp(index, 0, static_cast<int>(FNames.size()) - 1);
}

bool TRankPageModel::LoadSelected(std::string* error)
{
    if (NoneSelected())
        return false;
    // With auto-ranking off, reading the criteria does not rank; SetAutoRanking(true, ok) then
    // ranks once, only when the read succeeded.
    FRR.SetAutoRanking(false, false);
    const std::string name = SelectedName();
    const bool ok = FRR.ReadCriteriaFromFile(name);
    if (FEvents != nullptr)
        FEvents->OnExpandCollapse();
    FRR.SetAutoRanking(true, ok);
    // A success clears the remembered failure, so a later failure of the same file is reported
    // again.
    FFailedName = ok ? std::string() : name;
    if (!ok && error != nullptr) {
        const std::string path = FRR.RankConfPath(name);
        *error = "The ranking configuration \"" + path + "\" could not be read: " +
                 (!FRR.LastReadError().empty() ? FRR.LastReadError() + "."
                  : kpl::FileExists(path)      ? "it is not a valid ranking configuration."
                                               : "the file does not exist.");
    }
    return ok;
}

void TRankPageModel::Activate(TFBSeason* season, std::string* error)
{
    // A negative selection becomes "<None>".
    if (FSelected < 0)
        FSelected = 0;
    if (season != nullptr)
        FRR.Initialize(season);
    else
        FRR.Initialize();
    FRR.SetDoSortByWeight(false);
    if (FEvents != nullptr) {
        FEvents->OnGraphActivated();
        FEvents->OnViewShown(FView);
    }
    // A configuration that could not be read was reported once; the page ranks without it.
    const bool reported = !NoneSelected() && FFailedName == SelectedName();
    std::string failure;
    if (!LoadSelected(&failure)) {
        // On a failure or "<None>", the page ranks without a configuration.
        FRR.SetAutoRanking(true, false);
        FRR.DoRanking();
    }
    if (error != nullptr && !reported)
        *error = failure;
}

bool TRankPageModel::IsUsableName(const std::string& name)
{
    const std::string t = kpl::Trim(name);
    // The name is trimmed, and "<None>" is compared without regard to case.
    return !t.empty() && kpl::UpperCase(t) != kpl::UpperCase(NoneConfigName);
}

bool TRankPageModel::Save(const std::string& name, std::string* error)
{
    if (!IsUsableName(name)) {
        if (error != nullptr)
            *error = "\"" + name + "\" cannot be used as the name of a ranking configuration.";
        return false;
    }
    if (!FRR.SaveCriteriaToFile(name)) {
        if (error != nullptr)
            *error = "The ranking configuration \"" + FRR.RankConfPath(name) +
                     "\" could not be saved: " +
                     (FRR.LastSaveError().empty() ? std::string("the file could not be written")
                                                  : FRR.LastSaveError()) +
                     ".";
        return false;
    }
    std::filesystem::path saved(FRR.RankConfPath(name));
    // The stem drops folder and extension, so the saved file is selected by the same name
    // FillConfigList lists.
    FillConfigList(saved.stem().string());
    return true;
}

void TRankPageModel::AfterDelete()
{
    FillConfigList(SelectedName());
}

void TRankPageModel::ClearAllWeights()
{
    // The pause object holds off share recalculation until it goes out of scope after every weight
    // is set.
    const TRankMethodsList::TWeightPercPause pause(FRR);
    FRR.SetAllWeights(0);
}

} // namespace zlv
