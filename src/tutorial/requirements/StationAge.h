#pragma once
// Compares the core's age (seconds of game time since the station was made) with a bound: true
// while it is at most the bound with trueBefore, else true once it is at least the bound.

#include "tutorial/requirements/Requirement.h"

namespace bh {

class StationAge : public Requirement {
public:
    explicit StationAge(double age, bool trueBefore = false) : _age(age), _trueBefore(trueBefore) {}

    bool test() const override;

    const double _age;  // seconds
    const bool _trueBefore;
};

}  // namespace bh
