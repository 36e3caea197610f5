#pragma once
// A seeded player for scenario runs. On some frames it acts as a player would, through the calls
// the interface makes: it places legal pieces of every room type where the rules allow them
// (turned at random, and sometimes tries a refused spot), shows pieces and cancels them, selects,
// prioritises and takes down placed rooms, and moves minions between jobs as the task picker does.
// It draws from its own random source, so the game's draws stay the game's.
//
// With `standIns` it also does what other parts of the game would do, so more of the world runs:
// it sends a minion walking to a random room (WalkTask, as a job would), completes a placed room
// at once (as deliveries would), unlocks a monolith's
// upgrade (as finished research would; the crew upgrades bring minions and instant builders) and
// kills a minion while more than three live (as an enemy would).

#include <cstdint>

#include "platform/Random.h"

namespace bh {

class Room;
class SimHarness;

class RandomPlayer {
public:
    RandomPlayer(SimHarness& harness, std::uint64_t seed, bool standIns = true);

    // One frame's decision: nothing on most frames, else one action.
    void act();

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
    };
    const Tally& tally() const { return tally_; }

private:
    void placePiece();
    void tryRefusedSpot();
    void showAndCancel();
    void removeRoom();
    void prioritiseRoom();
    void selectRoom();
    void moveMinion();
    void sendWalking();
    void completeRoom();
    void unlockUpgrade();
    void killMinion();
    // A piece position near a random owned cell of the station.
    void moveNearStation();
    Room* randomPlayerRoom();

    SimHarness& harness_;
    pf::Random random_;
    bool standIns_;
    Tally tally_;
};

}  // namespace bh
