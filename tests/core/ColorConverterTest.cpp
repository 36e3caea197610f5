/*
 * Checks ColorConverter's conversions between RGB channels in 0..1, packed 0xRRGGBB integers, HSL
 * and HSV, with hue in degrees. Table rows give expected values in each space, and each result is
 * converted back to RGB to check that each pair of conversions agrees. Further cases cover hue
 * wrap-around, each sixty-degree HSV sector, packing straight from HSL, HSL to HSV and back, and
 * the largest and smallest channel.
 */
#include <gtest/gtest.h>

#include "core/ColorConverter.h"

namespace bh {
namespace {

using RGB = ColorConverter::RGB;
using HSL = ColorConverter::HSL;
using HSV = ColorConverter::HSV;

// Compares channel by channel within 1e-12; the label names the failing row.
void expectNear(const RGB& actual, const RGB& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-12) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-12) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-12) << what;
}

TEST(ColorConverterTest, PackingRoundsHalfUpAndDoesNotClamp) {
    // For {0, 2, 0}: 2 * 255 + 0.5 = 510.5 rounds to 510 = 0x1FE, and shifting that into the green
    // byte gives 0x01FE00, so its top bit lands in red.
    const std::pair<RGB, std::uint32_t> table[] = {
        {{1, 1, 1}, 0xFFFFFF}, {{0.5, 0.5, 0.5}, 0x808080},                             // 0.5 * 255 + 0.5 = 128
        {{0, 0, 0}, 0x000000}, {{1, 0, 0}, 0xFF0000},       {{0, 0, 1.002}, 0x000100},  // 256 spills into green
        {{0, 2, 0}, 0x01FE00},                                                          // 510 spills into red
    };
    for (const auto& [rgb, packed] : table) EXPECT_EQ(ColorConverter::toInt(rgb), packed) << std::hex << packed;

    // Unpacking divides each byte by 255, so 0x0E gives 14/255; packing that back must reproduce
    // the same integer exactly.
    const RGB background = ColorConverter::toRGB(0x0E1117);
    EXPECT_DOUBLE_EQ(background.r, 14.0 / 255);
    EXPECT_DOUBLE_EQ(background.g, 17.0 / 255);
    EXPECT_DOUBLE_EQ(background.b, 23.0 / 255);
    EXPECT_EQ(ColorConverter::toInt(background), 0x0E1117u);
}

TEST(ColorConverterTest, RgbToHslAndHsv) {
    struct Row {
        const char* what;
        RGB rgb;
        HSL hsl;
        HSV hsv;
    };
    // In the light row max 1, min 0.6, so L = 0.8, and since L > 0.5 HSL saturation is 0.4 / (2 -
    // 1.6) = 1 while HSV saturation is 0.4 / 1 = 0.4. In the dark row L = 0.15 gives 0.1 / 0.3 =
    // 1/3, and V = 0.2 gives 0.1 / 0.2 = 0.5. Magenta's raw hue is 60 * (0 - 0.5) / 1 = -30,
    // lifted to 330.
    const Row rows[] = {
        {"red", {1, 0, 0}, {0, 1, 0.5}, {0, 1, 1}},
        {"green", {0, 1, 0}, {120, 1, 0.5}, {120, 1, 1}},
        {"blue", {0, 0, 1}, {240, 1, 0.5}, {240, 1, 1}},
        {"grey", {0.4, 0.4, 0.4}, {0, 0, 0.4}, {0, 0, 0.4}},
        {"black", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"red and green share the maximum", {1, 1, 0}, {60, 1, 0.5}, {60, 1, 1}},
        {"magenta wraps below 360", {1, 0, 0.5}, {330, 1, 0.5}, {330, 1, 1}},
        {"light: saturation over 2 - max - min", {1, 0.8, 0.6}, {30, 1, 0.8}, {30, 0.4, 1}},
        {"dark", {0.2, 0.1, 0.1}, {0, 1.0 / 3, 0.15}, {0, 0.5, 0.2}},
    };
    // Each row is checked forwards in both spaces within 1e-9, then converted back.
    for (const Row& row : rows) {
        const HSL hsl = ColorConverter::rgb2hsl(row.rgb);
        EXPECT_NEAR(hsl.h, row.hsl.h, 1e-9) << row.what;
        EXPECT_NEAR(hsl.s, row.hsl.s, 1e-9) << row.what;
        EXPECT_NEAR(hsl.l, row.hsl.l, 1e-9) << row.what;
        const HSV hsv = ColorConverter::rgb2hsv(row.rgb);
        EXPECT_NEAR(hsv.h, row.hsv.h, 1e-9) << row.what;
        EXPECT_NEAR(hsv.s, row.hsv.s, 1e-9) << row.what;
        EXPECT_NEAR(hsv.v, row.hsv.v, 1e-9) << row.what;
        // And back again.
        expectNear(ColorConverter::hsl2rgb(hsl), row.rgb, row.what);
        expectNear(ColorConverter::hsv2rgb(hsv), row.rgb, row.what);
    }
}

