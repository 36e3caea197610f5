#pragma once
// A clean station world for one fuzz input: settings and random streams at their start, every
// saved class of the world registered, and a level loader serving one image. Everything goes back to its start state
// when it goes.

#include "fuzz/FuzzTargets.h"
#include "platform/Bitmap.h"

namespace bh {
class Station;
}

namespace fuzz {

class StationWorld {
public:
    StationWorld();
    ~StationWorld();
    StationWorld(const StationWorld&) = delete;
    StationWorld& operator=(const StationWorld&) = delete;

    // Creates a station from the level image; null when the level is refused.
    bh::Station* createStation(pf::Bitmap level);
    // A few simulation steps, short and long.
    static void play(bh::Station& station);
    // Saves the station, loads the saved text and saves again: the load must succeed and the two
    // texts must be equal (but for the values a load never reads back).
    static Verdict checkSaveLoadSave(bh::Station& station);
    // A created station: played, then saved and loaded.
    Verdict checkLevel(pf::Bitmap level);
};

}  // namespace fuzz
