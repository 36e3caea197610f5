#pragma once
// Holds once the owning tutorial step has no substep left: a container finishes with its last
// message.

#include "tutorial/requirements/Requirement.h"

namespace bh {

class WaitForSubsteps : public Requirement {
public:
    bool test() const override;
};

}  // namespace bh
