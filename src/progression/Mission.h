#pragma once
// One long-term goal: a list of requirements that must all hold at the same time during a game,
// its level (0, 1 or 2) and whether the player has completed it, in this game or any earlier one.

#include "core/MissionType.h"
#include "tutorial/requirements/RequirementMaker.h"

namespace bh {

struct RequirementContext;

class Mission {
public:
    Mission(MissionType missionType, RequirementList requirementList, int missionLevel = 0);

    // Both flags back to false (the options clearing the missions).
    void setUncompleted();
    // A new game: not completed in it yet.
    void reset();
    void setCompletedThisRound();
    // Logs the completion and remembers it for good.
    void setCompletedPreviously();
    // Binds every requirement to the game.
    void init(const RequirementContext& context);
    // True when every requirement holds, tested in list order up to the first that does not.
    bool checkCompleted() const;

    const MissionType type;
    const RequirementList requirements;
    const int level;
    bool completedPreviously = false;  // in this or an earlier game; saved
    bool completedThisRound = false;   // in the current game
};

}  // namespace bh
