#pragma once
// Colours between a packed 24-bit RGB integer (red in bits 16-23) and RGB, HSL and HSV records.
// Hues are in degrees; every other channel is in [0, 1].

#include <cstdint>

namespace bh {

class ColorConverter {
public:
    struct RGB {
        double r = 0, g = 0, b = 0;
    };
    struct HSL {
        double h = 0, s = 0, l = 0;
    };
    struct HSV {
        double h = 0, s = 0, v = 0;
    };

    static std::uint32_t hslToInt(const HSL& hsl);
    static RGB toRGB(std::uint32_t color);
    // Rounds each channel half up; channels are not clamped, so one outside [0, 1] spills into
    // its neighbours' bits.
    static std::uint32_t toInt(const RGB& rgb);
    static HSL rgb2hsl(const RGB& rgb);
    static RGB hsl2rgb(const HSL& hsl);
    static HSV rgb2hsv(const RGB& rgb);
    static RGB hsv2rgb(const HSV& hsv);
    static HSV hsl2hsv(const HSL& hsl);
    static HSL hsv2hsl(const HSV& hsv);
    static double maxRGB(const RGB& rgb);
    static double minRGB(const RGB& rgb);
};

}  // namespace bh
