// Whole frames of a scene some way into a game: the station floor of about 30 rooms, 150 minions
// with loads and weapons, a wave of 60 worms with shadows and lasers, about 150 particles, meters,
// the star field, the in-game interface's panels and a dozen more labels, at 1280 x 720, at the
// default zoom (20: 2.0) and
// zoomed out (10 and 5), where the whole station and every field are on screen. Each frame is the
// render manager's drawing, the wave's, the flattening of the display tree and, but for the first
// benchmark, the drawing of the triangles. Reported per frame: median and 99th percentile.
//
// The frames are flattened for the headless platform's recording renderer, whose textures every
// back end measured here mirrors: a bitmap remembers the texture id of the renderer it was first
// drawn with, so each back end sees the frame under that renderer's ids.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "gui/GUIManager.h"
#include "platform/DisplayFlattener.h"
#include "platform/Log.h"
#include "platform/SoftwareRasterizer.h"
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

pf::RecordingRenderer& recording() { return rig().headless().renderer(); }

// The recording renderer's textures uploaded to another renderer on first use, and a frame's
// batches renumbered to that renderer's ids. The text atlas is mirrored as its first frame left it:
// a line added later draws stale texels there, at the same cost.
class TextureMirror {
public:
    explicit TextureMirror(pf::Renderer& target) : target_(target) {}
    void renumber(pf::RenderList& list) {
        for (pf::RenderBatch& batch : list.batches) {
            if (batch.texture == pf::kNoTexture) continue;
            auto found = ids_.find(batch.texture);
            if (found == ids_.end()) {
                const pf::Bitmap* bitmap = recording().texture(batch.texture);
                const pf::TextureId id = bitmap != nullptr ? target_.createTexture(*bitmap) : pf::kNoTexture;
                found = ids_.emplace(batch.texture, id).first;
            }
            batch.texture = found->second;
        }
    }

private:
    pf::Renderer& target_;
    std::map<pf::TextureId, pf::TextureId> ids_;
};

// Runs the frames at a zoom of range(0) / 10, each drawn by `draw` (nothing: flattening only; it may
// renumber the list's textures), and
// reports the per-frame median and 99th percentile in milliseconds with the size of the last frame.
template <class Draw>
void runFrames(benchmark::State& state, Draw draw) {
    bh::scene::SceneRig& scene = rig();
    scene.game().render->set_zoom(static_cast<double>(state.range(0)) / 10);
    pf::Stage& stage = scene.headless().platform().stage();
    pf::TextureCache textures(recording());
    pf::RenderList list;
    list.background = 0x0E1117;
    std::vector<double> frames;
    std::size_t vertices = 0;
    std::size_t textured = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.drawScene(kFrame);
        stage.render(list, textures, scene.headless().platform().fonts());
        vertices = textured = 0;
        for (const auto& batch : list.batches) {
            vertices += batch.vertices.size();
            if (batch.texture != pf::kNoTexture) textured += batch.vertices.size();
        }
        draw(list);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    }
    state.counters["triangles"] = static_cast<double>(vertices / 3);
    state.counters["atlas_quads"] = static_cast<double>(textured / 6);
    state.counters["batches"] = static_cast<double>(list.batches.size());
}

void BM_SceneFrameFlattenOnly(benchmark::State& state) {
    runFrames(state, [](pf::RenderList&) {});
}
BENCHMARK(BM_SceneFrameFlattenOnly)->Arg(20)->Arg(10)->Arg(5)->Unit(benchmark::kMillisecond)->MinTime(2);

// The software rasteriser of headless screenshots.
void BM_SceneFrameSoftware(benchmark::State& state) {
    pf::SoftwareRasterizer rasterizer;
    runFrames(state, [&rasterizer](pf::RenderList& list) {
        rasterizer.draw(list, [](pf::TextureId id) { return recording().texture(id); });
    });
}
BENCHMARK(BM_SceneFrameSoftware)->Arg(20)->Arg(10)->Arg(5)->Unit(benchmark::kMillisecond)->MinTime(2);

// SDL's own software renderer, drawing into an image without a window.
void BM_SceneFrameSdlSoftware(benchmark::State& state) {
    auto renderer = pf::SdlRenderer::offscreen(kWidth, kHeight);
    TextureMirror mirror(*renderer);
    runFrames(state, [&](pf::RenderList& list) {
        mirror.renumber(list);
        renderer->draw(list);
    });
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
    TextureMirror mirror(*renderer);
    runFrames(state, [&](pf::RenderList& list) {
        mirror.renumber(list);
        renderer->draw(list);
    });
}
BENCHMARK(BM_SceneFrameWindow)->Arg(20)->Arg(10)->Arg(5)->Unit(benchmark::kMillisecond)->MinTime(2);

// The interface's share of the same frames: its per-frame work (the wave countdown) and the
// flattening of its layer alone, the panels in the game's layout with the crew's icons and the
// wave's banner.
void BM_InterfaceFrame(benchmark::State& state) {
    bh::GUIManager& gui = *rig().game().gui;
    pf::TextureCache textures(recording());
    pf::RenderList list;
    list.width = kWidth;
    list.height = kHeight;
    pf::DisplayFlattener flattener;
    for (auto _ : state) {
        gui.render();
        flattener.flatten(gui, list, textures, rig().headless().platform().fonts());
        benchmark::DoNotOptimize(list.batches.data());
    }
    std::size_t vertices = 0;
    for (const auto& batch : list.batches) vertices += batch.vertices.size();
    state.counters["triangles"] = static_cast<double>(vertices / 3);
    state.counters["batches"] = static_cast<double>(list.batches.size());
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMicrosecond);

// Every panel laid out again, as after a window resize (not a per-frame cost). The frame after
// each, which lets the panels' instant tweens end, is not counted.
void BM_InterfaceLayout(benchmark::State& state) {
    bh::GUIManager& gui = *rig().game().gui;
    for (auto _ : state) {
        pf::Stage::walkResize(gui);
        state.PauseTiming();
        rig().stepFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InterfaceLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
