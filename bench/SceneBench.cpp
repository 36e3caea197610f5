// Whole frames of a scene some way into a game: the station floor of about 30 rooms, 150 minions
// with loads and lasers, a wave of 60 worms with shadows, about 150 particles, meters, the star
// field and a dozen interface labels, at 1280 x 720, at the default zoom (20: 2.0) and zoomed out
// (10 and 5), where the whole station and every field are on screen. Each frame is the render
// manager's drawing, the crew's and the wave's, the flattening of the display tree and, but for
// the first benchmark, the drawing of the triangles. Reported per frame: median and 99th
// percentile.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/Log.h"
#include "platform/SoftwareRenderer.h"
#include "platform/Stage.h"
#include "platform/TextureCache.h"
#include "platform/headless/RecordingRenderer.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "renderers/RenderManager.h"
#include "scene/SceneRig.h"
#include "shell/Game.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kFrame = 1.0 / 60;

bh::scene::SceneRig& rig() {
    static const pf::LogSink quiet = pf::setLogSink([](const std::string&) {});
    static bh::scene::SceneRig scene;
    return scene;
}

// Runs the frames at a zoom of range(0) / 10, each drawn by `draw` (nothing: flattening only), and
// reports the per-frame median and 99th percentile in milliseconds with the size of the last frame.
template <class Draw>
void runFrames(benchmark::State& state, pf::Renderer& renderer, Draw draw) {
    bh::scene::SceneRig& scene = rig();
    scene.game().render->set_zoom(static_cast<double>(state.range(0)) / 10);
    pf::Stage& stage = scene.headless().platform().stage();
    pf::TextureCache textures(renderer);
    pf::RenderList list;
    list.background = 0x0E1117;
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.drawScene(kFrame);
        stage.render(list, textures, scene.headless().platform().fonts());
        draw(list);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    }
    std::size_t vertices = 0;
    std::size_t textured = 0;
    for (const auto& batch : list.batches) {
        vertices += batch.vertices.size();
        if (batch.texture != pf::kNoTexture) textured += batch.vertices.size();
    }
    state.counters["triangles"] = static_cast<double>(vertices / 3);
    state.counters["atlas_quads"] = static_cast<double>(textured / 6);
    state.counters["batches"] = static_cast<double>(list.batches.size());
}

void BM_SceneFrameFlattenOnly(benchmark::State& state) {
    pf::RecordingRenderer textures(1);
    runFrames(state, textures, [](const pf::RenderList&) {});
}
BENCHMARK(BM_SceneFrameFlattenOnly)->Arg(20)->Arg(10)->Arg(5)->Unit(benchmark::kMillisecond)->MinTime(2);

// SDL's own software rasteriser, drawing into an image without a window.
void BM_SceneFrameSdlSoftware(benchmark::State& state) {
    auto renderer = pf::SdlRenderer::offscreen(kWidth, kHeight);
    runFrames(state, *renderer, [&renderer](const pf::RenderList& list) { renderer->draw(list); });
}
BENCHMARK(BM_SceneFrameSdlSoftware)->Arg(20)->Arg(10)->Arg(5)->Unit(benchmark::kMillisecond)->MinTime(2);

// The game's window with the renderer SDL picks for it (run under a display, e.g. xvfb-run),
// without waiting for the screen's refresh.
void BM_SceneFrameWindow(benchmark::State& state) {
    setenv("SDL_RENDER_VSYNC", "0", 1);
    std::unique_ptr<pf::SdlWindow> window;
    std::unique_ptr<pf::SdlRenderer> renderer;
    try {
        window = std::make_unique<pf::SdlWindow>("brenhavlin bench", kWidth, kHeight, false);
        renderer = pf::SdlRenderer::forWindow(*window);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    state.SetLabel(renderer->name());
    runFrames(state, *renderer, [&renderer](const pf::RenderList& list) { renderer->draw(list); });
}
BENCHMARK(BM_SceneFrameWindow)->Arg(20)->Arg(10)->Arg(5)->Unit(benchmark::kMillisecond)->MinTime(2);

// The software rasteriser of headless screenshots.
void BM_SceneFrameSoftware(benchmark::State& state) {
    pf::SoftwareRenderer renderer;
    runFrames(state, renderer, [&renderer](const pf::RenderList& list) { renderer.draw(list); });
}
BENCHMARK(BM_SceneFrameSoftware)->Arg(20)->Arg(10)->Arg(5)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
