#pragma once
// What the interface reads of the missions (progression's MissionManager answers): the missions in
// their list order, each with its level and whether the player has completed it in this or an
// earlier game, and the two questions the missions list and the main menu ask of them. A mission is
// named by its type; no two missions share one.

#include <optional>
#include <vector>

#include "core/MissionType.h"

namespace bh {

class MissionBook {
public:
    virtual ~MissionBook() = default;

    // Every mission, in list order.
    virtual const std::vector<MissionType>& missionTypes() const = 0;
    // 0, 1 or 2.
    virtual int missionLevel(MissionType type) const = 0;
    // Completed in this or an earlier game.
    virtual bool isCompletedPreviously(MissionType type) const = 0;
    // The highest level whose missions, and those of every lower level, are all complete, counting
    // `counting` as complete; -1 while level 0 is not.
    virtual int getCompletedLevel(std::optional<MissionType> counting = std::nullopt) const = 0;
    // The first mission in list order, other than `except`, not yet completed; none when all are.
    virtual std::optional<MissionType> getFirstIncomplete(std::optional<MissionType> except = std::nullopt) const = 0;
};

}  // namespace bh
