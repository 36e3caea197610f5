#include "shell/GameEffects.h"

#include "audio/SoundManager.h"
#include "shell/Shaker.h"
#include "tasks/TaskManager.h"

namespace bh {

void GameEffects::playSound(Sfx sfx) { SoundManager::play(sfx); }

// Until the sound service places sounds on the screen, a placed sound plays unplaced.
void GameEffects::playSoundAt(Sfx sfx, double, double) { SoundManager::play(sfx); }

void GameEffects::setAmbienceLevel(double) {}

void GameEffects::addParticle(ParticleType, double, double, double, double, double, double, double, double) {}

void GameEffects::risingRain(ParticleType, double, double) {}

void GameEffects::boostPuff(ParticleType, double, double) {}

void GameEffects::explode(ParticleType, double, double, double) {}

void GameEffects::shake(double duration) { Shaker::shakeDuration(duration); }

void GameEffects::replanConstruction(Station& station) { TaskManager::replanConstruction(station); }

}  // namespace bh
