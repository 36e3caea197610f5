// The cost of one simulation frame (rooms and their modules, crew, jobs, spawn queue, job totals)
// on the default map, with its start crew building the first rooms a player queues and with a
// small working economy, and on the generated large station (LargeStation.h) with 150 and 1,000
// minions busy with every job: its rooms stocked as a running economy keeps them and new rooms
// queued as sites complete, so that builders and suppliers deliver and rooms complete. Each benchmark reports the
// median, 99th percentile and worst frame in milliseconds; the work done in the timed frames: cells the minions reached
// (steps), route searches, units delivered to rooms, rooms completed, shots fired by the crew and by enemies; the A*
// runs, distance look-ups and breadth-first tables per frame; the bytes the path finder keeps (tables and distance
// cache) and the process's resident size. Worst cases: the frame after a room is built and prioritised (every builder
// re-plans) and minions stuck on a target no route leads to, right after a station change. With enemies: the default
// map in mid-game (the small economy with a crew of 20 and a worm wave over it) and the large station's crew under 60
// worms. There neither side can die (health out of reach), so the crew and the worms the label names keep fighting
// while the frames are timed.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include "DeliveryCount.h"
#include "LargeStation.h"
#include "RoamTask.h"
#include "SimWorld.h"
#include "core/CellType.h"
#include "core/WorldArena.h"
#include "platform/Random.h"
#include "support/ProcessMemory.h"
#include "world/actors/EnemyManager.h"
#include "world/actors/EnemyWorm.h"
#include "world/actors/Minion.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Pathfinder.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/tasks/BaseTask.h"
#include "world/tasks/TaskManager.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLargeCrew = 150;
constexpr int kQueuedSites = 30;  // unfinished rooms a player keeps queued on the large station
constexpr int kLargeWorms = 60;
constexpr std::size_t kMidGameCrew = 20;
constexpr int kMidGameWave = 6;  // four worms in normal mode

// Frame times and the work done in the timed frames: cells the minions reached, the path finder's
// searches and look-ups, units delivered to rooms, rooms completed and shots fired. The counting
// runs between frames, outside the timing.
class FrameReport {
public:
    explicit FrameReport(bench::SimWorld& world)
        : world_(world),
          paths_(*world.station().pathfinder),
          start_(paths_.work()),
          crewShots_(world.effects().crewShots),
          enemyShots_(world.effects().enemyShots),
          roomsDone_(completedRooms()) {
        world_.station().setLedger(&deliveries_);
        noteCells();
    }
    ~FrameReport() { world_.station().setLedger(nullptr); }
    FrameReport(const FrameReport&) = delete;
    FrameReport& operator=(const FrameReport&) = delete;

    void add(Clock::duration spent) {
        ms_.push_back(std::chrono::duration<double, std::milli>(spent).count());
        noteCells();
    }

    void write(benchmark::State& state) {
        if (ms_.empty()) return;
        std::vector<double> sorted = ms_;
        std::sort(sorted.begin(), sorted.end());
        const auto at = [&](double q) {
            return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))];
        };
        const double frames = static_cast<double>(ms_.size());
        const bh::Pathfinder::Work& now = paths_.work();
        state.counters["p50_ms"] = at(0.5);
        state.counters["p99_ms"] = at(0.99);
        state.counters["max_ms"] = sorted.back();
        state.counters["frames"] = frames;
        state.counters["steps"] = static_cast<double>(steps_);
        state.counters["searches"] = static_cast<double>(now.searches - start_.searches);
        state.counters["deliveries"] = static_cast<double>(deliveries_.deliveries);
        state.counters["rooms_done"] = completedRooms() - roomsDone_;
        state.counters["crew_shots"] = static_cast<double>(world_.effects().crewShots - crewShots_);
        state.counters["enemy_shots"] = static_cast<double>(world_.effects().enemyShots - enemyShots_);
        state.counters["astar/f"] = static_cast<double>(now.aStarRuns - start_.aStarRuns) / frames;
        state.counters["lookups/f"] = static_cast<double>(now.lookups - start_.lookups) / frames;
        state.counters["bfs/f"] = static_cast<double>(now.breadthFirst - start_.breadthFirst) / frames;
        state.counters["kept_MB"] = static_cast<double>(paths_.keptBytes()) / (1024.0 * 1024.0);
        state.counters["rss_MB"] = bh::test::residentMegabytes();
    }

