/*
 * Checks that ArrayTools::shuffle, driven by a seeded pf::Random, reorders a vector in place
 * without adding or losing elements. It also checks that empty and single-element vectors come
 * back unchanged, and that over many rounds every ordering of small lists appears.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/ArrayTools.h"

namespace bh {
namespace {

TEST(ArrayToolsTest, ShuffleKeepsEveryElement) {
    // A fixed seed makes every run draw the same sequence, so a failure repeats.
    pf::Random random(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<int> list = {5, 1, 1, 9, 3, 3, 3, 0, -2};
        std::vector<int> sorted = list;
        ArrayTools::shuffle(list, random);
        // Sorting both copies compares them as multisets, so duplicates such as the three 3s must
        // survive the shuffle.
        std::sort(list.begin(), list.end());
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(list, sorted);
    }
}

TEST(ArrayToolsTest, ShortListsStayAsTheyAre) {
    pf::Random random(7);
    std::vector<std::string> empty;
    ArrayTools::shuffle(empty, random);
    EXPECT_TRUE(empty.empty());
    std::vector<std::string> one = {"only"};
    ArrayTools::shuffle(one, random);
    EXPECT_EQ(one, std::vector<std::string>{"only"});
}

TEST(ArrayToolsTest, EveryOrderOccurs) {
    pf::Random random(11);
    std::set<std::vector<int>> pairs;
    std::set<std::vector<int>> triples;
    for (int round = 0; round < 200; ++round) {
        std::vector<int> pair = {1, 2};
        ArrayTools::shuffle(pair, random);
        pairs.insert(pair);
        std::vector<int> triple = {1, 2, 3};
        ArrayTools::shuffle(triple, random);
        triples.insert(triple);
    }
    // Two items have 2 orders and three have 3! = 6; a shuffle that could never move some element
    // would leave a set smaller.
    EXPECT_EQ(pairs.size(), 2u);
    EXPECT_EQ(triples.size(), 6u);
}

}  // namespace
}  // namespace bh
