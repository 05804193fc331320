/*
 * Carries out the season switches on the global current season (FBS). LoadSeason checks the name,
 * saves through SaveLoadedSeason, runs the caller's hook, swaps in an empty season and reads into
 * it. The remaining functions build a data-folder file name, compose the failure message, or wrap
 * the empty-season swap and the final free.
 */
#include "season/SeasonSwitch.h"

#include "kpl/core/kplLib.h"
#include "season/AppFolders.h"
#include "season/FileIO.h"
#include "season/Season.h"
#include "season/SeasonFile.h"

#include <memory>

namespace zlv {

bool SaveLoadedSeason(TFileIO* fileIO)
{
    // With no file I/O or no loaded season there is nothing to save, and this counts as success so
    // the caller goes on.
    if (!fileIO || !FBS)
        return true;
    return fileIO->SaveTheFootballSeason(FBS);
}

void PutEmptySeason()
{
    SetCurrentSeason(std::make_unique<TFBSeason>());
}

TSeasonLoadResult LoadSeason(const std::string& name, TFileIO* fileIO,
                             const std::function<void()>& beforeReplace)
{
    if (kpl::Trim(name).empty())
        return TSeasonLoadResult::NoName;
    if (!SaveLoadedSeason(fileIO))
        return TSeasonLoadResult::SaveFailed;
    if (beforeReplace)
        beforeReplace();
    // ReadData runs on a freshly placed empty season, never on the one being replaced.
    PutEmptySeason();
    if (!FBS->ReadData(name)) {
        PutEmptySeason();
        return TSeasonLoadResult::ReadFailed;
    }
    return TSeasonLoadResult::Loaded;
}

std::string SeasonFileInDataFolder(const std::string& name)
{
    std::string bare = kpl::SafeFileName(name);
    if (bare.empty())
        return {};
    // The extension check ignores case: "Week1.FBD" is kept as it is, while "week1" becomes
    // "week1.fbd".
    if (!kpl::SameText(kpl::ExtractFileExt(bare), ".fbd"))
        bare += ".fbd";
    return GetFooballDataDir() + bare;
}

std::string ReadFailedText(const std::string& name)
{
    std::string text =
        "There was a problem reading the football data file " + kpl::ElideMiddle(name);
    // The reader's reason is appended after a blank line, and only when it is not empty.
    if (!LastSeasonReadError().empty())
        text += "\n\n" + LastSeasonReadError();
    return text;
}

void CloseSeasonWithoutSaving()
{
    PutEmptySeason();
}

void FreeSeasonAtExit()
{
    FreeCurrentSeason();
}

} // namespace zlv
