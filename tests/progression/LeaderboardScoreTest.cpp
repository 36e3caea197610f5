/*
 * Checks the comma-separated text form of a leaderboard score: exactly four fields (name and three
 * numbers), otherwise nullopt. The name is kept verbatim, spaces included. A numeric field reads
 * its leading number, hex included, and a field that is no number or exceeds an int reads as 0 in
 * the middle two fields and -1 in the last.
 */
#include <gtest/gtest.h>

#include <optional>

#include "progression/LeaderboardScore.h"

namespace bh {
namespace {

TEST(LeaderboardScore, ReadsOnlyFourFieldsAndFallsBackForFieldsThatAreNotNumbers) {
    struct Case {
        const char* text;
        std::optional<LeaderboardScore> read;
    };
    const Case cases[] = {
        {"lastManyWaves,12,0,3", LeaderboardScore("lastManyWaves", 12, 0, 3)},
        {"lastManyWaves,12,0,x", LeaderboardScore("lastManyWaves", 12, 0, -1)},
        {"b,many,7,2", LeaderboardScore("b", 0, 7, 2)},
        {"b,5,none,2", LeaderboardScore("b", 5, 0, 2)},
        {"b,-5,0x10,2", LeaderboardScore("b", -5, 16, 2)},
        {"b,12abc,0,3rd", LeaderboardScore("b", 12, 0, 3)},
        {"b,99999999999,0,1", LeaderboardScore("b", 0, 0, 1)},  // beyond an int: not a number
        {",,,", LeaderboardScore("", 0, 0, -1)},
        {" spaced name ,1,2,3", LeaderboardScore(" spaced name ", 1, 2, 3)},
        {"lastManyWaves,12,0", std::nullopt},
        {"lastManyWaves,12,0,3,9", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeaderboardScore::fromString(c.text), c.read) << c.text;
    }
}

TEST(LeaderboardScore, WritesItsFourFieldsAndReadsBackTheSame) {
    // With three arguments, toString writes the last field as -1, the same value an unreadable
    // fourth field gives, so reading it back yields an equal score.
    const LeaderboardScore score("researchAllMonoliths", 1834, 0);
    EXPECT_EQ(score.toString(), "researchAllMonoliths,1834,0,-1");
    EXPECT_EQ(LeaderboardScore::fromString(score.toString()), score);
}

}  // namespace
}  // namespace bh
