#pragma once
// The ten missions, the game's long-term goals. A mission's name ("lastManyWaves") is also its
// achievement's name, its leaderboard's name where it has one, and its key in the saved record.

#include <array>
#include <optional>
#include <string_view>

namespace bh {

enum class MissionType : int {
    researchAnyMonolith = 0,
    researchAllMonoliths,
    lastManyWaves,
    researchAllMonolithsFast,
    researchAllMonolithsPlus,
    lastManyWavesPlus,
    researchAllMonolithsFastPlus,
    lastManyWavesNoUpgrade,
    extractManyResources,
    lastManyWavesNoBarracks,
};

inline constexpr int kMissionTypeCount = 10;

// Every mission type in index order.
inline constexpr std::array<MissionType, kMissionTypeCount> kMissionTypes = {
    MissionType::researchAnyMonolith,          MissionType::researchAllMonoliths,     MissionType::lastManyWaves,
    MissionType::researchAllMonolithsFast,     MissionType::researchAllMonolithsPlus, MissionType::lastManyWavesPlus,
    MissionType::researchAllMonolithsFastPlus, MissionType::lastManyWavesNoUpgrade,   MissionType::extractManyResources,
    MissionType::lastManyWavesNoBarracks,
};

// The value's own name ("researchAnyMonolith").
std::string_view missionTypeName(MissionType type);
// The type of a name; nothing for a name that is not a mission's.
std::optional<MissionType> missionTypeFromName(std::string_view name);

}  // namespace bh
