#pragma once
// Holds once the player has turned pieces at least `threshold` times since the tutorial started.

#include "tutorial/requirements/Requirement.h"

namespace bh {

class HasRotated : public Requirement {
public:
    explicit HasRotated(int threshold = 1) : _threshold(threshold) {}

    bool test() const override;

    const int _threshold;
};

}  // namespace bh
