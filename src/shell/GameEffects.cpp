/*
 * Forwards each WorldEffects call unchanged to a static presentation service: sounds to
 * SoundManager, particles to ParticleManager and shakes to Shaker. The class holds no state, so
 * each call reaches the shared services at once, and the order of calls matters only as far as
 * those services care.
 */
#include "shell/GameEffects.h"

#include "audio/SoundManager.h"
#include "renderers/ParticleManager.h"
#include "shell/Shaker.h"

namespace bh {

void GameEffects::playSound(Sfx sfx) { SoundManager::play(sfx); }

void GameEffects::playSoundAt(Sfx sfx, double gridX, double gridY) { SoundManager::playAtGridPos(sfx, gridX, gridY); }

void GameEffects::setAmbienceLevel(double level) { SoundManager::setAmbienceLevel(level); }

void GameEffects::addParticle(ParticleType type, double x, double y, double z, double velocityX, double velocityY,
                              double velocityZ, double age, double lifespan) {
    ParticleManager::add(type, x, y, z, velocityX, velocityY, velocityZ, age, lifespan);
}

void GameEffects::risingRain(ParticleType type, double x, double y) { ParticleManager::risingRain(type, x, y); }

void GameEffects::boostPuff(ParticleType type, double x, double y) { ParticleManager::boostPuff(type, x, y); }

void GameEffects::explode(ParticleType type, double x, double y, double z) { ParticleManager::explode(type, x, y, z); }

// This sets the shared shake time rather than adding to it, so a shorter shake requested during a
// longer one cuts the running one short.
void GameEffects::shake(double duration) { Shaker::shakeDuration(duration); }

}  // namespace bh
