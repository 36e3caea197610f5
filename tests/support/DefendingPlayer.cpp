#include "support/DefendingPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/Settings.h"
#include "support/SimHarness.h"
#include "world/actors/EnemyManager.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/HarvesterModule.h"
#include "world/tasks/TaskManager.h"
#include "world/tasks/TaskRecord.h"

namespace bh {

namespace {
constexpr int kDecideEvery = 30;        // calls between two decisions, on average (half a game second)
constexpr int kOddPercent = 4;          // decisions that are odd input
constexpr int kBuildPercent = 35;       // decisions that build; the rest move the crew
constexpr double kAlarmLead = 35;       // seconds before a worm wave when the crew takes up arms
constexpr int kMaxPending = 2;          // rooms under construction at once
constexpr int kMaxQuarters = 8;         // a crew of up to 18
constexpr int kPlacementTries = 40;     // spots tried for one piece
constexpr int kReach = 3;               // cells around an anchor cell where a piece is tried
constexpr int kResearchCrew = 6;        // crew from which the station reaches for the monoliths
constexpr std::size_t kNearFields = 6;  // material field cells tried for an extractor

std::size_t at(CellType type) { return static_cast<std::size_t>(type); }
std::size_t at(TaskType type) { return static_cast<std::size_t>(type); }

}  // namespace

DefendingPlayer::DefendingPlayer(SimHarness& harness, std::uint64_t seed)
    : harness_(harness), random_(seed), odd_(harness, seed * 31 + 7, false, true) {}

void DefendingPlayer::act() {
    if (random_.below(kDecideEvery) == 0) decide(true);
}

void DefendingPlayer::defendOnly() {
    if (random_.below(kDecideEvery) == 0) decide(false);
}

bool DefendingPlayer::alarmed() const {
    const EnemyManager& waves = harness_.enemies();
    if (!waves.get_enabled()) return false;
    if (waves.numCountableEnemies > 0) return true;
    // The wave after the scouts' (wave 0) is the first that brings worms.
    return waves.get_wave() >= 0 && waves.get_cooldown() < kAlarmLead;
}

DefendingPlayer::Census DefendingPlayer::takeCensus() const {
    Census census;
    const Station& station = harness_.station();
    census.crew = station.numMinions;
    for (std::size_t i = static_cast<std::size_t>(station.baseRoomCount); i < station.rooms.size(); ++i) {
        const Room* room = station.rooms[i];
        const CellType type = room->type();
        if (type == CellType::none) continue;
        ++census.rooms[at(type)];
        if (!room->constructed()) {
            ++census.pending;
            if (type == CellType::harvester) ++census.minedExtractors;
            continue;
        }
        const auto* extractor = dynamic_cast<const HarvesterModule*>(room->module);
        if (extractor != nullptr && extractor->source != nullptr) ++census.minedExtractors;
        if (type == CellType::weapon && room->entrance != nullptr && !room->entrance->enemy) {
            census.weaponSlots += Settings::WEAPON_MAX_MINIONS;
        }
    }
    if (const auto& totals = harness_.tasks().tasks()) {
        for (const TaskRecord& record : *totals) {
            if (record.task == TaskType::none) continue;
            census.staff[at(record.task)] = static_cast<int>(record.active.size() + record.inactive.size());
            census.open[at(record.task)] = record.available;
        }
    }
    return census;
}

void DefendingPlayer::decide(bool building) {
    const Census census = takeCensus();
    if (alarmed()) {
        callToArms(census);
        return;
    }
    if (!building) {
        balanceCrew(census);
        return;
    }
    const int roll = random_.below(100);
    if (roll < kOddPercent) {
        odd_.actOddly();
        ++tally_.odd;
    } else if (roll < kOddPercent + kBuildPercent) {
        buildNext(census);
    } else {
        balanceCrew(census);
    }
}

// Everyone the weapons rooms have places for, taken from the least urgent jobs first.
void DefendingPlayer::callToArms(const Census& census) {
    if (!census.open[at(TaskType::weapons)] || census.staff[at(TaskType::weapons)] >= census.weaponSlots) return;
    for (const TaskType source :
         {TaskType::idle, TaskType::research, TaskType::reactor, TaskType::construction, TaskType::supply}) {
        if (census.staff[at(source)] > 0 && harness_.assign(TaskType::weapons, source)) {
            ++tally_.calledToArms;
            return;
        }
    }
}

std::array<int, kTaskTypeCount> DefendingPlayer::crewTargets(const Census& census) const {
    const int crew = census.crew;
    const bool building = census.pending > 0;
    const int reactors = census.rooms[at(CellType::reactor)];
    // Asked for in order until the crew runs out: a builder, a carrier and an engineer first, then
    // a guard that grows with the crew, then more of each and researchers.
    const struct {
        TaskType job;
        int wanted;
    } asks[] = {
        {TaskType::construction, building ? 1 : 0},
        {TaskType::supply, 1},
        {TaskType::reactor, 1},
        {TaskType::weapons, std::min(census.weaponSlots, crew / 4)},
        {TaskType::construction, building ? std::min(2, crew / 5) : 0},
        {TaskType::reactor, std::min(reactors - 1, crew / 6)},
        {TaskType::supply, crew / 5},
        {TaskType::research, crew >= kResearchCrew ? std::min(3, crew / 6) : 0},
    };
    std::array<int, kTaskTypeCount> target{};
    int spare = crew;
    for (const auto& ask : asks) {
        if (!census.open[at(ask.job)]) continue;
        const int given = std::clamp(ask.wanted, 0, spare);
        target[at(ask.job)] += given;
        spare -= given;
    }
    // Whoever is left over carries, else builds, else runs a reactor.
    for (const TaskType job : {TaskType::supply, TaskType::construction, TaskType::reactor}) {
        if (census.open[at(job)]) {
            target[at(job)] += spare;
            break;
        }
    }
    return target;
}

// One crew move from the job furthest over its target to the one furthest under it.
void DefendingPlayer::balanceCrew(const Census& census) {
    const std::array<int, kTaskTypeCount> target = crewTargets(census);
    TaskType short_ = TaskType::none;
    TaskType over = TaskType::none;
    int mostShort = 0;
    int mostOver = 0;
    for (const TaskType type : kTaskTypes) {
        const int difference = census.staff[at(type)] - target[at(type)];
        if (type != TaskType::idle && census.open[at(type)] && -difference > mostShort) {
            mostShort = -difference;
            short_ = type;
        }
        if (difference > mostOver) {
            mostOver = difference;
            over = type;
        }
    }
    if (short_ == TaskType::none || over == TaskType::none) return;
    if (harness_.assign(short_, over)) ++tally_.moved;
}

CellType DefendingPlayer::wanted(const Census& census, int skipped) const {
    const auto has = [&](CellType type) { return census.rooms[at(type)]; };
    const int crew = census.crew;
    const int quarters = has(CellType::barrack);
    const bool crowded = crew >= 2 + Settings::MINIONS_PER_BARRACK * quarters - 1 && quarters < kMaxQuarters;
    // In order of need; the first few set the station up, the rest grow it with its crew.
    // Six completed rooms of the player's, corridors included, bring the waves, and the first worm
    // comes six and a half minutes later: from the sixth room on a weapons room comes first.
    const bool wavesNear = harness_.station().roomCount() >= 6 || harness_.enemies().get_enabled();
    const struct {
        CellType type;
        bool lacking;
    } needs[] = {
        {CellType::weapon, has(CellType::weapon) < 1 && wavesNear},
        {CellType::harvester, census.minedExtractors < 1},
        {CellType::reactor, has(CellType::reactor) < 1},
        {CellType::garden, has(CellType::garden) < 1},
        {CellType::kitchen, has(CellType::kitchen) < 1},
        {CellType::barrack, quarters < 1},
        {CellType::weapon, has(CellType::weapon) < 1},
        {CellType::harvester, census.minedExtractors < 2},
        {CellType::weapon, has(CellType::weapon) < std::max(2, (crew + 1) / 2)},
        {CellType::barrack, crowded},
        {CellType::harvester, census.minedExtractors < 2 + crew / 4},
        {CellType::garden, has(CellType::garden) < 1 + crew / 5},
        {CellType::reactor, has(CellType::reactor) < 1 + crew / 5},
        {CellType::kitchen, has(CellType::kitchen) < 1 + crew / 8},
    };
    int seen = 0;
    for (const auto& need : needs) {
        if (need.lacking && seen++ == skipped) return need.type;
    }
    return CellType::none;
}

// The station's next room (the next after it when no weapons room fits); a corridor towards a
// material field when an extractor has none beside the station, and now and then towards a
// monolith once there is crew for research.
void DefendingPlayer::buildNext(const Census& census) {
    if (census.pending > kMaxPending) {
        takeDownNewestUnbuilt();
        return;
    }
    if (census.pending == kMaxPending) return;
    if (census.crew >= kResearchCrew && census.pending == 0 && random_.below(4) == 0) {
        growTowardMonolith();
        return;
    }
    for (int skipped = 0; skipped < 2; ++skipped) {
        const CellType type = wanted(census, skipped);
        if (type == CellType::none) return;
        if (placeRoom(type)) {
            ++tally_.placed;
            return;
        }
        ++tally_.unplaced;
        // No field lies beside the station: a corridor reaches for the nearest.
        if (type == CellType::harvester) {
            const std::vector<const Cell*> fields = nearFields();
            if (!fields.empty()) growToward(fields.front());
            return;
        }
        // Only a weapons room may have no spot at all (it must stand outside the others' cover);
        // anything else waits for a better try rather than jump the queue.
        if (type != CellType::weapon) break;
    }
    // No room for what the station needs: now and then it grows a corridor into new ground.
    if (random_.below(3) == 0) growTowardMonolith();
}

// Too many rooms waiting for builders (odd input placed some): the newest is cancelled, at no cost.
void DefendingPlayer::takeDownNewestUnbuilt() {
    const Station& station = harness_.station();
    for (auto room = station.rooms.rbegin(); room != station.rooms.rend(); ++room) {
        if (!(*room)->constructed()) {
            harness_.remove(*room);
            ++tally_.cancelled;
            return;
        }
    }
}

// The material field cells nearest to the owned station, where an extractor can link to both.
std::vector<const Cell*> DefendingPlayer::nearFields() const {
    const Station& station = harness_.station();
    std::vector<std::pair<int, const Cell*>> fields;
    for (const Cell* field : station.cellsOrdered()) {
        if (field->type != CellType::resourceMaterial) continue;
        int nearest = -1;
        for (const Cell* cell : station.cellsOrdered()) {
            if (cell->enemy || cell->type == CellType::resourceMaterial) continue;
            const int distance = std::abs(cell->x - field->x) + std::abs(cell->y - field->y);
            if (nearest < 0 || distance < nearest) nearest = distance;
        }
        if (nearest >= 0) fields.emplace_back(nearest, field);
    }
    std::sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Cell*> anchors;
    for (std::size_t i = 0; i < fields.size() && i < kNearFields; ++i) anchors.push_back(fields[i].second);
    return anchors;
}

bool DefendingPlayer::placeRoom(CellType type) {
    const Station& station = harness_.station();
    std::vector<const Cell*> anchors;
    if (type == CellType::harvester) {
        anchors = nearFields();
    } else {
        for (const Cell* cell : station.cellsOrdered()) {
            if (!cell->enemy && cell->type != CellType::resourceMaterial) anchors.push_back(cell);
        }
    }
    if (anchors.empty()) return false;
    const Cell* anchor = anchors[static_cast<std::size_t>(random_.below(static_cast<int>(anchors.size())))];
    return placeNear(type, anchor, kReach);
}

bool DefendingPlayer::placeNear(CellType type, const Cell* anchor, int reach) {
    BuildManager& build = harness_.build();
    build.showRoom(type);
    if (build.room == nullptr) return false;
    const Station& station = harness_.station();
    const std::vector<Cell*>& cells = station.cellsOrdered();
    // An extractor has few spots (beside a field and the station at once): it gets more tries.
    const int tries = type == CellType::harvester ? 3 * kPlacementTries : kPlacementTries;
    for (int t = 0; t < tries; ++t) {
        if (random_.below(4) == 0) build.rotateRoom();
        // Half the tries around the chosen anchor, the rest around other owned cells of the same kind.
        const Cell* around = anchor;
        if (t % 2 == 1 && type != CellType::harvester && !cells.empty()) {
            const Cell* other = cells[static_cast<std::size_t>(random_.below(static_cast<int>(cells.size())))];
            if (!other->enemy) around = other;
        }
        build.moveRoom(around->x + random_.below(2 * reach + 1) - reach,
                       around->y + random_.below(2 * reach + 1) - reach);
        if (build.canBuild()) {
            build.buildRoom();
            return true;
        }
    }
    build.cancelRoom();
    return false;
}

// A corridor piece beside the owned cell nearest to a monolith whose entrance is not yet reached;
// with every monolith reached, one beside a random owned cell.
void DefendingPlayer::growTowardMonolith() {
    const Cell* goal = nullptr;
    for (const Room* room : harness_.station().rooms) {
        const auto* monolith = dynamic_cast<const MonolithRoom*>(room);
        if (monolith == nullptr || monolith->entrance == nullptr || !monolith->entrance->enemy) continue;
        if (goal == nullptr || random_.below(2) == 0) goal = monolith->entrance;
    }
    if (goal != nullptr) {
        growToward(goal);
        return;
    }
    const std::vector<Cell*>& cells = harness_.station().cellsOrdered();
    const Cell* anchor =
        cells.empty() ? nullptr : cells[static_cast<std::size_t>(random_.below(static_cast<int>(cells.size())))];
    if (anchor != nullptr && !anchor->enemy && placeNear(CellType::floor, anchor, kReach)) ++tally_.placed;
}

// A corridor piece beside the owned cell nearest to `goal`.
void DefendingPlayer::growToward(const Cell* goal) {
    const Cell* nearest = nullptr;
    int best = 0;
    for (const Cell* cell : harness_.station().cellsOrdered()) {
        if (cell->enemy || cell->type == CellType::resourceMaterial) continue;
        const int distance = std::abs(cell->x - goal->x) + std::abs(cell->y - goal->y);
        if (nearest == nullptr || distance < best) {
            nearest = cell;
            best = distance;
        }
    }
    if (nearest != nullptr && placeNear(CellType::floor, nearest, 2)) ++tally_.placed;
}

}  // namespace bh
