#include "support/RandomPlayer.h"

#include "actors/Minion.h"
#include "core/Sfx.h"
#include "core/TaskType.h"
#include "grid/BuildManager.h"
#include "grid/Cell.h"
#include "grid/MonolithRoom.h"
#include "grid/Room.h"
#include "grid/Station.h"
#include "support/SimHarness.h"
#include "support/WalkTask.h"

namespace bh {

namespace {
constexpr int kActEvery = 6;         // frames between actions, on average
constexpr int kPlacementTries = 24;  // spots tried for a legal placement
constexpr int kReach = 3;            // cells around an owned cell where a piece may be tried
}  // namespace

RandomPlayer::RandomPlayer(SimHarness& harness, std::uint64_t seed, bool standIns)
    : harness_(harness), random_(seed), standIns_(standIns) {}

void RandomPlayer::act() {
    if (random_.below(kActEvery) != 0) return;
    const int roll = random_.below(100);
    if (roll < 35) {
        placePiece();
    } else if (roll < 40) {
        tryRefusedSpot();
    } else if (roll < 48) {
        showAndCancel();
    } else if (roll < 55) {
        removeRoom();
    } else if (roll < 63) {
        prioritiseRoom();
    } else if (roll < 70) {
        selectRoom();
    } else if (roll < 80 || !standIns_) {
        moveMinion();
    } else if (roll < 93) {
        sendWalking();
    } else if (roll < 97) {
        completeRoom();
    } else if (roll < 98) {
        unlockUpgrade();
    } else {
        killMinion();
    }
}

void RandomPlayer::moveNearStation() {
    const std::vector<Cell*>& cells = harness_.station().cellsOrdered();
    if (cells.empty()) return;
    const Cell* anchor = cells[static_cast<std::size_t>(random_.below(static_cast<int>(cells.size())))];
    for (int tries = 0; tries < 8 && anchor->enemy; ++tries) {
        anchor = cells[static_cast<std::size_t>(random_.below(static_cast<int>(cells.size())))];
    }
    harness_.build().moveRoom(anchor->x + random_.below(2 * kReach + 1) - kReach,
                              anchor->y + random_.below(2 * kReach + 1) - kReach);
}

void RandomPlayer::placePiece() {
    BuildManager& build = harness_.build();
    build.showRoom(BuildManager::cellTypes[static_cast<std::size_t>(
        random_.below(static_cast<int>(BuildManager::cellTypes.size())))]);
    if (build.room == nullptr) return;
    const int turns = random_.below(4);
    for (int t = 0; t < turns; ++t) build.rotateRoom();
    for (int tries = 0; tries < kPlacementTries; ++tries) {
        moveNearStation();
        if (build.canBuild()) {
            build.buildRoom();
            ++tally_.placed;
            return;
        }
    }
    build.cancelRoom();
    ++tally_.cancelled;
}

void RandomPlayer::tryRefusedSpot() {
    BuildManager& build = harness_.build();
    build.showRoom(BuildManager::cellTypes[static_cast<std::size_t>(
        random_.below(static_cast<int>(BuildManager::cellTypes.size())))]);
    if (build.room == nullptr) return;
    for (int tries = 0; tries < kPlacementTries; ++tries) {
        moveNearStation();
        if (!build.canBuild()) {
            build.buildRoom();  // refused: only the refusal sound
            ++tally_.refused;
            break;
        }
    }
    build.cancelRoom();
}

void RandomPlayer::showAndCancel() {
    BuildManager& build = harness_.build();
    build.showRoom(BuildManager::cellTypes[static_cast<std::size_t>(
        random_.below(static_cast<int>(BuildManager::cellTypes.size())))]);
    if (random_.below(2) == 0) build.rotateRoom();
    if (build.room != nullptr) moveNearStation();
    build.cancelRoom();
    ++tally_.cancelled;
}

Room* RandomPlayer::randomPlayerRoom() {
    const Station& station = harness_.station();
    const int placed = station.roomCount();
    if (placed <= 0) return nullptr;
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
    Room* room = random_.below(4) == 0 || station.rooms.empty()
                     ? nullptr
                     : station.rooms[static_cast<std::size_t>(random_.below(static_cast<int>(station.rooms.size())))];
    harness_.build().set_selected(room);
    ++tally_.selected;
}

void RandomPlayer::moveMinion() {
    const auto source = static_cast<TaskType>(random_.below(kTaskTypeCount));
    const auto target = static_cast<TaskType>(random_.below(kTaskTypeCount));
    if (harness_.assign(target, source)) ++tally_.moved;
}

}  // namespace bh

namespace bh {

void RandomPlayer::sendWalking() {
    const std::vector<Minion*> crew = harness_.minions();
    const Station& station = harness_.station();
    if (crew.empty() || station.rooms.empty()) return;
    Minion* minion = crew[static_cast<std::size_t>(random_.below(static_cast<int>(crew.size())))];
    Room* room = station.rooms[static_cast<std::size_t>(random_.below(static_cast<int>(station.rooms.size())))];
    const std::vector<Cell*>& cells = room->cellsOrdered();
    if (cells.empty() || !minion->controllable()) return;
    Cell* goal = cells[static_cast<std::size_t>(random_.below(static_cast<int>(cells.size())))];
    harness_.setJob(*minion, BaseTask::make<WalkTask>(minion, &harness_.station(), goal));
    ++tally_.walking;
}

void RandomPlayer::completeRoom() {
    Room* room = randomPlayerRoom();
    if (room == nullptr || room->constructed()) return;
    harness_.complete(room);
    ++tally_.completed;
}

void RandomPlayer::unlockUpgrade() {
    std::vector<MonolithRoom*> monoliths;
    for (Room* room : harness_.station().rooms) {
        if (auto* monolith = dynamic_cast<MonolithRoom*>(room)) monoliths.push_back(monolith);
    }
    if (monoliths.empty()) return;
    monoliths[static_cast<std::size_t>(random_.below(static_cast<int>(monoliths.size())))]->unlock();
    ++tally_.unlocked;
}

void RandomPlayer::killMinion() {
    const std::vector<Minion*> crew = harness_.minions();
    if (crew.size() <= 3) return;
    harness_.kill(*crew[static_cast<std::size_t>(random_.below(static_cast<int>(crew.size())))]);
    ++tally_.killed;
}

}  // namespace bh
