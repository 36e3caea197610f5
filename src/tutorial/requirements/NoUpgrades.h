#pragma once
// Holds while no upgrade has been unlocked.

#include "tutorial/requirements/Requirement.h"

namespace bh {

class NoUpgrades : public Requirement {
public:
    bool test() const override;
};

}  // namespace bh
