#include "shell/GameEffects.h"

#include "audio/SoundManager.h"
#include "shell/Shaker.h"
#include "tasks/TaskManager.h"

namespace bh {

void GameEffects::playSound(Sfx sfx) { SoundManager::play(sfx); }

void GameEffects::playSoundAt(Sfx sfx, double gridX, double gridY) { SoundManager::playAtGridPos(sfx, gridX, gridY); }

void GameEffects::setAmbienceLevel(double level) { SoundManager::setAmbienceLevel(level); }

void GameEffects::addParticle(ParticleType, double, double, double, double, double, double, double, double) {}

void GameEffects::risingRain(ParticleType, double, double) {}

void GameEffects::boostPuff(ParticleType, double, double) {}

void GameEffects::explode(ParticleType, double, double, double) {}

void GameEffects::shake(double duration) { Shaker::shakeDuration(duration); }

void GameEffects::replanConstruction(Station& station) { TaskManager::replanConstruction(station); }

}  // namespace bh
