#pragma once
// Holds once a clock has passed `delay` seconds (strictly): the owning step's age, or with global
// the tutorial's clock. Both run in real seconds. A negative delay never holds: a step that waits
// on one stays until its container finishes.

#include "tutorial/requirements/Requirement.h"

namespace bh {

class Delay : public Requirement {
public:
    explicit Delay(double delay, bool global = false) : _delay(delay), _global(global) {}

    bool test() const override;

    const double _delay;  // seconds
    const bool _global;
};

}  // namespace bh