private:
    int completedRooms() const {
        int done = 0;
        for (const bh::Room* room : world_.station().rooms) done += room->constructed() ? 1 : 0;
        return done;
    }
    // Counts the minions that reached a new cell since the last note.
    void noteCells() {
        for (const bh::Minion* minion : world_.station().minions) {
            const bh::Cell*& last = cells_[minion];
            if (last != nullptr && last != minion->currentCell) ++steps_;
            last = minion->currentCell;
        }
    }

    bench::SimWorld& world_;
    const bh::Pathfinder& paths_;
    bh::Pathfinder::Work start_;
    std::uint64_t crewShots_;
    std::uint64_t enemyShots_;
    int roomsDone_;
    bench::DeliveryCount deliveries_;
    std::unordered_map<const bh::Minion*, const bh::Cell*> cells_;
    std::uint64_t steps_ = 0;
    std::vector<double> ms_;
};

// Runs the timed loop one frame per iteration; `timedBefore` runs inside each frame's timing.
template <class Before>
void timeFrames(benchmark::State& state, bench::SimWorld& world, Before&& timedBefore) {
    FrameReport report(world);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        timedBefore();
        world.frame();
        report.add(Clock::now() - start);
    }
    report.write(state);
}

// Gives the minion a new job of the kind, as the task picker does.
void assign(bh::Minion& minion, bh::TaskType kind) {
    minion.setTask(bh::TaskManager::getTaskInstanceStatic(kind, minion, *minion.station));
}

// The jobs of a busy crew, by the minion's number.
bh::TaskType jobOf(int k) {
    constexpr bh::TaskType kinds[] = {
        bh::TaskType::construction, bh::TaskType::construction, bh::TaskType::construction, bh::TaskType::supply,
        bh::TaskType::supply,       bh::TaskType::reactor,      bh::TaskType::reactor,      bh::TaskType::weapons,
        bh::TaskType::weapons,      bh::TaskType::research};
    return kinds[k % 10];
}

// Places `count` rooms around the core, room types in turn from `firstType`, as a player places
// them; the first `built` of them complete at once, the others wait for their builders.
void placeRooms(bench::SimWorld& world, int count, int built, std::size_t firstType = 0) {
    bh::BuildManager& build = world.build();
    bh::Station& station = world.station();
    for (int placed = 0, tries = 0; placed < count && tries < 4 * count; ++tries) {
        build.showRoom(bh::BuildManager::cellTypes[(firstType + static_cast<std::size_t>(tries)) % 7]);
        station.calcBounds();
        bool found = false;
        for (int y = station.minY; y <= station.maxY && !found; ++y) {
            for (int x = station.minX; x <= station.maxX && !found; ++x) {
                build.moveRoom(x, y);
                found = build.canBuild();
            }
        }
        if (!found) {
            build.cancelRoom();
            continue;
        }
        build.buildRoom();
        if (placed < built) station.rooms.back()->completeConstruction();
        ++placed;
    }
}

// Ten rooms around the core, every type, eight of them built; `crew` minions at every job.
void startEconomy(bench::SimWorld& world, std::size_t crew) {
    placeRooms(world, 10, 8);
    bh::Station& station = world.station();
    while (station.minions.size() < crew) world.addRoamer(station.core->doorstep, 0);
    int k = 0;
    for (bh::Minion* minion : station.minions) assign(*minion, jobOf(k++));
}

