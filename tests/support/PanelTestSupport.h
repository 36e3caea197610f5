#pragma once
// A fixture for single interface panels: a headless platform whose clock and tweens drive them,
// the fixed-metrics font, a panel context that records the sounds played, and the stage to put
// panels on for pointer tests.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Sfx.h"
#include "gui/GUIContext.h"
#include "platform/Stage.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/GameTestSupport.h"
#include "support/LogCapture.h"

namespace bh::test {

class PanelTest : public ::testing::Test {
protected:
    // Frames of real time; keep the total off a tween's end unless the end is what is tested.
    void advance(double seconds) { headless.stepFrame(static_cast<int>(std::lround(seconds * 60))); }
    pf::Stage& stage() { return headless.platform().stage(); }
    // Pointer input, in stage pixels, delivered with the next frame.
    void pointerTo(double x, double y) {
        headless.window().mouseMove(x, y);
        headless.stepFrame();
    }

    CleanStatics statics;
    TemporaryFolder folder;
    LogCapture log;
    pf::HeadlessPlatform headless{headlessOptions(folder.path)};
    std::vector<Sfx> sounds;
    GUIContext context{
        headless.platform().tweens(), headless.platform().fonts(), [this](Sfx sfx) { sounds.push_back(sfx); }, {}};
};

}  // namespace bh::test
