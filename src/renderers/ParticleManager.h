#pragma once
// Every live particle of the world in one list, moved and aged once per simulation step, with
// expired particles recycled through a bounded pool (the most recently pooled one first). The item
// renderer draws the live list.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/Geometry.h"
#include "renderers/Particle.h"

namespace bh {

class ParticleManager {
public:
    ParticleManager() = delete;

    static constexpr std::size_t MAX_POOL_SIZE = 256;

    // Empties the live particles and the pool (once, by the game root).
    static void init();
    // Back to the start state: no particles and an empty pool.
    static void reset();

    static void add(ParticleType type, double x, double y, double z, double velocityX, double velocityY,
                    double velocityZ, double age, double lifespan);
    // Moves and ages every live particle by dt seconds of game time; a particle older than its
    // lifespan goes to the pool.
    static void update(double dt);
    // Six particles flying apart over the floor at one cell per second, 60 degrees apart.
    static void explode(ParticleType type, double x, double y, double z = 0);
    // Six particles rising from a small ring around a grid point.
    static void risingRain(ParticleType type, double x, double y);
    // One particle rising from a grid point.
    static void boostPuff(ParticleType type, double x, double y);

    static const std::vector<std::unique_ptr<Particle>>& particles() { return particles_; }
    static const std::vector<std::unique_ptr<Particle>>& pool() { return pool_; }
    // Unit vectors at 0, 60, ..., 300 degrees.
    static const std::array<pf::Point, 6>& directions() { return directions_; }

private:
    // Looks only: the draws come from the world's presentation source.
    static double nextRandom();

    static std::vector<std::unique_ptr<Particle>> particles_;
    static std::vector<std::unique_ptr<Particle>> pool_;
    static std::array<pf::Point, 6> directions_;
};

}  // namespace bh
