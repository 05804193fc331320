/*
 * Keeps the user's preferences in one global TPreferences and moves them to and from the program's
 * settings file through one table of settings. Each row gives a section, a key, a way to reach the
 * member (a reference-returning function or a getter and setter pair) and a default, plus a range
 * or a check. LoadSetting and SaveSetting pick their reading or writing by the member's kind.
 * Loading without a file yields the defaults, so ResetPreferences shares that path. Saving erases
 * the preference sections and rewrites them, then the per-poll skip flags, in one update.
 */
#include "season/Preferences.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"
#include "kpl/core/kplManifest.h"

#include <string>
#include <variant>
#include <vector>

namespace zlv {

// Indexed by the pi* section constants; SavePreferences erases exactly these sections.
const std::array<const char*, PrefIniSectionCount> PrefIniNames = {
    "pGeneral", "pStartup", "pRankings", "pImages", "pMisc", "pIsQimCompile", "pMerge"};

// The global preferences object; CreatePrefs and FreePrefs replace it.
kpl::TGlobalObject<TPreferences> Prefs;

namespace {

const char* const NoneFile = "<None>";

bool IsWebAddress(const std::string& s)
{
    const std::string l = kpl::LowerCase(s);
    const auto hasPrefix = [&](const char* p) {
        const std::string ps(p);
        return l.size() > ps.size() && l.compare(0, ps.size(), ps) == 0;
    };
    if (!hasPrefix("http://") && !hasPrefix("https://"))
        return false;
    // A space, a control character or DEL anywhere rejects the address.
    for (unsigned char c : s)
        if (c <= ' ' || c == 0x7F)
            return false;
    return true;
}

// ---- The settings table ----
// One row per stored field: section, key, the member and its default. A member is a field
// reached through a function returning a reference, or a property with a getter and a setter
// (the setter's side effects run on loading).

using TPrefs = TPreferences;
using TBoolField = bool& (*)(TPrefs&);
using TIntField = int& (*)(TPrefs&);
using TReportField = TReportType& (*)(TPrefs&);
using TTextField = std::string& (*)(TPrefs&);
struct TBoolProperty
{
    bool (TPrefs::*Get)() const;
    void (TPrefs::*Set)(bool);
};
using TMember = std::variant<TBoolField, TBoolProperty, TIntField, TReportField, TTextField>;

struct TSetting
{
    const char* Section;
    const char* Key;
    // The member's kind picks how the row is loaded and saved.
    TMember Member;
    // Flags and integers.
    int Default = 0;
    // Integers: a stored value outside 0 .. Count-1 (0: outside 0 .. any) is read as Default.
    int Count = 0;
    // Texts: the default.
    const char* Text = "";
    // Texts: tidies a loaded value and says whether it is valid (else Default); with a check
    // an empty value is saved as the default.
    bool (*Check)(std::string&) = nullptr;
};

TSetting Flag(const char* section, const char* key, TMember member, bool def)
{
    // A flag stores its default in Default as 1 or 0.
    return TSetting{section, key, member, def ? 1 : 0};
}

TSetting Int(const char* section, const char* key, TMember member, int def, int count = 0)
{
    return TSetting{section, key, member, def, count};
}

TSetting Text(const char* section, const char* key, TTextField member, const char* def,
              bool (*check)(std::string&) = nullptr)
{
    // Text rows leave Default and Count at 0; only Text and Check matter for them.
    return TSetting{section, key, member, 0, 0, def, check};
}

bool CheckServer(std::string& v)
{
    return IsWebAddress(v);
}

bool CheckAddress(std::string& v)
{
    // Trims in place, so the stored value is the trimmed one, and a blank value is invalid.
    v = kpl::Trim(v);
    return !v.empty();
}

// Empty: the user's documents folder. The program folder, which earlier versions stored as the
// default, reads as that default too.
bool CheckSaveToDir(std::string& v)
{
    // A value naming the program folder, with or without a trailing delimiter, loads as the empty
    // default.
    return v.empty() || kpl::IncludeTrailingPathDelimiter(v) != kpl::AppPath(false);
}

bool CheckWebSite(std::string& v)
{
    v = kpl::Trim(v);
    // Empty is allowed; any other value must be an http or https address.
    return v.empty() || IsWebAddress(v);
}

// In the order the settings file holds them.
const std::vector<TSetting>& Settings()
{
    // The table is built once, on the first call, and its row order is the order the values are
    // written. Captureless lambdas convert to the function pointers that TMember holds.
    const char* const g = PrefIniNames[piGeneral];
    const char* const st = PrefIniNames[piStartup];
    const char* const mg = PrefIniNames[piMerge];
    const char* const rk = PrefIniNames[piRankings];
    const char* const im = PrefIniNames[piImages];
    const char* const mi = PrefIniNames[piMisc];
    const char* const pr = ProgramIniSection;
    // clang-format off
    static const std::vector<TSetting> rows = {
        Int(g, "ActivePageIdx", [](TPrefs& p) -> int& { return p.ActivePageIdx; }, 0, PrefPageCount),
        Flag(g, "SoundFX", [](TPrefs& p) -> bool& { return p.SndFX; }, true),
        Flag(g, "ButtonHints", [](TPrefs& p) -> bool& { return p.BtnHints; }, true),
        Flag(g, "UseXPManifest", TBoolProperty{&TPrefs::UseXPManifest, &TPrefs::SetUseXPManifest}, false),
        Flag(g, "NoTeamColors", [](TPrefs& p) -> bool& { return p.NoTeamColors; }, false),
        Flag(g, "NoDateBounds", [](TPrefs& p) -> bool& { return p.NoDateBounds; }, true),

        Flag(st, "LoadLastDataFile", [](TPrefs& p) -> bool& { return p.LoadLastDataFile; }, true),
        Flag(st, "LoadLastRankConf", [](TPrefs& p) -> bool& { return p.LoadLastRankConf; }, true),
        Flag(st, "ShowRefDateDlg", [](TPrefs& p) -> bool& { return p.ShowRefDateDlg; }, false),
        Flag(st, "ShowSplashScreen", [](TPrefs& p) -> bool& { return p.ShowSplashScreen; }, true),
        Flag(st, "UseAnimation", [](TPrefs& p) -> bool& { return p.UseAnimation; }, true),
        Flag(st, "DatasetCheck", [](TPrefs& p) -> bool& { return p.DatasetCheck; }, false),

        // The skipped polls follow these (one key per poll, PollSkipSection).
        Flag(mg, "ConferenceName", [](TPrefs& p) -> bool& { return p.MergeAttributes.Conference.Name; }, false),
        Flag(mg, "ConferenceLongName", [](TPrefs& p) -> bool& { return p.MergeAttributes.Conference.LongName; }, false),
        Flag(mg, "ConferenceSortName", [](TPrefs& p) -> bool& { return p.MergeAttributes.Conference.SortName; }, false),
        Flag(mg, "ConferenceGraphiFilename", [](TPrefs& p) -> bool& { return p.MergeAttributes.Conference.GraphicFilename; }, false),
        Flag(mg, "TeamName", [](TPrefs& p) -> bool& { return p.MergeAttributes.Team.Name; }, false),
        Flag(mg, "TeamNickName", [](TPrefs& p) -> bool& { return p.MergeAttributes.Team.NickName; }, false),
        Flag(mg, "TeamSortName", [](TPrefs& p) -> bool& { return p.MergeAttributes.Team.SortName; }, false),
        Flag(mg, "TeamGraphicFilename", [](TPrefs& p) -> bool& { return p.MergeAttributes.Team.GraphicFilename; }, false),
        Flag(mg, "TeamColors", [](TPrefs& p) -> bool& { return p.MergeAttributes.Team.Colors; }, false),
        Flag(mg, "TeamCity", [](TPrefs& p) -> bool& { return p.MergeAttributes.Team.City; }, false),
        Flag(mg, "GameTitle", [](TPrefs& p) -> bool& { return p.MergeAttributes.Game.Title; }, false),

        Flag(rk, "ShowProgressBar", [](TPrefs& p) -> bool& { return p.ShowProgressBar; }, false),
        Flag(rk, "UseWeightedWLFudgeFactor", [](TPrefs& p) -> bool& { return p.UseWeightedWLFudgeFactor; }, false),

        Flag(im, "UseImages", [](TPrefs& p) -> bool& { return p.UseImages; }, true),
        Flag(im, "OptimizeImages", TBoolProperty{&TPrefs::OptimizeImages, &TPrefs::SetOptimizeImages}, false),

        Text(mi, "LastUsedRankConf", [](TPrefs& p) -> std::string& { return p.LastUsedRankConf; }, ""),
        Int(mi, "ZLVWeeksToSkip", [](TPrefs& p) -> int& { return p.ZLVWeeksToSkip; }, 0),
        Flag(mi, "ZLVDoToday", [](TPrefs& p) -> bool& { return p.ZLVDoToday; }, false),
        Flag(mi, "ZLVSkipPollsWithLittleChange", [](TPrefs& p) -> bool& { return p.ZLVSkipPollsWithLittleChange; }, false),
        Int(mi, "ZLVHowIndex", [](TPrefs& p) -> int& { return p.ZLVHowIndex; }, 1, ZLVHowIndexCount),
        Text(mi, "ZLVrccFile", [](TPrefs& p) -> std::string& { return p.ZLVrccFile; }, NoneFile),
        Text(mi, "GArccFile", [](TPrefs& p) -> std::string& { return p.GArccFile; }, NoneFile),
        Int(mi, "ReportType", [](TPrefs& p) -> TReportType& { return p.ReportType; }, rtText, ReportTypeCount),
        Int(mi, "ViewingStyle", [](TPrefs& p) -> int& { return p.ViewingStyle; }, 0, ViewingStyleCount),
        Flag(mi, "GraphsBitmapGradientMode", [](TPrefs& p) -> bool& { return p.GraphsBitmapGradientMode; }, false),
        Int(mi, "GraphsQuickStyle", [](TPrefs& p) -> int& { return p.GraphsQuickStyle; }, 0, GraphsQuickStyleCount),
        Text(mi, "DefaultSaveToDir", [](TPrefs& p) -> std::string& { return p.DefaultSaveToDir; }, "", CheckSaveToDir),

        // Never erased.
        Text(pr, "UpdateServer", [](TPrefs& p) -> std::string& { return p.UpdateServer; }, DefaultUpdateServer, CheckServer),
        Text(pr, "SupportAddress", [](TPrefs& p) -> std::string& { return p.SupportAddress; }, DefaultSupportAddress, CheckAddress),
        Text(pr, "WebSite", [](TPrefs& p) -> std::string& { return p.WebSite; }, "", CheckWebSite),
    };
    // clang-format on
    return rows;
}

// Lets one std::visit call take a separate lambda for each member kind.
template <class... F> struct TOverload : F...
{
    using F::operator()...;
};
template <class... F> TOverload(F...) -> TOverload<F...>;

std::string DefaultText(const TSetting& s)
{
    // A null default text reads as empty.
    return s.Text ? std::string(s.Text) : std::string();
}

// The setting's value from the file (nullptr: its default).
void LoadSetting(TPrefs& p, const TSetting& s, const kpl::TIniFile* ini)
{
    const auto readInt = [&] {
        const int v = ini ? ini->ReadInteger(s.Section, s.Key, s.Default) : s.Default;
        // Out-of-range values fall back to the default. For ZLVHowIndex (default 1, Count
        // ZLVHowIndexCount), a stored -3 or ZLVHowIndexCount loads as 1; a Count of 0 rejects only
        // negatives.
        return v >= 0 && (s.Count == 0 || v < s.Count) ? v : s.Default;
    };
    const auto readBool = [&] {
        return ini ? ini->ReadBool(s.Section, s.Key, s.Default != 0) : s.Default != 0;
    };
    // A property is set through its setter, so its side effects run on loading; UseXPManifest, for
    // example, reaches kpl::UseManifest.
    std::visit(TOverload{
                   [&](TBoolField f) { f(p) = readBool(); },
                   [&](TBoolProperty f) { (p.*f.Set)(readBool()); },
                   [&](TIntField f) { f(p) = readInt(); },
                   [&](TReportField f) { f(p) = static_cast<TReportType>(readInt()); },
                   [&](TTextField f) {
                       const std::string def = DefaultText(s);
                       std::string v = ini ? ini->ReadString(s.Section, s.Key, def) : def;
                       // The check may tidy the value. A rejected value is replaced by the
                       // default, which is not checked.
                       if (s.Check && !s.Check(v))
                           v = def;
                       f(p) = v;
                   },
               },
               s.Member);
}

bool SaveSetting(TPrefs& p, const TSetting& s, kpl::TIniFile& ini)
{
    // Returns whether the write succeeded, and the caller combines these results.
    return std::visit(
        TOverload{
            [&](TBoolField f) { return ini.WriteBool(s.Section, s.Key, f(p)); },
            [&](TBoolProperty f) { return ini.WriteBool(s.Section, s.Key, (p.*f.Get)()); },
            [&](TIntField f) { return ini.WriteInteger(s.Section, s.Key, f(p)); },
            [&](TReportField f) {
                return ini.WriteInteger(s.Section, s.Key, static_cast<int>(f(p)));
            },
            [&](TTextField f) {
                const std::string& v = f(p);
                // A checked text left empty is written as its default, so an empty UpdateServer
                // saves DefaultUpdateServer.
                return ini.WriteString(s.Section, s.Key, s.Check && v.empty() ? DefaultText(s) : v);
            },
        },
        s.Member);
}

// Where the skipped polls are stored.
const char* PollSkipSection()
{
    // The skip flags share the merge section, one key per poll named by PollTypesText.
    return PrefIniNames[piMerge];
}

} // namespace

TPreferences::TPreferences()
{
    // Adds one entry, not skipped, per poll type of VoterPollsCompleteAndBCS; only these types are
    // loaded, saved or skipped.
    for (TPollType p : VoterPollsCompleteAndBCS.Values())
        MergeAttributes.Polls.PollsNotMerged.push_back(TPM{p, false});
}

void TPreferences::SetUseXPManifest(bool value)
{
    // Only a real change reaches kpl::UseManifest.
    if (value == FUseXPManifest)
        return;
    FUseXPManifest = value;
    kpl::UseManifest(value);
}

void TPreferences::SetOptimizeImages(bool value)
{
    if (value == FOptimizeImages)
        return;
    FOptimizeImages = value;
    // Any change clears every entry of OptChecked.
    OptChecked.fill(false);
}

void TPreferences::SetUserPollSkip(TPollType aPollType, bool value)
{
    // A type not in PollsNotMerged is ignored.
    for (TPM& pm : MergeAttributes.Polls.PollsNotMerged)
        if (pm.Poll == aPollType) {
            pm.Skip = value;
            return;
        }
}

bool TPreferences::UsersIsSkippingThisPoll(TPollType aPollType) const
{
    for (const TPM& pm : MergeAttributes.Polls.PollsNotMerged)
        if (pm.Poll == aPollType)
            return pm.Skip;
    // Poll types not in PollsNotMerged are never reported as skipped.
    return false;
}

void TPreferences::LoadPreferences()
{
    const auto ini = kpl::GetAppIniFile();
    LoadPreferences(*ini);
}

void TPreferences::LoadPreferences(const kpl::TIniFile& ini)
{
    for (const TSetting& s : Settings())
        LoadSetting(*this, s, &ini);
    // Skip flags load after the table, and a missing key reads as not skipped.
    for (TPM& pm : MergeAttributes.Polls.PollsNotMerged)
        pm.Skip = ini.ReadBool(PollSkipSection(), std::string(PollTypesText[pm.Poll]), false);
}

void TPreferences::ResetPreferences()
{
    // With no file, every row takes its default, and checks run as on loading.
    for (const TSetting& s : Settings())
        LoadSetting(*this, s, nullptr);
    for (TPM& pm : MergeAttributes.Polls.PollsNotMerged)
        pm.Skip = false;
}

bool TPreferences::SavePreferences(std::string* error)
{
    const auto ini = kpl::GetAppIniFile();
    return SavePreferences(*ini, error);
}

bool TPreferences::SavePreferences(kpl::TIniFile& ini, std::string* error)
{
    // Erasing the sections and writing them again is one write of the file.
    kpl::TIniUpdate update(ini);
    // Each call runs before the && with ok, so one failed write does not skip the later ones.
    bool ok = true;
    for (const char* section : PrefIniNames)
        if (ini.SectionExists(section))
            ok = ini.EraseSection(section) && ok;
    for (const TSetting& s : Settings())
        ok = SaveSetting(*this, s, ini) && ok;
    for (const TPM& pm : MergeAttributes.Polls.PollsNotMerged)
        ok = ini.WriteBool(PollSkipSection(), std::string(PollTypesText[pm.Poll]), pm.Skip) && ok;
    // Succeeds only when the commit and every erase and write succeeded.
    if (update.Commit() && ok)
        return true;
    if (error)
        *error = update.Error().empty() ? ini.WriteError() : update.Error();
    return false;
}

TPreferences& CreatePrefs()
{
    // Replaces the global object with a fresh one and fills it from the settings file.
    TPreferences& prefs = Prefs.Renew();
    prefs.LoadPreferences();
    return prefs;
}

bool FreePrefs()
{
    // Saves first, then replaces the global with a fresh object; the returned result is the
    // save's.
    const bool ok = Prefs->SavePreferences();
    Prefs.Renew();
    return ok;
}

} // namespace zlv
