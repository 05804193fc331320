/*
 * Checks that kpl::TGlobalObject always holds an object, that Renew puts a default-constructed
 * object in place before the old one is destroyed, and that TReplacement scopes hide the current
 * object and bring it back in reverse order. While Recording is set, TThing's destructor appends
 * to Seen its own name and the name the global shows at that moment. Each expected Seen entry
 * therefore pins down both the order of destruction and what was visible then.
 */
#include "kpl/core/kplGlobalObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TThing;
// Declared early because TThing's destructor reads the global before this function is defined.
kpl::TGlobalObject<TThing>& Things();

// Records, while a test runs, which object the global names as one goes.
std::vector<std::string> Seen;
bool Recording = false;

struct TThing
{
    std::string Name = "fresh";
    ~TThing()
    {
        if (Recording)
            Seen.push_back(Name + " gone, global is " + Things()->Name);
    }
};

kpl::TGlobalObject<TThing>& Things()
{
    static kpl::TGlobalObject<TThing> things;
    return things;
}

class GlobalObject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Renew runs while Recording is still false, so the previous test's object is destroyed
        // without a Seen entry and every test starts from the same named object.
        Things().Renew();
        Things()->Name = "program";
        Seen.clear();
        Recording = true;
    }
    void TearDown() override { Recording = false; }
};

TEST_F(GlobalObject, IsThereFromTheStartAndAfterRenew)
{
    static kpl::TGlobalObject<std::string> text;
    ASSERT_NE(text.operator->(), nullptr);
    EXPECT_EQ(*text, "");
    *text = "changed";
    EXPECT_EQ(text.Renew(), "");
    EXPECT_EQ(text->size(), 0u);
}

TEST_F(GlobalObject, RenewFreesTheOldObjectAfterTheFreshOneIsInPlace)
{
    Things().Renew();
    EXPECT_EQ(Things()->Name, "fresh");
    // "fresh" in the entry proves the new object was already in place when the old one was
    // destroyed.
    EXPECT_EQ(Seen, std::vector<std::string>{"program gone, global is fresh"});
}

TEST_F(GlobalObject, AReplacementIsFreshAndTheProgramsObjectComesBackAtScopeEnd)
{
    TThing* program = Things().operator->();
    {
        const kpl::TGlobalObject<TThing>::TReplacement replacement(Things());
        EXPECT_NE(Things().operator->(), program);
        EXPECT_EQ(Things()->Name, "fresh");
        Things()->Name = "test";
        EXPECT_TRUE(Seen.empty()) << "the program's object waits, untouched";
    }
    EXPECT_EQ(Things().operator->(), program);
    EXPECT_EQ(Things()->Name, "program");
    EXPECT_EQ(Seen, std::vector<std::string>{"test gone, global is program"});
}

TEST_F(GlobalObject, NestedReplacementsAndARenewInsideOneComeBackInOrder)
{
    {
        const kpl::TGlobalObject<TThing>::TReplacement outer(Things());
        Things()->Name = "outer";
        {
            const kpl::TGlobalObject<TThing>::TReplacement inner(Things());
            Things()->Name = "inner";
            Things().Renew(); // the program's start inside a test
            Things()->Name = "renewed";
        }
        EXPECT_EQ(Things()->Name, "outer");
    }
    EXPECT_EQ(Things()->Name, "program");
    // Renew inside the inner scope destroys "inner" while "fresh" is visible. Leaving the inner
    // scope destroys "renewed" and restores "outer". Leaving the outer scope destroys "outer" and
    // restores "program".
    EXPECT_EQ(Seen, (std::vector<std::string>{"inner gone, global is fresh",
                                              "renewed gone, global is outer",
                                              "outer gone, global is program"}));
}

} // namespace
