#pragma once
// A fixture for single interface panels: a headless platform whose clock and tweens drive them,
// the fixed-metrics font, a panel context that records the sounds played and the addresses opened,
// and the stage to put panels on for pointer tests.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "core/Sfx.h"
#include "gui/GUIContext.h"
#include "platform/Stage.h"
#include "platform/headless/HeadlessPlatform.h"
#include "renderers/Renderer.h"
#include "renderers/TextureManager.h"
#include "shell/Main.h"
#include "support/GameTestSupport.h"
#include "support/LogCapture.h"

namespace bh::test {

class PanelTest : public ::testing::Test {
protected:
    // Frames of real time; keep the total off a tween's end unless the end is what is tested.
    void advance(double seconds) { headless_.stepFrame(static_cast<int>(std::lround(seconds * 60))); }
    pf::Stage& stage() { return headless_.platform().stage(); }
    // The layout a window of this size gets at scale 1 (1280 x 800 normal, 1280 x 720 small), as the
    // resize handler sets it; panels lay out from it in their handleResize.
    static void useStage(int width, int height) {
        const Main::Scale scale = Main::screenScale(width, height, 96, 0);
        Settings::SCREEN_SCALING = scale.scaling;
        Settings::STAGE_W = scale.stageW;
        Settings::STAGE_H = scale.stageH;
        Settings::SCREEN_SMALL = scale.small;
        Settings::GUI_TOP_END = scale.guiTopEnd;
        Settings::GUI_BOTTOM_HEIGHT = scale.guiBottomHeight;
    }
    // The shipped sprite sheet, for panels whose drawings are looked at.
    void loadSheet() {
        TextureManager::init(headless_.platform().assets());
        Renderer::init(headless_.platform().assets());
    }
    // Pointer input, in stage pixels, delivered with the next frame.
    void pointerTo(double x, double y) {
        headless_.window().mouseMove(x, y);
        headless_.stepFrame();
    }

    CleanStatics statics_;
    TemporaryFolder folder_;
    LogCapture log_;
    pf::HeadlessPlatform headless_{headlessOptions(folder_.path)};
    std::vector<Sfx> sounds_;
    std::vector<std::string> openedUrls_;  // addresses handed to the browser, in order
    GUIContext context_{
        headless_.platform().tweens(), headless_.platform().fonts(), [this](Sfx sfx) { sounds_.push_back(sfx); }, {}};

    PanelTest() {
        context_.openUrl = [this](const std::string& url) {
            openedUrls_.push_back(url);
            return true;
        };
    }
};

}  // namespace bh::test
