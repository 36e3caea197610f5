#pragma once
// Holds in the last 18 seconds before the next wave: the warning sounds 20 seconds ahead, and the
// tutorial speaks up two seconds after it.

#include "tutorial/requirements/Requirement.h"

namespace bh {

class SpawnWarning : public Requirement {
public:
    static constexpr double kAfterWarning = 2.0;  // seconds

    bool test() const override;
};

}  // namespace bh
