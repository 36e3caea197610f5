#pragma once
// An enemy as the station sees it: each frame it moves, then looks for a target among the
// station's minions. The crew layer's enemies implement it.

#include "grid/StationActor.h"

namespace bh {

class Station;

class StationEnemy : public StationActor {
public:
    virtual void scan(Station& station) = 0;
    // The station it flies over, where its sounds and bursts go: told when it is added, and
    // again after a load (the link is not saved).
    virtual void joinStation(Station& station) = 0;
};

}  // namespace bh
