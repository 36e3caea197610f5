// The whole scene on a stage: where the floor, the meters and the items land in the recorded frame
// and in a software screenshot, for cameras turned, zoomed and panned.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/NullWorldEffects.h"
#include "core/Settings.h"
#include "core/WorldArena.h"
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
#include "world/actors/Actor.h"
#include "world/actors/Minion.h"
#include "world/actors/Shooter.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/GridManager.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

// A core at (-1, -1) with corridors north and south; a garden goes east of the south corridor.
const std::vector<std::string> kSceneLevel = {
    "..........", "..........", "....#.....", "....C.....", "....#.....", "..........", "..........", "..........",
};

// A camera set by look(): rotation in degrees, zoom and pan. kCameras covers the centred default,
// an unturned view, a negative angle, an angle beyond 180 and a zoom below 1.
struct Camera {
    double rotation, zoom, panX, panY;
};
const Camera kCameras[] = {{45, 2, 22.5, 22.5}, {0, 1, 0, 0}, {-120, 3, -30, 40}, {200, 0.7, 60, -10}};

class RenderSceneTest : public StationModelTest {
protected:
    void SetUp() override {
        StationModelTest::SetUp();
        test::SyntheticAtlas::install();
        Settings::STAGE_W = 1280;
        Settings::STAGE_H = 720;
        // root_ must be on the stage for its graphics to appear in the recorded frame and the
        // screenshot.
        headless_.platform().stage().addChild(root_);
        build_.reset(nullptr);
        addLevel("fixture", kSceneLevel);
        GridManager::createStation(*build_.station, "fixture");
        Core& core = *build_.station->core;
        core.completeConstruction();
        for (Cell* cell : core.cellsOrdered()) cell->spawnProgress = 1;
        core.allCellsSpawned = true;
        core.age = 1;
        for (pf::DisplayObject* layer : std::initializer_list<pf::DisplayObject*>{
                 &render_.starfield, &render_.perspectiveLayerBack, &render_.gridLayer, &render_.itemLayer}) {
            // These layers start at alpha 0 until show fades them in, so they are made visible
            // directly.
            layer->setAlpha(1);
        }
        render_.starfield.setVisible(false);  // stars would sit under the probes
        // Applies the 1280 × 720 stage to the layer positions and offscreen limits without
        // dispatching an event.
        render_.handleStageResize();
    }
    void TearDown() override {
        Renderer::reset();
        TextureManager::reset();
        // The resize above set the static offscreen limits, so they are cleared for later tests.
        ItemRenderer::setOffscreenLimits(0, 0, 0, 0);
        StationModelTest::TearDown();
    }

