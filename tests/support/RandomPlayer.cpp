#include "support/RandomPlayer.h"

#include <cstdlib>
#include <functional>
#include <vector>

#include "core/Sfx.h"
#include "core/TaskType.h"
#include "support/SimHarness.h"
#include "support/WalkTask.h"
#include "world/actors/Minion.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/ModuleBase.h"
#include "world/tasks/TaskManager.h"

namespace bh {

namespace {
// act() goes on only when a draw below this is 0, so on average one frame in six acts.
constexpr int kActEvery = 6;         // frames between actions, on average
constexpr int kPlacementTries = 24;  // spots tried for a legal placement
// Offsets run from -kReach to kReach: a draw below 7 minus 3 gives -3..3 on each axis, a 7 x 7
// square around the anchor cell.
constexpr int kReach = 3;            // cells around an owned cell where a piece may be tried
}  // namespace

RandomPlayer::RandomPlayer(SimHarness& harness, std::uint64_t seed, bool standIns, bool realEnemies)
    : harness_(harness), random_(seed), standIns_(standIns), realEnemies_(realEnemies) {}

// Marks are only ever set, never cleared, so the arrays keep anything seen on any earlier frame. A
// room counts once it is constructed and has a type; a minion counts while its task is active and
// the task's index lies inside the array.
void RandomPlayer::lookAtTheWorld() {
    for (const Room* room : harness_.station().rooms) {
        if (room->constructed() && room->type() != CellType::none) {
            builtSeen_[static_cast<std::size_t>(room->type())] = true;
        }
    }
    for (const Minion* minion : harness_.minions()) {
        const int kind = static_cast<int>(minion->task->type);
        if (minion->task->active() && kind >= 0 && kind < kTaskTypeCount) {
            workingSeen_[static_cast<std::size_t>(kind)] = true;
        }
    }
}

void RandomPlayer::act() {
    lookAtTheWorld();
    // lookAtTheWorld runs before this draw, so the world is looked at on every frame, even when no
    // action follows.
    if (random_.below(kActEvery) != 0) return;
    // Building often; the crew is moved now and then (about every 15 s), so jobs run long enough
    // to get work done.
    const int roll = random_.below(1000);
    if (roll < 300) {
        placePiece();
    } else if (roll < 400) {
        growTowardMonolith();
    } else if (roll < 450) {
        tryRefusedSpot();
    } else if (roll < 530) {
        showAndCancel();
    } else if (roll < 580) {
        removeRoom();
    } else if (roll < 660) {
        prioritiseRoom();
    } else if (roll < 940 || (roll >= 946 && !standIns_)) {
        selectRoom();
    } else if (roll < 946) {
        moveMinion();
    } else if (roll < 947) {
        sendWalking();
    } else if (roll < 990) {
        completeRoom();
    } else if (roll < 995) {
        finishResearch();
    } else if (!realEnemies_) {
        killMinion();
    }
}

void RandomPlayer::actOddly() {
    // Out of 100 rolls: 25 place, 15 try a refused spot, 25 show and cancel, 10 prioritise and 22
    // select. The last 3 take down a player room still under construction, and do nothing when the
    // drawn room is built or no player room exists.
    const int roll = random_.below(100);
    if (roll < 25) {
        placePiece();
    } else if (roll < 40) {
        tryRefusedSpot();
    } else if (roll < 65) {
        showAndCancel();
    } else if (roll < 75) {
        prioritiseRoom();
    } else if (roll < 97) {
        selectRoom();
    } else if (Room* room = randomPlayerRoom(); room != nullptr && !room->constructed()) {
        harness_.remove(room);
        ++tally_.removed;
    }
}

void RandomPlayer::moveNearStation() {
    const std::vector<Cell*>& cells = harness_.station().cellsOrdered();
    if (cells.empty()) return;
    // Up to 8 redraws steer away from cells marked enemy; if every draw lands on one, the last
    // cell drawn is used anyway.
    const Cell* anchor = cells[static_cast<std::size_t>(random_.below(static_cast<int>(cells.size())))];
    for (int tries = 0; tries < 8 && anchor->enemy; ++tries) {
        anchor = cells[static_cast<std::size_t>(random_.below(static_cast<int>(cells.size())))];
    }
    // Each axis gets its own offset, x drawn before y. An anchor at 10,4 with draws 6 and 0 moves
    // the piece to 13,1.
    harness_.build().moveRoom(anchor->x + random_.below(2 * kReach + 1) - kReach,
                              anchor->y + random_.below(2 * kReach + 1) - kReach);
}

void RandomPlayer::placePiece() {
    BuildManager& build = harness_.build();
    // Any type from cellTypes, drawn evenly; showRoom may leave no piece, which placeShownPiece
    // checks before using it.
    build.showRoom(BuildManager::cellTypes[static_cast<std::size_t>(
        random_.below(static_cast<int>(BuildManager::cellTypes.size())))]);
    placeShownPiece([this] { moveNearStation(); });
}

void RandomPlayer::placeShownPiece(const std::function<void()>& moveToSpot) {
    BuildManager& build = harness_.build();
    if (build.room == nullptr) return;
    // 0..3 quarter turns are drawn once, before any spot is tried, so every try keeps the same
    // orientation.
    const int turns = random_.below(4);
    for (int t = 0; t < turns; ++t) build.rotateRoom();
    // Up to kPlacementTries spots. The first legal one is built and counted as placed; if none
    // holds, the piece is cancelled and counted as cancelled.
    for (int tries = 0; tries < kPlacementTries; ++tries) {
        moveToSpot();
        if (build.canBuild()) {
            build.buildRoom();
            ++tally_.placed;
            return;
        }
    }
    build.cancelRoom();
    ++tally_.cancelled;
}

void RandomPlayer::growTowardMonolith() {
    Station& station = harness_.station();
    // A monolith counts as unreached while its entrance cell is still marked enemy.
    std::vector<const MonolithRoom*> unreached;
    for (const Room* room : station.rooms) {
        const auto* monolith = dynamic_cast<const MonolithRoom*>(room);
        if (monolith != nullptr && monolith->entrance != nullptr && monolith->entrance->enemy)
            unreached.push_back(monolith);
    }
    if (unreached.empty()) return;
    const Cell* goal = unreached[static_cast<std::size_t>(random_.below(static_cast<int>(unreached.size())))]->entrance;
    const Cell* nearest = nullptr;
    int best = 0;
    // Manhattan distance over non-enemy cells; the strict < keeps the earlier cell in cellsOrdered
    // order on a tie. Example: goal 5,2 with cells 1,1 and 3,6 gives distances 5 and 6, so 1,1
    // wins.
    for (const Cell* cell : station.cellsOrdered()) {
        if (cell->enemy) continue;
        const int distance = std::abs(cell->x - goal->x) + std::abs(cell->y - goal->y);
        if (nearest == nullptr || distance < best) {
            nearest = cell;
            best = distance;
        }
    }
    if (nearest == nullptr) return;
    BuildManager& build = harness_.build();
    build.showRoom(CellType::floor);
    // [&] captures nearest and build by reference. The lambda runs only inside placeShownPiece,
    // while both are still alive.
    placeShownPiece([&] {
        build.moveRoom(nearest->x + random_.below(2 * kReach + 1) - kReach,
                       nearest->y + random_.below(2 * kReach + 1) - kReach);
    });
}

void RandomPlayer::tryRefusedSpot() {
    BuildManager& build = harness_.build();
    build.showRoom(BuildManager::cellTypes[static_cast<std::size_t>(
        random_.below(static_cast<int>(BuildManager::cellTypes.size())))]);
    if (build.room == nullptr) return;
    // Looks for a spot that canBuild rejects and builds there anyway. Spots that would be legal
    // are passed over and never built.
    for (int tries = 0; tries < kPlacementTries; ++tries) {
        moveNearStation();
        if (!build.canBuild()) {
            build.buildRoom();  // refused: only the refusal sound
            ++tally_.refused;
            break;
        }
    }
    // The piece is cancelled whether or not a refused spot was found, so no piece stays shown;
    // this cancel is not added to the tally.
    build.cancelRoom();
}

void RandomPlayer::showAndCancel() {
    BuildManager& build = harness_.build();
    build.showRoom(BuildManager::cellTypes[static_cast<std::size_t>(
        random_.below(static_cast<int>(BuildManager::cellTypes.size())))]);
    // The turn is drawn whether or not a piece is shown, and cancelled is counted either way.
    if (random_.below(2) == 0) build.rotateRoom();
    if (build.room != nullptr) moveNearStation();
    build.cancelRoom();
    ++tally_.cancelled;
}

Room* RandomPlayer::randomPlayerRoom() {
    const Station& station = harness_.station();
    const int placed = station.roomCount();
    if (placed <= 0) return nullptr;
    // Player rooms sit after the base rooms: with baseRoomCount 4 and roomCount 3 the index is
    // drawn from 4..6, so base rooms are never picked here.
    return station.rooms[static_cast<std::size_t>(station.baseRoomCount + random_.below(placed))];
}

void RandomPlayer::removeRoom() {
    Room* room = randomPlayerRoom();
    if (room == nullptr) return;
    harness_.remove(room);
    ++tally_.removed;
}

void RandomPlayer::prioritiseRoom() {
    Room* room = randomPlayerRoom();
    if (room == nullptr) return;
    harness_.prioritize(room);
    ++tally_.prioritised;
}

void RandomPlayer::selectRoom() {
    const Station& station = harness_.station();
    // One time in four, or when there are no rooms, the selection is cleared with nullptr; the
    // second draw happens only when a room is picked.
    Room* room = random_.below(4) == 0 || station.rooms.empty()
                     ? nullptr
                     : station.rooms[static_cast<std::size_t>(random_.below(static_cast<int>(station.rooms.size())))];
    harness_.build().set_selected(room);
    ++tally_.selected;
}

void RandomPlayer::moveMinion() {
    const auto& totals = harness_.tasks().tasks();
    if (!totals) return;
    std::vector<TaskType> open;
    std::vector<TaskType> staffed;
    // open holds jobs other than idle that are marked available; staffed holds jobs with any
    // active or inactive minion, idle included.
    for (const TaskRecord& record : *totals) {
        if (record.task != TaskType::idle && record.available) open.push_back(record.task);
        if (!record.active.empty() || !record.inactive.empty()) staffed.push_back(record.task);
    }
    if (open.empty() || staffed.empty()) return;
    // Target and source are drawn independently and evenly. assign refuses pairs such as a target
    // equal to the source, and a refused move uses its draws but counts nothing.
    const TaskType target = open[static_cast<std::size_t>(random_.below(static_cast<int>(open.size())))];
    const TaskType source = staffed[static_cast<std::size_t>(random_.below(static_cast<int>(staffed.size())))];
    if (!harness_.assign(target, source)) return;
    ++tally_.moved;
    ++tally_.movedTo[static_cast<std::size_t>(target)];
}

}  // namespace bh