// The start crew set to work as a player sets it at the start: rooms queued to build and every
// minion on construction, carrying the core's stock to the sites.
void startBuilding(bench::SimWorld& world) {
    placeRooms(world, 6, 0);
    for (bh::Minion* minion : world.station().minions) assign(*minion, bh::TaskType::construction);
}

std::string crewLabel(const bh::Station& station) {
    int busy = 0;
    for (const bh::Minion* minion : station.minions) busy += minion->task->active() ? 1 : 0;
    return std::to_string(station.minions.size()) + " minions (" + std::to_string(busy) + " with a target), " +
           std::to_string(station.rooms.size()) + " rooms";
}

// Health out of reach of any shot, so that nobody of `actors` dies while the frames are timed.
template <class List>
void makeUnkillable(const List& actors) {
    for (bh::Actor* actor : actors) {
        actor->maxHp = 1e9;
        actor->hp = 1e9;
    }
}

int wormCount(const bh::Station& station) {
    int worms = 0;
    for (const bh::Enemy* enemy : station.enemies) worms += dynamic_cast<const bh::EnemyWorm*>(enemy) ? 1 : 0;
    return worms;
}

void BM_SimDefaultMap(benchmark::State& state) {
    const bool working = state.range(0) != 0;
    bench::SimWorld world;
    world.startShippedMap("map");
    for (int f = 0; f < 8 * 60; ++f) world.frame();  // the start crew is in
    if (working) {
        startEconomy(world, 12);
    } else {
        startBuilding(world);
    }
    for (int f = 0; f < 120; ++f) world.frame();
    timeFrames(state, world, [] {});
    state.SetLabel((working ? "small economy: " : "start crew building 6 rooms: ") + crewLabel(world.station()));
}
BENCHMARK(BM_SimDefaultMap)->Arg(0)->Arg(1)->Iterations(3600);

// The large station with its crew spread over the corridors, warmed up for 10 s of game time:
// busy with every job, or every minion walking to a cut-off cell.
struct LargeWorld {
    bench::SimWorld world;
    std::unique_ptr<bench::LargeStation> large;

    explicit LargeWorld(int crew = kLargeCrew, bool stuck = false) {
        large = std::make_unique<bench::LargeStation>(world.station());
        large->stock();
        pf::Random random(3);
        for (int k = 0; k < crew; ++k) {
            bh::Cell* at =
                large->corridors[static_cast<std::size_t>(random.below(static_cast<int>(large->corridors.size())))];
            bh::Cell* fixed = stuck ? large->cutOff[static_cast<std::size_t>(k) % large->cutOff.size()] : nullptr;
            bh::Minion* minion = world.addRoamer(at, static_cast<unsigned>(k + 1), fixed);
            if (!stuck) assign(*minion, jobOf(k));
        }
        for (int f = 0; f < 10 * 60; ++f) world.frame();
    }
    // Queues a room when fewer than kQueuedSites are unfinished, one a frame at most.
    void keepSitesQueued() {
        int unfinished = 0;
        for (const bh::Room* site : large->sites) unfinished += site->constructed() ? 0 : 1;
        if (unfinished >= kQueuedSites) return;
        constexpr bh::CellType kQueued[] = {bh::CellType::reactor, bh::CellType::garden, bh::CellType::kitchen,
                                            bh::CellType::weapon, bh::CellType::floor};
        large->queueRoom(kQueued[large->sites.size() % std::size(kQueued)]);
    }
    std::string label() const {
        int busy = 0;
        for (const bh::Minion* minion : world.station().minions) busy += minion->task->active() ? 1 : 0;
        return large->label() + ", " + std::to_string(world.station().minions.size()) + " minions (" +
               std::to_string(busy) + " with a target)";
    }
};

