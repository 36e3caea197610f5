#pragma once
// A station as it looks some way into a game, built through the real build flow on the station a
// game root made: rooms of every kind placed around the corridors, most of them finished and
// stocked, a few still being delivered to, one of them prioritised. The frame benchmark and the
// scene screenshot tool share it.

#include <cstdint>

namespace bh {
class BuildManager;
class Station;
}  // namespace bh

namespace bh::scene {

struct MidGameOptions {
    int rooms = 44;         // pieces to place
    int unfinished = 6;     // of them, the last ones stay under construction
    int searchRadius = 14;  // cells around the core searched for a place
};

struct MidGameReport {
    int placed = 0;
    int finished = 0;
};

// Places and finishes the rooms on the build manager's station (the core completes first).
MidGameReport buildMidGame(BuildManager& build, const MidGameOptions& options = {});

// Adds `count` minions on the cells of the core and the finished rooms placed, given every job in
// turn.
void addCrew(Station& station, int count, std::uint64_t seed);

// Adds `count` worms on a ring 6 to 12 cells around the station's middle (and a scout for every
// ten), flying in.
void addWave(Station& station, int count, std::uint64_t seed);

}  // namespace bh::scene
