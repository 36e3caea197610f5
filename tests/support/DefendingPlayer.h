#pragma once
// A seeded player that keeps its station alive against the enemy waves, for long soak runs that
// reach the late waves. It plays only through the calls the interface makes (the build manager's
// show, turn, move, build and prioritise, and the task picker's moves), as a careful player would:
//   - it builds the economy first (an extractor, reaching a material field with corridors where
//     none lies beside the station, a reactor, gardens and a kitchen), then quarters for a growing
//     crew and the food, energy and material they need, one or two rooms at a time;
//   - it has a weapons room before the waves come and builds more as the crew grows, enough to arm
//     about half of it, and reaches out to the monoliths once the crew can spare researchers;
//   - in peace it keeps a small guard on the weapons rooms and the rest at work; from shortly
//     before a worm wave is due until its last worm is dead it calls everyone it can to arms;
//   - now and then it acts oddly through a RandomPlayer (a piece of a random type placed, turned,
//     cancelled or refused, a room selected or prioritised, one under construction cancelled), so
//     the soak keeps exercising odd input; when odd pieces crowd the builders it cancels the newest.
// It draws from its own random source, so the game's draws stay the game's.

#include <array>
#include <cstdint>
#include <vector>

#include "core/CellType.h"
#include "core/TaskType.h"
#include "platform/Random.h"
#include "support/RandomPlayer.h"

namespace bh {

class Cell;
class SimHarness;

class DefendingPlayer {
public:
    DefendingPlayer(SimHarness& harness, std::uint64_t seed);

    // One call per 1/60 s of game time: nothing on most calls, else one decision.
    void act();
    // The same, but only the crew is moved (to arms and back): nothing is built or taken down.
    void defendOnly();

    // A worm wave is due within the alarm lead, or worms are alive: the crew is called to arms.
    bool alarmed() const;

    struct Tally {
        int placed = 0;    // rooms the strategy placed
        int unplaced = 0;  // pieces it found no legal spot for
        int calledToArms = 0;
        int moved = 0;      // other crew moves
        int cancelled = 0;  // unbuilt rooms taken down again
        int odd = 0;        // odd actions
    };
    const Tally& tally() const { return tally_; }

private:
    // What the station holds now, counted once per decision.
    struct Census {
        int crew = 0;
        int weaponSlots = 0;                      // places on built, owned weapons rooms
        int pending = 0;                          // placed rooms not yet built
        std::array<int, kCellTypeCount> rooms{};  // placed rooms by type, built or not
        int minedExtractors = 0;                  // extractors under construction or with a field to mine
        std::array<int, kTaskTypeCount> staff{};  // crew by job
        std::array<bool, kTaskTypeCount> open{};  // jobs that can be worked now
    };
    Census takeCensus() const;

    void decide(bool building);
    void callToArms(const Census& census);
    void balanceCrew(const Census& census);
    std::array<int, kTaskTypeCount> crewTargets(const Census& census) const;
    void buildNext(const Census& census);
    // The room type the station lacks most, after `skipped` earlier choices; none when it lacks nothing.
    CellType wanted(const Census& census, int skipped) const;
    void takeDownNewestUnbuilt();
    std::vector<const Cell*> nearFields() const;
    bool placeRoom(CellType type);
    bool placeNear(CellType type, const Cell* anchor, int reach);
    void growTowardMonolith();
    void growToward(const Cell* goal);

    SimHarness& harness_;
    pf::Random random_;
    RandomPlayer odd_;
    Tally tally_;
};

}  // namespace bh
