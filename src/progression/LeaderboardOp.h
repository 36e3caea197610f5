#pragma once
// A leaderboard operation waiting in the wrapper's queue: looking a board up, uploading a score to
// it, or downloading its scores.

#include <string>

#include "progression/LeaderboardScore.h"

namespace bh {

struct LeaderboardOp {
    enum class Kind { FIND, UPLOAD, DOWNLOAD };

    static LeaderboardOp find(const std::string& name) { return {Kind::FIND, LeaderboardScore(name, 0, 0)}; }
    static LeaderboardOp upload(const LeaderboardScore& score) { return {Kind::UPLOAD, score}; }
    static LeaderboardOp download(const std::string& name) { return {Kind::DOWNLOAD, LeaderboardScore(name, 0, 0)}; }

    // The board the operation is about.
    const std::string& name() const { return score.leaderboardId; }

    // Same kind and same board (and, for an upload, the same score).
    friend bool operator==(const LeaderboardOp&, const LeaderboardOp&) = default;

    Kind kind = Kind::FIND;
    LeaderboardScore score;  // the score of an upload; for the others only its board's name counts
};

}  // namespace bh
