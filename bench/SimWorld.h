#pragma once
// A station run as the game root runs its simulation, for the benchmarks: the tween step, the job
// totals when the station changed, the once-a-second totals, the station's update at 60 frames a
// second on a manual clock, the enemy waves, the piece preview when it changed.

#include <memory>
#include <string>

#include "platform/Tweener.h"
#include "platform/headless/ManualClock.h"

namespace bh {
class BuildManager;
class Cell;
class EnemyManager;
class Minion;
class ResourceManager;
class Station;
class TaskManager;
class WorldEffects;
}  // namespace bh

namespace bench {

class SimWorld {
public:
    // Every service back at its start, the crew installed, this world's clock for the path finder.
    SimWorld();
    ~SimWorld();

    // A new game on a shipped map (read from assets/images/).
    void startShippedMap(const std::string& name);
    // An empty station of the build manager, to be built by hand (LargeStation).
    bh::Station& station() const;
    bh::BuildManager& build() const { return *build_; }
    bh::TaskManager& tasks() const { return *tasks_; }
    bh::ResourceManager& resources() const { return *resources_; }
    bh::EnemyManager& enemies() const { return *enemies_; }

    void frame();
    // A minion made now on a cell and given a roaming job.
    bh::Minion* addRoamer(bh::Cell* cell, unsigned salt, bh::Cell* fixedTarget = nullptr);

private:
    pf::ManualClock clock_;
    pf::Tweener tweens_{clock_};
    std::unique_ptr<bh::WorldEffects> effects_;
    std::unique_ptr<bh::BuildManager> build_;
    std::unique_ptr<bh::TaskManager> tasks_;
    std::unique_ptr<bh::ResourceManager> resources_;
    std::unique_ptr<bh::EnemyManager> enemies_;
    double delay_ = 0;
    bool delaytoggle_ = false;
};

}  // namespace bench
