// The cost of one simulation frame (rooms and their modules, crew, jobs, spawn queue, job totals)
// on the default map, with its start crew and with a small working economy, and on the generated
// large station (LargeStation.h) with 150 minions busy with every job. Each benchmark reports the
// median, 99th percentile and worst frame in milliseconds, the path searches, A* runs, distance
// look-ups and breadth-first tables per frame, the bytes the path finder keeps and the process's
// resident size. Worst cases: the frame after a room is built and prioritised (every builder
// re-plans) and minions stuck on a target no route leads to, right after a station change.
// With enemies: the default map in mid-game (the small economy with a crew of 20 and a worm wave
// over it) and the large station's crew under 60 worms. There neither side can die (health out of
// reach), so the crew and the worms the label names keep fighting while the frames are timed.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "LargeStation.h"
#include "RoamTask.h"
#include "SimWorld.h"
#include "actors/EnemyManager.h"
#include "actors/EnemyWorm.h"
#include "actors/Minion.h"
#include "core/CellType.h"
#include "core/WorldArena.h"
#include "grid/BuildManager.h"
#include "grid/Cell.h"
#include "grid/Core.h"
#include "grid/Pathfinder.h"
#include "grid/Room.h"
#include "grid/Station.h"
#include "platform/Random.h"
#include "support/ProcessMemory.h"
#include "tasks/BaseTask.h"
#include "tasks/TaskManager.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLargeCrew = 150;
constexpr int kLargeWorms = 60;
constexpr std::size_t kMidGameCrew = 20;
constexpr int kMidGameWave = 6;  // four worms in normal mode

// Frame times and the path finder's work over a run of frames.
class FrameReport {
public:
    explicit FrameReport(const bh::Pathfinder& paths) : paths_(paths), start_(paths.work()) {}

    void add(Clock::duration spent) { ms_.push_back(std::chrono::duration<double, std::milli>(spent).count()); }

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
        state.counters["searches/f"] = static_cast<double>(now.searches - start_.searches) / frames;
        state.counters["astar/f"] = static_cast<double>(now.aStarRuns - start_.aStarRuns) / frames;
        state.counters["lookups/f"] = static_cast<double>(now.lookups - start_.lookups) / frames;
        state.counters["bfs/f"] = static_cast<double>(now.breadthFirst - start_.breadthFirst) / frames;
        state.counters["kept_MB"] = static_cast<double>(paths_.keptBytes()) / (1024.0 * 1024.0);
        state.counters["rss_MB"] = bh::test::residentMegabytes();
    }

private:
    const bh::Pathfinder& paths_;
    bh::Pathfinder::Work start_;
    std::vector<double> ms_;
};

// Runs the timed loop one frame per iteration; `before` runs untimed ahead of each frame's
// timing window when given, `timedBefore` inside it.
template <class Before>
void timeFrames(benchmark::State& state, bench::SimWorld& world, Before&& timedBefore) {
    FrameReport report(*world.station().pathfinder);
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

// Ten rooms around the core, every type, eight of them built; `crew` minions at every job.
void startEconomy(bench::SimWorld& world, std::size_t crew) {
    bh::BuildManager& build = world.build();
    bh::Station& station = world.station();
    for (int placed = 0, tries = 0; placed < 10 && tries < 40; ++tries) {
        build.showRoom(bh::BuildManager::cellTypes[static_cast<std::size_t>(tries % 7)]);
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
        if (placed < 8) station.rooms.back()->completeConstruction();
        ++placed;
    }
    while (station.minions.size() < crew) world.addRoamer(station.core->doorstep, 0);
    int k = 0;
    for (bh::Minion* minion : station.minions) assign(*minion, jobOf(k++));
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
    if (working) startEconomy(world, 12);
    for (int f = 0; f < 120; ++f) world.frame();
    timeFrames(state, world, [] {});
    state.SetLabel(crewLabel(world.station()));
}
BENCHMARK(BM_SimDefaultMap)->Arg(0)->Arg(1)->Iterations(3600);

// The large station with its crew spread over the corridors, warmed up for 10 s of game time:
// busy with every job, or every minion walking to a cut-off cell.
struct LargeWorld {
    bench::SimWorld world;
    std::unique_ptr<bench::LargeStation> large;

    explicit LargeWorld(bool stuck = false) {
        large = std::make_unique<bench::LargeStation>(world.station());
        pf::Random random(3);
        for (int k = 0; k < kLargeCrew; ++k) {
            bh::Cell* at =
                large->corridors[static_cast<std::size_t>(random.below(static_cast<int>(large->corridors.size())))];
            bh::Cell* fixed = stuck ? large->cutOff[static_cast<std::size_t>(k) % large->cutOff.size()] : nullptr;
            bh::Minion* minion = world.addRoamer(at, static_cast<unsigned>(k + 1), fixed);
            if (!stuck) assign(*minion, jobOf(k));
        }
        for (int f = 0; f < 10 * 60; ++f) world.frame();
    }
    std::string label() const {
        int busy = 0;
        for (const bh::Minion* minion : world.station().minions) busy += minion->task->active() ? 1 : 0;
        return large->label() + ", " + std::to_string(world.station().minions.size()) + " minions (" +
               std::to_string(busy) + " with a target)";
    }
};

void BM_SimLargeStation(benchmark::State& state) {
    LargeWorld w;
    timeFrames(state, w.world, [] {});
    state.SetLabel(w.label());
}
BENCHMARK(BM_SimLargeStation)->Iterations(3600)->Unit(benchmark::kMillisecond);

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
    LargeWorld w(true);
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
