#pragma once
// Holds once any upgrade is unlocked. Built to ignore upgrades already unlocked when it is bound,
// it then stays false until it is bound again.

#include "tutorial/requirements/Requirement.h"

namespace bh {

class UnlockAnyUpgrade : public Requirement {
public:
    explicit UnlockAnyUpgrade(bool ignoreUnlockedOnInit) : _ignoreUnlockedOnInit(ignoreUnlockedOnInit) {}

    void init(const RequirementContext& context) override;
    bool test() const override;

    const bool _ignoreUnlockedOnInit;
    bool _wasUnlockedOnInit = false;

private:
    bool anyUnlocked() const;
};

}  // namespace bh
