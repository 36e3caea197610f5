// Whole frames of the program in games reached by playing (PlayedGame.h), headless: each timed
// frame is the platform's frame as the window runs it (timers, tweens, the game root's update with
// the simulation, the enemy waves, the station's redraw when it changed, the render manager and the
// interface; then the flattening of the display tree for the recording renderer, which keeps the
// frame). No pixels are drawn. The player's moves between frames are not timed.
//
// BM_GameFrameMidGame: a new normal game on the shipped map played at fast forward until about 24
// rooms stand, the crew has grown to about 24 minions at work and a wave is over the station, then
// timed at normal speed. BM_GameFrameLargeStation: the generated large station with 150 minions at
// every job and wave 12 on its way in.
//
// Reported: the frame's p50, p99 and worst in milliseconds, and what the timed frames did: route
// searches, deliveries, rooms completed, shots fired (by the crew and by enemies), enemies and
// minions killed, redraws of the station layer, and the triangles of the last frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "DeliveryCount.h"
#include "PlayedGame.h"
#include "platform/Platform.h"
#include "renderers/RenderManager.h"
#include "shell/Game.h"
#include "world/grid/Pathfinder.h"
#include "world/grid/Station.h"

namespace {

using Clock = std::chrono::steady_clock;

// Shots, heard: the fire sounds the crew and the enemies play. Sounds that have played end, as
// they would on a real device, so that channels stay free for the next.
class ShotCount {
public:
    explicit ShotCount(pf::RecordingAudio& audio) : audio_(audio) { audio_.clearCalls(); }
    void afterFrame() {
        const std::vector<std::string>& names = audio_.loadedNames();
        for (const pf::RecordingAudio::Call& call : audio_.calls()) {
            if (call.kind != pf::RecordingAudio::Call::Kind::Play || call.sound < 0) continue;
            const std::string& name = names[static_cast<std::size_t>(call.sound)];
            if (name.find("minion_fire") != std::string::npos) ++crewShots;
            if (name.find("flyer_fire") != std::string::npos) ++enemyShots;
        }
        audio_.clearCalls();
        const auto& channels = audio_.channels();
        for (std::size_t channel = 0; channel < channels.size(); ++channel) {
            if (channels[channel].playing && channels[channel].loops == 0) audio_.finish(static_cast<int>(channel));
        }
        audio_.clearCalls();
    }
    long crewShots = 0;
    long enemyShots = 0;

private:
    pf::RecordingAudio& audio_;
};

void timeFrames(benchmark::State& state, bench::PlayedGame& game) {
    bh::Station& station = game.station();
    bench::DeliveryCount deliveries;
    station.setLedger(&deliveries);
    ShotCount shots(game.headless().audio());
    const bh::Pathfinder::Work searchesBefore = station.pathfinder->work();
    const int roomsBefore = game.builtRooms();
    const int minionsBefore = game.livingMinions();
    const std::uint64_t redrawsBefore = game.game().render->stationRenders();
    int enemiesLost = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        game.actIfDue();
        const int enemiesAhead = game.enemies();
        const Clock::time_point start = Clock::now();
        game.headless().stepFrame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        enemiesLost += std::max(0, enemiesAhead - game.enemies());
        shots.afterFrame();
    }
    station.setLedger(nullptr);
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))]; };
    std::size_t vertices = 0;
    for (const pf::RenderBatch& batch : game.headless().platform().lastFrame().batches) {
        vertices += batch.vertices.size();
    }
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["searches"] = static_cast<double>(station.pathfinder->work().searches - searchesBefore.searches);
    state.counters["deliveries"] = static_cast<double>(deliveries.deliveries);
    state.counters["rooms_done"] = game.builtRooms() - roomsBefore;
    state.counters["crew_shots"] = static_cast<double>(shots.crewShots);
    state.counters["enemy_shots"] = static_cast<double>(shots.enemyShots);
    state.counters["enemies_gone"] = enemiesLost;
    state.counters["minions_lost"] = std::max(0, minionsBefore - game.livingMinions());
    state.counters["redraws"] = static_cast<double>(game.game().render->stationRenders() - redrawsBefore);
    state.counters["triangles"] = static_cast<double>(vertices / 3);
    state.SetLabel(game.label());
}

void BM_GameFrameMidGame(benchmark::State& state) {
    bench::quietLog();
    bench::PlayedGame game;
    if (!game.playToMidGameOrSkip(state)) return;
    timeFrames(state, game);
}
BENCHMARK(BM_GameFrameMidGame)->Iterations(1800)->Unit(benchmark::kMillisecond);

void BM_GameFrameLargeStation(benchmark::State& state) {
    bench::quietLog();
    bench::PlayedGame game;
    game.onLargeStation(150);
    timeFrames(state, game);
}
BENCHMARK(BM_GameFrameLargeStation)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
