#pragma once
// World effects that go nowhere, as NullWorldEffects, but count the shots fired by their sounds:
// the crew's weapons and the flyers'. The benchmarks report them as work done in the timed frames.

#include <cstdint>

#include "core/NullWorldEffects.h"

namespace bench {

class CountingEffects : public bh::NullWorldEffects {
public:
    void playSound(bh::Sfx sfx) override { count(sfx); }
    void playSoundAt(bh::Sfx sfx, double, double) override { count(sfx); }

    std::uint64_t crewShots = 0;
    std::uint64_t enemyShots = 0;

private:
    void count(bh::Sfx sfx);
};

}  // namespace bench
