// The tutorial's share of a frame: its step tree advanced and every requirement on the way tested,
// with the whole script of a normal game with the lessons on, on the default map just started
// (Arg 0) and on the generated large station with its few hundred rooms (Arg 1). The message bar is
// kept at rest, so every frame walks the tree, as it does whenever no message slides (the tree moves
// on through its messages while the frames are timed). Reported per frame: the time; at the end, the
// root's steps whose readiness is tested (those ahead of the current one, and it), the requirements
// those steps and the current chain hold, and the station's rooms that the room tests may pass over.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "LargeStation.h"
#include "SimWorld.h"
#include "core/Settings.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPanels.h"
#include "world/grid/Station.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// A message bar that never slides, and no hint or pulse to draw.
class RestingPanels : public bh::TutorialPanels {
public:
    const std::string& barMessage() const override { return message_; }
    bool barInTransition() const override { return false; }
    bool barIsShowing() const override { return false; }
    void setBarMessage(const std::string& message) override { message_ = message; }
    void showBar() override {}
    void hideBar(bool) override {}
    bool swipeRunning() const override { return false; }
    void swipe(bh::TaskType, bh::TaskType) override {}
    void stopSwipe() override {}
    void drawPickerHighlight(bh::CellType, double) override {}

private:
    std::string message_;
};

// Root steps tested each frame and the requirements they and the current chain hold.
void countWork(const bh::TutorialStep& root, benchmark::State& state) {
    int steps = 0;
    int requirements = 0;
    for (const auto& step : root.substeps) {
        ++steps;
        requirements += static_cast<int>(step->_toActivate.size());
        if (step.get() == root.current) break;
    }
    for (const bh::TutorialStep* step = root.current; step != nullptr; step = step->current) {
        requirements += static_cast<int>(step->_toComplete.size());
    }
    state.counters["root_steps_tested"] = steps;
    state.counters["requirements"] = requirements;
}

void BM_TutorialFrame(benchmark::State& state) {
    bench::SimWorld world;
    std::unique_ptr<bench::LargeStation> large;
    if (state.range(0) == 0) {
        world.startShippedMap("map");
    } else {
        large = std::make_unique<bench::LargeStation>(world.station());
    }
    bh::Settings::GAME_MODE = 0;
    bh::Settings::TUTORIAL_ENABLED = true;
    for (int i = 0; i < 900; ++i) world.frame();  // the start crew and stock in, the totals counted

    bh::TutorialManager tutorial(world.build(), world.tasks(), world.resources(), world.enemies());
    tutorial.setPanels(std::make_unique<RestingPanels>());
    tutorial.reset();
    for (int i = 0; i < 600; ++i) tutorial.update(kFrame);  // past the pause and the welcome

    for (auto _ : state) tutorial.update(kFrame);
    countWork(*tutorial.steps, state);
    state.counters["rooms"] = static_cast<double>(world.station().rooms.size());
}
BENCHMARK(BM_TutorialFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
