#pragma once
// The ten long-term missions. Every 6 seconds of real time while the game is shown (the first time 3
// seconds after a reset) it tests them; a mission whose requirements all hold completes: it is
// reported as an achievement (every time, also when an earlier game completed it), shown by the
// interface's missions list (and followed by the ending when it completes a whole level for the
// first time), remembered for good and saved. At most one mission completes per check; the next
// check then comes on the following frame. The first check after a reset only acknowledges, in
// silence, what earlier games completed. When the station dies the waves it beat go to the
// leaderboard of its mode, once, and never for a game that was over when it was loaded.
//
// The game root owns one for the whole process. Which missions were ever completed is saved as the
// record {"missions":{"<mission name>":1, ...}}.

#include <memory>
#include <optional>
#include <vector>

#include "gui/MissionBook.h"
#include "progression/Mission.h"
#include "save/Serializable.h"

namespace bh {

class BuildManager;
class EnemyManager;
class MissionListener;
class ResourceManager;
class TaskManager;

class MissionManager : public MissionBook {
public:
    static constexpr double FIRST_CHECK_DELAY = 3;  // seconds of real time after a reset
    static constexpr double CHECK_INTERVAL = 6;     // seconds of real time between two checks

    MissionManager(BuildManager& build, TaskManager& tasks, ResourceManager& resources, EnemyManager& enemies);
    MissionManager(const MissionManager&) = delete;
    MissionManager& operator=(const MissionManager&) = delete;

    // Told of completions and of other changes; none: nobody is told.
    void setGUI(MissionListener* gui) { _gui = gui; }
    // A new or resumed game: the first check in 3 s, not completed in this game yet, requirements
    // bound to it. What earlier games completed stays.
    void reset();
    // dt in real seconds, once per frame while the game is shown.
    void update(double dt);
    // Tests the missions and runs a completion or the station's death.
    void check();
    // Posts the waves the station beat to its mode's leaderboard (normal and plus only).
    void handleDeath();
    // Forgets every completion, this game's and earlier ones'.
    void setAllUncompleted();

    // The mission of a type, or none.
    Mission* getMission(MissionType type) const;
    // Every mission of the level completed in the current game.
    bool getMissionLevelCompleted(int level) const;

    // The saved record: the names of the missions ever completed.
    Json serialize() const;
    // Resets, then takes the completions a saved record names; a record without "missions" names
    // none.
    void deserialize(const Json& data);

    // What the interface reads (MissionBook).
    const std::vector<MissionType>& missionTypes() const override { return types_; }
    int missionLevel(MissionType type) const override;
    bool isCompletedPreviously(MissionType type) const override;
    int getCompletedLevel(std::optional<MissionType> counting = std::nullopt) const override;
    std::optional<MissionType> getFirstIncomplete(std::optional<MissionType> except = std::nullopt) const override;

    std::vector<std::unique_ptr<Mission>> missions;  // in MissionType order

private:
    void add(MissionType type, int level, RequirementList requirements);
    void completeMission(Mission& mission);

    BuildManager& _build;
    TaskManager& _tasks;
    ResourceManager& _resources;
    EnemyManager& _enemies;
    MissionListener* _gui = nullptr;
    std::vector<MissionType> types_;
    double _checkCooldown = FIRST_CHECK_DELAY;
    bool _firstCheck = true;     // until the first check after a reset has run to its end
    bool _deathHandled = false;  // the death of the current station
};

}  // namespace bh
