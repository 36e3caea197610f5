/*
 * Keeps the live particles and moves them each frame, recycling expired ones through a capped pool
 * so that add can reuse objects. The spawn helpers place particles around a point using six fixed
 * unit directions and draws from the world's presentation random stream, then pass them to add.
 * update integrates their motion and retires each one once it is past its lifespan.
 */
#include "renderers/ParticleManager.h"

#include <cmath>
#include <numbers>

#include "core/ServiceRegistry.h"
#include "core/WorldRandom.h"
#include "platform/Random.h"

namespace bh {

namespace {

// Six unit vectors 60 degrees apart, starting along +x; the second is (0.5, about 0.866).
std::array<pf::Point, 6> makeDirections() {
    std::array<pf::Point, 6> directions;
    for (std::size_t i = 0; i < directions.size(); ++i) {
        const double angle = 2 * std::numbers::pi * static_cast<double>(i) / 6;
        directions[i] = {std::cos(angle), std::sin(angle)};
    }
    return directions;
}

// Particles outlive a game's reset: those alive finish their short lives in the new game.
const ServiceRegistration kRegistration({
    .name = "ParticleManager",
    .reset = &ParticleManager::reset,
    .atStart = [] { return ParticleManager::particles().empty() && ParticleManager::pool().empty(); },
});

}  // namespace

std::vector<std::unique_ptr<Particle>> ParticleManager::particles_;
std::vector<std::unique_ptr<Particle>> ParticleManager::pool_;
std::array<pf::Point, 6> ParticleManager::directions_ = makeDirections();

void ParticleManager::init() {
    particles_.clear();
    pool_.clear();
    directions_ = makeDirections();
}

void ParticleManager::reset() { init(); }

double ParticleManager::nextRandom() { return WorldRandom::presentation().next(); }

void ParticleManager::add(ParticleType type, double x, double y, double z, double velocityX, double velocityY,
                          double velocityZ, double age, double lifespan) {
    std::unique_ptr<Particle> particle;
    if (pool_.empty()) {
        particle = std::make_unique<Particle>();
    } else {
        particle = std::move(pool_.back());
        pool_.pop_back();
    }
    *particle = Particle{x, y, z, type, velocityX, velocityY, velocityZ, age, lifespan};
    particles_.push_back(std::move(particle));
}

void ParticleManager::update(double dt) {
    // Backwards, so that a removal never skips the next particle.
    for (std::size_t i = particles_.size(); i-- > 0;) {
        Particle& p = *particles_[i];
        // Upward speed grows by 20% of itself per second, so rising particles speed up, while a
        // vertical speed of zero stays zero.
        p.velocityZ += p.velocityZ * 0.2 * dt;
        p.x += dt * p.velocityX;
        p.y += dt * p.velocityY;
        p.z += dt * p.velocityZ;
        p.age += dt;
        // The test is strict: a particle still lives through the frame in which its age equals its
        // lifespan.
        if (p.lifespan < p.age) {
            std::unique_ptr<Particle> expired = std::move(particles_[i]);
            particles_.erase(particles_.begin() + static_cast<std::ptrdiff_t>(i));
            // Once the pool holds MAX_POOL_SIZE particles, an expired one is destroyed when
            // expired goes out of scope.
            if (pool_.size() < MAX_POOL_SIZE) pool_.push_back(std::move(expired));
        }
    }
}

void ParticleManager::explode(ParticleType type, double x, double y, double z) {
    for (const pf::Point& direction : directions_) {
        const double r = nextRandom();
        // Each of the six pieces moves outward at one cell per second with no vertical speed. An r
        // of 0.5 gives a life of 0.5 s.
        add(type, x, y, z, direction.x, direction.y, 0, 0, 0.25 + 0.5 * r);
    }
}

void ParticleManager::risingRain(ParticleType type, double x, double y) {
    for (const pf::Point& direction : directions_) {
        const double r1 = nextRandom();
        const double r2 = nextRandom();
        // Drops sit on an ellipse around the point that reaches twice as far in y as in x
        // (direction (1, 0) gives x + 0.1), and they rise at 30 + 10 * r2 units per second.
        add(type, x + direction.x / 10, y + direction.y / 5, 0, 0, 0, 30 + 10 * r2, 0, 0.45 + 0.3 * r1);
    }
}

void ParticleManager::boostPuff(ParticleType type, double x, double y) {
    const double r1 = nextRandom();
    const double r2 = nextRandom();
    add(type, x, y, 0, 0, 0, 30 + 10 * r2, 0, 0.45 + 0.3 * r1);
}

}  // namespace bh
