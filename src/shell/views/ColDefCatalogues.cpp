// The column catalogues of the conference standings grid, the team schedule grids and the
// game listing.

#include "season/AppFolders.h"
#include "shell/views/ColDef.h"

#include <stdexcept>

namespace zlv {

namespace {

// Short aliases so each catalogue row fits on a line.
constexpr TAlignment L = TAlignment::taLeftJustify;
constexpr TAlignment R = TAlignment::taRightJustify;
constexpr TAlignment C = TAlignment::taCenter;

// Bits of TDefRow::Flags. AddRows maps each to one setting: fOld to SetOldAlwaysUse, fMust to
// SetMustInclude, fNFG to SetNotFutureGame, fUWNG to SetUseWhenNoGame, fNFI to
// SetNotForIndpendant, fOpp to column colour SOPPCOLOR.
enum TFlag : unsigned
{
    fOld = 1,
    fMust = 2,
    fNFG = 4,
    fUWNG = 8,
    fNFI = 16,
    fOpp = 32
};

// One column definition in table form, copied field by field into a TColDef by AddRows. FontStyle
// takes the B or BI masks below, or 0.
struct TDefRow
{
    const char* Name;
    const char* Header;
    const char* Desc;
    TAlignment Align;
    unsigned Flags;
    int DefPos;     // -1 none
    int MinWidth;   // -1 none
    char CenterChr; // '\0' none
    int FontSize;   // 0: the standard 9
    std::uint8_t FontStyle;
    kpl::TColor FontColor;
};

// Appends one definition per row, in table order, through AddColDefn. It refuses a list that
// already holds definitions, so each catalogue fills only a fresh list.
void AddRows(TColDefList& list, const TDefRow* rows, std::size_t count)
{
    // The throw happens before any row is added, so a second call on the same list leaves it
    // unchanged rather than doubled.
    if (list.Count() != 0)
        throw std::logic_error("The column catalogue needs an empty list");
    for (std::size_t i = 0; i < count; ++i) {
        const TDefRow& r = rows[i];
        TColDef* def = list.AddColDefn();
        def->SetName(r.Name);
        def->SetHeader(r.Header);
        def->SetDesc(r.Desc);
        def->SetAlignment(r.Align);
        // These three boolean settings are always written, true or false. fMust and fOpp are
        // applied only when set, so rows without them keep TColDef's own defaults.
        def->SetOldAlwaysUse((r.Flags & fOld) != 0);
        if (r.Flags & fMust)
            def->SetMustInclude(true);
        // A negative DefPos leaves the default position untouched; for example, cConfTeam with
        // DefPos 1 gets SetDefaultPos(1).
        if (r.DefPos >= 0)
            def->SetDefaultPos(r.DefPos);
        def->SetNotFutureGame((r.Flags & fNFG) != 0);
        def->SetUseWhenNoGame((r.Flags & fUWNG) != 0);
        def->SetNotForIndpendant((r.Flags & fNFI) != 0);
        if (r.Flags & fOpp)
            def->SetColColor(SOPPCOLOR);
        // MinWidth and CenterChr are passed through as they are, including -1 and '\0'.
        def->SetMinWidth(r.MinWidth);
        def->SetCenterChr(r.CenterChr);
        // A size of 0 keeps ColFont's current size; cConfTeam's 11 replaces it.
        if (r.FontSize)
            def->ColFont().Size = r.FontSize;
        // Style and colour are always overwritten, so FontStyle 0 replaces any style the font had.
        def->ColFont().Style = r.FontStyle;
        def->ColFont().Color = r.FontColor;
    }
}

// Font style masks for the tables: bold, and bold italic.
constexpr std::uint8_t B = fsBold;
constexpr std::uint8_t BI = fsBold | fsItalic;

} // namespace

// Conference standings catalogue. For example, gConfWLinConf has fOld | fMust | fNFI, so it is
// old-always-use, must-include and not-for-indpendant, with default position 2, centred on '-'.
// The help context and settings directory are set after the rows.
void DefineColumnsForConferences(TColDefList& aColDefList)
{
    // Static, so the table is built once and shared by every call. Only the first four rows have
    // default positions (0 to 3); the rest have -1.
    static const TDefRow rows[] = {
        {"cConfTeamImage", "", "Team image", L, fOld, 0, 20, 0, 0, 0, rgbBlack},
        {"cConfTeam", "Team", "Team name", L, fOld | fMust, 1, -1, 0, 11, B, rgbBlack},
        {"gConfWLinConf", "cWL", "Conference W-L record", C, fOld | fMust | fNFI, 2, -1, '-', 0, 0,
         rgbBlack},
        {"gConfWLall", "W-L", "W-L record", C, fOld | fMust, 3, -1, '-', 0, 0, rgbBlack},
        {"gConfPoll", "Polls", "Poll standings", C, 0, -1, -1, 0, 0, 0, rgbBlack},
        {"gConfPFA", "PF-PA", "Points for and against", C, 0, -1, -1, '-', 0, 0, rgbBlack},
        {"gConfThisOpp", "This week", "Current week game results", L, 0, -1, -1, 0, 10, 0,
         rgbBlack},
        {"gConfNextOpp", "Next opponent", "Next opponent", L, 0, -1, -1, 0, 10, 0, rgbBlack},
        {"cZLVRanking", "ZLV", "ZLV Ranking", C, 0, -1, -1, 0, 0, 0, rgbBlack},
        {"cMOV", "MoV", "Margin of victory", R, 0, -1, -1, 0, 0, 0, rgbBlack},
        {"cSosOwl", "SoS owl", "SoS opponents W-L record", C, 0, -1, -1, '-', 0, 0, rgbBlack},
        {"cSosOOwl", "SoS oowl", "SoS opponents' opponents W-L record", C, 0, -1, -1, '-', 0, 0,
         rgbBlack},
        {"cSos", "SoS", "Strength of Schedule", R, 0, -1, -1, '.', 0, 0, rgbBlack},
        {"gHomeWLinConf", "hWL", "Home W-L record", C, 0, -1, -1, '-', 0, 0, rgbBlack},
        {"gAwayWLinConf", "aWL", "Away W-L record", C, 0, -1, -1, '-', 0, 0, rgbBlack},
        {"gBCSWLinConf", "bWL", "BCS W-L record", C, 0, -1, -1, '-', 0, 0, rgbBlack},
        {"gConfOppWL", "coWL", "Conf opponents' W-L record", C, fOpp | fNFI, -1, -1, '-', 0, 0,
         rgbBlack},
        {"gNonConfOppWL", "ncoWL", "Non-conf opponents' W-L record", C, fOpp | fNFI, -1, -1, '-', 0,
         0, rgbBlack},
        {"gFutureOppWL", "foWL", "Future opponents' W-L record", C, fOpp, -1, -1, '-', 0, 0,
         rgbBlack},
        {"gFOppWL", "fcoWL", "Future conf opponents' W-L record", C, fOpp | fNFI, -1, -1, '-', 0, 0,
         rgbBlack},
        {"gHS", "HS", "Hot Streak W-L record", C, 0, -1, -1, '-', 0, 0, rgbBlack},
        {"cTV", "TV", "Current week TV coverage", C, 0, -1, -1, 0, 0, 0, rgbBlack},
        {"cBowlEligible", "BE", "Bowl eligible status", C, 0, -1, 16, 0, 0, 0, rgbBlack},
        {"cIsBowlTeam", "Bowl", "Bowl team", C, 0, -1, 16, 0, 0, 0, rgbBlack},
        {"cIAWgt", "Wgt", "I-A weight", C, 0, -1, -1, 0, 0, 0, rgbBlack},
        {"gWghWL", "WWL", "Weighted W-L Record", C, 0, -1, -1, '-', 0, 0, rgbBlack},
        {"cWghWLPercentage", "WWL%", "Weighted W-L Percentage", R, 0, -1, -1, 0, 0, 0, rgbBlack},
        {"gConfWLdivision", "dW-L", "Division W-L record", C, fNFI, -1, -1, '-', 0, 0, rgbBlack},
        {"gConfWLothdivision", "xdW-L", "Other Division W-L record", C, fNFI, -1, -1, '-', 0, 0,
         rgbBlack},
    };
    AddRows(aColDefList, rows, std::size(rows));
    aColDefList.SetHelpContext(480);
    aColDefList.SetSettingsDir(GetConfColDefsDir());
}

// Team schedule catalogue. Every fOpp row gets the SOPPCOLOR column colour. cType is the only row
// drawn in blue bold italic at size 10.
void DefineColumnsForTeamSchedules(TColDefList& aColDefList)
{
    static const TDefRow rows[] = {
        {"cDate", "Date", "Date", L, fOld | fMust | fUWNG, 0, -1, 0, 0, B, rgbBlack},
        {"cOpponentGraphic", "", "Opponent graphic", L, fOld, 1, 20, 0, 0, 0, rgbBlack},
        {"cOpponent", "Opponent", "Opponent", L, fOld | fMust | fUWNG, 2, -1, 0, 10, 0, rgbBlack},
        {"cUs", "Us", "Team's score", C, fOld, 3, -1, 0, 0, 0, rgbBlack},
        {"cOpp", "Opp", "Opponent's score", C, fOld, 4, -1, 0, 0, 0, rgbBlack},
        {"cWL", "W-L", "W-L record", C, fNFG, -1, -1, 0, 0, 0, rgbBlack},
        {"cPolls", "Polls", "Polls (game date)", C, fUWNG | fNFG, -1, -1, 0, 0, 0, rgbBlack},
        {"copg", "oPg", "Opponent's polls (game date)", C, fOpp, -1, -1, 0, 0, 0, rgbBlack},
        {"copn", "oPn", "Opponent's polls (now)", C, fOpp, -1, -1, 0, 0, 0, rgbBlack},
        {"cType", "Title/Type", "Title and/or Type", L, 0, -1, -1, 0, 10, BI, rgbBlue},
        {"cSosOwl", "SoS owl", "SoS opponents W-L record", C, fUWNG | fNFG, -1, -1, 0, 0, 0,
         rgbBlack},
        {"cSosOOwl", "SoS oowl", "SoS opponents' opponents W-L record", C, fUWNG | fNFG, -1, -1, 0,
         0, 0, rgbBlack},
        {"cSos", "SoS", "Strength of schedule", R, fUWNG | fNFG, -1, -1, 0, 0, 0, rgbBlack},
        {"cZLVRank", "ZLV", "ZLV Ranking", C, fUWNG | fNFG, -1, -1, 0, 0, 0, rgbBlack},
        {"cCWL", "cWL", "Conference W-L record", C, fNFG | fNFI, -1, -1, 0, 0, 0, rgbBlack},
        {"cOWLG", "oWLg", "Opponent's W-L record (game date)", C, fNFG | fOpp, -1, -1, 0, 0, 0,
         rgbBlack},
        {"cOWLN", "oWLn", "Opponent's W-L record (now)", C, fOpp, -1, -1, 0, 0, 0, rgbBlack},
        {"cozlvt", "oZLVg", "Opponent's ZLV Ranking (game date)", C, fNFG | fOpp, -1, -1, 0, 0, 0,
         rgbBlack},
        {"cozlvn", "oZLVn", "Opponent's ZLV Ranking (now)", C, fOpp, -1, -1, 0, 0, 0, rgbBlack},
        {"cNote", "Notes", "Game notes", L, 0, -1, -1, 0, 0, 0, rgbBlack},
        {"cTime", "Time", "Time", R, 0, -1, -1, 0, 0, 0, rgbBlack},
        {"cTV", "TV", "TV coverage", C, 0, -1, -1, 0, 0, B, rgbBlack},
        {"cIsBowlTeam", "oBT", "Opponent is bowl team", C, fOpp, -1, 16, 0, 0, 0, rgbBlack},
        {"cOConf", "oConf", "Opponent's conference", L, fOpp, -1, -1, 0, 0, 0, rgbBlack},
        {"cOLevel", "oL", "Opponent's level", L, fOpp, -1, -1, 0, 0, 0, rgbBlack},
        {"oIAWgt", "oIA Wgt", "Opponent's I-A weight", C, fOpp, -1, -1, 0, 0, 0, rgbBlack},
        {"cBowlEligible", "oBE", "Opponent's bowl eligible status", C, fOpp, -1, 16, 0, 0, 0,
         rgbBlack},
        {"cOCWLG", "ocWLg", "Opponent's Conference W-L (game date)", C, fNFG | fOpp, -1, -1, 0, 0,
         0, rgbBlack},
        {"cOCWLN", "ocWLn", "Opponent's Conference W-L (now)", C, fOpp, -1, -1, 0, 0, 0, rgbBlack},
        {"cOCDWLG", "odWLg", "Opponent's Conference Division W-L (game date)", C, fNFG | fOpp, -1,
         -1, 0, 0, 0, rgbBlack},
        {"cOCDWLN", "odWLn", "Opponent's Conference Division W-L (now)", C, fOpp, -1, -1, 0, 0, 0,
         rgbBlack},
    };
    // Rows go in first, then the help context 230 and the team column directory.
    AddRows(aColDefList, rows, std::size(rows));
    aColDefList.SetHelpContext(230);
    aColDefList.SetSettingsDir(GetTeamColDefsDir());
}

// Game listing catalogue. The name cWinnerGraphic appears twice: once with default position 3 and
// once with none. AddRows adds both without comparing names.
void DefineColumnsForGameListing(TColDefList& aColDefList)
{
    static const TDefRow rows[] = {
        {"cDate", "Date", "Date", L, fMust, 0, -1, 0, 0, B, rgbBlack},
        {"cTime", "Time", "Time", R, 0, -1, -1, 0, 0, 0, rgbBlack},
        {"cTV", "TV", "TV coverage", C, 0, -1, -1, 0, 0, 0, rgbBlack},
        {"cPolls", "Polls", "Polls", C, fMust, 1, -1, 0, 0, 0, rgbBlack},
        {"cTeamGraphic", "", "Team graphic", L, 0, 2, -1, 0, 0, 0, rgbBlack},
        {"cWinnerGraphic", "", "Winner graphic (pointing right)", L, 0, 3, -1, 0, 0, 0, rgbBlack},
        {"cOpponents", "Teams", "Teams", L, fMust, 4, -1, 0, 12, B, rgbBlack},
        {"cScore ", "Scores", "Scores", R, fMust, 5, -1, 0, 12, B, rgbBlack},
        {"cWL", "W-L", "W-L records", C, fMust | fNFG, 6, -1, 0, 0, 0, rgbBlack},
        {"cWinnerGraphic", "", "Winner graphic (pointing left)", L, 0, -1, -1, 0, 0, 0, rgbBlack},
    };
    AddRows(aColDefList, rows, std::size(rows));
    aColDefList.SetHelpContext(0);
    aColDefList.SetSettingsDir(GetGamesColDefDir());
}

} // namespace zlv
