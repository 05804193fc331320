// Unique-ID form by season year, and the rules for IDs already in a list.
#include <gtest/gtest.h>

#include <string>

#include "kpl/core/kplLib.h"
#include "season/TV.h"
#include "support/SeasonBuilder.h"

namespace zlv {
namespace {

// Each case pairs a season year with the suffix it must give; 2100 gives "_00", so only the year
// modulo 100 counts.
TEST(UniqueIdForm, SuffixIsTheYearsLastTwoDigits)
{
    const struct
    {
        int Year;
        const char* Suffix;
    } cases[] = {{1999, "_99"}, {2005, "_05"}, {2012, "_12"}, {2014, "_14"}, {2100, "_00"}};
    for (const auto& c : cases) {
        test::SeasonBuilder b(c.Year);
        EXPECT_EQ(UniqueIdYearSuffix(), c.Suffix) << c.Year;
        TTVList list;
        // A new item already carries an ID of seven characters: four from the lowercase-and-digit
        // alphabet, then the suffix.
        const std::string id = list.GetNewTVInfo()->UniqueID();
        ASSERT_EQ(id.size(), 7u);
        EXPECT_EQ(id.substr(4), c.Suffix);
        // The first character outside the alphabet must be the underscore at index 4.
        EXPECT_EQ(id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), 4u) << id;
    }
}

TEST(UniqueIdForm, CandidateUsesEveryAlphabetCharacter)
{
    // A fixed seed makes the 2000 draws repeatable; at four characters each, they must between
    // them cover all 36 characters of the alphabet.
    kpl::RandSeed(7);
    std::string seen;
    for (int i = 0; i < 2000; ++i) {
        const std::string id = RandomUniqueIdCandidate("_12");
        for (int k = 0; k < 4; ++k)
            if (seen.find(id[static_cast<std::size_t>(k)]) == std::string::npos)
                seen += id[static_cast<std::size_t>(k)];
    }
    EXPECT_EQ(seen.size(), 36u);
}

TEST(UniqueIdRules, ForeignFormsAndCaseAreRespected)
{
    test::SeasonBuilder b(2012);
    TTVList list;
    TTV* a = list.GetNewTVInfo();
    a->SetUniqueID("ABCD_12");
    TTV* c = list.GetNewTVInfo();
    c->SetUniqueID("11_q1n");
    // Lookups ignore case and also match IDs that lack this season's form; the three-character
    // probe counts as used, while four plain letters do not.
    EXPECT_FALSE(list.UidIsNotUsed("abcd_12"));
    EXPECT_FALSE(list.UidIsNotUsed("11_Q1N"));
    EXPECT_FALSE(list.UidIsNotUsed("xXx"));
    EXPECT_TRUE(list.UidIsNotUsed("xxxx"));
    EXPECT_TRUE(list.UidIsNotUsed("pf_vff"));
    TTV* found = nullptr;
    EXPECT_TRUE(list.GetTVInfoWithUniqueId("11_q1N", found, true));
    EXPECT_EQ(found, c);
    // An ID made for an item already in the list replaces its own.
    list.AssignUniqueId(a);
    EXPECT_NE(a->UniqueID(), "ABCD_12");
    EXPECT_EQ(a->UniqueID().substr(4), "_12");
    EXPECT_TRUE(a->HasUniqueID());
    // An ID of only spaces counts as none.
    a->SetUniqueID("  ");
    EXPECT_FALSE(a->HasUniqueID());
}

} // namespace
} // namespace zlv
