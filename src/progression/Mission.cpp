/*
 * Holds one mission's requirements and completion flags. init binds each requirement to a game
 * before checkCompleted tests them; reset clears only the current-game flag, while setUncompleted
 * clears both, so the completions of earlier games survive a new game.
 */
#include "progression/Mission.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/Log.h"
#include "tutorial/requirements/Requirement.h"

namespace bh {

Mission::Mission(MissionType missionType, RequirementList requirementList, int missionLevel)
    : type(missionType), requirements(std::move(requirementList)), level(missionLevel) {}

void Mission::setUncompleted() {
    completedPreviously = false;
    completedThisRound = false;
}

void Mission::reset() { completedThisRound = false; }

void Mission::setCompletedThisRound() { completedThisRound = true; }

void Mission::setCompletedPreviously() {
    PF_LOG("mission: " + std::string(missionTypeName(type)) + " set as completed ");
    completedPreviously = true;
}

void Mission::init(const RequirementContext& context) {
    for (const auto& requirement : requirements) requirement->init(context);
}

bool Mission::checkCompleted() const {
    // An empty requirement list would count as completed, since all_of over nothing is true.
    return std::all_of(requirements.begin(), requirements.end(),
                       [](const auto& requirement) { return requirement->test(); });
}

}  // namespace bh
