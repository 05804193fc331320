// Enumeration numbers, text tables, the fixed sets and the poll set-up by year and type.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "season/Enums.h"
#include "support/PollSetups.h"

namespace zlv {
namespace {

// Data and settings files store these numbers: the order must never change.
static_assert(dtCollege == 0 && dtPro == 1);
static_assert(ptAP == 0 && ptCoaches == 1 && ptBCS == 2 && ptZLV == 3 && ptHarris == 4 &&
              ptCFP == 5);
static_assert(gtPreSeason == 0 && gtRegular == 1 && gtConfChamp == 2 && gtBowl == 3 &&
              gtPlayoff == 4);
static_assert(gsOK == 0 && gsCanceled == 1 && gsPostponed == 2);
static_assert(clHigh == 0 && clMedium == 1 && clLow == 2);
static_assert(rtText == 0 && rtCSV == 1 && rtHTML == 2 && rtXML == 3);

template <std::size_t N>
std::vector<std::string> Texts(const std::array<std::string_view, N>& table)
{
    return std::vector<std::string>(table.begin(), table.end());
}

using Strings = std::vector<std::string>;

TEST(EnumTexts, EveryTableInEnumerationOrder)
{
    EXPECT_EQ(Texts(PollTypesText), (Strings{"AP", "Coaches", "BCS", "ZLV", "Harris", "CFP"}));
    EXPECT_EQ(Texts(GameTypesText),
              (Strings{"Pre-Season", "Regular", "Conference Championship", "Bowl", "Playoff"}));
    EXPECT_EQ(Texts(GameStatesText), (Strings{"OK", "Canceled", "Postponed"}));
    EXPECT_EQ(Texts(ColorLevelText), (Strings{"Highest", "Medium", "Low"}));
    EXPECT_EQ(Texts(ReportTypeText), (Strings{"Text", "CSV", "HTML", "XML"}));
    EXPECT_EQ(Texts(ReportExts), (Strings{".txt", ".csv", ".html", ".xml"}));
}

// The process-wide values as the program starts: they are constants until a season is read or
// the screen is measured, so they are copied here, before any test runs.
const std::uint32_t StartVoterPolls = VoterPolls.Bits();
const std::uint32_t StartVoterPollsAndSpecial = VoterPollsAndSpecial.Bits();
const TColorLevel StartColorLevel = ColorLevel;
const int StartBitsPerPixel = BitsPerPixel;

TEST(EnumSets, StartValuesAndConstants)
{
    // Bits: value n at bit n.
    EXPECT_EQ(StartVoterPolls, 0u);
    EXPECT_EQ(StartVoterPollsAndSpecial, 0u);
    EXPECT_EQ(VoterPollsCompleteAndBCS.Bits(), (1u << ptBCS) | (1u << ptCFP));
    EXPECT_EQ(PostSeasonGames.Bits(), (1u << gtConfChamp) | (1u << gtBowl) | (1u << gtPlayoff));
    EXPECT_EQ(AllGameTypes.Bits(), 0x1Fu);
    EXPECT_EQ(BEGameTypes.Bits(), (1u << gtPreSeason) | (1u << gtRegular) | (1u << gtConfChamp));
    EXPECT_EQ(AllDatafileTypes.Bits(), 0x3u);
    EXPECT_LE(TPollTypeSet::All().Bits(), 0xFFu);
    EXPECT_EQ(StartColorLevel, clHigh);
    EXPECT_EQ(StartBitsPerPixel, 0);
    EXPECT_EQ(DEFAULTCOLORS[0], 0x000000u);
    EXPECT_EQ(DEFAULTCOLORS[1], 0xFFFFFFu);
    EXPECT_EQ(cConfColor, 0xF8E4D3u);
}

TEST(EnumSets, ScreenColourClassByDepth)
{
    // The depth is the process's: the next test finds it as it was.
    struct TDepthBack
    {
        TColorLevel Level = ColorLevel;
        int Bits = BitsPerPixel;
        ~TDepthBack()
        {
            ColorLevel = Level;
            BitsPerPixel = Bits;
        }
    } back;
    const struct
    {
        int Bits;
        TColorLevel Level;
    } cases[] = {{1, clLow},     {8, clLow},   {15, clLow},  {16, clMedium},
                 {23, clMedium}, {24, clHigh}, {32, clHigh}, {0, clLow}};
    for (const auto& c : cases) {
        SetScreenColorDepth(c.Bits);
        EXPECT_EQ(BitsPerPixel, c.Bits);
        EXPECT_EQ(ColorLevel, c.Level) << c.Bits;
    }
}

using test::TPollSetupCase;

class PollSetup : public ::testing::TestWithParam<TPollSetupCase>
{
};

TEST_P(PollSetup, FollowsYearAndType)
{
    const TPollSetupCase& c = GetParam();
    const TPollSetup s = PollSetupFor(c.Year, c.Type);
    EXPECT_EQ(s.PollsUsing, c.Using);
    TPollTypeSet usingSet;
    for (TPollType p : c.Using)
        usingSet.Include(p);
    EXPECT_EQ(s.SetOfPollsUsing, usingSet);
    EXPECT_EQ(s.VoterPolls, c.Voter);
    EXPECT_EQ(s.VoterPollsAndSpecial, c.Special);

    VoterPolls = {ptZLV};
    VoterPollsAndSpecial = {ptZLV};
    ApplyVoterPolls(s);
    EXPECT_EQ(VoterPolls, c.Voter);
    EXPECT_EQ(VoterPollsAndSpecial, c.Special);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, PollSetup, ::testing::ValuesIn(test::PollSetupCases()));

} // namespace
} // namespace zlv
