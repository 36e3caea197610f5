#pragma once

#include "core/ParticleType.h"

namespace bh {

// A short animated sprite in the world. Positions are grid cells, altitude and its speed are
// item-layer units; the kind only chooses the sprite strip.
struct Particle {
    double x = 0;
    double y = 0;
    double z = 0;
    ParticleType type = ParticleType::explosion;
    double velocityX = 0;  // cells per second
    double velocityY = 0;
    double velocityZ = 0;  // units per second, upward
    double age = 0;        // seconds
    double lifespan = 1;   // seconds
};

}  // namespace bh
