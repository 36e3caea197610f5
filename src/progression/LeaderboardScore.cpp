/*
 * Converts a leaderboard score to its comma-joined text and back: toString writes the four fields
 * in order, and fromString splits at every comma, wants exactly four parts and reads the numbers
 * through intOr with a fallback for each field.
 */
#include "progression/LeaderboardScore.h"

#include <limits>
#include <vector>

#include "platform/NumberFormat.h"

namespace bh {
namespace {

// Every comma splits, with no quoting, and empty parts are kept: "a,,b" gives "a", "" and "b", and
// text with no comma gives one part.
std::vector<std::string_view> splitAtCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', start)) {
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The integer a part reads as, or `otherwise` when it has no digits or lies beyond an int.
int intOr(std::string_view part, int otherwise) {
    const std::optional<std::int64_t> value = pf::parseInt(part);
    // A number that parses but lies beyond int, such as 3000000000, takes the fallback rather than
    // being narrowed.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        return otherwise;
    }
    return static_cast<int>(*value);
}

}  // namespace

std::string LeaderboardScore::toString() const {
    return leaderboardId + "," + std::to_string(score) + "," + std::to_string(detail) + "," + std::to_string(rank);
}

std::optional<LeaderboardScore> LeaderboardScore::fromString(std::string_view text) {
    const std::vector<std::string_view> parts = splitAtCommas(text);
    if (parts.size() != 4) return std::nullopt;
    // Example: "boss,120,3,x" reads as board "boss", score 120, detail 3 and rank -1.
    return LeaderboardScore(std::string(parts[0]), intOr(parts[1], 0), intOr(parts[2], 0), intOr(parts[3], -1));
}

}  // namespace bh
