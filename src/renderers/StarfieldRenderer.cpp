/*
 * Builds fixed tables for each star (skip flag, size, colour) from a generator seeded with SEED,
 * then draws each star that is not skipped as one four-point polygon. The constructor fills the
 * tables and then calls render. render reads the public fields radius, movementOffset, starStretch
 * and rotationOffset at call time, so changing any of them shows only after another render.
 */
#include "renderers/StarfieldRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"

namespace bh {

std::uint32_t StarfieldRenderer::getColor(int index) {
    switch (index) {
        case 0: return 0x99AECC;
        case 1: return 0x596577;
        case 2: return 0x7A8AA2;
        default: return 0xB5CDF2;
    }
}

StarfieldRenderer::StarfieldRenderer() {
    pf::ParkMiller random(SEED);
    for (std::size_t i = 0; i < NUM_STARS; ++i) {
        // Each star takes its draws in a fixed order (skip, size, colour); reordering or adding a
        // draw changes every later star.
        _skips[i] = random.nextDouble() < 0.85;
        // For a draw in [0, 1) this gives a size of 1, 2 or 3.
        _sizes[i] = std::floor(3 * random.nextDouble() + 1);
        // Rounds to 0..3 with each about equally likely (the offset keeps the truncation positive).
        const int k = static_cast<int>(3.9998 * random.nextDouble() - 0.4999 + 16384.5) - 16384;
        _colors[i] = getColor(k);
    }
    render();
}

void StarfieldRenderer::render() {
    renderer.clearGraphics();
    setRotation(0);
    if (!(radius > 0)) return;  // no disc to spread the stars over
    for (int i = 0; i < NUM_STARS; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (_skips[slot]) continue;
        // The distance from the centre is the star's even share of the radius plus movementOffset,
        // wrapped into [0, radius); fmod keeps the sign of its first argument, so a negative
        // offset needs the loop below. For example, star 495 with radius 800 lies at 400, and an
        // offset of 500 moves it to 900, which wraps to 100.
        double d = std::fmod(i / static_cast<double>(NUM_STARS) * radius + movementOffset, radius);
        while (d < 0) d += radius;
        const double t = d / radius;
        // fadeIn reaches 1 at a fifth of the radius, and fadeOut falls to 0 at the rim; at t =
        // 0.1, fadeIn is 0.25.
        const double fadeIn = std::min(1.0, (5 * t) * (5 * t));
        const double fadeOut = std::min(1.0, 1 - t * t);
        const double w = fadeOut * fadeIn * _sizes[slot];
        if (w < 0.5) continue;
        const double l = w * starStretch;
        const double a = i * PHI + rotationOffset;
        const double s = std::sin(a);
        const double c = std::cos(a);
        // (s, c) points outward along the star's angle and (c, -s) across it; the first two points
        // lie ±w across at distance d, and the last two are the same pair moved l toward the
        // centre.
        points_ = {s * d + c * w,         c * d - s * w,         s * d - c * w,         c * d + s * w,
                   s * d + c * w - s * l, c * d - s * w - c * l, s * d - c * w - s * l, c * d + s * w - c * l};
        renderer.drawPolygon(_colors[slot], 1, points_);
    }
}

}  // namespace bh
