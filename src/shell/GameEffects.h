#pragma once
// The game root's world effects: the world's sounds go to the sound service, its particles to the
// particle service and its shakes to the screen shaker.

#include "core/WorldEffects.h"

namespace bh {

class GameEffects : public WorldEffects {
public:
    void playSound(Sfx sfx) override;
    void playSoundAt(Sfx sfx, double gridX, double gridY) override;
    void setAmbienceLevel(double level) override;
    void addParticle(ParticleType type, double x, double y, double z, double velocityX, double velocityY,
                     double velocityZ, double age, double lifespan) override;
    void risingRain(ParticleType type, double x, double y) override;
    void boostPuff(ParticleType type, double x, double y) override;
    void explode(ParticleType type, double x, double y, double z) override;
    void shake(double duration) override;
};

}  // namespace bh