// Arg: the crew.
void BM_SimLargeStation(benchmark::State& state) {
    LargeWorld w(static_cast<int>(state.range(0)));
    timeFrames(state, w.world, [&] { w.keepSitesQueued(); });
    state.SetLabel(w.label());
}
BENCHMARK(BM_SimLargeStation)->Arg(kLargeCrew)->Arg(1000)->Iterations(3600)->Unit(benchmark::kMillisecond);

// A room is built and prioritised: every construction job plans again at once, on a station whose
// shape has just changed; the re-plans and the next frame are timed together.
void BM_SimLargeStationAfterABuild(benchmark::State& state) {
    LargeWorld w;
    bh::Station& station = w.world.station();
    std::size_t next = 0;
    timeFrames(state, w.world, [&] {
        bh::Room* room = nullptr;
        while (room == nullptr && next < w.large->freeCorners.size()) {
            const bh::CellPos corner = w.large->freeCorners[next++];
            room = w.large->place(bh::CellType::reactor, corner.x, corner.y);
        }
        if (room == nullptr) return;
        room->completeConstruction();
        w.world.build().prioritize(room);
    });
    state.SetLabel(w.label() + ", " + std::to_string(station.rooms.size()) + " rooms at the end");
}
BENCHMARK(BM_SimLargeStationAfterABuild)->Iterations(200)->Unit(benchmark::kMillisecond);

// Every minion walks to a cut-off cell: no route leads there, so each asks again every frame. Arg
// 1: the station's shape changes before every frame, so each first search after a change counts.
void BM_SimLargeStationStuckCrew(benchmark::State& state) {
    const bool changing = state.range(0) != 0;
    LargeWorld w(kLargeCrew, true);
    bh::Station& station = w.world.station();
    timeFrames(state, w.world, [&] {
        if (changing) station.pathfinder->topologyChanged();
    });
    state.SetLabel(w.label());
}
BENCHMARK(BM_SimLargeStationStuckCrew)->Arg(0)->Arg(1)->Iterations(120)->Unit(benchmark::kMillisecond);

// The default map in mid-game: the small economy with a crew of 20, the waves enabled and wave 6
// (four worms) over the crew, its defenders shooting at them.
void BM_SimDefaultMapMidGame(benchmark::State& state) {
    bench::SimWorld world;
    world.startShippedMap("map");
    for (int f = 0; f < 8 * 60; ++f) world.frame();
    startEconomy(world, kMidGameCrew);
    bh::Station& station = world.station();
    bh::EnemyManager& waves = world.enemies();
    waves.state->enabled = true;
    waves.state->wave = kMidGameWave - 1;
    waves.spawn();
    makeUnkillable(station.minions);
    makeUnkillable(station.enemies);
    for (int f = 0; f < 10 * 60; ++f) world.frame();  // the worms are over the crew
    timeFrames(state, world, [] {});
    state.SetLabel(crewLabel(station) + ", " + std::to_string(wormCount(station)) + " worms");
}
BENCHMARK(BM_SimDefaultMapMidGame)->Iterations(3600);

// The large station's busy crew under 60 worms that came in from a ring around the station.
void BM_SimLargeStationWithWorms(benchmark::State& state) {
    LargeWorld w;
    bh::Station& station = w.world.station();
    station.calcBounds();
    const double radius = station.maxDistance / 2;
    for (int k = 0; k < kLargeWorms; ++k) {
        const double angle = 2 * std::numbers::pi * k / kLargeWorms;
        station.addEnemy(bh::WorldArena::make<bh::EnemyWorm>(radius * std::cos(angle), radius * std::sin(angle)));
    }
    makeUnkillable(station.minions);
    makeUnkillable(station.enemies);
    for (int f = 0; f < 30 * 60; ++f) w.world.frame();  // they have flown in
    timeFrames(state, w.world, [] {});
    state.SetLabel(w.label() + ", " + std::to_string(wormCount(station)) + " worms");
}
BENCHMARK(BM_SimLargeStationWithWorms)->Iterations(3600)->Unit(benchmark::kMillisecond);

}  // namespace
