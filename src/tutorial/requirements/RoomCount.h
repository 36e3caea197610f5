#pragma once
// Compares the number of pieces the player has placed (unfinished ones included) with a count: at
// most it with below, else at least it.

#include "tutorial/requirements/Requirement.h"

namespace bh {

class RoomCount : public Requirement {
public:
    explicit RoomCount(int count, bool below = false) : _count(count), _below(below) {}

    bool test() const override;

    const int _count;
    const bool _below;
};

}  // namespace bh
