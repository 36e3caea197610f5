/*
 * Implements the planning loop shared by all jobs. recalculate scores every station room through
 * findRoom, first as a home and then as a source, and points targetCell at the chosen room's task
 * cell. The arrival handlers swap the target between source and home. update counts down a
 * randomised cooldown and re-plans only jobs that are inactive or forced. The crew bookkeeping
 * keeps each room's count of homed minions in step with setHome.
 */
#include "world/tasks/BaseTask.h"

#include <algorithm>
#include <limits>

#include "core/Settings.h"
#include "core/WorldRandom.h"
#include "save/Archive.h"
#include "world/actors/Minion.h"
#include "world/grid/Cell.h"
#include "world/grid/Pathfinder.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {

namespace {
// A draw of 0.5 gives a factor of 1 - 0.1 + 0.2 * 0.5 = 1.0, so the cycle equals the base
// frequency; draws of 0 give a factor of 0.9.
constexpr double kCycleSpread = 0.2;  // a cycle lasts (0.9 + 0.2 r) times the base frequency
}  // namespace

BaseTask::BaseTask(TaskType kind, Minion* worker, Station* owner)
    : station(owner), type(kind), minion(worker), recalcCooldown(Settings::MINION_TASK_UPDATE_FREQ) {
    serializecomplex = true;
}

BaseTask::BaseTask(Blank blank) : Serializable(blank) {}

void BaseTask::init() { recalculate(); }

double BaseTask::scoreDistance(const Cell& from, const Cell& to) const {
    Pathfinder& paths = *station->pathfinder;
    // The path finder never lets its longest route fall below 1; the guard keeps scores finite
    // whatever it holds.
    return paths.measure(from, to) / std::max(paths.maxDistance, 1.0);
}

void BaseTask::arriveAtSource() { targetCell = homeRoom != nullptr ? homeRoom->getTaskCell() : nullptr; }

void BaseTask::arriveAtHome() { targetCell = sourceRoom != nullptr ? sourceRoom->getTaskCell() : nullptr; }

void BaseTask::addRoomActivity() {
    if (homeRoom != nullptr) homeRoom->addActivity(Settings::ROOM_ACTIVITY_ADD_HOME);
    if (sourceRoom != nullptr) sourceRoom->addActivity(Settings::ROOM_ACTIVITY_ADD_SOURCE);
}

void BaseTask::recalculate() {
    targetCell = nullptr;
    // setHome is used rather than a direct write, so a job already in the crew moves its count to
    // the new home, or out of the count when no home is found.
    setHome(findRoom(true));
    if (homeRoom != nullptr) {
        targetCell = homeRoom->getTaskCell();
        sourceRoom = findRoom(false);
        if (sourceRoom != nullptr) targetCell = sourceRoom->getTaskCell();
    }
    // Raises the activity of whichever rooms were chosen; the supply home scorers subtract that
    // activity, which spreads later plans over other rooms.
    addRoomActivity();
}

double BaseTask::scoreSourceRoom(Room&) { return -1.0; }

double BaseTask::scoreHomeRoom(Room&) { return -1.0; }

Room* BaseTask::findRoom(bool home) {
    double best = -std::numeric_limits<double>::infinity();
    Room* chosen = nullptr;
    for (Room* room : station->rooms) {
        const double score = home ? scoreHomeRoom(*room) : scoreSourceRoom(*room);
        // The strict > keeps the earliest room on ties. A negative score never wins, and with no
        // eligible room the result is null.
        if (score >= 0 && score > best) {
            best = score;
            chosen = room;
        }
    }
    return chosen;
}

void BaseTask::update(double dt, bool force) {
    recalcCooldown -= dt;
    // With cooldown 0.05 and dt 0.1 the cooldown drops to -0.05, so this frame passes on to the
    // re-plan check.
    if (recalcCooldown >= 0) return;
    // An active, unforced job keeps its plan, and only the cooldown is redrawn.
    if (!active() || force) recalculate();
    recalcCooldown =
        Settings::MINION_TASK_UPDATE_FREQ * (1.0 - kCycleSpread / 2 + kCycleSpread * WorldRandom::simulation().next());
}

void BaseTask::setHome(Room* room) {
    // Crew membership is remembered, the job leaves the old counted home, the home changes, and
    // the job rejoins under the new home. A job outside the crew only has its pointer changed.
    const bool counted = inCrew_;
    leaveCrew();
    homeRoom = room;
    if (counted) joinCrew();
}

void BaseTask::joinCrew() {
    // A second join is ignored, so a room never counts one job twice.
    if (inCrew_) return;
    inCrew_ = true;
    countedHome_ = homeRoom;
    if (countedHome_ != nullptr) countedHome_->countHomed(1);
}

void BaseTask::leaveCrew() {
    if (!inCrew_) return;
    if (countedHome_ != nullptr) countedHome_->countHomed(-1);
    inCrew_ = false;
    countedHome_ = nullptr;
}

int BaseTask::othersHomedIn(const Room& room) const {
    int count = room.homedMinions();
    // The minion itself never counts, whichever of its jobs plans (a new job plans before it is set).
    if (minion != nullptr && minion->task != nullptr && minion->task->countedIn(room)) --count;
    return count;
}

std::optional<double> BaseTask::distanceToEntrance(const Room& room) const {
    if (minion == nullptr || minion->currentCell == nullptr || room.entrance == nullptr) return std::nullopt;
    return scoreDistance(*minion->currentCell, *room.entrance);
}

void BaseTask::requireKind(const Archive& a, TaskType kind) const {
    if (a.loading() && type != kind) {
        throw LoadError("a saved " + std::string(classPath()) + " is of kind " + std::string(taskTypeName(type)));
    }
}

void BaseTask::archive(Archive& a) {
    a.ref("station", station);
    a.enumField("type", type, kTaskTypeCount);
    a.ref("minion", minion);
    a.ref("homeRoom", homeRoom);
    a.ref("sourceRoom", sourceRoom);
    a.ref("targetCell", targetCell);
    a.field("recalcCooldown", recalcCooldown);
    a.field("inHomeRoom", inHomeRoom);
    // Saving ends here; the checks below apply only to loaded data.
    if (!a.loading()) return;
    if (station == nullptr || minion == nullptr) throw LoadError("a saved job has no station or no minion");
    if (type == TaskType::none) throw LoadError("a saved job has no kind");
}

}  // namespace bh
