#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/Settings.h"
#include "grid/BuildManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "renderers/RenderManager.h"
#include "renderers/Renderable.h"
#include "support/GameTestSupport.h"

namespace bh {
namespace {

class CameraConversionTest : public ::testing::Test {
protected:
    CameraConversionTest() {
        Settings::STAGE_W = 1280;
        Settings::STAGE_H = 720;
        render.handleStageResize();  // view centre (640, 460)
    }
    // The game's root container is scaled by the screen scale; the game root sits inside it.
    void scaleScreen(double scale) {
        Settings::SCREEN_SCALING = scale;
        container.setScaleX(scale);
        container.setScaleY(scale);
    }

    test::CleanStatics statics;
    test::TemporaryFolder folder;
    pf::HeadlessPlatform headless{test::headlessOptions(folder.path)};
    pf::Sprite container;
    Renderable root;
    BuildManager build;
    RenderManager render{headless.platform().stage(), headless.platform().tweens(), root, build};
    void SetUp() override { container.addChild(root); }
};

TEST_F(CameraConversionTest, AnUnturnedCameraSquashesCellsToHalfTheirHeight) {
    render.rotation = 0;
    render.set_zoom(1);
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        scaleScreen(scale);
        const struct {
            pf::Point grid;
            pf::Point screen;
        } cases[] = {{{0, 0}, {640, 460}}, {{1, 0}, {690, 460}}, {{0, 1}, {640, 485}}, {{-2, 4}, {540, 560}}};
        for (const auto& c : cases) {
            const pf::Point screen = render.gridToScreen(c.grid);
            EXPECT_NEAR(screen.x, c.screen.x, 1e-9);
            EXPECT_NEAR(screen.y, c.screen.y, 1e-9);
        }
    }
}

TEST_F(CameraConversionTest, TheTiltTurnsTheGridThenSquashesItToHalfItsHeight) {
    render.panX = 7;
    render.panY = -3;
    for (double zoom : {0.5, 2.0, 4.0}) {
        for (double rotation : {0.0, 45.0, 90.0, -30.0, 200.0}) {
            SCOPED_TRACE(::testing::Message() << "zoom " << zoom << ", rotation " << rotation);
            render.set_zoom(zoom);
            render.rotation = rotation;
            const double r = rotation * std::numbers::pi / 180;
            const pf::Point origin = render.gridToScreen({0, 0});
            const pf::Point east = render.gridToScreen({1, 0});
            const pf::Point south = render.gridToScreen({0, 1});
            EXPECT_NEAR(east.x - origin.x, 50 * zoom * std::cos(r), 1e-9);
            EXPECT_NEAR(east.y - origin.y, 25 * zoom * std::sin(r), 1e-9);
            EXPECT_NEAR(south.x - origin.x, -50 * zoom * std::sin(r), 1e-9);
            EXPECT_NEAR(south.y - origin.y, 25 * zoom * std::cos(r), 1e-9);
        }
    }
}

TEST_F(CameraConversionTest, PanAndZoomWrittenSinceTheLastFrameCountAtOnce) {
    render.rotation = 0;
    render.set_zoom(2);
    render.panX = 10;  // rotation 0: the plane sits at x = -panY, y = -2 panX
    render.panY = 4;
    const pf::Point screen = render.gridToScreen({0, 0});
    EXPECT_NEAR(screen.x, 640 - 2 * 4, 1e-9);
    EXPECT_NEAR(screen.y, 460 - 2 * 0.5 * 2 * 10, 1e-9);
}

TEST_F(CameraConversionTest, ScreenToGridUndoesGridToScreen) {
    render.center();
    const pf::Point grids[] = {{0, 0}, {3.25, -7.5}, {-12, 40}};
    for (double scale : {1.0, 1.5, 2.0}) {
        scaleScreen(scale);
        for (double rotation : {45.0, 0.0, -130.0}) {
            render.rotation = rotation;
            for (const pf::Point& grid : grids) {
                SCOPED_TRACE(::testing::Message() << "scale " << scale << ", rotation " << rotation);
                const pf::Point screen = render.gridToScreen(grid);
                const pf::Point back = render.screenToGrid(screen);
                EXPECT_NEAR(back.x, grid.x, 1e-9);
                EXPECT_NEAR(back.y, grid.y, 1e-9);
                const pf::Point fromWindow = render.screenToGrid({screen.x * scale, screen.y * scale}, true);
                EXPECT_NEAR(fromWindow.x, grid.x, 1e-9) << "window pixels, as pointer events give them";
                EXPECT_NEAR(fromWindow.y, grid.y, 1e-9);
            }
        }
    }
}

}  // namespace
}  // namespace bh
