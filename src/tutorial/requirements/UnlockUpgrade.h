#pragma once
// Holds once the monolith research has unlocked one upgrade. Built to ignore an upgrade already
// unlocked when it is bound (a loaded game), it then stays false until it is bound again.

#include "core/Upgrade.h"
#include "tutorial/requirements/Requirement.h"

namespace bh {

class UnlockUpgrade : public Requirement {
public:
    UnlockUpgrade(Upgrade type, bool ignoreUnlockedOnInit) : _type(type), _ignoreUnlockedOnInit(ignoreUnlockedOnInit) {}

    void init(const RequirementContext& context) override;
    bool test() const override;

    const Upgrade _type;
    const bool _ignoreUnlockedOnInit;
    bool _wasUnlockedOnInit = false;

private:
    bool unlocked() const;
};

}  // namespace bh
