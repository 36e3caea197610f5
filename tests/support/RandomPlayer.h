#pragma once
// A seeded player for scenario runs. On some frames it acts as a player would, through the calls
// the interface makes: it places legal pieces of every room type where the rules allow them
// (turned at random, and sometimes tries a refused spot), extends the station toward monoliths
// not yet reached, shows pieces and cancels them, selects,
// prioritises and takes down placed rooms, and moves minions between jobs as the task picker does.
// It draws from its own random source, so the game's draws stay the game's. Moves go to a job
// that can be worked now, drawn evenly among them, so every job gets its crew.
//
// With `standIns` it also does what other parts of the game would do, or speeds up what the game
// does slowly, so more of the world runs: it sends a minion walking to a random room (WalkTask),
// completes a placed room at once (as deliveries would, so only one whose doorstep is built),
// pushes a monolith's research past its end (the upgrade is then granted through the monolith's
// module; the crew upgrades bring minions and instant builders) and kills a minion while more than
// three live (as an enemy would). With `realEnemies` the waves do the killing instead.

#include <array>
#include <cstdint>
#include <functional>

#include "core/CellType.h"
#include "core/TaskType.h"
#include "platform/Random.h"

namespace bh {

class Room;
class SimHarness;

class RandomPlayer {
public:
    RandomPlayer(SimHarness& harness, std::uint64_t seed, bool standIns = true, bool realEnemies = false);

    // One frame's decision: nothing on most frames, else one action.
    void act();
    // One odd action of a hurried or careless player, never a stand-in: a piece of a random type
    // placed near the station, turned and cancelled, or tried where the rules refuse it; a room
    // selected or prioritised; now and then a room under construction cancelled.
    void actOddly();

    struct Tally {
        int placed = 0;
        int refused = 0;  // tried where the rules refuse: only the refusal sound
        int cancelled = 0;
        int removed = 0;
        int prioritised = 0;
        int selected = 0;
        int moved = 0;    // minions moved to another job
        int walking = 0;  // stand-ins
        int completed = 0;
        int unlocked = 0;
        int killed = 0;
        std::array<int, kTaskTypeCount> movedTo{};  // moves by the job moved to
    };
    const Tally& tally() const { return tally_; }

    // What the world has shown so far, looked at before every action: the room types seen built
    // (by CellType index) and the jobs seen held with a target (by TaskType index).
    const std::array<bool, kCellTypeCount>& builtTypesSeen() const { return builtSeen_; }
    const std::array<bool, kTaskTypeCount>& workingJobsSeen() const { return workingSeen_; }

private:
    void placePiece();
    // A corridor piece beside the owned cell nearest to a monolith not yet reached, as a player
    // heading for it would place.
    void growTowardMonolith();
    void tryRefusedSpot();
    void showAndCancel();
    void removeRoom();
    void prioritiseRoom();
    void selectRoom();
    void moveMinion();
    void sendWalking();
    void completeRoom();
    void finishResearch();
    void killMinion();
    // A piece position near a random owned cell of the station.
    void moveNearStation();
    // Turns the shown piece at random and tries spots from `moveToSpot` until one holds; else cancels it.
    void placeShownPiece(const std::function<void()>& moveToSpot);
    Room* randomPlayerRoom();
    void lookAtTheWorld();

    SimHarness& harness_;
    pf::Random random_;
    bool standIns_;
    bool realEnemies_;
    Tally tally_;
    std::array<bool, kCellTypeCount> builtSeen_{};
    std::array<bool, kTaskTypeCount> workingSeen_{};
};

}  // namespace bh
