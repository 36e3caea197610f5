#pragma once
// Straight (not premultiplied) RGBA colours in 0..1 for the sprite drawing code.

#include <algorithm>
#include <cstdint>

namespace bh::assetgen {

struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

inline Colour rgb(std::uint32_t value, double alpha = 1.0) {
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0, alpha};
}

inline Colour withAlpha(Colour c, double alpha) {
    c.a = alpha;
    return c;
}

// Linear blend from a (t = 0) to b (t = 1), alpha included.
inline Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Towards white by a positive amount, towards black by a negative one (face lighting).
inline Colour shade(Colour c, double amount) {
    const Colour target = amount >= 0 ? Colour{1, 1, 1, c.a} : Colour{0, 0, 0, c.a};
    return mix(c, target, std::min(1.0, amount >= 0 ? amount : -amount));
}

}  // namespace bh::assetgen
