#pragma once
// The game world as one piece: the build manager (which holds the station), the job bookkeeping,
// the resource totals and the wave director, set up once, given a new or a loaded station, and
// advanced one frame at a time in the one order every caller shares. The game root, the scenario
// tests, the benchmarks and the fuzz targets all make a World, start or resume its station here and
// call `runFrame`, so a change to the set-up or the frame's order reaches them all. Everything of a
// world is its own (the job totals, the path finder's clock): two worlds in one process keep apart,
// but for the process-wide services (settings, the world arena, the random streams).
//
// A game begins with `reset` (what the last game changed goes, a new world generation begins), then
// `startStation` (a new game) or `resumeStation` (a loaded one). Either counts the resource totals
// at once, so that the interface and the tutorial never read the last game's or none.
//
// A frame of the world, in order:
//   1. the loss: once the station is dead nothing runs any more (speed 0), the selection and the
//      piece being placed go;
//   2. when the station changed logically: the job totals, the weapons' coverage;
//   3. unless paused (the game's menu is shown): the hook before anything moves (the game's input,
//      tutorial and missions), then, while the game runs, the once-a-second totals (resources and
//      jobs in turn), the station (rooms, minions, enemies, spawn queue) and the hook after it
//      moved (particles and shake);
//   4. the waves (paused: they only silence their ambience);
//   5. when the station changed visually: the piece's preview, the hook that redraws the station,
//      validation, and the build's follow-up (after a logical validation alone: the follow-up).

#include <memory>
#include <string>

#include "save/Serializable.h"

namespace bh {

class BuildManager;
class EnemyManager;
class ResourceManager;
class Station;
class TaskManager;
class WorldClock;
class WorldEffects;

class World {
public:
    static constexpr double REFRESH_FRAMES = 60;  // frame units between two refreshes of the totals

    // What one frame is told.
    struct Frame {
        double frameUnits = 1;  // the frame's length in units of 1/60 s (1 at a steady 60 fps)
        double gameSpeed = 0;   // seconds of game time per frame unit; 0 while frozen
        bool waves = true;      // false: the wave director does not run (economy-only test runs)
    };

    // What the game root runs at fixed places of the frame; each does nothing by default.
    class Hooks {
    public:
        virtual ~Hooks() = default;
        // The game is paused now (its menu is shown): nothing moves and the waves only fall silent.
        // Asked before anything moves and again for the waves, as the hooks may pause the game.
        virtual bool paused() const { return false; }
        // Unless paused, before anything moves (and before the totals' refresh).
        virtual void beforeMoving(double /*frameUnits*/) {}
        // After the once-a-second refresh of a total.
        virtual void totalsRefreshed() {}
        // After the station moved by `dt` seconds of game time.
        virtual void afterMoving(double /*dt*/, double /*frameUnits*/) {}
        // The station changed visually: between the piece's preview and validation.
        virtual void redrawStation() {}
    };

    // Registers every saved class of the world, so that a load can recreate what a save names. A
    // second call changes nothing. Every World runs it; code that only makes or loads stations
    // (the model tests) calls it alone.
    static void install();

    // Installs the world and makes its managers over the build manager's own empty station. The
    // world's sounds, particles and shakes go to `effects`; the waves' flash and ambience, and the
    // path finder's cache, run on `clock`, which also says what moves it around a frame. Neither is
    // owned; both outlive the world's frames.
    World(WorldEffects& effects, WorldClock& clock);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    BuildManager& build() const { return *build_; }
    TaskManager& tasks() const { return *tasks_; }
    ResourceManager& resources() const { return *resources_; }
    EnemyManager& enemies() const { return *enemies_; }
    // The build manager's current station.
    Station& station() const;

    // A game is about to begin, new or loaded: what the last game changed goes (the tuning values an
    // upgrade changed, the caches; ServiceRegistry::resetForNewGame), a new world generation begins,
    // the job totals forget the last crew and the once-a-second refresh counts from 0. Then comes
    // startStation or resumeStation (the saved station is read into the new generation).
    void reset();
    // A new game on the level image `levelName`: the build manager's own station made from it, a
    // fresh wave state and the resource totals counted. Throws LevelError for a level that cannot be
    // built.
    void startStation(const std::string& levelName);
    // A loaded game: the build manager takes the loaded station (of the current world generation),
    // the waves their saved record (none: a fresh wave state), and the resource totals are counted.
    // Throws LoadError for a waves record that does not read: the waves are left as they were, and
    // the caller starts a new game instead (as the game root does after a failed load).
    void resumeStation(Station& loaded, const Json* wavesRecord);

    // One frame on the world's clock: the clock's part before the frame (a run without a window
    // steps its tweens), the frame (step), then the clock's part after it (it moves a manual clock
    // on). Returns what step returns.
    double runFrame(const Frame& frame, Hooks& hooks);
    double runFrame(const Frame& frame);
    // The frame alone (see above). Returns the seconds of game time the station moved (0 when it did
    // not).
    double step(const Frame& frame, Hooks& hooks);
    double step(const Frame& frame);

    double delay = 0;          // frame units towards the next refresh of the totals
    bool delaytoggle = false;  // which total the next refresh recomputes: true resources, false jobs

private:
    // The station is dead: the selection and the piece being placed go; the speed is 0.
    double stopForTheLoss();
    // Job totals and weapons' coverage when the station changed logically; whether they ran.
    bool validateLogical(Station& station);
    // Unless paused: the hooks around the once-a-second totals and the station's update. Returns
    // the seconds of game time the station moved.
    double move(Station& station, double gameSpeed, double frameUnits, Hooks& hooks);
    void refreshTotals();
    void validateVisual(Station& station, bool logicalValidated, Hooks& hooks);

    WorldClock& clock_;
    std::unique_ptr<BuildManager> build_;
    std::unique_ptr<TaskManager> tasks_;
    std::unique_ptr<ResourceManager> resources_;
    std::unique_ptr<EnemyManager> enemies_;
};

}  // namespace bh
