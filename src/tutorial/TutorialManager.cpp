#include "tutorial/TutorialManager.h"

namespace bh {

void TutorialManager::update(double dt) { time += dt; }

void TutorialManager::reset(std::optional<double> clock, std::optional<int> rotations) {
    time = clock.value_or(0);
    rotationCount = rotations.value_or(0);
}

}  // namespace bh