TEST(ColorConverterTest, HuesWrapAroundTheCircle) {
    const HSL blue = {240, 1, 0.5};
    // Both -120 and 600 reduce modulo 360 to 240, so each must give the same colour as blue.
    for (double h : {-120.0, 600.0}) {
        const RGB wrapped = ColorConverter::hsl2rgb({h, 1, 0.5});
        expectNear(wrapped, ColorConverter::hsl2rgb(blue), "hsl");
        expectNear(ColorConverter::hsv2rgb({h, 1, 1}), ColorConverter::hsv2rgb({240, 1, 1}), "hsv");
    }
    expectNear(ColorConverter::hsl2rgb({360, 0.7, 0.3}), ColorConverter::hsl2rgb({0, 0.7, 0.3}), "360 is 0");
    expectNear(ColorConverter::hsv2rgb({360, 0.7, 0.3}), ColorConverter::hsv2rgb({0, 0.7, 0.3}), "360 is 0");
}

TEST(ColorConverterTest, EveryHsvSector) {
    // Each hue sits mid-sector, so the middle channel is 0.5 and every one of the six branches of
    // hsv2rgb is exercised once.
    const std::pair<double, RGB> sectors[] = {
        {30, {1, 0.5, 0}},  {90, {0.5, 1, 0}},  {150, {0, 1, 0.5}},
        {210, {0, 0.5, 1}}, {270, {0.5, 0, 1}}, {330, {1, 0, 0.5}},
    };
    for (const auto& [hue, rgb] : sectors) expectNear(ColorConverter::hsv2rgb({hue, 1, 1}), rgb, "sector");
}

TEST(ColorConverterTest, PackedFromHueSaturationLightness) {
    // Pure hues at full saturation and half lightness must pack to a single full byte.
    EXPECT_EQ(ColorConverter::hslToInt({120, 1, 0.5}), 0x00FF00u);
    EXPECT_EQ(ColorConverter::hslToInt({0, 0, 1}), 0xFFFFFFu);
    EXPECT_EQ(ColorConverter::hslToInt({240, 1, 0.5}), 0x0000FFu);

    // A round trip through HSV must return the hue, saturation and lightness it started from.
    const HSV viaHsl = ColorConverter::hsl2hsv({200, 0.5, 0.5});
    const HSL back = ColorConverter::hsv2hsl(viaHsl);
    EXPECT_NEAR(back.h, 200, 1e-9);
    EXPECT_NEAR(back.s, 0.5, 1e-9);
    EXPECT_NEAR(back.l, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(ColorConverter::maxRGB({0.2, 0.9, 0.4}), 0.9);
    EXPECT_DOUBLE_EQ(ColorConverter::minRGB({0.2, 0.9, 0.4}), 0.2);
}

}  // namespace
}  // namespace bh
