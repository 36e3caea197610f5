/*
 * Converts mission types to and from their names through one table in enum order.
 */
#include "core/MissionType.h"

namespace bh {
namespace {

constexpr std::array<std::string_view, kMissionTypeCount> kNames = {
    "researchAnyMonolith",          "researchAllMonoliths",     "lastManyWaves",
    "researchAllMonolithsFast",     "researchAllMonolithsPlus", "lastManyWavesPlus",
    "researchAllMonolithsFastPlus", "lastManyWavesNoUpgrade",   "extractManyResources",
    "lastManyWavesNoBarracks"};

}  // namespace

// Indexes the table directly, so the type must be one of the ten enumerators.
std::string_view missionTypeName(MissionType type) { return kNames[static_cast<std::size_t>(type)]; }

std::optional<MissionType> missionTypeFromName(std::string_view name) {
    // Searches all ten types in order, and a name matches only when it is exactly equal.
    for (MissionType type : kMissionTypes) {
        if (missionTypeName(type) == name) return type;
    }
    return std::nullopt;
}

}  // namespace bh
