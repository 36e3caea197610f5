// The cost of one simulation frame (rooms and their modules, crew, jobs, spawn queue, job totals)
// on the default map, with its start crew and with a small working economy, and on the generated
// large station (LargeStation.h) with 150 minions busy with every job. Each benchmark reports the
// median, 99th percentile and worst frame in milliseconds, the path searches, A* runs, distance
// look-ups and breadth-first tables per frame, the bytes the path finder keeps and the process's
// resident size. Worst cases: the frame after a room is built and prioritised (every builder
// re-plans) and minions stuck on a target no route leads to, right after a station change.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "LargeStation.h"
#include "RoamTask.h"
#include "SimWorld.h"
#include "actors/Minion.h"
#include "actors/MinionJob.h"
#include "core/CellType.h"
#include "grid/BuildManager.h"
#include "grid/Cell.h"
#include "grid/Core.h"
#include "grid/Pathfinder.h"
#include "grid/Room.h"
#include "grid/Station.h"
#include "platform/Random.h"
#include "tasks/TaskManager.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLargeCrew = 150;

double residentMegabytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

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
        state.counters["rss_MB"] = residentMegabytes();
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

void BM_SimDefaultMap(benchmark::State& state) {
    const bool working = state.range(0) != 0;
    bench::SimWorld world;
    world.startShippedMap("map");
    for (int f = 0; f < 8 * 60; ++f) world.frame();  // the start crew is in
    if (working) {
        // Ten rooms around the core, every type, eight of them built; twelve minions at every job.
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
        while (station.minions.size() < 12) world.addRoamer(station.core->doorstep, 0);
        int k = 0;
        for (bh::CrewMember* member : station.minions) assign(dynamic_cast<bh::Minion&>(*member), jobOf(k++));
    }
    for (int f = 0; f < 120; ++f) world.frame();
    timeFrames(state, world, [] {});
    int busy = 0;
    for (const bh::CrewMember* member : world.station().minions) {
        busy += dynamic_cast<const bh::Minion&>(*member).task->active() ? 1 : 0;
    }
    state.SetLabel(std::to_string(world.station().minions.size()) + " minions (" + std::to_string(busy) +
                   " with a target), " + std::to_string(world.station().rooms.size()) + " rooms");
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
        for (const bh::CrewMember* member : world.station().minions) {
            busy += dynamic_cast<const bh::Minion&>(*member).task->active() ? 1 : 0;
        }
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

}  // namespace
