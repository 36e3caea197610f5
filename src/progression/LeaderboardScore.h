#pragma once
// One score of an online leaderboard, and its text form as the wrapper library exchanges it: the
// board's name, the score, a detail number and the rank, joined by ",".

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace bh {

class LeaderboardScore {
public:
    LeaderboardScore(std::string board, int value, int detailValue, int rankValue = -1)
        : leaderboardId(std::move(board)), score(value), detail(detailValue), rank(rankValue) {}

    // "name,score,detail,rank", numbers in decimal.
    std::string toString() const;
    // Reads the text form: exactly four ","-separated parts, or nothing. The name is the first part
    // as it is; a score or detail that is not a number reads as 0, a rank that is not one as -1.
    static std::optional<LeaderboardScore> fromString(std::string_view text);

    friend bool operator==(const LeaderboardScore&, const LeaderboardScore&) = default;

    std::string leaderboardId;
    int score = 0;
    int detail = 0;
    int rank = -1;  // -1: not set
};

}  // namespace bh
