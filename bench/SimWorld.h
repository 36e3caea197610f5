#pragma once
// A station run as the game runs it, for the benchmarks: the world's frames (World::runFrame: the
// tween step, the world's step, the clock moved on) at the game's normal speed, 60 frames a second
// on a manual clock.

#include <memory>
#include <string>

#include "CountingEffects.h"
#include "platform/Tweener.h"
#include "platform/headless/ManualClock.h"
#include "support/ManualWorldClock.h"

namespace bh {
class BuildManager;
class Cell;
class EnemyManager;
class Minion;
class ResourceManager;
class Station;
class TaskManager;
class World;
}  // namespace bh

namespace bench {

class SimWorld {
public:
    // Every service back at its start and a world on this world's clock.
    SimWorld();
    ~SimWorld();

    // A new game on a shipped map (read from assets/images/).
    void startShippedMap(const std::string& name);
    // An empty station of the build manager, to be built by hand (LargeStation).
    bh::Station& station() const;
    bh::BuildManager& build() const;
    bh::TaskManager& tasks() const;
    bh::ResourceManager& resources() const;
    bh::EnemyManager& enemies() const;
    // The shots fired so far, counted by their sounds.
    const CountingEffects& effects() const { return *effects_; }

    void frame();
    // A minion made now on a cell and given a roaming job.
    bh::Minion* addRoamer(bh::Cell* cell, unsigned salt, bh::Cell* fixedTarget = nullptr);

private:
    pf::ManualClock clock_;
    pf::Tweener tweens_{clock_};
    bh::ManualWorldClock worldClock_{clock_, tweens_};
    std::unique_ptr<CountingEffects> effects_;
    std::unique_ptr<bh::World> world_;
};

}  // namespace bench
