/*
 * Compares the step's age, or with _global the tutorial's clock, strictly against the delay.
 */
#include "tutorial/requirements/Delay.h"

#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialStep.h"

namespace bh {

bool Delay::test() const {
    if (_delay < 0) return false;
    const double clock = _global ? context().tutorial->time : context().step->age;
    return clock > _delay;
}

}  // namespace bh
