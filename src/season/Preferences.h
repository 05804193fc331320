#pragma once
// The user's settings (general behaviour, start-up, ranking, pictures, the own-poll build,
// reports and graphs, merge permissions) and the program's own values of the "Program"
// section, loaded from and saved to the settings file.

#include "kpl/core/kplGlobalObject.h"
#include "season/Enums.h"

#include <array>
#include <string>
#include <vector>

namespace kpl {
class TIniFile;
}

namespace zlv {

// What a data-file merge may overwrite (true = overwrite).
struct TConferenceMergeAttributes
{
    bool Name = false;
    bool LongName = false;
    bool SortName = false;
    bool GraphicFilename = false;
};

struct TTeamMergeAttributes
{
    bool Name = false;
    bool NickName = false;
    bool SortName = false;
    bool GraphicFilename = false;
    bool Colors = false;
    bool City = false;
};

struct TGameMergeAttributes
{
    bool Title = false;
};

// One poll a merge may be told to leave alone.
struct TPM
{
    TPollType Poll = ptBCS;
    bool Skip = false; // true: a merge leaves this poll alone
};

struct TPollMergeAttributes
{
    std::vector<TPM> PollsNotMerged;
};

struct TMergeAttributes
{
    TConferenceMergeAttributes Conference;
    TTeamMergeAttributes Team;
    TGameMergeAttributes Game;
    TPollMergeAttributes Polls;
};

// The settings-file sections of the preferences, in the order of PrefIniNames.
enum TPrefIniSection
{
    piGeneral,
    piStartup,
    piRankings,
    piImages,
    piMisc,
    piIsQimCompile,
    piMerge
};
inline constexpr int PrefIniSectionCount = piMerge + 1;
extern const std::array<const char*, PrefIniSectionCount> PrefIniNames;

// Ranges of the stored ordinals; a value outside its range is read as the default.
inline constexpr int PrefPageCount = 5;          // pages of the preferences dialog
inline constexpr int ZLVHowIndexCount = 2;       // 0 load ZLVrccFile, 1 current weights
inline constexpr int ViewingStyleCount = 3;      // colour, monochrome, monochrome with symbols
inline constexpr int GraphsQuickStyleCount = 13; // none, then light/medium/dark x 4

// The "Program" section (never erased) and its defaults.
inline constexpr const char* ProgramIniSection = "Program";
inline constexpr const char* DefaultUpdateServer = "http://127.0.0.1:8000";
inline constexpr const char* DefaultSupportAddress = "the maintainers";

class TPreferences
{
public:
    // Builds PollsNotMerged (one entry per poll of VoterPollsCompleteAndBCS, Skip false);
    // UpdateServer and SupportAddress hold their defaults; every other field keeps the
    // empty/false/0 value until loaded.
    TPreferences();

    // pGeneral
    int ActivePageIdx = 0;
    bool SndFX = false;
    bool BtnHints = false;
    bool NoTeamColors = false;
    bool NoDateBounds = false;
    // pStartup
    bool LoadLastDataFile = false;
    bool LoadLastRankConf = false;
    bool ShowRefDateDlg = false;
    bool ShowSplashScreen = false;
    bool UseAnimation = false;
    bool DatasetCheck = false;
    // pMerge
    TMergeAttributes MergeAttributes;
    // pRankings
    bool ShowProgressBar = false;
    bool UseWeightedWLFudgeFactor = false;
    // pImages
    bool UseImages = false;
    // pMisc
    std::string LastUsedRankConf;
    int ZLVWeeksToSkip = 0;
    bool ZLVDoToday = false;
    bool ZLVSkipPollsWithLittleChange = false;
    int ZLVHowIndex = 0;
    std::string ZLVrccFile;
    std::string GArccFile;
    TReportType ReportType = rtText;
    int ViewingStyle = 0;
    bool GraphsBitmapGradientMode = false;
    int GraphsQuickStyle = 0;
    // The folder reports are saved and printed to; empty: the user's documents folder.
    std::string DefaultSaveToDir;
    // Not stored: whether picture optimisation already ran for a data-file type in this run.
    std::array<bool, DatafileTypeCount> OptChecked{};

    // "Program"
    std::string UpdateServer = DefaultUpdateServer;
    std::string SupportAddress = DefaultSupportAddress;
    std::string WebSite;

    bool UseXPManifest() const { return FUseXPManifest; }
    // On a change: stores it and writes or deletes the themed-controls manifest at once.
    void SetUseXPManifest(bool value);
    bool OptimizeImages() const { return FOptimizeImages; }
    // On a change: stores it and clears OptChecked for every data-file type.
    void SetOptimizeImages(bool value);

    // Sets Skip of the poll's entry; nothing for a poll without an entry.
    void SetUserPollSkip(TPollType aPollType, bool value);
    // The entry's Skip; false for a poll without an entry.
    bool UsersIsSkippingThisPoll(TPollType aPollType) const;

    // Reads every stored field from the settings file (GetAppIniFile); missing keys and
    // values that do not parse or are out of range take the defaults.
    void LoadPreferences();
    void LoadPreferences(const kpl::TIniFile& ini);
    // Every stored field as loading an empty settings file sets it.
    void ResetPreferences();
    // Erases the preference sections and writes every stored field; writes the "Program"
    // values without erasing that section. False when the settings file could not be written,
    // with the reason in `error`.
    bool SavePreferences(std::string* error = nullptr);
    bool SavePreferences(kpl::TIniFile& ini, std::string* error = nullptr);

private:
    bool FUseXPManifest = false;
    bool FOptimizeImages = false;
};

// The program's preferences, always there: a fresh set loaded by CreatePrefs at start-up (the
// first of the global singletons); saved by FreePrefs at exit (the last one), which leaves a
// fresh set in its place.
extern kpl::TGlobalObject<TPreferences> Prefs;
TPreferences& CreatePrefs();
// Saves Prefs and puts a fresh set in its place; false when the save failed.
bool FreePrefs();

} // namespace zlv
