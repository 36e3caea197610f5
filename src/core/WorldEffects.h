#pragma once
// The one way the game world calls outward: sounds, particles and screen shake. The world (station,
// rooms, crew, enemies, build manager) only knows this interface; the game root owns the
// implementation that reaches the sound, particle and shake services, and tests use the null or the
// recording one.
//
// Positions are grid units, the same real numbers actors and cells use.

#include "core/ParticleType.h"
#include "core/Sfx.h"

namespace bh {

class WorldEffects {
public:
    virtual ~WorldEffects() = default;

    // An effect without a position.
    virtual void playSound(Sfx sfx) = 0;
    // An effect placed on the screen where the grid point lies (volume and pan follow it).
    virtual void playSoundAt(Sfx sfx, double gridX, double gridY) = 0;
    // The enemy ambience loop: above 0 it plays at that fraction of its volume, else it stops.
    virtual void setAmbienceLevel(double level) = 0;

    // One particle with all its motion given.
    virtual void addParticle(ParticleType type, double x, double y, double z, double velocityX, double velocityY,
                             double velocityZ, double age, double lifespan) = 0;
    // Six particles rising around a grid point.
    virtual void risingRain(ParticleType type, double x, double y) = 0;
    // One rising particle.
    virtual void boostPuff(ParticleType type, double x, double y) = 0;
    // Six particles flying out from a point at altitude z.
    virtual void explode(ParticleType type, double x, double y, double z) = 0;

    // Sets (does not add to) the screen shake time, in frame units.
    virtual void shake(double duration) = 0;
};

}  // namespace bh
