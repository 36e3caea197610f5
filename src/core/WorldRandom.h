#pragma once
// The world's random sources, one per purpose so that looks never change what happens:
// `simulation()` for the game's own draws (random cells of rooms), `presentation()` for looks only
// (material field sub-cell colours and order). The game root seeds both at every reset.

#include <cstdint>

#include "platform/Random.h"

namespace bh {

class WorldRandom {
public:
    static pf::Random& simulation();
    static pf::Random& presentation();
    // Both sources restart from the seed (the presentation source from a value derived from it).
    static void seed(std::uint64_t value);
};

}  // namespace bh
