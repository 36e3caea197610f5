/*
 * Builds the ten missions from requirement makers and drives their checks. The constructor adds
 * them in a fixed order, keeping missions and types_ parallel, and reset rebinds every requirement
 * to the four game managers. update counts real time down and calls check, which completes at most
 * one mission (reporting it through GameCenter, telling the listener, saving through SaveManager)
 * or posts the death score. The read-only queries walk the same list for the interface.
 */
#include "progression/MissionManager.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "core/Settings.h"
#include "gui/MissionListener.h"
#include "platform/Log.h"
#include "progression/GameCenter.h"
#include "progression/SaveManager.h"
#include "tutorial/requirements/EnemyWave.h"
#include "tutorial/requirements/GameMode.h"
#include "tutorial/requirements/MaterialsExtracted.h"
#include "tutorial/requirements/NoBarracks.h"
#include "tutorial/requirements/NoUpgrades.h"
#include "tutorial/requirements/RequirementContext.h"
#include "tutorial/requirements/StationAge.h"
#include "tutorial/requirements/UnlockAnyUpgrade.h"
#include "tutorial/requirements/UnlockUpgrade.h"
#include "world/actors/EnemyManager.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Core.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

constexpr int kZen = 2;
// Levels are counted up from 0 until one has no missions; this bounds the count.
constexpr int kMaxLevels = 1000;
// The wave requirements count waves from 0: the 28th wave is wave 27.
constexpr int kLastWave = Settings::MISSION_WAVES_TO_SURVIVE - 1;
constexpr int kLastWaveNoBarracks = Settings::MISSION_WAVES_TO_SURVIVE_NO_BARRACKS - 1;

// Any mode but zen: no mission can be completed in zen.
RequirementMaker notInZen() { return requirement<GameMode>(kZen, true); }

std::vector<RequirementMaker> researched(std::initializer_list<Upgrade> upgrades) {
    std::vector<RequirementMaker> makers;
    for (Upgrade upgrade : upgrades) makers.push_back(requirement<UnlockUpgrade>(upgrade, false));
    return makers;
}

const std::initializer_list<Upgrade> kFirstFour = {Upgrade::betterHarvesters, Upgrade::delaySpawn, Upgrade::minionSpeed,
                                                   Upgrade::weaponRange};
const std::initializer_list<Upgrade> kOtherFour = {Upgrade::instabuilders, Upgrade::minionBoost,
                                                   Upgrade::infiniteMaterials, Upgrade::instantCrew};

// makeAll of a list of makers and lists of makers, in order.
RequirementList all(std::initializer_list<std::vector<RequirementMaker>> groups) {
    // Groups are flattened in order, and checkCompleted stops at the first failing requirement, so
    // the mode test written first in each mission is tested before the others.
    std::vector<RequirementMaker> makers;
    for (const auto& group : groups) makers.insert(makers.end(), group.begin(), group.end());
    return makeAll(makers);
}

const char* truthText(bool value) { return value ? "true" : "false"; }

}  // namespace

MissionManager::MissionManager(BuildManager& build, TaskManager& tasks, ResourceManager& resources,
                               EnemyManager& enemies)
    : _build(build), _tasks(tasks), _resources(resources), _enemies(enemies) {
    using T = MissionType;
    // The levels run 0, 1, 1, 1, then six missions at level 2, so level 0 holds only this mission.
    add(T::researchAnyMonolith, 0, all({{notInZen(), requirement<UnlockAnyUpgrade>(false)}}));
    add(T::researchAllMonoliths, 1, all({{notInZen()}, researched(kFirstFour)}));
    // This wave mission needs mode 0 and the plus one mode 1, the same two modes handleDeath posts
    // scores for.
    add(T::lastManyWaves, 1, all({{requirement<GameMode>(0), requirement<EnemyWave>(kLastWave, false, true)}}));
    add(T::researchAllMonolithsFast, 1,
        all({{notInZen()},
             researched(kFirstFour),
             {requirement<StationAge>(static_cast<double>(Settings::MISSION_TIME_TO_RESEARCH), true)}}));
    add(T::researchAllMonolithsPlus, 2, all({{notInZen()}, researched(kOtherFour)}));
    add(T::lastManyWavesPlus, 2, all({{requirement<GameMode>(1), requirement<EnemyWave>(kLastWave, false, true)}}));
    add(T::researchAllMonolithsFastPlus, 2,
        all({{notInZen()},
             researched(kOtherFour),
             {requirement<StationAge>(static_cast<double>(Settings::MISSION_TIME_TO_RESEARCH_PLUS), true)}}));
    add(T::lastManyWavesNoUpgrade, 2,
        all({{notInZen(), requirement<NoUpgrades>(), requirement<EnemyWave>(kLastWave, false, true)}}));
    add(T::extractManyResources, 2,
        all({{notInZen(), requirement<MaterialsExtracted>(Settings::MISSION_MATERIAL_TO_EXTRACT, false)}}));
    add(T::lastManyWavesNoBarracks, 2,
        all({{notInZen(), requirement<NoBarracks>(), requirement<EnemyWave>(kLastWaveNoBarracks, false, true)}}));
    reset();
}

