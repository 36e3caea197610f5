#pragma once
// The particle service. In this least form no particle kind exists yet, so there is nothing to
// move or recycle; the particles themselves join with the scene renderers, and their live list and
// pool then register with the ServiceRegistry (reset: init).

namespace bh {

class ParticleManager {
public:
    ParticleManager() = delete;

    // Empties the live particles and the pool (once, by the game root).
    static void init();
    // Moves and ages every live particle by dt seconds of game time.
    static void update(double dt);
};

}  // namespace bh
