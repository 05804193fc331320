/*
 * Checks that a TReentryGuard sets a borrowed bool to true while it lives and puts back the value
 * it found when its scope ends. The scope may end normally, through a thrown exception or through
 * an early return. Nested guards show the restoring rule: the inner guard puts back the raised
 * flag, so the outer guard's scope still sees it set.
 */
#include "kpl/core/kplReentryGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>

using kpl::TReentryGuard;

namespace {

TEST(ReentryGuard, RaisesTheFlagForItsScope)
{
    bool busy = false;
    {
        const TReentryGuard guard(busy);
        EXPECT_TRUE(busy);
    }
    EXPECT_FALSE(busy);
}

TEST(ReentryGuard, NestedGuardsKeepTheFlagUpUntilTheOuterEnds)
{
    bool busy = false;
    {
        const TReentryGuard outer(busy);
        {
            const TReentryGuard inner(busy);
            EXPECT_TRUE(busy);
        }
        EXPECT_TRUE(busy) << "the inner guard put back the raised flag";
    }
    EXPECT_FALSE(busy);
}

TEST(ReentryGuard, LowersTheFlagWhenTheBlockThrowsOrReturnsEarly)
{
    bool busy = false;
    EXPECT_THROW(
        {
            const TReentryGuard guard(busy);
            throw std::runtime_error("failed");
        },
        std::runtime_error);
    EXPECT_FALSE(busy);
    // The lambda leaves through its first return, so the guard's destructor must also run on that
    // path.
    auto early = [&busy](bool leave) {
        const TReentryGuard guard(busy);
        if (leave)
            return 1;
        return 2;
    };
    EXPECT_EQ(early(true), 1);
    EXPECT_FALSE(busy);
}

} // namespace
