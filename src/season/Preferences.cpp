#include "season/Preferences.h"

#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"
#include "kpl/core/kplManifest.h"
#include "kpl/core/kplVCLUtils.h"

#include <string>

namespace zlv {

const std::array<const char*, PrefIniSectionCount> PrefIniNames = {
    "pGeneral", "pStartup", "pRankings", "pImages", "pMisc", "pIsQimCompile", "pMerge"};

std::unique_ptr<TPreferences> Prefs;

namespace {

const char* const NoneFile = "<None>";

// An integer in 0 .. count-1, else the default.
int ReadOrdinal(const kpl::TIniFile& ini, const char* section, const char* key, int count,
                int defaultValue)
{
    const int v = ini.ReadInteger(section, key, defaultValue);
    return (v >= 0 && v < count) ? v : defaultValue;
}

bool IsWebAddress(const std::string& s)
{
    const std::string l = kpl::LowerCase(s);
    const auto hasPrefix = [&](const char* p) {
        const std::string ps(p);
        return l.size() > ps.size() && l.compare(0, ps.size(), ps) == 0;
    };
    if (!hasPrefix("http://") && !hasPrefix("https://"))
        return false;
    for (unsigned char c : s)
        if (c <= ' ' || c == 0x7F)
            return false;
    return true;
}

} // namespace

TPreferences::TPreferences()
{
    for (TPollType p : VoterPollsCompleteAndBCS.Values())
        MergeAttributes.Polls.PollsNotMerged.push_back(TPM{p, false});
}

void TPreferences::SetUseXPManifest(bool value)
{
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
    OptChecked.fill(false);
}

void TPreferences::SetUserPollSkip(TPollType aPollType, bool value)
{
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
    return false;
}

void TPreferences::LoadPreferences()
{
    const auto ini = kpl::GetAppIniFile();
    LoadPreferences(*ini);
}

void TPreferences::LoadPreferences(const kpl::TIniFile& ini)
{
    const char* s = PrefIniNames[piGeneral];
    ActivePageIdx = ReadOrdinal(ini, s, "ActivePageIdx", PrefPageCount, 0);
    SndFX = ini.ReadBool(s, "SoundFX", true);
    BtnHints = ini.ReadBool(s, "ButtonHints", true);
    SetUseXPManifest(ini.ReadBool(s, "UseXPManifest", false));
    NoTeamColors = ini.ReadBool(s, "NoTeamColors", false);
    NoDateBounds = ini.ReadBool(s, "NoDateBounds", true);

    s = PrefIniNames[piStartup];
    LoadLastDataFile = ini.ReadBool(s, "LoadLastDataFile", true);
    LoadLastRankConf = ini.ReadBool(s, "LoadLastRankConf", true);
    ShowRefDateDlg = ini.ReadBool(s, "ShowRefDateDlg", false);
    ShowSplashScreen = ini.ReadBool(s, "ShowSplashScreen", true);
    UseAnimation = ini.ReadBool(s, "UseAnimation", true);
    DatasetCheck = ini.ReadBool(s, "DatasetCheck", false);

    s = PrefIniNames[piMerge];
    TConferenceMergeAttributes& c = MergeAttributes.Conference;
    c.Name = ini.ReadBool(s, "ConferenceName", false);
    c.LongName = ini.ReadBool(s, "ConferenceLongName", false);
    c.SortName = ini.ReadBool(s, "ConferenceSortName", false);
    c.GraphicFilename = ini.ReadBool(s, "ConferenceGraphiFilename", false);
    TTeamMergeAttributes& t = MergeAttributes.Team;
    t.Name = ini.ReadBool(s, "TeamName", false);
    t.NickName = ini.ReadBool(s, "TeamNickName", false);
    t.SortName = ini.ReadBool(s, "TeamSortName", false);
    t.GraphicFilename = ini.ReadBool(s, "TeamGraphicFilename", false);
    t.Colors = ini.ReadBool(s, "TeamColors", false);
    t.City = ini.ReadBool(s, "TeamCity", false);
    MergeAttributes.Game.Title = ini.ReadBool(s, "GameTitle", false);
    for (TPM& pm : MergeAttributes.Polls.PollsNotMerged)
        pm.Skip = ini.ReadBool(s, std::string(PollTypesText[pm.Poll]), false);

    s = PrefIniNames[piRankings];
    ShowProgressBar = ini.ReadBool(s, "ShowProgressBar", false);
    UseWeightedWLFudgeFactor = ini.ReadBool(s, "UseWeightedWLFudgeFactor", false);

    s = PrefIniNames[piImages];
    UseImages = ini.ReadBool(s, "UseImages", true);
    SetOptimizeImages(ini.ReadBool(s, "OptimizeImages", false));

    s = PrefIniNames[piMisc];
    LastUsedRankConf = ini.ReadString(s, "LastUsedRankConf", "");
    ZLVWeeksToSkip = ini.ReadInteger(s, "ZLVWeeksToSkip", 0);
    if (ZLVWeeksToSkip < 0)
        ZLVWeeksToSkip = 0;
    ZLVDoToday = ini.ReadBool(s, "ZLVDoToday", false);
    ZLVSkipPollsWithLittleChange = ini.ReadBool(s, "ZLVSkipPollsWithLittleChange", false);
    ZLVHowIndex = ReadOrdinal(ini, s, "ZLVHowIndex", ZLVHowIndexCount, 1);
    ZLVrccFile = ini.ReadString(s, "ZLVrccFile", NoneFile);
    GArccFile = ini.ReadString(s, "GArccFile", NoneFile);
    ReportType = static_cast<TReportType>(ReadOrdinal(ini, s, "ReportType", ReportTypeCount, 0));
    ViewingStyle = ReadOrdinal(ini, s, "ViewingStyle", ViewingStyleCount, 0);
    GraphsBitmapGradientMode = ini.ReadBool(s, "GraphsBitmapGradientMode", false);
    GraphsQuickStyle = ReadOrdinal(ini, s, "GraphsQuickStyle", GraphsQuickStyleCount, 0);
    DefaultSaveToDir = ini.ReadString(s, "DefaultSaveToDir", kpl::AppPath(false));

    s = ProgramIniSection;
    UpdateServer = ini.ReadString(s, "UpdateServer", DefaultUpdateServer);
    if (!IsWebAddress(UpdateServer))
        UpdateServer = DefaultUpdateServer;
    SupportAddress = kpl::Trim(ini.ReadString(s, "SupportAddress", DefaultSupportAddress));
    if (SupportAddress.empty())
        SupportAddress = DefaultSupportAddress;
    WebSite = kpl::Trim(ini.ReadString(s, "WebSite", ""));
    if (!WebSite.empty() && !IsWebAddress(WebSite))
        WebSite.clear();
}

bool TPreferences::SavePreferences()
{
    const auto ini = kpl::GetAppIniFile();
    return SavePreferences(*ini);
}

bool TPreferences::SavePreferences(kpl::TIniFile& ini)
{
    bool ok = true;
    for (const char* section :
         {PrefIniNames[piGeneral], PrefIniNames[piStartup], PrefIniNames[piRankings],
          PrefIniNames[piImages], PrefIniNames[piMisc], PrefIniNames[piIsQimCompile],
          PrefIniNames[piMerge]})
        if (ini.SectionExists(section))
            ok = ini.EraseSection(section) && ok;

    const auto wb = [&](const char* section, const std::string& key, bool v) {
        ok = ini.WriteBool(section, key, v) && ok;
    };
    const auto wi = [&](const char* section, const char* key, int v) {
        ok = ini.WriteInteger(section, key, v) && ok;
    };
    const auto ws = [&](const char* section, const char* key, const std::string& v) {
        ok = ini.WriteString(section, key, v) && ok;
    };

    const char* s = PrefIniNames[piGeneral];
    wi(s, "ActivePageIdx", ActivePageIdx);
    wb(s, "SoundFX", SndFX);
    wb(s, "ButtonHints", BtnHints);
    wb(s, "UseXPManifest", FUseXPManifest);
    wb(s, "NoTeamColors", NoTeamColors);
    wb(s, "NoDateBounds", NoDateBounds);

    s = PrefIniNames[piStartup];
    wb(s, "LoadLastDataFile", LoadLastDataFile);
    wb(s, "LoadLastRankConf", LoadLastRankConf);
    wb(s, "ShowRefDateDlg", ShowRefDateDlg);
    wb(s, "ShowSplashScreen", ShowSplashScreen);
    wb(s, "UseAnimation", UseAnimation);
    wb(s, "DatasetCheck", DatasetCheck);

    s = PrefIniNames[piMerge];
    const TConferenceMergeAttributes& c = MergeAttributes.Conference;
    wb(s, "ConferenceName", c.Name);
    wb(s, "ConferenceLongName", c.LongName);
    wb(s, "ConferenceSortName", c.SortName);
    wb(s, "ConferenceGraphiFilename", c.GraphicFilename);
    const TTeamMergeAttributes& t = MergeAttributes.Team;
    wb(s, "TeamName", t.Name);
    wb(s, "TeamNickName", t.NickName);
    wb(s, "TeamSortName", t.SortName);
    wb(s, "TeamGraphicFilename", t.GraphicFilename);
    wb(s, "TeamColors", t.Colors);
    wb(s, "TeamCity", t.City);
    wb(s, "GameTitle", MergeAttributes.Game.Title);
    for (const TPM& pm : MergeAttributes.Polls.PollsNotMerged)
        wb(s, std::string(PollTypesText[pm.Poll]), pm.Skip);

    s = PrefIniNames[piRankings];
    wb(s, "ShowProgressBar", ShowProgressBar);
    wb(s, "UseWeightedWLFudgeFactor", UseWeightedWLFudgeFactor);

    s = PrefIniNames[piImages];
    wb(s, "UseImages", UseImages);
    wb(s, "OptimizeImages", FOptimizeImages);

    s = PrefIniNames[piMisc];
    ws(s, "LastUsedRankConf", LastUsedRankConf);
    wi(s, "ZLVWeeksToSkip", ZLVWeeksToSkip);
    wb(s, "ZLVDoToday", ZLVDoToday);
    wb(s, "ZLVSkipPollsWithLittleChange", ZLVSkipPollsWithLittleChange);
    wi(s, "ZLVHowIndex", ZLVHowIndex);
    ws(s, "ZLVrccFile", ZLVrccFile);
    ws(s, "GArccFile", GArccFile);
    wi(s, "ReportType", static_cast<int>(ReportType));
    wi(s, "ViewingStyle", ViewingStyle);
    wb(s, "GraphsBitmapGradientMode", GraphsBitmapGradientMode);
    wi(s, "GraphsQuickStyle", GraphsQuickStyle);
    ws(s, "DefaultSaveToDir", DefaultSaveToDir);

    s = ProgramIniSection;
    ws(s, "UpdateServer", UpdateServer.empty() ? DefaultUpdateServer : UpdateServer);
    ws(s, "SupportAddress", SupportAddress.empty() ? DefaultSupportAddress : SupportAddress);
    ws(s, "WebSite", WebSite);
    return ok;
}

TPreferences& CreatePrefs()
{
    Prefs = std::make_unique<TPreferences>();
    Prefs->LoadPreferences();
    return *Prefs;
}

bool FreePrefs()
{
    if (!Prefs)
        return true;
    const bool ok = Prefs->SavePreferences();
    Prefs.reset();
    return ok;
}

} // namespace zlv
