// Saving and loading a game through the save store, in the whole program: a save runs on the frame,
// so a slow one is a visible hitch.
//   BM_SaveMidGame      the default map played to mid-game (PlayedGame's goal): every key of the
//                       store put together (the station's saved-object table written as text, the
//                       waves, missions, tutorial counters and options) and the store's text made,
//                       as a save writes it; the disk's flush is not timed.
//   BM_SaveLargeStation the same on the generated large station with its crew of 150 under a late
//                       wave: the wave director's wave 118, which sends 60 worms in a normal game.
//   BM_LoadLargeStation the large station's saved game restored from the store: the table parsed,
//                       every object recreated and checked, the station handed to the build
//                       manager, the waves and the tutorial reset.
//   BM_FlushLargeStation the whole save of the large station with the flush to disk (temporary
//                       file, fsync, backup, rename), for comparison.
// Counters: the objects in the table, the store's size in bytes (a load: the table's), and the rooms, minions, enemies
// (worms among them) and cells saved, or restored by the last load (so an empty world can't pass
// for a fast one).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "PlayedGame.h"
#include "core/WorldArena.h"
#include "platform/JsonText.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "progression/SaveManager.h"
#include "shell/Game.h"
#include "world/actors/EnemyManager.h"
#include "world/actors/EnemyWorm.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Station.h"

namespace {

double wholeSecondsMs(bench::PlayedGame& game) {
    return static_cast<double>(static_cast<std::uint64_t>(game.headless().clock().wallMs()) / 1000 * 1000);
}

// The table's entries, counted by their class keys.
std::size_t savedObjects(const std::string& table) {
    std::size_t count = 0;
    for (std::size_t at = table.find("{\"t\":"); at != std::string::npos; at = table.find("{\"t\":", at + 1)) ++count;
    return count;
}

// A late game's wave: normal mode sends half the wave's number and one more, here 60 worms.
constexpr int kLateWave = 118;

void countStation(benchmark::State& state, const bh::Station& station) {
    int worms = 0;
    for (const bh::Enemy* enemy : station.enemies) worms += dynamic_cast<const bh::EnemyWorm*>(enemy) != nullptr;
    state.counters["rooms"] = static_cast<double>(station.rooms.size());
    state.counters["minions"] = static_cast<double>(station.minions.size());
    state.counters["enemies"] = static_cast<double>(station.enemies.size());
    state.counters["worms"] = worms;
    state.counters["cells"] = static_cast<double>(station.numCells());
}

void timeSaves(benchmark::State& state, bench::PlayedGame& game) {
    const double now = wholeSecondsMs(game);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const nlohmann::ordered_json values = bh::SaveManager::storeValues(now);
        const std::string text = pf::JsonText::write(values);
        benchmark::DoNotOptimize(text.data());
        bytes = text.size();
    }
    const nlohmann::ordered_json values = bh::SaveManager::storeValues(now);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["objects"] = static_cast<double>(savedObjects(values["objects"].get_ref<const std::string&>()));
    countStation(state, game.station());
}

void largeStationGame(bench::PlayedGame& game) { game.onLargeStation(150, kLateWave); }

void BM_SaveMidGame(benchmark::State& state) {
    bench::PlayedGame game;
    game.playToMidGame({});
    timeSaves(state, game);
}
BENCHMARK(BM_SaveMidGame)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_SaveLargeStation(benchmark::State& state) {
    bench::PlayedGame game;
    largeStationGame(game);
    timeSaves(state, game);
}
BENCHMARK(BM_SaveLargeStation)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_LoadLargeStation(benchmark::State& state) {
    bench::PlayedGame game;
    largeStationGame(game);
    const double now = wholeSecondsMs(game);
    bh::SaveManager::data().assign(bh::SaveManager::storeValues(now));
    const std::string& table = bh::SaveManager::data().values()["objects"].get_ref<const std::string&>();
    state.counters["table_bytes"] = static_cast<double>(table.size());
    state.counters["objects"] = static_cast<double>(savedObjects(table));
    const pf::LogSink quiet = pf::setLogSink([](const std::string&) {});
    bool loaded = true;
    for (auto _ : state) {
        loaded = bh::SaveManager::load() && loaded;
        state.PauseTiming();
        bh::WorldArena::nextGeneration();  // frees the station loaded two rounds ago
        state.ResumeTiming();
    }
    pf::setLogSink(quiet);
    if (!loaded) state.SkipWithError("the saved game did not load");
    countStation(state, game.station());
}
BENCHMARK(BM_LoadLargeStation)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_FlushLargeStation(benchmark::State& state) {
    bench::PlayedGame game;
    largeStationGame(game);
    const pf::LogSink quiet = pf::setLogSink([](const std::string&) {});
    double now = wholeSecondsMs(game);
    bool flushed = true;
    for (auto _ : state) {
        bh::SaveManager::data().assign(bh::SaveManager::storeValues(now));
        flushed = bh::SaveManager::data().flush() && flushed;
        now += 1000;
    }
    pf::setLogSink(quiet);
    if (!flushed) state.SkipWithError("the store was not written");
    countStation(state, game.station());
}
BENCHMARK(BM_FlushLargeStation)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
