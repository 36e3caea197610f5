/*
 * Gives the game-over step fixed requirement lists and builds its text from live state. init keeps
 * the build and enemy managers from the context, get_message reads the core's age and the latest
 * beaten wave on every call, and messageFor does the rounding and plurals.
 */
#include "tutorial/EndGameStep.h"

#include <cmath>

#include "tutorial/requirements/Delay.h"
#include "tutorial/requirements/GameOver.h"
#include "world/actors/EnemyManager.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Core.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

RequirementList never() {
    RequirementList list;
    list.push_back(std::make_unique<Delay>(-1));
    return list;
}

RequirementList whenLost() {
    RequirementList list;
    list.push_back(std::make_unique<GameOver>());
    return list;
}

std::string counted(long long count, const char* unit) {
    // Only a count of exactly 1 drops the s, so 0 gives "0 minutes".
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

}  // namespace

// The stored text is never shown: get_message tells the real one.
EndGameStep::EndGameStep() : TutorialStep("!", never(), whenLost()) {}

void EndGameStep::init(const RequirementContext& context) {
    TutorialStep::init(context);
    build = context.build;
    enemies = context.enemies;
}

std::string EndGameStep::get_message() const {
    // With no core the age counts as 0, which gives "0 minutes".
    const Core* core = build->station->core;
    return messageFor(core != nullptr ? core->age : 0.0, enemies->get_completedWave());
}

std::string EndGameStep::messageFor(double coreAge, int completedWave) {
    // Rounds the seconds to the nearest minute: 89 s gives floor(1.48 + 0.5) = 1, and 90 s gives
    // floor(1.5 + 0.5) = 2.
    const auto minutes = static_cast<long long>(std::floor(coreAge / 60 + 0.5));
    // The wave number counts from zero, so -1 (none beaten) shows "0 waves" and 2 shows "3 waves".
    const long long waves = static_cast<long long>(completedWave) + 1;
    return "game over. you survived for " + counted(minutes, "minute") + " (" + counted(waves, "wave") + ").";
}

}  // namespace bh