namespace bh {

void RandomPlayer::sendWalking() {
    // A copy of the crew list. The minion and the room are both drawn before controllable() and
    // the room's cells are checked, so a rejected pick still uses two draws.
    const std::vector<Minion*> crew = harness_.minions();
    const Station& station = harness_.station();
    if (crew.empty() || station.rooms.empty()) return;
    Minion* minion = crew[static_cast<std::size_t>(random_.below(static_cast<int>(crew.size())))];
    Room* room = station.rooms[static_cast<std::size_t>(random_.below(static_cast<int>(station.rooms.size())))];
    const std::vector<Cell*>& cells = room->cellsOrdered();
    if (cells.empty() || !minion->controllable()) return;
    Cell* goal = cells[static_cast<std::size_t>(random_.below(static_cast<int>(cells.size())))];
    // BaseTask::make builds the WalkTask toward the drawn cell, and setJob hands it to the minion
    // in place of its current task.
    harness_.setJob(*minion, BaseTask::make<WalkTask>(minion, &harness_.station(), goal));
    ++tally_.walking;
}

void RandomPlayer::completeRoom() {
    Room* room = randomPlayerRoom();
    // Builders serve only rooms whose doorstep is built.
    if (room == nullptr || room->constructed() || room->doorstep == nullptr || !room->doorstep->constructed) return;
    // Sets the construction progress to full and finishes it at once, without builders or
    // deliveries.
    harness_.complete(room);
    ++tally_.completed;
}

void RandomPlayer::finishResearch() {
    std::vector<MonolithRoom*> monoliths;
    for (Room* room : harness_.station().rooms) {
        auto* monolith = dynamic_cast<MonolithRoom*>(room);
        // Only research under way is finished: the research job keeps monoliths to work on.
        if (monolith != nullptr && monolith->module != nullptr && monolith->module->active() &&
            monolith->module->progress > 0) {
            monoliths.push_back(monolith);
        }
    }
    if (monoliths.empty()) return;
    // Past the end: the module's next update completes the research and grants the upgrade.
    monoliths[static_cast<std::size_t>(random_.below(static_cast<int>(monoliths.size())))]->module->addProgress(1.0);
    ++tally_.unlocked;
}

void RandomPlayer::killMinion() {
    // Only crew, and never the last three: instant builders do not keep the station alive.
    std::vector<Minion*> crew;
    for (Minion* minion : harness_.minions()) {
        if (minion->controllable() && minion->isAlive()) crew.push_back(minion);
    }
    if (crew.size() <= 3) return;
    // The harness deals damage one more than the minion's hp.
    harness_.kill(*crew[static_cast<std::size_t>(random_.below(static_cast<int>(crew.size())))]);
    ++tally_.killed;
}

}  // namespace bh
