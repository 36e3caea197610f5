#pragma once
// World effects that go nowhere: a world with no game root around it (tools, benchmarks, tests that
// do not listen) plays no sound and shows no particle.

#include "core/WorldEffects.h"

namespace bh {

class NullWorldEffects : public WorldEffects {
public:
    // One shared instance; it holds no state.
    static NullWorldEffects& instance();

    void playSound(Sfx) override {}
    void playSoundAt(Sfx, double, double) override {}
    void setAmbienceLevel(double) override {}
    void addParticle(ParticleType, double, double, double, double, double, double, double, double) override {}
    void risingRain(ParticleType, double, double) override {}
    void boostPuff(ParticleType, double, double) override {}
    void explode(ParticleType, double, double, double) override {}
    void shake(double) override {}
};

}  // namespace bh
