/*
 * Checks the wave schedule against _wave. With _countCompleted it first requires the latest wave
 * to be beaten.
 */
#include "tutorial/requirements/EnemyWave.h"

#include "world/actors/EnemyManager.h"

namespace bh {

bool EnemyWave::test() const {
    const EnemyManager& enemies = *context().enemies;
    if (_countCompleted && !enemies.waveIsCompleted) return false;
    if (_before) return enemies.get_wave() <= _wave;
    if (_countCompleted) return enemies.get_wave() >= _wave;
    // Without either flag, the latest beaten wave is compared, not the one running.
    return enemies.get_completedWave() >= _wave;
}

}  // namespace bh
