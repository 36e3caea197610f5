#pragma once
// Defense: a minion mans a weapons room. Its first arrival arms it; every arrival recharges the
// room's module and sends it on to a random cell of the room. While on this job its weapon scans
// for enemies and fires, and an armed minion heals twice as fast.

#include "world/tasks/BaseTask.h"

namespace bh {

class WeaponTask : public BaseTask {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.tasks.WeaponTask";

    // The minion starts unarmed.
    WeaponTask(Minion* worker, Station* owner);
    explicit WeaponTask(Blank blank);

    // Built weapons rooms with a free place (fewer than WEAPON_MAX_MINIONS others based there);
    // the nearest first.
    double scoreHomeRoom(Room& room) override;
    // The home itself.
    double scoreSourceRoom(Room& room) override;
    void arriveAtHome() override;
    void arriveAtSource() override;
    // The periodic re-plan, then the weapon, then the extra healing.
    void update(double dt, bool force) override;

    std::string_view classPath() const override { return kClassPath; }
    void archive(Archive& a) override;

private:
    // On to a random cell of the home, with the room's charge full again.
    void recharge();
};

}  // namespace bh