void MissionManager::add(MissionType type, int level, RequirementList requirements) {
    missions.push_back(std::make_unique<Mission>(type, std::move(requirements), level));
    types_.push_back(type);
}

void MissionManager::reset() {
    _checkCooldown = FIRST_CHECK_DELAY;
    _deathHandled = false;
    _firstCheck = true;
    RequirementContext context;
    context.build = &_build;
    context.tasks = &_tasks;
    context.resources = &_resources;
    context.enemies = &_enemies;
    for (const auto& mission : missions) {
        mission->reset();
        mission->init(context);
    }
}

void MissionManager::update(double dt) {
    // Example: after a reset the cooldown is 3; at 0.5 s per frame the sixth frame leaves exactly
    // 0, which is not below zero, so the check runs on the seventh frame, at 3.5 s. The cooldown
    // is then set to 6, dropping the overshoot.
    _checkCooldown -= dt;
    if (_checkCooldown < 0) {
        _checkCooldown = CHECK_INTERVAL;
        check();
    }
}

void MissionManager::check() {
    for (const auto& mission : missions) {
        // Missions already done in this game are skipped without testing; the others are tested in
        // list order, so when two hold at once the earlier one in the list completes first.
        if (mission->completedThisRound || !mission->checkCompleted()) continue;
        PF_LOG("completed " + Settings::getMissionDescription(mission->type) + " - previously completed: " +
               truthText(mission->completedPreviously) + " first check: " + truthText(_firstCheck));
        // Only the first check after a reset stays silent; a mission completed in an earlier game
        // that first holds later in this game goes through completeMission and is reported again.
        if (_firstCheck && mission->completedPreviously) {
            // A resumed or restarted game acknowledges what was done before, in silence.
            mission->setCompletedThisRound();
            continue;
        }
        completeMission(*mission);
        _checkCooldown = 0;  // the next mission may complete on the next frame
        // Returning here skips the death test and leaves _firstCheck set, so after a first check
        // that completes a new mission the next check still counts as the first.
        return;
    }
    if (!_deathHandled && !_build.station->alive()) {
        // A game that was over when it was loaded posts no score.
        if (!_firstCheck) handleDeath();
        // Set even when the score is withheld, so a station's death is considered at most once per
        // reset.
        _deathHandled = true;
    }
    _firstCheck = false;
}

void MissionManager::completeMission(Mission& mission) {
    // before is the highest level whose missions were all completed earlier; after counts this one
    // as done. Example: with level 0 and two of three level-1 missions done, completing the third
    // gives before 0 and after 1, a new level.
    const int before = getCompletedLevel();
    const int after = getCompletedLevel(mission.type);
    // Level 0 unlocks the other modes, not the ending; a mission done before finishes no level.
    const bool newLevel = after > before && mission.level != 0 && !mission.completedPreviously;
    const std::string name(missionTypeName(mission.type));
    GameCenter::reportAchievement(name);
    if (mission.type == MissionType::researchAllMonoliths || mission.type == MissionType::researchAllMonolithsPlus) {
        const double age = _build.station->core != nullptr ? _build.station->core->age : 0;
        // The score is the core's age rounded half up (123.5 gives 124), or 0 when the station has
        // no core, and it is sent as a time.
        GameCenter::reportScore(name, static_cast<int>(std::floor(age + 0.5)), true);
    }
    // A level-0 mission completed in an earlier game is not shown again.
    if ((mission.level > 0 || !mission.completedPreviously) && _gui != nullptr) {
        _gui->completeMission(mission.type, newLevel);
    }
    // The flags change only after the reports and the listener call, since newLevel and the
    // condition above read completedPreviously as it was before this completion.
    mission.setCompletedThisRound();
    mission.setCompletedPreviously();
    // On disk at once, not at the next autosave.
    SaveManager::save();
}

