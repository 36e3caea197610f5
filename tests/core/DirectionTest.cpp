/*
 * Checks the four values in kDirections: unit steps on a grid whose y grows downwards, clockwise
 * turns, opposites, and distinct side indexes 0 to 3. It also checks that CellPos keys and hashes
 * stay distinct for nearby positions, including negative coordinates.
 */
#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

#include "core/CellPos.h"
#include "core/Direction.h"

namespace bh {
namespace {

TEST(DirectionTest, StepsAreUnitStepsThatTurnClockwiseOnScreenAndReverseOpposite) {
    EXPECT_EQ(kNorth.step(), (CellPos{0, -1})) << "y grows downwards";
    std::set<std::size_t> sides;
    for (const Direction d : kDirections) {
        // Each Direction converts to a side index, and the set must end up holding exactly 0 to 3.
        sides.insert(d);
        const CellPos step = d.step();
        EXPECT_EQ(std::abs(step.x) + std::abs(step.y), 1) << d.index();
        // With y pointing down, (x, y) to (-y, x) is a clockwise turn: north (0, -1) becomes (1,
        // 0).
        EXPECT_EQ(d.clockwise().step(), (CellPos{-step.y, step.x})) << d.index();
        EXPECT_EQ(d.opposite().step(), (CellPos{-step.x, -step.y})) << d.index();
        EXPECT_EQ(d.opposite().opposite(), d);
        EXPECT_EQ(d.clockwise().clockwise(), d.opposite());
        EXPECT_EQ(d.from(CellPos{-3, 7}), (CellPos{-3 + step.x, 7 + step.y}));
    }
    EXPECT_EQ(sides, (std::set<std::size_t>{0, 1, 2, 3})) << "each direction indexes its own side";
}

TEST(CellPosTest, NearbyPositionsKeepDistinctKeysAcrossTheAxes) {
    std::unordered_set<std::uint64_t> keys;
    std::unordered_set<CellPos> positions;
    // A 7 x 7 grid crossing zero on both axes gives 49 positions, so a key that lost the sign of
    // either coordinate would collide and shrink a set.
    for (int x = -3; x <= 3; ++x) {
        for (int y = -3; y <= 3; ++y) {
            keys.insert(CellPos{x, y}.key());
            positions.insert(CellPos{x, y});
        }
    }
    EXPECT_EQ(keys.size(), 49u);
    EXPECT_EQ(positions.size(), 49u);
    EXPECT_TRUE(positions.contains(CellPos{-1, 0}));
    EXPECT_FALSE(positions.contains(CellPos{4, 0}));
    EXPECT_EQ((CellPos{-1, 0}).toString(), "-1,0");
}

}  // namespace
}  // namespace bh
