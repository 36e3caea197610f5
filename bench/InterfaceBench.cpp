// What the in-game interface costs a frame, in a new game at 1280 x 720 with its crew and stock in, a
// piece out and the tutorial's message shown: the interface's own per-frame work (the wave
// countdown), the flattening of the whole interface layer into triangles, and a layout of every
// panel (a window resize, not a per-frame cost). Compare with the scene's whole frames.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/GameEvent.h"
#include "grid/BuildManager.h"
#include "gui/GUIManager.h"
#include "platform/DisplayFlattener.h"
#include "platform/Log.h"
#include "platform/Stage.h"
#include "platform/TextureCache.h"
#include "platform/headless/HeadlessPlatform.h"
#include "shell/ApplicationMain.h"
#include "shell/Game.h"

namespace {

class RunningInterface {
public:
    RunningInterface() {
        pf::HeadlessOptions options;
        options.frameHistory = 1;
        headless_ = std::make_unique<pf::HeadlessPlatform>(options);
        bh::Main::StartOptions start;
        start.fullScreen = false;
        start.seed = 7;
        app_ = std::make_unique<bh::ApplicationMain>(headless_->platform(), std::move(start));
        untilTrue([this] { return app_->main().game() != nullptr && gui().menu->get_isShowing(); });
        gui().menuEvent(bh::GameEvent::NEW_GAME);
        untilTrue([this] { return !gui().get_inMenu() && gui().taskpicker->get_isShowing(); });
        headless_->stepFrame(600);  // the crew and the stock arrive
        game().build->showRoom(bh::CellType::kitchen);
        gui().tutorial->bar->setMessage("food is produced by first growing sludge in the gardens.");
        gui().tutorial->bar->show();
        headless_->stepFrame(90);
    }

    bh::Game& game() { return *app_->main().game(); }
    bh::GUIManager& gui() { return *game().gui; }
    pf::HeadlessPlatform& headless() { return *headless_; }

private:
    template <class Condition>
    void untilTrue(Condition condition) {
        for (int guard = 0; !condition() && guard < 1200; ++guard) headless_->stepFrame();
    }

    std::unique_ptr<pf::HeadlessPlatform> headless_;
    std::unique_ptr<bh::ApplicationMain> app_;
};

RunningInterface& running() {
    static const pf::LogSink quiet = pf::setLogSink([](const std::string&) {});
    static RunningInterface interface;
    return interface;
}

void reportTriangles(benchmark::State& state, const pf::RenderList& list) {
    std::size_t vertices = 0;
    for (const auto& batch : list.batches) vertices += batch.vertices.size();
    state.counters["triangles"] = static_cast<double>(vertices / 3);
    state.counters["batches"] = static_cast<double>(list.batches.size());
}

// The interface's per-frame work and the flattening of its whole layer.
void BM_InterfaceFrame(benchmark::State& state) {
    RunningInterface& ui = running();
    pf::DisplayFlattener flattener;
    pf::TextureCache textures(ui.headless().renderer());
    pf::RenderList list;
    list.width = 1280;
    list.height = 720;
    for (auto _ : state) {
        ui.gui().render();
        flattener.flatten(ui.gui(), list, textures, ui.headless().platform().fonts());
        benchmark::DoNotOptimize(list.batches.data());
    }
    reportTriangles(state, list);
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMicrosecond);

// Every panel laid out again, as after a window resize.
void BM_InterfaceLayout(benchmark::State& state) {
    RunningInterface& ui = running();
    for (auto _ : state) {
        pf::Stage::walkResize(ui.gui());
        // The frame after the resize: the panels' instant tweens complete and are dropped.
        state.PauseTiming();
        ui.headless().stepFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InterfaceLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
