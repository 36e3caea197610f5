/*
 * Checks the number text helpers. formatNumber prints in the %g style with ten significant digits,
 * so 1/60 prints as 0.01666666667 and 0.00001 as 1e-05, and it turns NaN and both infinities into
 * "0". parseFloat reads only a leading decimal number and gives NaN when no digit starts the text.
 * parseInt also accepts 0x prefixes and returns an empty optional when there are no digits.
 * truncateToInt and roundHalfUp round and saturate as the tables below pin down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/NumberFormat.h"

namespace {

TEST(NumberFormat, PrintsLikeTenSignificantDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {3.0, "3"},
        {-3.0, "-3"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333"},
        {1.0 / 60.0, "0.01666666667"},
        {180000, "180000"},
        {1234567890123.0, "1.23456789e+12"},
        {1e21, "1e+21"},
        {0.00001, "1e-05"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
        {-std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(pf::formatNumber(c.value), c.text) << c.value;
}

TEST(NumberFormat, ParseFloatReadsOnlyALeadingDecimalNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"3", 3},  {"  -2.5", -2.5}, {"+4", 4},  {"1e3", 1000}, {"1.5E-2", 0.015}, {"7abc", 7}, {".5", 0.5},
        {"5.", 5}, {"2e", 2},        {"2e+", 2}, {"0x10", 0},   {"0X1F", 0},       {"1,5", 1},  {"12 34", 12},
    };
    // Hex is not read here: "0x10" stops after its leading 0, and "1,5" stops at the comma, giving
    // 1.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(pf::parseFloat(c.text), c.value) << c.text;
}

TEST(NumberFormat, ParseFloatGivesNaNWithoutDigits) {
    // Spellings of infinity and NaN count as having no digits, and so does an exponent with no
    // number before it, as in "e5".
    for (const char* text : {"", "   ", "abc", "-", ".", "inf", "-inf", "nan", "NaN", "infinity", "e5"}) {
        EXPECT_TRUE(std::isnan(pf::parseFloat(text))) << '"' << text << '"';
    }
}

TEST(NumberFormat, ParseIntReadsDecimalOrHexPrefixes) {
    const struct {
        const char* text;
        std::int64_t value;
    } cases[] = {
        {"42", 42},   {" -7", -7},   {"+3", 3},      {"12abc", 12}, {"3.9", 3},
        {"0x10", 16}, {"0XfF", 255}, {"-0x10", -16}, {"0x", 0},  // only the zero before the x is a number
    };
    for (const auto& c : cases) {
        const auto parsed = pf::parseInt(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.value) << c.text;
    }
    // An x with no digit in front of it, an empty string, a lone sign or a blank gives no value at
    // all. "0x" is different and yields 0.
    for (const char* text : {"", "abc", "-", "x10", " "}) EXPECT_FALSE(pf::parseInt(text).has_value()) << text;
}

TEST(NumberFormat, HugeIntegersSaturateInsteadOfOverflowing) {
    // Twenty-six nines lie far outside the int64 range. The result only has to exceed the int32
    // maximum, not be exact.
    const auto parsed = pf::parseInt("99999999999999999999999999");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_GT(*parsed, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(pf::truncateToInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(pf::truncateToInt(-1e300), std::numeric_limits<int>::min());
}

TEST(NumberFormat, RoundingAndTruncation) {
    const struct {
        double value;
        double rounded;
        int truncated;
    } cases[] = {
        {2.5, 3, 2}, {-2.5, -2, -2}, {-2.6, -3, -2}, {0.49999, 0, 0}, {7.0, 7, 7},
    };
    for (const auto& c : cases) {
        // roundHalfUp takes halves toward positive infinity, so 2.5 gives 3 but -2.5 gives -2.
        // truncateToInt drops the fraction toward zero, so -2.6 gives -2.
        EXPECT_EQ(pf::roundHalfUp(c.value), c.rounded) << c.value;
        EXPECT_EQ(pf::truncateToInt(c.value), c.truncated) << c.value;
    }
    // NaN truncates to 0 rather than to an arbitrary integer.
    EXPECT_EQ(pf::truncateToInt(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
