#pragma once
// Number to text and text to number, the way the game's files and texts expect.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

// "%.10g": 3.0 -> "3", 0.1 -> "0.1". Non-finite numbers print as "0" (they never reach a file).
std::string formatNumber(double value);

// Optional sign and leading decimal digits, or "0x" followed by hex digits; nothing without digits.
// Leading blanks are skipped; trailing text is ignored ("12abc" -> 12).
std::optional<std::int64_t> parseInt(std::string_view text);

// Optional sign, leading decimal number with an optional fraction and exponent. No hex, "inf" or
// "nan": those read as far as their decimal prefix ("0x10" -> 0) or, without one, as NaN.
double parseFloat(std::string_view text);

// Rounds half up: floor(x + 0.5).
double roundHalfUp(double value);

// Truncates toward zero into an int, saturating at the int range; NaN gives 0.
int truncateToInt(double value);

}  // namespace pf
