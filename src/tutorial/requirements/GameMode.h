#pragma once
// Holds in one game mode (0 normal, 1 plus, 2 zen); with trueForOtherModes, in every other.

#include "tutorial/requirements/Requirement.h"

namespace bh {

class GameMode : public Requirement {
public:
    explicit GameMode(int gameMode, bool trueForOthers = false) : mode(gameMode), trueForOtherModes(trueForOthers) {}

    bool test() const override;

    const int mode;
    const bool trueForOtherModes;
};

}  // namespace bh
