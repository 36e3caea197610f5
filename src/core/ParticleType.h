#pragma once
// The kinds of particles. A kind only chooses the sprite strip drawn; it never changes the motion.

#include <string_view>

namespace bh {

enum class ParticleType {
    explosion,
    enemyExplosion,
    minionExplosion,
    resourceSpawnMaterial,
    resourceSpawnEnergy,
    resourceSpawnRawfood,
    resourceSpawnFood,
    minionSpawn,
};

inline constexpr int kParticleTypeCount = static_cast<int>(ParticleType::minionSpawn) + 1;

// The kind's name ("minionSpawn").
std::string_view particleTypeName(ParticleType type);

}  // namespace bh
