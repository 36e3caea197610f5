#pragma once
// What the missions tell the interface (the interface manager listens): a mission was completed,
// and the missions' states changed in some other way (a load, the options clearing them).

#include "core/MissionType.h"

namespace bh {

class MissionListener {
public:
    virtual ~MissionListener() = default;

    // Shows the completion over the paused game; newLevel: it completed a whole mission level for
    // the first time, and the ending follows.
    virtual void completeMission(MissionType type, bool newLevel) = 0;
    // Shows the missions' present states.
    virtual void updateMissionList() = 0;
};

}  // namespace bh
