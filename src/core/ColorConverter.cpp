/*
 * Converts colours between the packed integer, RGB, HSL and HSV. HSL and HSV take their hue from
 * one shared helper. HSL and HSV convert to each other through RGB, and hslToInt goes from HSL to
 * RGB and then to the packed integer.
 */
#include "core/ColorConverter.h"

#include <algorithm>
#include <cmath>

#include "platform/NumberFormat.h"

namespace bh {
namespace {

constexpr double kThird = 1.0 / 3.0;
constexpr double kSixth = 1.0 / 6.0;
constexpr double kTwoThirds = 2.0 / 3.0;

// Shared by both hue-based forms. Tested red, green, blue in that order: red wins a tie.
double hueOf(const ColorConverter::RGB& c, double max, double min) {
    // A grey has no hue, and returning early avoids dividing by a zero range.
    if (max == min) return 0;
    const double d = max - min;
    // Adding 360 before fmod keeps a red-led hue in [0, 360). For example, r 1, g 0, b 0.5 gives
    // -30 + 360 = 330.
    if (c.r == max) return std::fmod((c.g - c.b) * 60 / d + 360, 360);
    if (c.g == max) return (c.b - c.r) * 60 / d + 120;
    return (c.r - c.g) * 60 / d + 240;
}

// Gives one channel from its hue fraction t, which is wrapped once toward [0, 1]. The channel
// rises from p to q over the first sixth, holds q up to a half, and falls back to p by two thirds.
double hueChannel(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < kSixth) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < kTwoThirds) return p + (q - p) * (kTwoThirds - t) * 6;
    return p;
}

std::uint32_t channelBits(double channel) {
    // The whole part of channel * 255 + 0.5, as a 32-bit pattern like the packed integer.
    return static_cast<std::uint32_t>(pf::truncateToInt(channel * 255 + 0.5));
}

}  // namespace

std::uint32_t ColorConverter::hslToInt(const HSL& hsl) { return toInt(hsl2rgb(hsl)); }

ColorConverter::RGB ColorConverter::toRGB(std::uint32_t color) {
    return {((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0};
}

std::uint32_t ColorConverter::toInt(const RGB& rgb) {
    return (channelBits(rgb.r) << 16) | (channelBits(rgb.g) << 8) | channelBits(rgb.b);
}

ColorConverter::HSL ColorConverter::rgb2hsl(const RGB& rgb) {
    const double max = maxRGB(rgb);
    const double min = minRGB(rgb);
    const double l = (max + min) / 2;
    double s = 0;
    if (max != min) s = l <= 0.5 ? (max - min) / (max + min) : (max - min) / (2 - max - min);
    return {hueOf(rgb, max, min), s, l};
}

ColorConverter::RGB ColorConverter::hsl2rgb(const HSL& hsl) {
    // q and p are the channel's top and bottom values. For example, l 0.5 and s 1 give q 1 and p
    // 0.
    const double q = hsl.l < 0.5 ? hsl.l * (1 + hsl.s) : hsl.l + hsl.s - hsl.l * hsl.s;
    const double p = 2 * hsl.l - q;
    const double k = std::fmod(hsl.h, 360) / 360;
    return {hueChannel(p, q, k + kThird), hueChannel(p, q, k), hueChannel(p, q, k - kThird)};
}

ColorConverter::HSV ColorConverter::rgb2hsv(const RGB& rgb) {
    const double max = maxRGB(rgb);
    const double min = minRGB(rgb);
    // Black (max 0) gets saturation 0 instead of dividing by zero.
    return {hueOf(rgb, max, min), max == 0 ? 0 : 1 - min / max, max};
}

ColorConverter::RGB ColorConverter::hsv2rgb(const HSV& hsv) {
    double x = std::fmod(hsv.h, 360) / 60;
    if (x < 0) x += 6;
    if (!std::isfinite(x)) x = 0;  // a non-finite hue has no sector
    const double i = std::floor(x);
    // x normally lies in [0, 6). The % 6 sends a negative hue whose sum rounds to exactly 6 to
    // sector 0.
    const int sector = static_cast<int>(i) % 6;
    // Worked example: h 90, s 1, v 1 gives x 1.5, sector 1, f 0.5, q 0.5 and p 0, so the colour is
    // {0.5, 1, 0}.
    const double f = x - i;
    const double v = hsv.v;
    const double p = v * (1 - hsv.s);
    const double q = v * (1 - hsv.s * f);
    const double t = v * (1 - hsv.s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

ColorConverter::HSV ColorConverter::hsl2hsv(const HSL& hsl) { return rgb2hsv(hsl2rgb(hsl)); }

ColorConverter::HSL ColorConverter::hsv2hsl(const HSV& hsv) { return rgb2hsl(hsv2rgb(hsv)); }

double ColorConverter::maxRGB(const RGB& rgb) { return std::max({rgb.r, rgb.g, rgb.b}); }

double ColorConverter::minRGB(const RGB& rgb) { return std::min({rgb.r, rgb.g, rgb.b}); }

}  // namespace bh
