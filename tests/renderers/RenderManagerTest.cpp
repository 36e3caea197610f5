#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "core/Settings.h"
#include "grid/BuildManager.h"
#include "grid/Cell.h"
#include "grid/Core.h"
#include "grid/GridManager.h"
#include "grid/Room.h"
#include "grid/Station.h"
#include "platform/Stage.h"
#include "platform/headless/HeadlessPlatform.h"
#include "renderers/ItemRenderer.h"
#include "renderers/RenderManager.h"
#include "renderers/Renderable.h"
#include "renderers/Renderer.h"
#include "renderers/TextureManager.h"
#include "support/GameTestSupport.h"
#include "support/RenderProbe.h"
#include "support/StationModelTestSupport.h"
#include "support/SyntheticAtlas.h"

namespace bh {
namespace {

class RenderManagerTest : public ::testing::Test {
protected:
    test::CleanStatics statics;
    test::TemporaryFolder folder;
    pf::HeadlessPlatform headless{test::headlessOptions(folder.path)};
    Renderable root;
    BuildManager build;
    RenderManager render{headless.platform().stage(), headless.platform().tweens(), root, build};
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

TEST_F(RenderManagerTest, TheCameraPlacesTheTurnedPlaneFromThePan) {
    const struct {
        double rotation, panX, panY;
        double x, y;
    } cases[] = {
        {0, 10, 4, -4, -20},  // x = -panY, y = -2 panX
        {90, 10, 4, 10, -8},
        {180, 10, 4, 4, 20},
        {45, 22.5, 22.5, 0, -2 * 22.5 * std::sqrt(2.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        render.rotation = c.rotation;
        render.panX = c.panX;
        render.panY = c.panY;
        render.render(0);
        EXPECT_NEAR(render.perspectiveLayerBack.x(), c.x, 1e-9);
        EXPECT_NEAR(render.perspectiveLayerBack.y(), c.y, 1e-9);
        EXPECT_NEAR(render.perspectiveLayerBack.rotation(), c.rotation > 180 ? c.rotation - 360 : c.rotation, 1e-9);
    }
}

TEST_F(RenderManagerTest, TheViewCentreAndTheIndicatorLimitsFollowTheStage) {
    const struct {
        int w, h;
        bool small;
        int top, bottom;
        double centreY;
        double limitTop, limitBottom;
    } cases[] = {
        {1280, 720, true, 76, 97, 460, 76 + 30 + 20, 720 - 97 - 30 + 20},
        {1280, 800, false, 96, 112, 500, 96 + 30, 800 - 112 - 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.h);
        Settings::STAGE_W = c.w;
        Settings::STAGE_H = c.h;
        Settings::SCREEN_SMALL = c.small;
        Settings::GUI_TOP_END = c.top;
        Settings::GUI_BOTTOM_HEIGHT = c.bottom;
        pf::Event resize(pf::EventType::Resize);
        headless.platform().stage().dispatchEvent(resize);
        EXPECT_EQ(render.perspectiveWrapper.x(), 640);
        EXPECT_EQ(render.perspectiveWrapper.y(), c.centreY);
        EXPECT_EQ(render.itemLayer.x(), 640);
        EXPECT_EQ(render.itemLayer.y(), c.centreY);
        EXPECT_EQ(ItemRenderer::offscreenTop(), c.limitTop);
        EXPECT_EQ(ItemRenderer::offscreenBottom(), c.limitBottom);
        EXPECT_EQ(ItemRenderer::offscreenLeft(), 30);
        EXPECT_EQ(ItemRenderer::offscreenRight(), 1250);
    }
    ItemRenderer::setOffscreenLimits(0, 0, 0, 0);
}

TEST_F(RenderManagerTest, TheSceneIsInvisibleUntilShownAndThenFadesIn) {
    EXPECT_EQ(render.starfield.alpha(), 0);
    EXPECT_EQ(render.gridLayer.alpha(), 0);
    EXPECT_EQ(render.perspectiveLayerFront.alpha(), 1) << "inside the back layer, which fades";
    render.show();
    headless.stepFrame(30);
    EXPECT_EQ(render.itemLayer.alpha(), 0) << "the fade waits half a second";
    headless.stepFrame(15);
    EXPECT_GT(render.itemLayer.alpha(), 0.5) << "quadratic ease-out: quick at first";
    EXPECT_LT(render.itemLayer.alpha(), 1);
    headless.stepFrame(17);
    EXPECT_EQ(render.itemLayer.alpha(), 1);
    EXPECT_EQ(render.perspectiveLayerBack.alpha(), 1);
    EXPECT_EQ(render.starfield.alpha(), 1);
}

TEST_F(RenderManagerTest, TheWarningTintFollowsTheIntensityAndGoesTheFrameAfterZero) {
    Settings::STAGE_W = 1280;
    Settings::STAGE_H = 720;
    double intensity = 1;
    render.setWarningIntensity([&intensity] { return intensity; });
    const struct {
        double intensity;
        std::optional<std::uint32_t> colour;
    } steps[] = {{1, 0x3B1118}, {0.5, 0x271318}, {0, std::nullopt}, {0.25, 0x1D1418}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.intensity);
        intensity = step.intensity;
        render.render(1.0 / 60);
        const auto paint = test::paintAt(root.graphics(), {1279, 719});
        ASSERT_EQ(paint.has_value(), step.colour.has_value());
        if (paint) {
            EXPECT_EQ(paint->rgb, *step.colour);
            EXPECT_EQ(test::triangleCount(root.graphics()), 2u) << "redrawn, not piled up";
        }
    }
}

TEST_F(RenderManagerTest, AFrozenFrameDrawsButNeitherTicksTurnsNorRendersTheInterface) {
    int interfaceRenders = 0;
    render.setInterface([&interfaceRenders] { ++interfaceRenders; }, nullptr);
    render.render(0.5);
    EXPECT_EQ(interfaceRenders, 1);
    EXPECT_DOUBLE_EQ(render.time(), 0.5);
    EXPECT_DOUBLE_EQ(render.starfield.rotation(), 1) << "2 degrees per second";
    render.render(0);
    EXPECT_EQ(interfaceRenders, 1);
    EXPECT_DOUBLE_EQ(render.time(), 0.5);
    EXPECT_DOUBLE_EQ(render.starfield.rotation(), 1);
}

TEST_F(RenderManagerTest, StarParallaxFollowsZoomAndPlane) {
    render.rotation = 0;
    render.panX = 10;
    render.panY = 4;  // plane at (-4, -20)
    for (double zoom : {0.5, 2.0, 4.0}) {
        SCOPED_TRACE(zoom);
        render.set_zoom(zoom);
        render.render(0);
        const double k = 1 / zoom + zoom / 5;
        EXPECT_DOUBLE_EQ(render.starfield.scaleX(), k);
        EXPECT_DOUBLE_EQ(render.starfield.scaleY(), k);
        EXPECT_NEAR(render.starfield.x(), k * (-4 * 0.15), 1e-12);
        EXPECT_NEAR(render.starfield.y(), k * (-20 * 0.15 * 0.5) - 100, 1e-12);
        EXPECT_EQ(render.itemLayer.scaleX(), zoom);
        EXPECT_EQ(render.itemLayer.scaleY(), zoom);
    }
}

// A station on a real level, for what the manager draws of it.
class RenderManagerStationTest : public StationModelTest {
protected:
    void SetUp() override {
        StationModelTest::SetUp();
        test::SyntheticAtlas::install();
        build.reset(nullptr);
        addLevel("fixture", {"..........", "..........", "....#.....", "....C.....", "....#.....", "..........",
                             "..........", ".........."});
        GridManager::createStation(*build.station, "fixture");
        Core& core = *build.station->core;
        core.completeConstruction();
        for (Cell* cell : core.cellsOrdered()) cell->spawnProgress = 1;
        core.allCellsSpawned = true;
        core.age = 1;  // past its own sweep, and far from the five seconds without crew
    }
    void TearDown() override {
        Renderer::reset();
        TextureManager::reset();
        StationModelTest::TearDown();
    }
    // A weapons room east of the south corridor, placed through the build flow.
    Room* placeWeapons() {
        build.showRoom(CellType::weapon);
        build.moveRoom(0, 0);
        for (int turn = 0; turn < 4 && !build.canBuild(); ++turn) build.rotateRoom();
        EXPECT_TRUE(build.canBuild());
        build.buildRoom();
        return build.station->rooms.back();
    }

    test::TemporaryFolder folder;
    pf::HeadlessPlatform headless{test::headlessOptions(folder.path)};
    Renderable root;
    BuildManager build;
    RenderManager render{headless.platform().stage(), headless.platform().tweens(), root, build};
};

TEST_F(RenderManagerStationTest, TheStationLayerIsDrawnOnlyWhenAsked) {
    render.renderStation();
    const std::size_t drawn = test::triangleCount(render.gridLayer.graphics());
    EXPECT_GT(drawn, 0u);
    for (int i = 0; i < 60; ++i) render.render(1.0 / 60);
    EXPECT_EQ(render.stationRenders(), 1u);
    EXPECT_EQ(test::triangleCount(render.gridLayer.graphics()), drawn) << "frames keep the layer as it is";
    render.renderStation();
    EXPECT_EQ(test::triangleCount(render.gridLayer.graphics()), drawn) << "cleared before it is drawn again";
}

TEST_F(RenderManagerStationTest, WeaponCoverageShowsOnlyWhileAWeaponsRoomIsSelectedOrPlaced) {
    Room* weapons = placeWeapons();
    weapons->completeConstruction();
    build.station->refreshWeaponRangeCells();
    ASSERT_FALSE(build.station->weaponRangeCells.empty());
    auto shaded = [this] {
        for (const auto& fill : render.gridLayer.graphics().fills()) {
            if (fill.alpha == 0.45) return true;
        }
        return false;
    };
    render.renderStation();
    EXPECT_FALSE(shaded());
    build.set_selected(weapons);
    EXPECT_FALSE(shaded()) << "only a redraw shows it";
    render.renderStation();
    EXPECT_TRUE(shaded());
    build.set_selected(nullptr);
    build.showRoom(CellType::reactor);
    render.renderStation();
    EXPECT_FALSE(shaded());
    build.showRoom(CellType::weapon);
    render.renderStation();
    EXPECT_TRUE(shaded()) << "a weapons piece being placed";
}

TEST_F(RenderManagerStationTest, ANewRoomSweepsInThenItsCellsGrowIntoPlace) {
    Room* weapons = placeWeapons();
    const Cell& entrance = *weapons->entrance;
    const double cx = entrance.x * 50.0, cy = entrance.y * 50.0;
    auto backAt = [this](double x, double y) { return test::paintAt(render.perspectiveLayerBack.graphics(), {x, y}); };
    int side = 0;
    while (entrance.links[static_cast<std::size_t>(side)]) ++side;
    const double dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};

    weapons->age = 0.15;  // half way: offset (0.5)^2 * 10 - 5 = -2.5
    render.render(0);
    const double d = 24 - 2.5;
    const auto bar = backAt(cx + dx[side] * d, cy + dy[side] * d);
    ASSERT_TRUE(bar.has_value());
    EXPECT_EQ(bar->rgb, Settings::COLOR_ROOM_WEAPON);
    EXPECT_FALSE(backAt(cx + dx[side] * (d + 1.6), cy + dy[side] * (d + 1.6)).has_value());

    weapons->age = 1;
    weapons->completeConstruction();
    for (Cell* cell : weapons->cellsOrdered()) cell->spawnProgress = cell == &entrance ? 0.5 : -0.1;
    render.render(0);
    int links = 0;
    for (bool link : entrance.links) links += link ? 1 : 0;
    EXPECT_EQ(test::triangleCount(render.perspectiveLayerBack.graphics()), 2u + 2u * links)
        << "only cells at 0 or more";
    // Scale easeOutQuad(0.5) = 0.75 about the centre, shifted by 50 * 0.25 = 12.5 on both axes.
    EXPECT_TRUE(backAt(cx + 12.5 + 16.8, cy + 12.5 - 16.8).has_value());
    EXPECT_FALSE(backAt(cx + 12.5 - 17.1, cy + 12.5 - 17.1).has_value());
    weapons->update(5);
    ASSERT_TRUE(weapons->allCellsSpawned);
    render.render(0);
    EXPECT_EQ(test::triangleCount(render.perspectiveLayerBack.graphics()), 0u) << "grown: the station layer shows it";
}

TEST_F(RenderManagerStationTest, TheTutorialHighlightFadesInAndResetsWhenItGoes) {
    Room* tutorialRoom = build.getTutorialRoom();
    const Room* highlighted = tutorialRoom;
    render.setHighlightRoom([&highlighted] { return highlighted; });
    auto thickest = [this] {
        double widest = 0;
        const auto& v = render.perspectiveLayerBack.graphics().vertices();
        for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
            const double w = std::max({v[i].x, v[i + 1].x, v[i + 2].x}) - std::min({v[i].x, v[i + 1].x, v[i + 2].x});
            const double h = std::max({v[i].y, v[i + 1].y, v[i + 2].y}) - std::min({v[i].y, v[i + 1].y, v[i + 2].y});
            widest = std::max(widest, std::min(w, h));
        }
        return widest;
    };
    render.render(0.1);  // fade 0.1: thickness floor(0.3 + 0.5) = 0, nothing shows
    EXPECT_EQ(thickest(), 0);
    render.render(0.2);  // 0.3: floor(0.9 + 0.5) = 1
    EXPECT_DOUBLE_EQ(thickest(), 1);
    render.render(1);
    EXPECT_DOUBLE_EQ(thickest(), 3);
    // The outline pulses 5 sin(2 t) out from the cells on the renderer's clock: the span drawn
    // grows by twice the change between two frames.
    auto span = [this] {
        double low = std::numeric_limits<double>::max();
        double high = std::numeric_limits<double>::lowest();
        for (const auto& vertex : render.perspectiveLayerBack.graphics().vertices()) {
            low = std::min(low, vertex.x);
            high = std::max(high, vertex.x);
        }
        return high - low;
    };
    const double before = span();
    render.render(0.25);
    EXPECT_NEAR(span() - before, 2 * 5 * (std::sin(2 * 1.55) - std::sin(2 * 1.3)), 1e-9);
    highlighted = nullptr;
    render.render(0.1);
    highlighted = tutorialRoom;
    render.render(0.1);
    EXPECT_EQ(thickest(), 0) << "the fade starts again";
}

TEST_F(RenderManagerStationTest, ThePieceBeingPlacedIsOutlinedInTheOverlapColourWhereItCannotGo) {
    build.showRoom(CellType::garden);
    build.moveRoom(-3, -6);  // far from every owned cell
    ASSERT_FALSE(build.canBuild());
    render.render(0);
    bool overlap = false;
    for (const auto& fill : render.perspectiveLayerFront.graphics().fills()) {
        overlap = overlap || fill.rgb == Settings::COLOR_OVERLAP;
    }
    EXPECT_TRUE(overlap);
    Room* piece = build.room;
    const Cell& first = *piece->cellsOrdered().front();
    // An unbuilt piece shows each cell as a frame 5 inside its square.
    const double cx = (piece->offsetX + first.x) * 50.0, cy = (piece->offsetY + first.y) * 50.0;
    int side = 0;
    while (first.links[static_cast<std::size_t>(side)]) ++side;
    const double dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
    const auto frame = test::paintAt(render.perspectiveLayerFront.graphics(), {cx + 19 * dx[side], cy + 19 * dy[side]});
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->rgb, Settings::COLOR_ROOM_GARDEN);
    EXPECT_FALSE(test::paintAt(render.perspectiveLayerFront.graphics(), {cx, cy}).has_value());
}

}  // namespace
}  // namespace bh
