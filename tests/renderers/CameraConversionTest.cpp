/*
 * Checks the render manager's conversions between grid points and stage points on a 1280 × 720
 * stage. The fixture builds a headless platform, a root renderable inside a scalable container,
 * and a render manager that refers to that root, so screen scale, zoom, rotation and pan can each
 * be set before converting. Every expected value follows one rule: a grid step turns with the
 * rotation, is scaled by 50 × zoom, and then has its vertical part halved. screenToGrid is checked
 * as the inverse of gridToScreen, both from stage pixels and from window pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/Settings.h"
#include "platform/headless/HeadlessPlatform.h"
#include "renderers/RenderManager.h"
#include "renderers/Renderable.h"
#include "support/GameTestSupport.h"
#include "world/grid/BuildManager.h"

namespace bh {
namespace {

class CameraConversionTest : public ::testing::Test {
protected:
    CameraConversionTest() {
        // The stage size is written before handleStageResize, so the view centre is computed from
        // 1280 × 720.
        Settings::STAGE_W = 1280;
        Settings::STAGE_H = 720;
        render_.handleStageResize();  // view centre (640, 460)
    }
    // The game's root container is scaled by the screen scale; the game root sits inside it.
    void scaleScreen(double scale) {
        // The setting and the container scale change together, because the window-pixel conversion
        // in the last test multiplies stage points by this scale.
        Settings::SCREEN_SCALING = scale;
        container_.setScaleX(scale);
        container_.setScaleY(scale);
    }

    test::CleanStatics statics_;
    test::TemporaryFolder folder_;
    pf::HeadlessPlatform headless_{test::headlessOptions(folder_.path)};
    pf::Sprite container_;
    Renderable root_;
    BuildManager build_;
    // Members are built in declaration order, so root_ and build_ already exist when the render
    // manager takes them. Declaring this member above them would hand it objects that are not yet
    // built.
    RenderManager render_{headless_.platform().stage(), headless_.platform().tweens(), root_, build_};
    // The root joins the container only in SetUp, after construction, so the scale that
    // scaleScreen puts on the container sits above the root.
    void SetUp() override { container_.addChild(root_); }
};

TEST_F(CameraConversionTest, AnUnturnedCameraSquashesCellsToHalfTheirHeight) {
    render_.rotation = 0;
    render_.set_zoom(1);
    // The expected points are the same at both scales, since gridToScreen gives stage coordinates
    // that the container's scale does not change.
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        scaleScreen(scale);
        const struct {
            pf::Point grid;
            pf::Point screen;
        } cases[] = {{{0, 0}, {640, 460}}, {{1, 0}, {690, 460}}, {{0, 1}, {640, 485}}, {{-2, 4}, {540, 560}}};
        for (const auto& c : cases) {
            const pf::Point screen = render_.gridToScreen(c.grid);
            EXPECT_NEAR(screen.x, c.screen.x, 1e-9);
            EXPECT_NEAR(screen.y, c.screen.y, 1e-9);
        }
    }
}

TEST_F(CameraConversionTest, TheTiltTurnsTheGridThenSquashesItToHalfItsHeight) {
    render_.panX = 7;
    render_.panY = -3;
    for (double zoom : {0.5, 2.0, 4.0}) {
        for (double rotation : {0.0, 45.0, 90.0, -30.0, 200.0}) {
            SCOPED_TRACE(::testing::Message() << "zoom " << zoom << ", rotation " << rotation);
            render_.set_zoom(zoom);
            render_.rotation = rotation;
            // Degrees are turned into radians for std::cos and std::sin.
            const double r = rotation * std::numbers::pi / 180;
            const pf::Point origin = render_.gridToScreen({0, 0});
            const pf::Point east = render_.gridToScreen({1, 0});
            const pf::Point south = render_.gridToScreen({0, 1});
            // The east step is (50 z cos r, 25 z sin r) and the south step is (−50 z sin r, 25 z
            // cos r). At zoom 2 and rotation 90 these are (0, 50) and (−100, 0). The pan set above
            // moves the origin but cancels out in these differences.
            EXPECT_NEAR(east.x - origin.x, 50 * zoom * std::cos(r), 1e-9);
            EXPECT_NEAR(east.y - origin.y, 25 * zoom * std::sin(r), 1e-9);
            EXPECT_NEAR(south.x - origin.x, -50 * zoom * std::sin(r), 1e-9);
            EXPECT_NEAR(south.y - origin.y, 25 * zoom * std::cos(r), 1e-9);
        }
    }
}

TEST_F(CameraConversionTest, PanAndZoomWrittenSinceTheLastFrameCountAtOnce) {
    render_.rotation = 0;
    render_.set_zoom(2);
    render_.panX = 10;  // rotation 0: the plane sits at x = -panY, y = -2 panX
    render_.panY = 4;
    // No frame update runs between writing pan and zoom and converting, yet all three written
    // fields must already count in the result.
    const pf::Point screen = render_.gridToScreen({0, 0});
    // x = 640 − zoom·panY = 632; y = 460 − zoom·panX = 440, which is half of 2·zoom·panX.
    EXPECT_NEAR(screen.x, 640 - 2 * 4, 1e-9);
    EXPECT_NEAR(screen.y, 460 - 2 * 0.5 * 2 * 10, 1e-9);
}

TEST_F(CameraConversionTest, ScreenToGridUndoesGridToScreen) {
    // center() gives a known pan that holds for every scale and rotation in the loops.
    render_.center();
    const pf::Point grids[] = {{0, 0}, {3.25, -7.5}, {-12, 40}};
    for (double scale : {1.0, 1.5, 2.0}) {
        scaleScreen(scale);
        for (double rotation : {45.0, 0.0, -130.0}) {
            render_.rotation = rotation;
            for (const pf::Point& grid : grids) {
                SCOPED_TRACE(::testing::Message() << "scale " << scale << ", rotation " << rotation);
                const pf::Point screen = render_.gridToScreen(grid);
                const pf::Point back = render_.screenToGrid(screen);
                EXPECT_NEAR(back.x, grid.x, 1e-9);
                EXPECT_NEAR(back.y, grid.y, 1e-9);
                // Passing true takes window pixels, which are stage pixels times the screen scale.
                // At scale 1.5, stage (700, 500) arrives as (1050, 750) and must still map back to
                // the same grid point.
                const pf::Point fromWindow = render_.screenToGrid({screen.x * scale, screen.y * scale}, true);
                EXPECT_NEAR(fromWindow.x, grid.x, 1e-9) << "window pixels, as pointer events give them";
                EXPECT_NEAR(fromWindow.y, grid.y, 1e-9);
            }
        }
    }
}

}  // namespace
}  // namespace bh
