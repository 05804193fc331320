#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zlv {

// A colour as the data files keep it: $00BBGGRR (red in the lowest byte).
using TColor = std::uint32_t;

// Date as a day number since 30 December 1899, the time of day as the fraction; -1 is none.
using TDateTime = double;

enum TDatafileType : std::uint8_t
{
    dtCollege,
    dtPro
};

enum TPollType : std::uint8_t
{
    ptAP,
    ptCoaches,
    ptBCS,
    ptZLV,
    ptHarris,
    ptCFP
};

enum TGameType : std::uint8_t
{
    gtPreSeason,
    gtRegular,
    gtConfChamp,
    gtBowl,
    gtPlayoff
};

enum TGameState : std::uint8_t
{
    gsOK,
    gsCanceled,
    gsPostponed
};

enum TColorLevel : std::uint8_t
{
    clHigh,
    clMedium,
    clLow
};

enum TReportType : std::uint8_t
{
    rtText,
    rtCSV,
    rtHTML,
    rtXML
};

inline constexpr int DatafileTypeCount = 2;
inline constexpr int PollTypeCount = 6;
inline constexpr int GameTypeCount = 5;
inline constexpr int GameStateCount = 3;
inline constexpr int ColorLevelCount = 3;
inline constexpr int ReportTypeCount = 4;

// A set of enumeration values, value n at bit n (a poll-type set fits in one byte).
template <class E, int N> class TEnumSet
{
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> values)
    {
        for (E v : values)
            Include(v);
    }
    static constexpr TEnumSet FromBits(std::uint32_t bits)
    {
        TEnumSet s;
        s.FBits = bits & AllBits();
        return s;
    }
    static constexpr TEnumSet All() { return FromBits(AllBits()); }

    constexpr bool Contains(E v) const { return InRange(v) && (FBits >> static_cast<int>(v)) & 1u; }
    constexpr void Include(E v)
    {
        if (InRange(v))
            FBits |= 1u << static_cast<int>(v);
    }
    constexpr void Exclude(E v)
    {
        if (InRange(v))
            FBits &= ~(1u << static_cast<int>(v));
    }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr int Count() const
    {
        int n = 0;
        for (int i = 0; i < N; ++i)
            n += (FBits >> i) & 1u;
        return n;
    }
    constexpr std::uint32_t Bits() const { return FBits; }
    // The members in ascending order.
    std::vector<E> Values() const
    {
        std::vector<E> out;
        for (int i = 0; i < N; ++i)
            if ((FBits >> i) & 1u)
                out.push_back(static_cast<E>(i));
        return out;
    }

    constexpr TEnumSet operator|(TEnumSet o) const { return FromBits(FBits | o.FBits); }
    constexpr TEnumSet operator&(TEnumSet o) const { return FromBits(FBits & o.FBits); }
    constexpr TEnumSet operator-(TEnumSet o) const { return FromBits(FBits & ~o.FBits); }
    constexpr bool operator==(const TEnumSet&) const = default;

private:
    static constexpr std::uint32_t AllBits() { return (1u << N) - 1u; }
    static constexpr bool InRange(E v)
    {
        return static_cast<int>(v) >= 0 && static_cast<int>(v) < N;
    }
    std::uint32_t FBits = 0;
};

using TDatafileTypeSet = TEnumSet<TDatafileType, DatafileTypeCount>;
using TPollTypeSet = TEnumSet<TPollType, PollTypeCount>;
using TGameTypeSet = TEnumSet<TGameType, GameTypeCount>;
using TGameStateSet = TEnumSet<TGameState, GameStateCount>;

inline constexpr std::array<std::string_view, PollTypeCount> PollTypesText = {
    "AP", "Coaches", "BCS", "ZLV", "Harris", "CFP"};
inline constexpr std::array<std::string_view, GameTypeCount> GameTypesText = {
    "Pre-Season", "Regular", "Conference Championship", "Bowl", "Playoff"};
inline constexpr std::array<std::string_view, GameStateCount> GameStatesText = {"OK", "Canceled",
                                                                                "Postponed"};
inline constexpr std::array<std::string_view, ColorLevelCount> ColorLevelText = {"Highest",
                                                                                 "Medium", "Low"};
inline constexpr std::array<std::string_view, ReportTypeCount> ReportTypeText = {"Text", "CSV",
                                                                                 "HTML", "XML"};
inline constexpr std::array<std::string_view, ReportTypeCount> ReportExts = {".txt", ".csv",
                                                                             ".html", ".xml"};

// The game-type list of the pages' criteria: "All Game Types", the five types, "Post-Season".
std::vector<std::string> GameTypeItems();

// A new team's colours (primary black, secondary white); also shown on a low-colour screen.
inline constexpr std::array<TColor, 2> DEFAULTCOLORS = {0x000000, 0xFFFFFF};
// Pale blue end colour of the conference page's gradient and the standings' conference colour.
inline constexpr TColor cConfColor = 0xF8E4D3;

// Process-wide sets. VoterPolls and VoterPollsAndSpecial change only when a season file is read.
extern TPollTypeSet VoterPolls;
extern TPollTypeSet VoterPollsAndSpecial;
extern TPollTypeSet VoterPollsCompleteAndBCS;
extern const TGameTypeSet PostSeasonGames;
extern const TGameTypeSet AllGameTypes;
extern const TGameTypeSet BEGameTypes;
extern const TDatafileTypeSet AllDatafileTypes;

// Colour class of the screen and its depth (set once at start-up by the GUI).
extern TColorLevel ColorLevel;
extern int BitsPerPixel;
// Sets BitsPerPixel and derives ColorLevel (below 16 low, 16-23 medium, 24 and more high).
void SetScreenColorDepth(int bitsPerPixel);

// The poll set-up of one season, from its year and data-file type.
struct TPollSetup
{
    std::vector<TPollType> PollsUsing; // in this order
    TPollTypeSet SetOfPollsUsing;
    TPollTypeSet VoterPolls;
    TPollTypeSet VoterPollsAndSpecial;
};
TPollSetup PollSetupFor(int year, TDatafileType type);
// Sets the process-wide VoterPolls and VoterPollsAndSpecial from a set-up.
void ApplyVoterPolls(const TPollSetup& setup);

} // namespace zlv
