#pragma once
// One report waiting in the achievements and leaderboards front end's queue: an achievement (its id)
// or a leaderboard score (the board's name and the score).

#include <string>

namespace bh {

struct GameCenterData {
    std::string label;     // the achievement's id or the leaderboard's name
    int score = 0;         // a score's value
    bool isScore = false;  // false: the report is an achievement
    bool isTime = false;   // the score is a time in seconds (it is sent the same way)
};

}  // namespace bh
