#pragma once
// A module that counts the minions working in its room: every 2 seconds while its progress is
// above 0, and at every push by a working minion. While the progress stands at 0 the count keeps
// its last value.

#include "world/modules/ModuleBase.h"

namespace bh {

class Minion;

class CountedMinionModule : public ModuleBase {
public:
    static constexpr double kCountEvery = 2.0;  // seconds between two counts

    CountedMinionModule(Room* room, Resource produces);
    explicit CountedMinionModule(Blank blank);

    double _checkCooldown = 0.0;  // until the next count; saved, but a load starts at 0

    // The minion's job has this room as its home.
    virtual bool testMinion(const Minion& minion) const;
    // minionCount = the station's minions (instant builders included) that testMinion accepts.
    virtual void countMinions();
    void addProgress(double amount) override;
    void update(double dt) override;

    void archive(Archive& a) override;
};

}  // namespace bh
