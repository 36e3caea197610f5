/*
 * Tallies shots by matching each played sound against the crew's and the flyers' fire sounds;
 * other sounds count nothing.
 */
#include "CountingEffects.h"

#include "core/Sfx.h"

namespace bench {

void CountingEffects::count(bh::Sfx sfx) {
    if (sfx == bh::Sfx::minion_fire) ++crewShots;
    if (sfx == bh::Sfx::flyer_fire) ++enemyShots;
}

}  // namespace bench
