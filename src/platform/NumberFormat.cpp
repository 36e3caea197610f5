/*
 * Converts between numbers and text with fixed, locale-free rules. The integer reader and the
 * float scanner both skip leading blanks and read only as long a prefix as they accept, ignoring
 * the rest. Each returns "nothing" (nullopt or NaN) only when that prefix has no digit at all. The
 * rounding helpers saturate or pick a fixed rounding direction instead of leaving it to the
 * caller.
 */
#include "platform/NumberFormat.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

namespace pf {

std::string formatNumber(double value) {
    if (!std::isfinite(value)) return "0";
    char buffer[40];
    // Ten significant digits: 1.0 / 3 prints "0.3333333333", and 1e20 prints "1e+20".
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
}

namespace {

std::size_t skipBlanks(std::string_view text, std::size_t i) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    return i;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::int64_t> parseInt(std::string_view text) {
    std::size_t i = skipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Reads as hex only when a hex digit follows "0x". For "0x" or "0xg", the decimal loop reads
    // the leading '0' and stops at 'x', giving 0.
    const bool hex = i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
                     i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 2]));
    std::int64_t value = 0;
    bool anyDigit = false;
    const std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    if (hex) {
        for (i += 2; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); ++i) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
            value = value * 16 + (isDigit(c) ? c - '0' : c - 'a' + 10);
            // Clamping at 16 times the int32 maximum keeps the next step (times 16 plus 15) far
            // inside int64. Any longer input therefore saturates, so "99999999999" gives
            // 34359738352.
            if (value > limit * 16) value = limit * 16;  // keep clear of overflow
            anyDigit = true;
        }
    } else {
        for (; i < text.size() && isDigit(text[i]); ++i) {
            value = value * 10 + (text[i] - '0');
            if (value > limit * 16) value = limit * 16;
            anyDigit = true;
        }
    }
    // Empty text, a lone sign, or text starting with a letter all return nothing.
    if (!anyDigit) return std::nullopt;
    return negative ? -value : value;
}

double parseFloat(std::string_view text) {
    std::size_t i = skipBlanks(text, 0);
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t digitsStart = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    // Counts the digits on both sides of the point. "5.", ".5" and "5" are all accepted, but "."
    // alone is not.
    std::size_t mantissaDigits = i - digitsStart;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionStart = ++i;
        while (i < text.size() && isDigit(text[i])) ++i;
        mantissaDigits += i - fractionStart;
    }
    // For example, "-", "." and "e5" have no mantissa digits and give NaN.
    if (mantissaDigits == 0) return std::numeric_limits<double>::quiet_NaN();
    std::size_t end = i;
    // The exponent is taken only when at least one digit follows it. "1e" and "1e+" both read as
    // 1, because end stays before the 'e'.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) ++j;
            end = j;
        }
    }
    // The prefix is a plain decimal number now, so strtod reads exactly it (no hex, inf or nan).
    const std::string number(text.substr(start, end - start));
    return std::strtod(number.c_str(), nullptr);
}

// Ties go toward +infinity: 2.5 gives 3 and -2.5 gives -2.
double roundHalfUp(double value) { return std::floor(value + 0.5); }

int truncateToInt(double value) {
    if (std::isnan(value)) return 0;
    // INT_MAX converts to a double exactly, so the comparison is exact. For example, 3e9 gives
    // INT_MAX and -3e9 gives INT_MIN.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // The cast truncates toward zero: -2.7 gives -2.
    return static_cast<int>(value);
}

}  // namespace pf
