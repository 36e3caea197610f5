/*
 * Maps each particle kind to its name through a table in enum order.
 */
#include "core/ParticleType.h"

#include <array>

namespace bh {

std::string_view particleTypeName(ParticleType type) {
    static constexpr std::array<std::string_view, kParticleTypeCount> kNames = {
        "explosion",           "enemyExplosion",       "minionExplosion",   "resourceSpawnMaterial",
        "resourceSpawnEnergy", "resourceSpawnRawfood", "resourceSpawnFood", "minionSpawn"};
    const auto index = static_cast<std::size_t>(type);
    // A value outside the table gives an empty view instead of reading past the table's end.
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

}  // namespace bh
