/*
 * Tests BH_ASSERT in both build modes: a checked build dies naming the file, line and message, and
 * an unchecked build skips the condition.
 */
#include <gtest/gtest.h>

#include "platform/Assert.h"

namespace {

#if defined(BH_CHECKS) && BH_CHECKS
TEST(AssertDeathTest, ABrokenInvariantStopsTheProgramNamingIt) {
    EXPECT_DEATH(BH_ASSERT(1 + 1 == 3, "arithmetic holds"),
                 "AssertTest.cpp:[0-9]+: invariant broken: arithmetic holds");
}
#else
TEST(AssertTest, BuildsWithoutChecksNeverEvaluateTheCondition) {
    int evaluated = 0;
    // The increment shows whether the condition ran at all.
    BH_ASSERT(++evaluated > 5, "not evaluated");
    EXPECT_EQ(evaluated, 0);
}
#endif

}  // namespace
