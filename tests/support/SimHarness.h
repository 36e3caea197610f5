#pragma once
// Whole games without a window, for scenario tests. A harness builds a station from an ASCII level
// (the legend of assetgen/LevelMaps.h: '.' empty, 'C' core, '#' corridor, 'm' material field, 'x'
// territory, '0'-'7' monolith k) or from a shipped map, in a World (the real build manager, job
// bookkeeping, resource totals and enemy waves), and runs the world's frames on a manual clock, as
// the game runs them (World::runFrame: the tween step, the world's step, the clock moved on).
//
// After every frame it checks the world's invariants and fails the running test at the first
// broken one (once; later frames are not checked again):
//   - every listed minion stands on a cell of the station, has a job that names it, health in
//     [0, maxHp] and carries nothing or one unit of a resource;
//   - every cell of every room is the station's cell at its position;
//   - every room's inventory counts lie in [0, maximum];
//   - the station's crew count equals its listed controllable minions (a minion killed after
//     the minion pass stays listed until the next);
//   - every listed enemy is listed once, alive, with its health in range and a finite position
//     and velocity;
//   - the resource ledger balances (see CheckingLedger).
//
// The harness owns the process-wide services while it lives (settings, saved classes, the
// random sources, the level loader, the log); make one at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CellPos.h"
#include "core/CellType.h"
#include "core/RecordingWorldEffects.h"
#include "core/TaskType.h"
#include "core/Upgrade.h"
#include "platform/Tweener.h"
#include "platform/headless/ManualClock.h"
#include "save/Serializable.h"
#include "support/CheckingLedger.h"
#include "support/ManualWorldClock.h"
#include "world/World.h"

namespace bh {

class BaseTask;
class BuildManager;
class Cell;
class EnemyManager;
class Minion;
class ResourceManager;
class Room;
class Spawner;
class Station;
class TaskManager;

class SimHarness {
public:
    struct Options {
        int mode = 0;                 // game mode; chooses nothing else here
        std::uint64_t seed = 1;       // the world's random sources
        bool checkInvariants = true;  // after every frame
        // Seconds of game time per frame: the game's normal speed, or up to its fast-forward speed.
        double gameSpeed = 1.0 / 60.0;
        // The enemy waves run as in the game; off, no wave ever comes (economy-only runs).
        bool waves = true;
    };

    // A station from an ASCII level picture.
    explicit SimHarness(const std::vector<std::string>& picture, Options options);
    explicit SimHarness(const std::vector<std::string>& picture);
    // A station from a shipped level image ("map", "map_plus", "map_zen").
    explicit SimHarness(const std::string& shippedMap, Options options);
    explicit SimHarness(const std::string& shippedMap);
    ~SimHarness();
    SimHarness(const SimHarness&) = delete;
    SimHarness& operator=(const SimHarness&) = delete;

    static constexpr double kFrameSeconds = 1.0 / 60.0;

    Station& station() const;
    // The station's queue of minions waiting to arrive.
    Spawner& spawner() const;
    // The station cell drawn at column px, row py of the ASCII level (none where nothing is).
    Cell* cellAt(int px, int py) const;
    // The station position of that picture place.
    CellPos positionAt(int px, int py) const;
    World& world() const { return *world_; }
    BuildManager& build() const { return world_->build(); }
    TaskManager& tasks() const { return world_->tasks(); }
    ResourceManager& resources() const { return world_->resources(); }
    EnemyManager& enemies() const { return world_->enemies(); }
    pf::Tweener& tweens() { return tweens_; }
    CheckingLedger& ledger() { return ledger_; }
    pf::ManualClock& clock() { return clock_; }

    // --- Time ---
    void frame();
    void run(int frames);
    void runSeconds(double seconds);
    // Runs until `condition` holds (checked after each frame); the frames run, or -1 with a test
    // failure when it did not hold within `maxSeconds`.
    int runUntil(const std::function<bool()>& condition, double maxSeconds);
    int frameNumber() const { return frame_; }
    double seconds() const { return frame_ * kFrameSeconds; }
    // Seconds of game time run, frozen frames left out.
    double gameSeconds() const { return gameSeconds_; }

