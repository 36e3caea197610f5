#pragma once
// Holds once the wave schedule has started.

#include "tutorial/requirements/Requirement.h"

namespace bh {

class EnemySpawnEnabled : public Requirement {
public:
    bool test() const override;
};

}  // namespace bh
