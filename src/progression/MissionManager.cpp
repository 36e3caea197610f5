#include "progression/MissionManager.h"

namespace bh {

void MissionManager::reset() {}

void MissionManager::update(double) {}

void MissionManager::setAllUncompleted() {}

}  // namespace bh
