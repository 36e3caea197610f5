/*
 * Checks that pf::Random repeats its values for a given seed, keeps next() in [0, 1), and keeps
 * below(n) in [0, n), with n of zero or less giving 0. Also checks that pf::ParkMiller follows the
 * minimal standard generator, which multiplies by 16807 modulo 2147483647.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Random.h"

namespace {

TEST(Random, TheSameSeedGivesTheSameSequence) {
    pf::Random a(42);
    pf::Random b(42);
    pf::Random c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const double value = a.next();
        EXPECT_EQ(value, b.next());
        differs = differs || value != c.next();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, ValuesStayInTheirRanges) {
    pf::Random random(7);
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 6000; ++i) {
        const double value = random.next();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        const int pick = random.below(6);
        ASSERT_GE(pick, 0);
        ASSERT_LT(pick, 6);
        ++seen[pick];
    }
    // 6000 draws over 6 values average 1000 each, and the bound of 800 leaves room for chance.
    for (int count : seen) EXPECT_GT(count, 800);  // every value comes up about equally often
    EXPECT_EQ(random.below(0), 0);
    EXPECT_EQ(random.below(-3), 0);
}

TEST(ParkMiller, FollowsTheMinimalStandardSequence) {
    // From seed 1 the minimal standard generator's 10,000th value is 1043618065.
    pf::ParkMiller fromOne(1);
    std::uint32_t value = 0;
    for (int i = 0; i < 10000; ++i) value = fromOne.nextInt();
    EXPECT_EQ(value, 1043618065u);

    pf::ParkMiller stars(8765);
    // 8765 x 16807 = 147,313,355 is below the modulus, so the first value is the product itself.
    // nextDouble divides that value by the modulus.
    EXPECT_EQ(stars.nextInt(), 8765u * 16807u % 2147483647u);
    EXPECT_NEAR(pf::ParkMiller(8765).nextDouble(), (8765.0 * 16807.0) / 2147483647.0, 1e-12);
}

TEST(ParkMiller, ASeedOfZeroWouldStickAtZeroSoItIsMovedToOne) {
    pf::ParkMiller generator(0);
    // A zero seed would stay zero under multiplication. It is started at 1 instead, so the first
    // value is 16807.
    EXPECT_EQ(generator.nextInt(), 16807u);
}

}  // namespace
