/*
 * Drives monolith research: scoring picks a running monolith with an owned entrance and room for
 * another researcher. Each arrival adds TASK_RESEARCH_BOOST to its module and aims at a random
 * cell of it, until progress reaches exactly 1.0 and a re-plan follows. Alongside, update derives
 * a laser sweep from the minion's age, plays the research sound once per sweep while the minion
 * works inside its monolith, and refreshes whether its current cell lies in the home.
 */
#include "world/tasks/ResearchTask.h"

#include <algorithm>
#include <cmath>

#include "core/Settings.h"
#include "core/WorldEffects.h"
#include "save/Archive.h"
#include "world/actors/Minion.h"
#include "world/grid/Cell.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/ModuleBase.h"

namespace bh {

ResearchTask::ResearchTask(Minion* worker, Station* owner) : BaseTask(TaskType::research, worker, owner) {}

ResearchTask::ResearchTask(Blank blank) : BaseTask(blank) {}

bool ResearchTask::isWorking() const { return minion->task != nullptr && minion->task->active() && inHomeRoom; }

double ResearchTask::laserProgress() const {
    const double phase = minion->age * LASER_PERIOD;
    // The sweep fills the part of each cycle where the cosine is non-negative, phase from −π/2 to
    // π/2, so the sine climbs from −1 to 1 and the result from 0 to 1; the other half returns 0.
    if (std::cos(phase) < 0) return 0.0;
    return 0.5 + 0.5 * std::sin(phase);
}

double ResearchTask::laserWidth() const {
    const double p = laserProgress();
    return std::min(1.0, p < 0.5 ? 4 * p : 4 * (1 - p));
}

double ResearchTask::scoreHomeRoom(Room& room) {
    if (!room.constructed()) return -1.0;
    if (room.entrance == nullptr || room.entrance->enemy) return -1.0;
    if (room.type() != CellType::monolith) return -1.0;
    if (room.module == nullptr || !room.module->active()) return -1.0;
    const int researchers = othersHomedIn(room);
    if (researchers >= Settings::RESEARCH_MAX_MINIONS) return -1.0;
    const std::optional<double> distance = distanceToEntrance(room);
    if (!distance) return -1.0;
    const auto crew = static_cast<double>(station->minions.size());
    // E.g. a crew of 10, with 2 researchers already here and a distance of 3, scores (10 − 2 + 1)
    // − 3 = 6.
    return (crew - researchers + 1) - *distance;
}

double ResearchTask::scoreSourceRoom(Room& room) { return &room == homeRoom ? 1.0 : -1.0; }

void ResearchTask::arriveAtHome() {
    BaseTask::arriveAtHome();
    research();
}

void ResearchTask::arriveAtSource() {
    BaseTask::arriveAtSource();
    research();
}

void ResearchTask::research() {
    ModuleBase* module = homeRoom != nullptr ? homeRoom->module : nullptr;
    if (module != nullptr) module->addProgress(Settings::TASK_RESEARCH_BOOST);
    targetCell = homeRoom != nullptr ? homeRoom->getRandomCell() : nullptr;
    if (module != nullptr && module->progress == 1.0) recalculate();
}

void ResearchTask::update(double dt, bool force) {
    BaseTask::update(dt, force);
    const double sweep = laserProgress();
    // A zero reading marks the dark half of the cycle and rearms the sound for the next sweep.
    if (sweep == 0.0) {
        triggeredLaserSound = false;
    } else if (sweep > 0.0 && !triggeredLaserSound) {
        if (isWorking()) station->effects().playSoundAt(Sfx::minion_research, minion->x, minion->y);
        triggeredLaserSound = true;
    }
    if (const Cell* cell = minion->currentCell) {
        inHomeRoom = homeRoom != nullptr && homeRoom->getUsingGridSpace(*station, cell->x, cell->y) != nullptr;
    }
}

void ResearchTask::archive(Archive& a) {
    BaseTask::archive(a);
    requireKind(a, TaskType::research);
}

}  // namespace bh
