#pragma once
// Holds while no quarters room of this station has ever completed.

#include "tutorial/requirements/Requirement.h"

namespace bh {

class NoBarracks : public Requirement {
public:
    bool test() const override;
};

}  // namespace bh