    // --- Building, through the real build manager ---
    // The station cells a piece of `shape` covers after `rotations` quarter turns at offset (x, y).
    static std::vector<CellPos> cellsOf(int shape, int rotations, int x, int y);
    // Shows the piece (shape forced at the head of the queue) as `type`, turns and moves it, and
    // builds it; the new room, or none with a test failure when the rules refuse it.
    Room* place(CellType type, int shape, int rotations, int x, int y);
    // The same without the failure: none when refused (the piece is cancelled).
    Room* tryPlace(CellType type, int shape, int rotations, int x, int y);
    // A piece of `shape` placed at the first legal spot found (rows from the top of the station's
    // bounds, widened by 4); none with a test failure when there is none.
    Room* placeSomewhere(CellType type, int shape = 6);
    // Selects the room and takes it down, as the selected-room panel's cancel does.
    void remove(Room* room);
    void prioritize(Room* room);
    // Completes a room at once, without deliveries (a shortcut for scenarios that need a finished
    // room before the construction jobs exist).
    void complete(Room* room);
    void unlock(Upgrade upgrade);
    // A new game on the same level and mode, as the menu's new-game button starts it: what the
    // last game changed is undone, a new world generation begins, the books open again.
    void newGame();

    // --- The crew ---
    std::vector<Minion*> minions() const;
    // A minion made now on `cell` and added to the station, as the spawn queue makes it.
    Minion* addMinion(Cell* cell);
    // Gives the minion a job made by `make`, through Minion::setTask.
    void setJob(Minion& minion, BaseTask* job);
    void kill(Minion& minion);
    // The minion a press on the job column `source` picks up, as the task picker chooses it
    // (a dead minion is skipped); none when there is none.
    Minion* pickMinion(TaskType source) const;
    // Moves one minion from `source` to `target` as the task picker does; false when the picker
    // refuses (idle target, same column, unavailable job, nobody to move, no job of that kind).
    bool assign(TaskType target, TaskType source);

    // --- Observers ---
    RecordingWorldEffects& effects() { return effects_; }
    struct Sound {
        int frame;
        Sfx sfx;
    };
    // Every sound played, positioned or not, with the frame in which it played.
    const std::vector<Sound>& sounds() const { return sounds_; }
    // Build events, the job totals' "change" and the wave events, in order.
    const std::vector<std::string>& events() const { return events_; }
    const std::vector<std::string>& log() const { return log_; }
    // What is wrong in the world now, one line each; empty when every invariant holds.
    std::vector<std::string> violations();
    // The station's saved-object table as text: equal texts, equal worlds.
    std::string stateText() const;
    // Saves the station as text and carries on with the station loaded back from it, as a resumed
    // game does (the world resumes it with the waves' saved record; the books open again). The
    // saved text.
    std::string saveAndLoad();
    // Drops the sounds, effects, events and log lines seen so far (long runs keep their memory).
    void forgetObservations();
    // A saved text with the values that a save writes but a load never reads back (a counted
    // module's "checkCooldown", a scout's ping "frame" and "queuedSound") set as a load sets them,
    // so that a save and the save of its load compare equal.
    static std::string withoutUnreadValues(const std::string& saved);

private:
    SimHarness(const std::vector<std::string>* picture, const std::string& shippedMap, Options options);
    void startStation();
    void collectSounds();

    Options options_;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    pf::ManualClock clock_;
    pf::Tweener tweens_{clock_};
    ManualWorldClock worldClock_;
    RecordingWorldEffects effects_;
    CheckingLedger ledger_;
    std::unique_ptr<World> world_;
    std::string levelName_;
    std::vector<Sound> sounds_;
    std::size_t effectsSeen_ = 0;
    std::vector<std::string> events_;
    std::vector<std::string> log_;
    int frame_ = 0;
    double gameSeconds_ = 0;
    bool broken_ = false;
};

}  // namespace bh
