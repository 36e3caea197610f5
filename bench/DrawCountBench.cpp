// What the window's renderer is asked to do per frame, in the screens a player sees: the main menu,
// a new normal game as a first start shows it (tutorial on), and the mid-game of GameFrameBench
// (PlayedGame's goal, a wave over the station). Each timed frame is the program's whole frame,
// headless, with the recording renderer; no pixels are drawn.
//
// Reported, as medians over the timed frames: batches (one draw call each), triangles, texture
// switches (the bound texture changing) and the lines of text on show (visible, non-empty lines of
// visible text fields), which once cost a batch each; and the frame's p50 in milliseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "PlayedGame.h"
#include "platform/Platform.h"
#include "platform/RenderCounts.h"
#include "platform/Stage.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class T>
double median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return static_cast<double>(values[(values.size() - 1) / 2]);
}

// `play`: the scripted player acts between frames (in the mid-game); otherwise nobody touches it.
void countFrames(benchmark::State& state, bench::PlayedGame& game, bool play) {
    pf::Platform& platform = game.headless().platform();
    std::vector<std::size_t> batches, triangles, switches, lines;
    std::vector<double> ms;
    for (auto _ : state) {
        if (play) game.actIfDue();
        const Clock::time_point start = Clock::now();
        game.headless().stepFrame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        const pf::RenderCounts counts = pf::RenderCounts::of(platform.lastFrame());
        batches.push_back(counts.batches);
        triangles.push_back(counts.triangles);
        switches.push_back(counts.textureSwitches);
        lines.push_back(pf::textLinesShown(platform.stage()));
    }
    state.counters["batches"] = median(batches);
    state.counters["triangles"] = median(triangles);
    state.counters["tex_switches"] = median(switches);
    state.counters["text_lines"] = median(lines);
    state.counters["p50_ms"] = median(ms);
}

void BM_DrawCountMenu(benchmark::State& state) {
    bench::quietLog();
    bench::PlayedGame game(3, bench::PlayedGame::Start::Menu);
    countFrames(state, game, false);
    state.SetLabel("main menu");
}
BENCHMARK(BM_DrawCountMenu)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_DrawCountNewGame(benchmark::State& state) {
    bench::quietLog();
    bench::PlayedGame game(3, bench::PlayedGame::Start::NewGameWithTutorial);
    countFrames(state, game, false);
    state.SetLabel("new normal game, tutorial on");
}
BENCHMARK(BM_DrawCountNewGame)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_DrawCountMidGame(benchmark::State& state) {
    bench::quietLog();
    bench::PlayedGame game;
    if (!game.playToMidGameOrSkip(state)) return;
    countFrames(state, game, true);
    state.SetLabel(game.label());
}
BENCHMARK(BM_DrawCountMidGame)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
