#include <gtest/gtest.h>

#include <memory>

#include "core/WorldArena.h"
#include "support/FreshServices.h"

namespace bh {
namespace {

struct Tracked {
    explicit Tracked(int& liveCount) : live(liveCount) { ++live; }
    ~Tracked() { --live; }
    int& live;
};

class WorldArenaTest : public ::testing::Test {
protected:
    test::FreshServices services;
};

TEST_F(WorldArenaTest, AGameWorldIsFreedOneGenerationLate) {
    int first = 0;
    int second = 0;
    WorldArena::make<Tracked>(first);
    WorldArena::adopt(std::make_unique<Tracked>(first));
    EXPECT_EQ(first, 2);

    WorldArena::nextGeneration();  // a new game: the old world stays readable
    WorldArena::make<Tracked>(second);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(WorldArena::previousCount(), 2u);
    EXPECT_EQ(WorldArena::currentCount(), 1u);

    WorldArena::nextGeneration();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    WorldArena::releaseAll();
    EXPECT_EQ(second, 0);
    EXPECT_EQ(WorldArena::currentCount(), 0u);
}

}  // namespace
}  // namespace bh