void MissionManager::handleDeath() {
    PF_LOG("handleDeath");
    // The completed wave plus one goes to the board of mode 0 or mode 1; zen and any other mode
    // post nothing.
    const int waves = _enemies.get_completedWave() + 1;
    switch (Settings::GAME_MODE) {
        case 0: GameCenter::reportScore(std::string(missionTypeName(MissionType::lastManyWaves)), waves); break;
        case 1: GameCenter::reportScore(std::string(missionTypeName(MissionType::lastManyWavesPlus)), waves); break;
        default: break;
    }
}

void MissionManager::setAllUncompleted() {
    for (const auto& mission : missions) mission->setUncompleted();
    if (_gui != nullptr) _gui->updateMissionList();
}

Mission* MissionManager::getMission(MissionType type) const {
    for (const auto& mission : missions) {
        if (mission->type == type) return mission.get();
    }
    return nullptr;
}

bool MissionManager::getMissionLevelCompleted(int level) const {
    for (const auto& mission : missions) {
        // This reads completedThisRound, unlike getCompletedLevel; a level with no missions counts
        // as completed.
        if (mission->level == level && !mission->completedThisRound) return false;
    }
    return true;
}

int MissionManager::missionLevel(MissionType type) const {
    const Mission* mission = getMission(type);
    return mission != nullptr ? mission->level : 0;
}

bool MissionManager::isCompletedPreviously(MissionType type) const {
    const Mission* mission = getMission(type);
    return mission != nullptr && mission->completedPreviously;
}

int MissionManager::getCompletedLevel(std::optional<MissionType> counting) const {
    // Walks the levels upward and answers one below the first level that has an unfinished mission
    // or no missions at all. Nothing done: level 0 stops it at -1; all ten done: level 3 is empty,
    // giving 2.
    for (int level = 0; level < kMaxLevels; ++level) {
        bool any = false;
        for (const auto& mission : missions) {
            if (mission->level != level) continue;
            any = true;
            // An empty counting never equals a type, so without it no mission is excused.
            if (!mission->completedPreviously && mission->type != counting) return level - 1;
        }
        if (!any) return level - 1;
    }
    return -1;
}

std::optional<MissionType> MissionManager::getFirstIncomplete(std::optional<MissionType> except) const {
    for (const auto& mission : missions) {
        // With no except this is the first mission in list order not completed earlier; when none
        // is left the answer is nothing.
        if (mission->type != except && !mission->completedPreviously) return mission->type;
    }
    return std::nullopt;
}

Json MissionManager::serialize() const {
    Json completed = Json::object();
    for (const auto& mission : missions) {
        if (mission->completedPreviously) completed[std::string(missionTypeName(mission->type))] = 1;
    }
    Json record = Json::object();
    record["missions"] = std::move(completed);
    return record;
}

void MissionManager::deserialize(const Json& data) {
    // reset leaves completedPreviously alone, so loading a record only adds completions and never
    // removes one.
    reset();
    const auto found = data.is_object() ? data.find("missions") : data.end();
    // A record that is not an object, or whose "missions" is not one, names nothing, yet the
    // missions are still reset and the listener refreshed.
    if (found != data.end() && found->is_object()) {
        for (const auto& mission : missions) {
            if (found->contains(std::string(missionTypeName(mission->type)))) mission->setCompletedPreviously();
        }
    }
    if (_gui != nullptr) _gui->updateMissionList();
}

}  // namespace bh
