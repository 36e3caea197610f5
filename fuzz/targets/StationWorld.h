#pragma once
// A clean game world for one fuzz input: settings and random streams at their start, the world set
// up as the game sets it up (every saved class, the build manager, jobs, totals and waves) on a
// manual clock that its frames move as the game's frame loop does (tweens, frame, clock), and a
// level loader serving one image. Everything goes back to its start state when it goes. A saved
// game reaches the world through the save store's load (SavedObjectsTarget), as a resumed game does.

#include <memory>

#include "fuzz/FuzzTargets.h"
#include "platform/Bitmap.h"
#include "platform/Tweener.h"
#include "platform/headless/ManualClock.h"
#include "save/Serializable.h"
#include "support/ManualWorldClock.h"

namespace bh {
class Station;
class World;
class WorldEffects;
}  // namespace bh

namespace fuzz {

class StationWorld {
public:
    StationWorld();
    ~StationWorld();
    StationWorld(const StationWorld&) = delete;
    StationWorld& operator=(const StationWorld&) = delete;

    // A new game on the level image; null when the level is refused.
    bh::Station* createStation(pf::Bitmap level);
    // A few frames of the whole world, short and long, at normal speed.
    void play();
    // Saves the world's station, loads the saved text and saves again: the load must succeed and
    // the two texts must be equal (but for the values a load never reads back).
    Verdict checkSaveLoadSave();
    // A created station: played, then saved and loaded.
    Verdict checkLevel(pf::Bitmap level);
    // The world itself, to hand to the save store.
    bh::World& world() const { return *world_; }

private:
    pf::ManualClock clock_;
    pf::Tweener tweens_{clock_};
    bh::ManualWorldClock worldClock_{clock_, tweens_};
    std::unique_ptr<bh::WorldEffects> effects_;
    std::unique_ptr<bh::World> world_;
};

}  // namespace fuzz