    Room* placeGarden() {
        // A two-by-two garden covering grid cells (0, 0) to (1, 1), just east of the south
        // corridor.
        Room* garden = place(*build_.station, CellType::garden, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        EXPECT_NE(garden->entrance, nullptr);
        return garden;
    }
    void look(const Camera& camera) {
        render_.rotation = camera.rotation;
        // set_zoom clamps to [0.5, 4], and each camera zoom lies inside that range.
        render_.set_zoom(camera.zoom);
        render_.panX = camera.panX;
        render_.panY = camera.panY;
    }
    // One frame of the scene drawn and recorded.
    const pf::RenderList& frame() {
        // A zero step places the layers for the current camera without advancing time; the step
        // that follows records the frame.
        render_.render(0);
        headless_.stepFrame();
        return headless_.renderer().lastFrame();
    }
    std::optional<test::Paint> paintAtGrid(const pf::RenderList& list, double gx, double gy) {
        // Converts a grid point through the same transform the floor uses and probes the recorded
        // list there.
        return test::paintAt(list, render_.gridToScreen({gx, gy}), headless_.renderer());
    }

    test::TemporaryFolder folder_;
    pf::HeadlessPlatform headless_{test::headlessOptions(folder_.path)};
    Renderable root_;
    BuildManager build_;
    RenderManager render_{headless_.platform().stage(), headless_.platform().tweens(), root_, build_};
};

TEST_F(RenderSceneTest, CellCentresAndTabsLandWhereGridToScreenPutsThem) {
    Room* garden = placeGarden();
    // The room is completed and fully spawned so the station layer, not the grow animation, draws
    // its cells.
    garden->completeConstruction();
    garden->module = nullptr;  // the cells alone, without the production meter over them
    for (Cell* cell : garden->cellsOrdered()) cell->spawnProgress = 1;
    garden->allCellsSpawned = true;
    // The station layer is drawn once and kept, so only the camera changes between the frames
    // below.
    render_.renderStation();
    for (const Camera& camera : kCameras) {
        SCOPED_TRACE(camera.rotation);
        look(camera);
        const pf::RenderList& list = frame();
        for (const Cell* cell : garden->cellsOrdered()) {
            const auto paint = paintAtGrid(list, cell->x, cell->y);
            ASSERT_TRUE(paint.has_value());
            EXPECT_EQ(paint->rgb, Settings::COLOR_ROOM_GARDEN);
        }
        // (0, 0) and (1, 0) are linked: the tabs close the gap; (0, 0) and the corridor (-1, 0)
        // are linked through the door; the corridor and the core are joined too.
        EXPECT_EQ(paintAtGrid(list, 0.5, 0)->rgb, Settings::COLOR_ROOM_GARDEN);
        // Cells are joined only through the tabs on linked sides, so the point where four cells
        // meet stays unpainted.
        EXPECT_EQ(paintAtGrid(list, 0.5, 0.5).has_value(), false) << "the corner where four cells meet stays open";
        EXPECT_FALSE(paintAtGrid(list, 1.5, 0.5).has_value()) << "the room's outer gap";
        EXPECT_EQ(paintAtGrid(list, -1, -1)->rgb, Settings::COLOR_ROOM_CORE);
    }
}

TEST_F(RenderSceneTest, ItemsStandOnTheSamePointsAsTheFloorUnderThem) {
    for (const Camera& camera : kCameras) {
        SCOPED_TRACE(camera.rotation);
        look(camera);
        frame();
        // The points include fractional and negative coordinates, not only cell centres.
        for (const pf::Point grid : {pf::Point{0, 0}, {3, -2}, {-7.5, 4.25}}) {
            const pf::Point floor = render_.gridToScreen(grid);
            // The item layer's own grid-to-canvas mapping, taken through its transform to the
            // stage, must land on the floor's screen point.
            const pf::Point item = render_.itemLayer.localToGlobal(
                {ItemRenderer::gridToCanvasX(grid.x, grid.y), ItemRenderer::gridToCanvasY(grid.x, grid.y)});
            EXPECT_NEAR(item.x, floor.x, 1e-9);
            EXPECT_NEAR(item.y, floor.y, 1e-9);
        }
    }
}

TEST_F(RenderSceneTest, DeliveryBarsAndStoredItemsStandOnTheirCells) {
    Room* garden = placeGarden();
    // The three price entries are checked below as energy, material and food; one energy unit
    // against a price of 2 is half delivered.
    garden->price = {2, 2, 0};
    garden->inventory->add(Resource::energy, 1);
    const Cell& entrance = *garden->entrance;
    for (const Camera& camera : kCameras) {
        SCOPED_TRACE(camera.rotation);
        look(camera);
        const pf::RenderList& list = frame();
        // Energy half delivered: the bar at x -9 is filled in its upper half (y -11 to 0).
        const double x = entrance.x - 9.0 / 50, y = entrance.y;
        EXPECT_EQ(paintAtGrid(list, x, y - 5.0 / 50)->rgb, Settings::COLOR_ENERGY);
        // The lower half of the energy bar shows its unfilled colour.
        EXPECT_EQ(paintAtGrid(list, x, y + 5.0 / 50)->rgb, 0x264A4Au);
        EXPECT_EQ(paintAtGrid(list, entrance.x, y + 5.0 / 50)->rgb, 0x382130u) << "no material yet";
        // The food price is 0, so no third bar is drawn.
        EXPECT_FALSE(paintAtGrid(list, entrance.x + 9.0 / 50, y).has_value()) << "no food needed";
    }

    garden->completeConstruction();
    for (Cell* cell : garden->cellsOrdered()) cell->spawnProgress = 1;
    garden->allCellsSpawned = true;
    garden->inventory->setMax(Resource::rawfood, 5);
    garden->inventory->add(Resource::rawfood, 1);
    const Cell& last = *garden->cellsOrdered().back();
    for (const Camera& camera : kCameras) {
        SCOPED_TRACE(camera.rotation);
        look(camera);
        const pf::RenderList& list = frame();
        // The item is upright: its frame's window reaches from the anchor by the sprite's offsets.
        const pf::Point anchor = render_.gridToScreen({static_cast<double>(last.x), static_cast<double>(last.y)});
        const double zoom = camera.zoom;
        // The sample offsets scale with the zoom but ignore the rotation, because the sprite stays
        // upright on screen.
        const auto paint = test::paintAt(list, {anchor.x - 9 * zoom, anchor.y - 5 * zoom}, headless_.renderer());
        ASSERT_TRUE(paint.has_value() && paint->bitmap != nullptr);
        EXPECT_EQ(test::SyntheticAtlas::frameOf(paint->texel), (test::SyntheticAtlas::Frame{"resource-rawfood", 0}));
        const auto beyond = test::paintAt(list, {anchor.x + 10.5 * zoom, anchor.y}, headless_.renderer());
        // The sprite is 20 units wide and anchored 10 in, so 10.5 × zoom to the right is past its
        // edge.
        EXPECT_TRUE(!beyond || beyond->bitmap == nullptr) << "20 units wide, anchored 10 in";
    }
}

TEST_F(RenderSceneTest, AShotsHeadReachesTheTargetLiftedByItsAltitude) {
    auto* shooterMinion = WorldArena::make<Minion>(build_.station, &cellAt(*build_.station, -1, 0));
    build_.station->addMinion(shooterMinion);
    Actor aim;
    aim.x = 3;
    aim.y = 2;
    aim.z = 60;
    Shooter weapon(0.1, 1.0, 1.0, 1.0, 100.0, Sfx::minion_fire);
    weapon.scan({&aim});
    weapon.update(shooterMinion->x, shooterMinion->y, 1.0, NullWorldEffects::instance());
    weapon.update(shooterMinion->x, shooterMinion->y, 0.77, NullWorldEffects::instance());
    // Two updates of 1.0 and 0.77 leave the shot in progress, with the head at the target.
    ASSERT_TRUE(weapon.shooting());  // progress 0.77: the bolt's head has just reached the target
    shooterMinion->shooter = &weapon;
    for (const Camera& camera : kCameras) {
        SCOPED_TRACE(camera.rotation);
        look(camera);
        const pf::RenderList& list = frame();
        const pf::Point from = render_.gridToScreen({shooterMinion->x, shooterMinion->y});
        pf::Point head = render_.gridToScreen({aim.x, aim.y});
        // The head is lifted on screen by the target's altitude times the zoom.
        head.y -= aim.z * camera.zoom;
        // 5% of the way back toward the shooter lies on the beam; 5% past the head does not.
        const pf::Point back = {head.x + (from.x - head.x) * 0.05, head.y + (from.y - head.y) * 0.05};
        const pf::Point beyond = {head.x - (from.x - head.x) * 0.05, head.y - (from.y - head.y) * 0.05};
        const auto beam = test::paintAt(list, back, headless_.renderer());
        ASSERT_TRUE(beam.has_value());
        EXPECT_EQ(beam->rgb, Settings::COLOR_WEAPON_LASER);
        const auto past = test::paintAt(list, beyond, headless_.renderer());
        EXPECT_TRUE(!past || past->rgb != Settings::COLOR_WEAPON_LASER);
    }
    // The weapon is a local and is about to go away, so the minion stops pointing at it.
    shooterMinion->shooter = nullptr;
}

// Colour channels within a tolerance: the software renderer rounds and blends.
void expectPixel(const pf::Bitmap& image, pf::Point at, std::uint32_t rgb, int tolerance = 8) {
    // Coordinates are truncated to whole pixels before reading.
    const std::uint32_t pixel = image.getPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    // Red, green and blue are compared separately, each within the tolerance.
    for (int shift : {16, 8, 0}) {
        const int got = static_cast<int>((pixel >> shift) & 0xFF);
        const int want = static_cast<int>((rgb >> shift) & 0xFF);
        EXPECT_LE(std::abs(got - want), tolerance)
            << std::hex << "pixel " << pixel << " want " << rgb << " at " << std::dec << at.x << "," << at.y;
    }
}

TEST_F(RenderSceneTest, TheScreenshotShowsTheFloorTheTintAndTheBackground) {
    Room* garden = placeGarden();
    garden->completeConstruction();
    for (Cell* cell : garden->cellsOrdered()) cell->spawnProgress = 1;
    garden->allCellsSpawned = true;
    render_.renderStation();
    look(kCameras[0]);
    // Intensity 0 draws no tint, so the corner pixel shows the plain background.
    double intensity = 0;
    render_.setWarningIntensity([&intensity] { return intensity; });
    frame();
    pf::Bitmap shot = headless_.screenshot();
    ASSERT_EQ(shot.width(), 1280);
    expectPixel(shot, render_.gridToScreen({1, 1}), Settings::COLOR_ROOM_GARDEN);
    expectPixel(shot, render_.gridToScreen({-1, -1}), Settings::COLOR_ROOM_CORE);
    expectPixel(shot, render_.gridToScreen({-1, 0}), Settings::COLOR_FLOOR);
    // The gap between the garden's cells shows the background through the floor.
    expectPixel(shot, render_.gridToScreen({1.5, 0.5}), Settings::COLOR_BACKGROUND);  // the gap around the room
    expectPixel(shot, {5, 5}, Settings::COLOR_BACKGROUND);

    // A minion standing on the garden: its sprite, upright, over the floor.
    auto* minion = WorldArena::make<Minion>(build_.station, garden->cellsOrdered().back());
    build_.station->addMinion(minion);
    frame();
    shot = headless_.screenshot();
    const pf::Point feet = render_.gridToScreen({minion->x, minion->y});

    // The colour is masked to 24 bits because the pixel is compared as RGB only; a wider tolerance
    // allows for blending at the sprite's edge.
    expectPixel(shot, {feet.x, feet.y - 1}, test::SyntheticAtlas::colourOf("minions", 0) & 0xFFFFFF, 12);
    // 14 units above the feet at zoom 2 is 28 pixels and already above the sprite, so the garden
    // floor shows there.
    expectPixel(shot, {feet.x, feet.y - 14 * 2}, Settings::COLOR_ROOM_GARDEN);  // above its head

    intensity = 1;
    frame();
    shot = headless_.screenshot();
    // At full intensity the tint colour fills the background corner.
    expectPixel(shot, {5, 5}, 0x3B1118);
    // The garden still shows its own colour under full tint, so the tint is drawn beneath the
    // scene.
    expectPixel(shot, render_.gridToScreen({1, 0}), Settings::COLOR_ROOM_GARDEN);  // the tint lies under the scene
}

}  // namespace
}  // namespace bh
