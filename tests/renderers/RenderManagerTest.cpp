#include <gtest/gtest.h>

#include "core/Settings.h"
#include "platform/Stage.h"
#include "platform/headless/HeadlessPlatform.h"
#include "renderers/RenderManager.h"
#include "renderers/Renderable.h"
#include "support/GameTestSupport.h"

namespace bh {
namespace {

class RenderManagerTest : public ::testing::Test {
protected:
    test::CleanStatics statics;
    test::TemporaryFolder folder;
    pf::HeadlessPlatform headless{test::headlessOptions(folder.path)};
    Renderable root;
    RenderManager render{headless.platform().stage(), headless.platform().tweens(), root};
};

TEST_F(RenderManagerTest, ZoomStaysInItsRangeAndThePlaneIsSquashedToHalf) {
    const struct {
        double asked;
        double zoom;
    } cases[] = {{0.2, 0.5}, {0.5, 0.5}, {2, 2}, {4, 4}, {9, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(render.set_zoom(c.asked), c.zoom);
        EXPECT_EQ(render.get_zoom(), c.zoom);
        EXPECT_EQ(render.perspectiveWrapper.scaleY(), c.zoom * 0.5);
    }
}

TEST_F(RenderManagerTest, CenterReturnsToTheStationAtTheDefaultZoom) {
    render.panX = 300;
    render.rotation = 10;
    render.center();
    EXPECT_EQ(render.get_zoom(), 2);
    EXPECT_EQ(render.panX, 22.5);
    EXPECT_EQ(render.panY, 22.5);
    EXPECT_EQ(render.rotation, 45);

    Settings::ZOOM_DEFAULT = 0;  // a bad values.cfg
    render.center();
    EXPECT_EQ(render.get_zoom(), 0.5);
    EXPECT_EQ(render.panX, 90) << "the pan follows the zoom actually used";
}

TEST_F(RenderManagerTest, TheCameraPlacesThePlaneEveryFrame) {
    render.rotation = 0;
    render.panX = 10;
    render.panY = 4;
    render.render(0);
    EXPECT_NEAR(render.perspectiveLayerBack.x(), -4, 1e-12);
    EXPECT_NEAR(render.perspectiveLayerBack.y(), -20, 1e-12);
}

TEST_F(RenderManagerTest, TheViewCentreFollowsTheStage) {
    Settings::STAGE_W = 1280;
    Settings::STAGE_H = 720;
    pf::Event resize(pf::EventType::Resize);
    headless.platform().stage().dispatchEvent(resize);
    EXPECT_EQ(render.perspectiveWrapper.x(), 640);
    EXPECT_EQ(render.perspectiveWrapper.y(), 460);
    EXPECT_EQ(render.itemLayer.x(), 640);
    EXPECT_EQ(render.itemLayer.y(), 460);
}

TEST_F(RenderManagerTest, TheSceneIsInvisibleUntilShownAndThenFadesIn) {
    EXPECT_EQ(render.starfield.alpha(), 0);
    EXPECT_EQ(render.gridLayer.alpha(), 0);
    render.show();
    headless.stepFrame(30);
    EXPECT_EQ(render.itemLayer.alpha(), 0) << "the fade waits half a second";
    headless.stepFrame(32);
    EXPECT_EQ(render.itemLayer.alpha(), 1);
    EXPECT_EQ(render.perspectiveLayerBack.alpha(), 1);
}

}  // namespace
}  // namespace bh
