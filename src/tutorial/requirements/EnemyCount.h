#pragma once
// Compares the number of enemies on the station with a count: at most it with below, else at least
// it.

#include "tutorial/requirements/Requirement.h"

namespace bh {

class EnemyCount : public Requirement {
public:
    explicit EnemyCount(int count, bool below = false) : _count(count), _below(below) {}

    bool test() const override;

    const int _count;
    const bool _below;
};

}  // namespace bh
