/*
 * The clock is read through the tweens, so both share one time.
 */
#include "world/WorldClock.h"

#include "platform/Tweener.h"

namespace bh {

const pf::Clock& WorldClock::clock() const { return tweens_.clock(); }

}  // namespace bh
