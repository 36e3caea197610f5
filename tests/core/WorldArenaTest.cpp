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
    test::FreshServices services_;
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

#if defined(BH_CHECKS) && BH_CHECKS
struct Base {
    virtual ~Base() = default;
    int base = 0;
};
struct Derived : Base {
    int derived = 0;
};

// What the checks of objects kept across a new game rely on: an object is held until its
// generation is freed, named by itself or its base, made here or handed over by a load; asking
// about a freed one reads nothing of it.
TEST_F(WorldArenaTest, ChecksKnowWhichObjectsAreStillHeld) {
    Derived* made = WorldArena::make<Derived>();
    Base* loaded = WorldArena::adopt(std::unique_ptr<Base>(new Derived));
    const Base* viaBase = made;
    EXPECT_TRUE(WorldArena::holds(made));
    EXPECT_TRUE(WorldArena::holds(viaBase));
    EXPECT_TRUE(WorldArena::holds(static_cast<Derived*>(loaded)));
    Derived outside;
    EXPECT_FALSE(WorldArena::holds(&outside));
    EXPECT_FALSE(WorldArena::holds(nullptr));

    WorldArena::nextGeneration();
    EXPECT_TRUE(WorldArena::holds(made)) << "the last game stays readable";
    WorldArena::nextGeneration();
    EXPECT_FALSE(WorldArena::holds(viaBase));
    EXPECT_FALSE(WorldArena::holds(loaded));
}
#endif

}  // namespace
}  // namespace bh
