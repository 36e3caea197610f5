#include "renderers/ParticleManager.h"

namespace bh {

void ParticleManager::init() {}

void ParticleManager::update(double) {}

}  // namespace bh
