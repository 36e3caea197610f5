/*
 * Checks StarfieldRenderer's star tables against a replay of the same seeded Park-Miller
 * generator. It checks the drawing through a digest of fills and vertices, and through point
 * probes. A field is drawn on construction. render redraws it from the public movementOffset,
 * starStretch and rotation, so each test sets those and calls render before reading graphics
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Random.h"
#include "renderers/StarfieldRenderer.h"
#include "support/RenderProbe.h"

namespace bh {
namespace {

// A digest of a drawing's geometry and colours.
std::uint64_t hashOf(const pf::Graphics& graphics) {
    // Each value is folded in by xor and then multiply. Positions are rounded to thousandths
    // first, so tiny floating differences leave the digest unchanged.
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](std::uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
    for (const auto& fill : graphics.fills()) mix(fill.rgb);
    for (const auto& v : graphics.vertices()) {
        mix(static_cast<std::uint64_t>(std::llround(v.x * 1000)));
        mix(static_cast<std::uint64_t>(std::llround(v.y * 1000)));
    }
    return hash;
}

TEST(StarfieldRendererTest, TheTablesComeFromTheSeededGenerator) {
    pf::ParkMiller random(StarfieldRenderer::SEED);
    EXPECT_EQ(random.nextInt(), 147313355u) << "8765 * 16807";
    const StarfieldRenderer stars;
    pf::ParkMiller replay(StarfieldRenderer::SEED);
    int shown = 0;
    for (int i = 0; i < StarfieldRenderer::NUM_STARS; ++i) {
        // Each star takes three draws in the order skip, size, colour, and the replay must draw
        // them in that same order to stay in step.
        const double skip = replay.nextDouble();
        const double size = replay.nextDouble();
        const double colour = replay.nextDouble();
        ASSERT_EQ(stars.skipped(i), skip < 0.85) << i;
        ASSERT_EQ(stars.sizeOf(i), std::floor(3 * size + 1)) << i;
        // Adding 16384.5 before truncating makes the truncation round to nearest even for negative
        // values. Colour 0 gives 16384.0001, so k = 0; colour near 1 gives 16387.9999, so k = 3.
        const int k = static_cast<int>(3.9998 * colour - 0.4999 + 16384.5) - 16384;
        ASSERT_EQ(stars.colorOf(i), StarfieldRenderer::getColor(k)) << i;
        shown += stars.skipped(i) ? 0 : 1;
    }
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, 200);
    EXPECT_EQ(StarfieldRenderer::getColor(0), 0x99AECCu);
    EXPECT_EQ(StarfieldRenderer::getColor(3), 0xB5CDF2u);
    // Index -1 gives the colour of index 3, so a negative index wraps round to the table's end.
    EXPECT_EQ(StarfieldRenderer::getColor(-1), 0xB5CDF2u);
}

TEST(StarfieldRendererTest, TwoFieldsAreTheSameAndTheOffsetWrapsAtTheRadius) {
    StarfieldRenderer one;
    const StarfieldRenderer two;
    const std::uint64_t original = hashOf(one.graphics());
    EXPECT_EQ(original, hashOf(two.graphics()));
    EXPECT_GT(test::triangleCount(one.graphics()), 100u);

    // An offset of one whole radius draws exactly the starting field, so the offset is taken
    // modulo the radius.
    one.movementOffset = one.radius;
    one.render();
    EXPECT_EQ(hashOf(one.graphics()), original);

    one.movementOffset = -150;
    one.render();
    StarfieldRenderer shifted;
    shifted.movementOffset = 650;
    shifted.render();
    EXPECT_EQ(hashOf(one.graphics()), hashOf(shifted.graphics())) << "-150 wraps to 650";
    EXPECT_NE(hashOf(one.graphics()), original);
}

TEST(StarfieldRendererTest, StreaksPointTowardsTheCentreAndZeroStretchDrawsNothing) {
    StarfieldRenderer stars;
    // The centre slot lies at distance 0 and fades to nothing.
    EXPECT_FALSE(test::paintAt(stars.graphics(), {0, 0}).has_value());
    // Slot i lies at distance i / 990 of the radius on the golden-angle spiral; its streak reaches
    // from there towards the centre by its length.
    int slot = 300;
    while (stars.skipped(slot)) ++slot;
    // For slot 300, t is about 0.303, so the streak is 1 - 0.303² ≈ 0.908 of the star's size.
    // Probes 0.1 inside each end must hit it, and a probe 0.1 beyond the outer end must not.
    const double d = slot / 990.0 * stars.radius;
    const double t = d / stars.radius;
    const double w = std::min(1.0, 1 - t * t) * stars.sizeOf(slot);
    const double a = slot * StarfieldRenderer::PHI;
    for (double along : {0.1, w - 0.1}) {
        const auto paint = test::paintAt(stars.graphics(), {std::sin(a) * (d - along), std::cos(a) * (d - along)});
        ASSERT_TRUE(paint.has_value()) << along;
        EXPECT_EQ(paint->rgb, stars.colorOf(slot));
    }
    EXPECT_FALSE(test::paintAt(stars.graphics(), {std::sin(a) * (d + 0.1), std::cos(a) * (d + 0.1)}).has_value());

    stars.starStretch = 0;
    stars.render();
    EXPECT_EQ(test::triangleCount(stars.graphics()), 0u);

    stars.starStretch = 1;
    stars.setRotation(30);
    stars.render();
    EXPECT_EQ(stars.rotation(), 0) << "a redraw starts the turn again";
    EXPECT_GT(test::triangleCount(stars.graphics()), 0u);
}

}  // namespace
}  // namespace bh
