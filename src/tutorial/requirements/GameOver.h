#pragma once
// Holds once the game is lost: the station is no longer alive.

#include "tutorial/requirements/Requirement.h"

namespace bh {

class GameOver : public Requirement {
public:
    bool test() const override;
};

}  // namespace bh
