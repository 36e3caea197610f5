/*
 * Tests RenderManager on a headless platform: zoom clamping, centring, the camera transform from
 * rotation and pan, layer placement on stage resize, the show fade, the warning tint, frozen
 * frames and star parallax. A second fixture builds a real station from a small text level. It
 * checks what renderStation and render draw of it: weapon coverage shading, new rooms sweeping in
 * and their cells growing, the tutorial highlight, and the outline of a piece that cannot be
 * placed. Results are read back from each layer's recorded graphics through paint probes and
 * triangle counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "core/Settings.h"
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
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/GridManager.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

class RenderManagerTest : public ::testing::Test {
protected:
    // Declared first, so it is built before and destroyed after every other member.
    test::CleanStatics statics_;
    test::TemporaryFolder folder_;
    // Uses folder_'s path, so folder_ must be declared above it.
    pf::HeadlessPlatform headless_{test::headlessOptions(folder_.path)};
    Renderable root_;
    BuildManager build_;
    // Declared last because it takes the stage, tweens, root_ and build_ by reference; members are
    // built in declaration order and destroyed in reverse.
    RenderManager render_{headless_.platform().stage(), headless_.platform().tweens(), root_, build_};
};

TEST_F(RenderManagerTest, ZoomStaysInItsRangeAndThePlaneIsSquashedToHalf) {
    const struct {
        double asked;
        double zoom;
    } cases[] = {{0.2, 0.5}, {0.5, 0.5}, {2, 2}, {4, 4}, {9, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(render_.set_zoom(c.asked), c.zoom);
        EXPECT_EQ(render_.get_zoom(), c.zoom);
        // The wrapper's vertical scale is half the zoom, flattening the floor plane; zoom 4 gives
        // scaleY 2.
        EXPECT_EQ(render_.perspectiveWrapper.scaleY(), c.zoom * 0.5);
    }
}

TEST_F(RenderManagerTest, CenterReturnsToTheStationAtTheDefaultZoom) {
    render_.panX = 300;
    render_.rotation = 10;
    // center ignores the current pan and rotation and restores zoom 2, pan 22.5 on both axes, and
    // rotation 45.
    render_.center();
    EXPECT_EQ(render_.get_zoom(), 2);
    EXPECT_EQ(render_.panX, 22.5);
    EXPECT_EQ(render_.panY, 22.5);
    EXPECT_EQ(render_.rotation, 45);

    // Settings are static, and the fixture's CleanStatics member is what is relied on to undo this
    // change after the test.
    Settings::ZOOM_DEFAULT = 0;  // a bad values.cfg
    render_.center();
    EXPECT_EQ(render_.get_zoom(), 0.5);
    // The default pan scales inversely with the zoom actually used: 22.5 at zoom 2 becomes 22.5 ×
    // 2 / 0.5 = 90 at the clamped zoom 0.5.
    EXPECT_EQ(render_.panX, 90) << "the pan follows the zoom actually used";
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
        render_.rotation = c.rotation;
        render_.panX = c.panX;
        render_.panY = c.panY;
        // A zero time step still places the layers, so the camera can be checked without advancing
        // the clock.
        render_.render(0);
        EXPECT_NEAR(render_.perspectiveLayerBack.x(), c.x, 1e-9);
        EXPECT_NEAR(render_.perspectiveLayerBack.y(), c.y, 1e-9);
        // The expected rotation is folded into (-180, 180] before comparing.
        EXPECT_NEAR(render_.perspectiveLayerBack.rotation(), c.rotation > 180 ? c.rotation - 360 : c.rotation, 1e-9);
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
        // Changing the settings alone moves nothing; the resize event makes the manager re-read
        // them.
        pf::Event resize(pf::EventType::Resize);
        headless_.platform().stage().dispatchEvent(resize);
        // Both the plane wrapper and the item layer are centred horizontally at half of 1280.
        EXPECT_EQ(render_.perspectiveWrapper.x(), 640);
        // In both cases the centre sits 100 below half the stage height: 360 + 100 = 460 and 400 +
        // 100 = 500.
        EXPECT_EQ(render_.perspectiveWrapper.y(), c.centreY);
        EXPECT_EQ(render_.itemLayer.x(), 640);
        EXPECT_EQ(render_.itemLayer.y(), c.centreY);
        // The item limits keep 30 inside the GUI bars, with 20 more on a small screen. For
        // example, at 720 the top limit is 76 + 30 + 20 = 126.
        EXPECT_EQ(ItemRenderer::offscreenTop(), c.limitTop);
        EXPECT_EQ(ItemRenderer::offscreenBottom(), c.limitBottom);
        EXPECT_EQ(ItemRenderer::offscreenLeft(), 30);
        EXPECT_EQ(ItemRenderer::offscreenRight(), 1250);
    }
    // The offscreen limits are ItemRenderer statics, so they are cleared here for later tests.
    ItemRenderer::setOffscreenLimits(0, 0, 0, 0);
}

TEST_F(RenderManagerTest, TheSceneIsInvisibleUntilShownAndThenFadesIn) {
    EXPECT_EQ(render_.starfield.alpha(), 0);
    EXPECT_EQ(render_.gridLayer.alpha(), 0);
    // The front layer keeps alpha 1 because it is drawn inside the back layer, whose fade covers
    // it.
    EXPECT_EQ(render_.perspectiveLayerFront.alpha(), 1) << "inside the back layer, which fades";
    render_.show();
    // 30 frames make up the half-second delay before the fade starts.
    headless_.stepFrame(30);
    EXPECT_EQ(render_.itemLayer.alpha(), 0) << "the fade waits half a second";
    headless_.stepFrame(15);
    EXPECT_GT(render_.itemLayer.alpha(), 0.5) << "quadratic ease-out: quick at first";
    EXPECT_LT(render_.itemLayer.alpha(), 1);
    // 62 frames in all cover the delay and the whole fade, so every faded layer ends at exactly 1.
    headless_.stepFrame(17);
    EXPECT_EQ(render_.itemLayer.alpha(), 1);
    EXPECT_EQ(render_.perspectiveLayerBack.alpha(), 1);
    EXPECT_EQ(render_.starfield.alpha(), 1);
}

TEST_F(RenderManagerTest, TheWarningTintFollowsTheIntensityAndGoesTheFrameAfterZero) {
    Settings::STAGE_W = 1280;
    Settings::STAGE_H = 720;
    double intensity = 1;
    // The lambda reads intensity by reference, so each step below changes what the next render
    // sees.
    render_.setWarningIntensity([&intensity] { return intensity; });
    const struct {
        double intensity;
        std::optional<std::uint32_t> colour;
    } steps[] = {{1, 0x3B1118}, {0.5, 0x271318}, {0, std::nullopt}, {0.25, 0x1D1418}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.intensity);
        intensity = step.intensity;
        render_.render(1.0 / 60);
        // The bottom-right stage pixel shows the tint covers the full 1280 × 720 stage.
        const auto paint = test::paintAt(root_.graphics(), {1279, 719});
        ASSERT_EQ(paint.has_value(), step.colour.has_value());
        if (paint) {
            EXPECT_EQ(paint->rgb, *step.colour);
            // Two triangles mean one quad; the tint graphics are cleared each frame rather than
            // added to.
            EXPECT_EQ(test::triangleCount(root_.graphics()), 2u) << "redrawn, not piled up";
        }
    }
}

TEST_F(RenderManagerTest, AFrozenFrameDrawsButNeitherTicksTurnsNorRendersTheInterface) {
    int interfaceRenders = 0;
    // Only the first callback is supplied; the second slot is left null.
    render_.setInterface([&interfaceRenders] { ++interfaceRenders; }, nullptr);
    // A non-zero step advances the clock, turns the starfield and calls the interface once.
    render_.render(0.5);
    EXPECT_EQ(interfaceRenders, 1);
    EXPECT_DOUBLE_EQ(render_.time(), 0.5);
    EXPECT_DOUBLE_EQ(render_.starfield.rotation(), 1) << "2 degrees per second";
    // A zero step is treated as a frozen frame: the scene is drawn, but time, star rotation and
    // the interface call all stay unchanged.
    render_.render(0);
    EXPECT_EQ(interfaceRenders, 1);
    EXPECT_DOUBLE_EQ(render_.time(), 0.5);
    EXPECT_DOUBLE_EQ(render_.starfield.rotation(), 1);
}

TEST_F(RenderManagerTest, StarParallaxFollowsZoomAndPlane) {
    render_.rotation = 0;
    render_.panX = 10;
    render_.panY = 4;  // plane at (-4, -20)
    for (double zoom : {0.5, 2.0, 4.0}) {
        SCOPED_TRACE(zoom);
        render_.set_zoom(zoom);
        render_.render(0);
        // The star scale combines an inverse and a direct zoom term; at zoom 2 it is 0.5 + 0.4 =
        // 0.9.
        const double k = 1 / zoom + zoom / 5;
        EXPECT_DOUBLE_EQ(render_.starfield.scaleX(), k);
        EXPECT_DOUBLE_EQ(render_.starfield.scaleY(), k);
        EXPECT_NEAR(render_.starfield.x(), k * (-4 * 0.15), 1e-12);
        // At zoom 2 this gives 0.9 × (-20 × 0.075) - 100 = -101.35; the plane's y is damped twice
        // as much as x, then raised by 100.
        EXPECT_NEAR(render_.starfield.y(), k * (-20 * 0.15 * 0.5) - 100, 1e-12);
        // The item layer takes the plain zoom, with no squash, so sprites stay upright.
        EXPECT_EQ(render_.itemLayer.scaleX(), zoom);
        EXPECT_EQ(render_.itemLayer.scaleY(), zoom);
    }
}

// A station on a real level, for what the manager draws of it.
class RenderManagerStationTest : public StationModelTest {
protected:
    void SetUp() override {
        StationModelTest::SetUp();
        test::SyntheticAtlas::install();
        // reset leaves build_ with a station, which createStation then fills from the level.
        build_.reset(nullptr);
        // The level is ten columns by eight rows: a core with one corridor cell north and one
        // south.
        addLevel("fixture", {"..........", "..........", "....#.....", "....C.....", "....#.....", "..........",
                             "..........", ".........."});
        GridManager::createStation(*build_.station, "fixture");
        Core& core = *build_.station->core;
        core.completeConstruction();
        // Marking every core cell fully spawned skips the grow animation, so the station layer,
        // not the back layer, draws the core.
        for (Cell* cell : core.cellsOrdered()) cell->spawnProgress = 1;
        core.allCellsSpawned = true;
        core.age = 1;  // past its own sweep, and far from the five seconds without crew
    }
    void TearDown() override {
        // Renderer and TextureManager hold static state, so it is cleared before the base fixture
        // tears down.
        Renderer::reset();
        TextureManager::reset();
        StationModelTest::TearDown();
    }
    // A weapons room east of the south corridor, placed through the build flow.
    Room* placeWeapons() {
        build_.showRoom(CellType::weapon);
        build_.moveRoom(0, 0);
        // Up to four turns try every orientation; the loop stops at the first one that fits.
        for (int turn = 0; turn < 4 && !build_.canBuild(); ++turn) build_.rotateRoom();
        // An ASSERT cannot be used in a function that returns a value, so a failure here is
        // recorded and the build still proceeds.
        EXPECT_TRUE(build_.canBuild());
        build_.buildRoom();
        return build_.station->rooms.back();
    }

    test::TemporaryFolder folder_;
    pf::HeadlessPlatform headless_{test::headlessOptions(folder_.path)};
    Renderable root_;
    BuildManager build_;
    RenderManager render_{headless_.platform().stage(), headless_.platform().tweens(), root_, build_};
};

TEST_F(RenderManagerStationTest, TheStationLayerIsDrawnOnlyWhenAsked) {
    // The station layer is drawn only by this call; the triangle count recorded here is the
    // baseline for the checks below.
    render_.renderStation();
    const std::size_t drawn = test::triangleCount(render_.gridLayer.graphics());
    EXPECT_GT(drawn, 0u);
    for (int i = 0; i < 60; ++i) render_.render(1.0 / 60);
    // Sixty ordinary frames did not redraw the station layer; only the explicit call counts.
    EXPECT_EQ(render_.stationRenders(), 1u);
    EXPECT_EQ(test::triangleCount(render_.gridLayer.graphics()), drawn) << "frames keep the layer as it is";
    render_.renderStation();
    // Redrawing gives the same count, so the layer is cleared first instead of doubling up.
    EXPECT_EQ(test::triangleCount(render_.gridLayer.graphics()), drawn) << "cleared before it is drawn again";
}

TEST_F(RenderManagerStationTest, WeaponCoverageShowsOnlyWhileAWeaponsRoomIsSelectedOrPlaced) {
    Room* weapons = placeWeapons();
    weapons->completeConstruction();
    build_.station->refreshWeaponRangeCells();
    ASSERT_FALSE(build_.station->weaponRangeCells.empty());
    // Coverage shading is recognised by its fill alpha of exactly 0.45.
    auto shaded = [this] {
        for (const auto& fill : render_.gridLayer.graphics().fills()) {
            if (fill.alpha == 0.45) return true;
        }
        return false;
    };
    render_.renderStation();
    EXPECT_FALSE(shaded());
    build_.set_selected(weapons);
    // Selecting a room does not redraw the layer by itself.
    EXPECT_FALSE(shaded()) << "only a redraw shows it";
    render_.renderStation();
    EXPECT_TRUE(shaded());
    build_.set_selected(nullptr);
    // Selection is cleared and a non-weapon piece is shown, so no coverage should be drawn.
    build_.showRoom(CellType::reactor);
    render_.renderStation();
    EXPECT_FALSE(shaded());
    build_.showRoom(CellType::weapon);
    render_.renderStation();
    EXPECT_TRUE(shaded()) << "a weapons piece being placed";
}

TEST_F(RenderManagerStationTest, ANewRoomSweepsInThenItsCellsGrowIntoPlace) {
    Room* weapons = placeWeapons();
    const Cell& entrance = *weapons->entrance;
    const double cx = entrance.x * 50.0, cy = entrance.y * 50.0;
    auto backAt = [this](double x, double y) { return test::paintAt(render_.perspectiveLayerBack.graphics(), {x, y}); };
    int side = 0;
    while (entrance.links[static_cast<std::size_t>(side)]) ++side;
    const double dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};

    // With a sweep of 0.3 s, age 0.15 is half way, giving offset (0.5)² × 10 - 5 = -2.5.
    weapons->age = 0.15;  // half way: offset (0.5)^2 * 10 - 5 = -2.5
    render_.render(0);
    // The edge bar normally sits 24 from the cell centre; the offset pulls it in to 21.5.
    const double d = 24 - 2.5;
    const auto bar = backAt(cx + dx[side] * d, cy + dy[side] * d);
    ASSERT_TRUE(bar.has_value());
    EXPECT_EQ(bar->rgb, Settings::COLOR_ROOM_WEAPON);
    // 1.6 further out is already past the bar.
    EXPECT_FALSE(backAt(cx + dx[side] * (d + 1.6), cy + dy[side] * (d + 1.6)).has_value());

    weapons->age = 1;
    weapons->completeConstruction();
    // Only the entrance is half grown; the others are below zero and not drawn.
    for (Cell* cell : weapons->cellsOrdered()) cell->spawnProgress = cell == &entrance ? 0.5 : -0.1;
    render_.render(0);
    int links = 0;
    for (bool link : entrance.links) links += link ? 1 : 0;
    // The half-grown entrance gives two triangles for its body and two for each linked side.
    EXPECT_EQ(test::triangleCount(render_.perspectiveLayerBack.graphics()), 2u + 2u * links)
        << "only cells at 0 or more";
    // Scale easeOutQuad(0.5) = 0.75 about the centre, shifted by 50 * 0.25 = 12.5 on both axes.
    EXPECT_TRUE(backAt(cx + 12.5 + 16.8, cy + 12.5 - 16.8).has_value());
    // The scaled cell reaches about 16.8 from its shifted centre, so a point 17.1 diagonally out
    // is empty.
    EXPECT_FALSE(backAt(cx + 12.5 - 17.1, cy + 12.5 - 17.1).has_value());
    // Five seconds completes spawning for every cell, after which the back layer draws nothing for
    // this room.
    weapons->update(5);
    ASSERT_TRUE(weapons->allCellsSpawned);
    render_.render(0);
    EXPECT_EQ(test::triangleCount(render_.perspectiveLayerBack.graphics()), 0u) << "grown: the station layer shows it";
}

TEST_F(RenderManagerStationTest, TheTutorialHighlightFadesInAndResetsWhenItGoes) {
    Room* tutorialRoom = build_.getTutorialRoom();
    const Room* highlighted = tutorialRoom;
    render_.setHighlightRoom([&highlighted] { return highlighted; });
    // Measures the narrowest side of each triangle's bounding box and returns the largest such
    // value, which is the outline's stroke thickness.
    auto thickest = [this] {
        double widest = 0;
        const auto& v = render_.perspectiveLayerBack.graphics().vertices();
        for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
            const double w = std::max({v[i].x, v[i + 1].x, v[i + 2].x}) - std::min({v[i].x, v[i + 1].x, v[i + 2].x});
            const double h = std::max({v[i].y, v[i + 1].y, v[i + 2].y}) - std::min({v[i].y, v[i + 1].y, v[i + 2].y});
            widest = std::max(widest, std::min(w, h));
        }
        return widest;
    };
    // The thickness is floor(3 × fade + 0.5), with fade counted in seconds since the highlight
    // appeared.
    render_.render(0.1);  // fade 0.1: thickness floor(0.3 + 0.5) = 0, nothing shows
    EXPECT_EQ(thickest(), 0);
    render_.render(0.2);  // 0.3: floor(0.9 + 0.5) = 1
    EXPECT_DOUBLE_EQ(thickest(), 1);
    render_.render(1);
    // After 1.3 s the fade is full, and the thickness tops out at 3.
    EXPECT_DOUBLE_EQ(thickest(), 3);
    // The outline pulses 5 sin(2 t) out from the cells on the renderer's clock: the span drawn
    // grows by twice the change between two frames.
    auto span = [this] {
        double low = std::numeric_limits<double>::max();
        double high = std::numeric_limits<double>::lowest();
        for (const auto& vertex : render_.perspectiveLayerBack.graphics().vertices()) {
            low = std::min(low, vertex.x);
            high = std::max(high, vertex.x);
        }
        return high - low;
    };
    const double before = span();
    render_.render(0.25);
    // The clock is 1.3 s before and 1.55 s after; both sides of the outline move, so the span
    // changes by twice 5 sin(2t).
    EXPECT_NEAR(span() - before, 2 * 5 * (std::sin(2 * 1.55) - std::sin(2 * 1.3)), 1e-9);
    highlighted = nullptr;
    // One frame with no room to highlight resets the fade, so the next highlight starts from zero
    // again.
    render_.render(0.1);
    highlighted = tutorialRoom;
    render_.render(0.1);
    EXPECT_EQ(thickest(), 0) << "the fade starts again";
}

TEST_F(RenderManagerStationTest, ThePieceBeingPlacedIsOutlinedInTheOverlapColourWhereItCannotGo) {
    build_.showRoom(CellType::garden);
    // Grid position (-3, -6) touches no owned cell, so the piece cannot be built there.
    build_.moveRoom(-3, -6);  // far from every owned cell
    ASSERT_FALSE(build_.canBuild());
    render_.render(0);
    bool overlap = false;
    for (const auto& fill : render_.perspectiveLayerFront.graphics().fills()) {
        overlap = overlap || fill.rgb == Settings::COLOR_OVERLAP;
    }
    EXPECT_TRUE(overlap);
    Room* piece = build_.room;
    const Cell& first = *piece->cellsOrdered().front();
    // An unbuilt piece shows each cell as a frame 5 inside its square.
    const double cx = (piece->offsetX + first.x) * 50.0, cy = (piece->offsetY + first.y) * 50.0;
    int side = 0;
    while (first.links[static_cast<std::size_t>(side)]) ++side;
    const double dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
    const auto frame =
        test::paintAt(render_.perspectiveLayerFront.graphics(), {cx + 19 * dx[side], cy + 19 * dy[side]});
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->rgb, Settings::COLOR_ROOM_GARDEN);
    // The frame is hollow: the cell centre is left unpainted.
    EXPECT_FALSE(test::paintAt(render_.perspectiveLayerFront.graphics(), {cx, cy}).has_value());
}

}  // namespace
}  // namespace bh
