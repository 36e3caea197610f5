/*
 * Checks the item renderer's static projection and what it draws for stored resources, core
 * stacks, lasers, particles and off-screen arrows, reading sprite draws back from the synthetic
 * atlas. Each test starts from update(0, 0, 0), where grid (x, y) lands on canvas (50x, 25y), so
 * expected positions come from at() with a cell and an offset. TearDown resets the particle
 * manager, renderer, texture manager, projection and arrow limits, so one test's settings do not
 * carry into the next. Station layouts come from kLevel through the station-model fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "renderers/ItemRenderer.h"
#include "renderers/ParticleManager.h"
#include "renderers/Renderable.h"
#include "renderers/Renderer.h"
#include "renderers/TextureManager.h"
#include "support/RenderProbe.h"
#include "support/StationModelTestSupport.h"
#include "support/SyntheticAtlas.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

using Draw = test::SyntheticAtlas::Draw;

// A 2 x 2 core with corridors on every side; rooms go east of the south-east corridor.
const std::vector<std::string> kLevel = {
    "..........", "..........", "...##.....", "..#CC#....", "..#CC#....", "...##.....", "..........", "..........",
};

class ItemRendererTest : public StationModelTest {
protected:
    void SetUp() override {
        // The base SetUp runs first, so the station helpers are ready before the atlas and
        // projection are set.
        StationModelTest::SetUp();
        test::SyntheticAtlas::install();
        ParticleManager::reset();
        // Rotation 0 at the origin: grid (x, y) lies at (50 x, 25 y).
        ItemRenderer::update(0, 0, 0);
    }
    void TearDown() override {
        ParticleManager::reset();
        Renderer::reset();
        TextureManager::reset();
        ItemRenderer::update(0, 0, 0);
        ItemRenderer::setOffscreenLimits(0, 0, 0, 0);
        // The base TearDown runs last, in the reverse of SetUp, where the base ran first.
        StationModelTest::TearDown();
    }

    static void expectDraws(const std::vector<Draw>& actual, const std::vector<Draw>& expected) {
        // The size is asserted first, so the loop never indexes past the end of actual.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(actual[i].sprite, expected[i].sprite);
            EXPECT_EQ(actual[i].frame, expected[i].frame);
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9);
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9);
        }
    }
    static Draw at(const char* sprite, int frame, const Cell& cell, double dx = 0, double dy = 0) {
        // This is the expected position for a sprite on a cell under the fixture's projection.
        // Cell (3, 2) with dx −8 gives (142, 50).
        return {sprite, frame, 50.0 * cell.x + dx, 25.0 * cell.y + dy};
    }
    std::vector<Draw> draws() const { return test::SyntheticAtlas::drawsIn(target_.graphics()); }

    Renderable target_;
};

TEST_F(ItemRendererTest, TheProjectionTurnsMovesAndHalvesGridPoints) {
    const struct {
        double rotation, x, y, gx, gy;
        double canvasX, canvasY;
    } cases[] = {
        {0, 100, 40, 2, 3, 200, 95},
        {90, 0, 0, 1, 0, 0, 25},
        {90, 0, 0, 0, 1, -50, 0},
        {180, 10, 20, 1, 1, 10 - 50, (20 - 50) / 2.0},
        {45, 0, 0, 1, 1, 0, 50 * std::sqrt(2.0) / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        ItemRenderer::update(c.x, c.y, c.rotation);
        // canvasX = x + 50·(turned gx) and canvasY = (y + 50·(turned gy))/2. At rotation 0 with x
        // 100, y 40, grid (2, 3) gives (200, 95). At 45°, grid (1, 1) turns to (0, √2), giving (0,
        // 25√2).
        EXPECT_NEAR(ItemRenderer::gridToCanvasX(c.gx, c.gy), c.canvasX, 1e-9);
        EXPECT_NEAR(ItemRenderer::gridToCanvasY(c.gx, c.gy), c.canvasY, 1e-9);
        // The test expects sin() to return the cosine of the rotation and cos() to return its
        // sine.
        EXPECT_NEAR(ItemRenderer::sin(), std::cos(c.rotation * std::numbers::pi / 180), 1e-12);
        EXPECT_NEAR(ItemRenderer::cos(), std::sin(c.rotation * std::numbers::pi / 180), 1e-12);
    }
}

TEST_F(ItemRendererTest, StoredItemsFillTheCellsFromTheLastOneBack) {
    Station* station = stationFrom(kLevel);
    Room* room = place(*station, CellType::garden, {{1, 1}, {2, 1}, {1, 2}, {2, 2}});
    room->completeConstruction();
    // Two raw food and three energy make five draws, one for each unit.
    room->inventory->resources[static_cast<int>(Resource::rawfood)] = 2;
    room->inventory->resources[static_cast<int>(Resource::energy)] = 3;
    ItemRenderer::renderRoomResources(target_, *room);
    const auto& cells = room->cellsOrdered();
    // Units fill cells from the last one back, in resource order, and the fifth goes back to the
    // last cell: cells 3, 2, 1, 0, 3.
    expectDraws(draws(), {at("resource-rawfood", 0, *cells[3]), at("resource-rawfood", 0, *cells[2]),
                          at("resource-energy", 0, *cells[1]), at("resource-energy", 0, *cells[0]),
                          at("resource-energy", 0, *cells[3])});

    target_.renderer.clearGraphics();
    ItemRenderer::renderRoomItems(target_, *station, 0);
    EXPECT_EQ(draws().size(), 5u) << "the same through the pass over every finished room";
    // A construction progress below 1 makes renderRoomItems treat the room as unfinished.
    room->constructionProgress = 0.5;
    target_.renderer.clearGraphics();
    ItemRenderer::renderRoomItems(target_, *station, 0);
    EXPECT_TRUE(draws().empty()) << "nothing is drawn on unfinished rooms";
}

TEST_F(ItemRendererTest, TheCoreStacksEachKindOnItsOwnCell) {
    Station* station = stationFrom(kLevel);
    Core& core = *station->core;
    core.completeConstruction();
    ASSERT_GE(core.numCells(), 5);
    auto& stored = core.inventory->resources;
    // assign clears every slot first, so only the four kinds set below are drawn.
    stored.assign(Inventory::kSlots, 0);
    stored[static_cast<int>(Resource::food)] = 25;     // cell 1
    stored[static_cast<int>(Resource::energy)] = 15;   // cell 2
    stored[static_cast<int>(Resource::material)] = 7;  // cell 3
    stored[static_cast<int>(Resource::weapon)] = 45;   // cell 4: more than three stacks show three
    ItemRenderer::renderRoomItems(target_, *station, 0);
    const auto& cells = core.cellsOrdered();
    // The frames fit stacks of ten with frame = units − 1. Food 25 gives 9, 9, 4 and energy 15
    // gives 9, 4. Material 7 gives one stack of frame 6 at the centre, and weapon 45 is cut to
    // three full stacks. The first two stacks sit 8 left and 8 right, and a third sits 4 below the
    // centre.
    expectDraws(draws(), {
                             at("resource-food", 9, *cells[1], -8),
                             at("resource-food", 9, *cells[1], 8),
                             at("resource-food", 4, *cells[1], 0, 4),
                             at("resource-energy", 9, *cells[2], -8),
                             at("resource-energy", 4, *cells[2], 8),
                             at("resource-material", 6, *cells[3]),
                             at("resource-various", 9, *cells[4], -8),
                             at("resource-various", 9, *cells[4], 8),
                             at("resource-various", 9, *cells[4], 0, 4),
                         });
}

TEST_F(ItemRendererTest, TheResourceCellCountsBackFromTheLastCellAndWraps) {
    Station* station = stationFrom(kLevel);
    Room* room = place(*station, CellType::garden, {{1, 1}, {2, 1}, {1, 2}, {2, 2}});
    const auto& cells = room->cellsOrdered();
    EXPECT_EQ(ItemRenderer::getResourceCell(*room, 3), room->entrance) << "unbuilt: the entrance for any index";
    room->completeConstruction();
    const struct {
        int index;
        int cell;  // -1: none
    } cases[] = {{1, 3}, {2, 2}, {4, 0}, {5, 2}, {8, 2}, {0, -1}};
    // Index 1 gives the last cell and index 4 the first. Indexes 5 and 8 both give cells[2], and
    // index 0 gives no cell.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ItemRenderer::getResourceCell(*room, c.index),
                  c.cell < 0 ? nullptr : cells[static_cast<std::size_t>(c.cell)]);
    }
}

TEST_F(ItemRendererTest, ALaserIsAWedgeThatTravelsWithProgressUnlessItSpansTheWayAnyway) {
    const struct {
        double progress, length;
        double start, end;  // share of the way from (0, 0) to (100, 0)
    } cases[] = {{0.5, 0.3, 0.35, 0.65}, {0.1, 0.3, 0, 0.13}, {0.9, 0.3, 0.87, 1}, {0.2, 1, 0, 1}, {0.7, 2, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.progress << " " << c.length);
        target_.renderer.clearGraphics();
        ItemRenderer::renderLaser(target_, 0x94C9F5, 0, 0, 100, 0, c.progress, c.length, 2);
        // The expected shares fit head = p(1 + L) and tail = head − L, clipped to [0, 1], for L
        // below 1. For p 0.1 and L 0.3 this gives head 0.13 and tail −0.17, clipped to 0. A length
        // of 1 or more covers the whole way.
        const double tail = 100 * c.start, head = 100 * c.end;
        // Full width 2 * 2 at the head, a quarter of that at the tail.
        EXPECT_TRUE(test::paintAt(target_.graphics(), {head - 0.2, 1.9}).has_value());
        EXPECT_FALSE(test::paintAt(target_.graphics(), {head + 0.2, 0}).has_value());
        EXPECT_TRUE(test::paintAt(target_.graphics(), {tail + 0.2, 0.45}).has_value());
        EXPECT_FALSE(test::paintAt(target_.graphics(), {tail + 0.2, 0.6}).has_value());
        // When the wedge starts at 0 there is nothing before it to probe.
        if (c.start > 0) {
            EXPECT_FALSE(test::paintAt(target_.graphics(), {tail - 0.2, 0}).has_value());
        }
    }
    for (double progress : {0.0, 1.0}) {
        target_.renderer.clearGraphics();
        ItemRenderer::renderLaser(target_, 0x94C9F5, 0, 0, 100, 0, progress);
        EXPECT_EQ(test::triangleCount(target_.graphics()), 0u) << "a wedge of no length at " << progress;
    }
    // The wedge follows the beam's direction: straight down here.
    target_.renderer.clearGraphics();
    // A vertical beam from (10, 10) to (10, 60) with length 1 spans the whole way. Near y 60 its
    // head reaches just under 2 to the right of x 10.
    ItemRenderer::renderLaser(target_, 0x790000, 10, 10, 10, 60, 0, 1);
    EXPECT_EQ(test::paintAt(target_.graphics(), {11.9, 59.8})->rgb, 0x790000u);
    EXPECT_FALSE(test::paintAt(target_.graphics(), {12.1, 59.8}).has_value());
}

TEST_F(ItemRendererTest, AParticleShowsItsStripFrameByAge) {
    const struct {
        ParticleType type;
        double age, lifespan;
        const char* sprite;
        int frame;
    } cases[] = {
        {ParticleType::enemyExplosion, 0.3, 0.6, "enemy-explosion", 4},
        {ParticleType::explosion, 0, 0.5, "explosion-tiny", 0},
        {ParticleType::minionExplosion, 0.6, 0.6, "minion-explosion", 7},  // at its lifespan: the last
        {ParticleType::resourceSpawnFood, 0.74, 0.75, "spawn-food", 15},
        {ParticleType::minionSpawn, 0.2, 0, "spawn-minion", 15},  // no lifespan
        {ParticleType::resourceSpawnRawfood, 0.1, 0.8, "spawn-rawfood", 2},
    };
    for (const auto& c : cases) {
        // All six particles sit at grid (2, 4) at altitude 10, and the last two arguments are age
        // and lifespan.
        ParticleManager::add(c.type, 2, 4, 10, 0, 0, 0, c.age, c.lifespan);
    }
    // With pan (5, 6): x = 2·50 + 5 = 105 and y = (4·50 + 6)/2 − 10 = 93, with the altitude taken
    // off after halving.
    ItemRenderer::update(5, 6, 0);
    ItemRenderer::renderParticles(target_);
    const auto drawn = draws();
    ASSERT_EQ(drawn.size(), std::size(cases));
    // Draws come out in the same order the particles were added.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].sprite, cases[i].sprite);
        EXPECT_EQ(drawn[i].frame, cases[i].frame);
        EXPECT_NEAR(drawn[i].x, 2 * 50 + 5, 1e-9);
        EXPECT_NEAR(drawn[i].y, (4 * 50 + 6) / 2.0 - 10, 1e-9) << "lifted by its altitude";
    }
}

TEST_F(ItemRendererTest, AnOffScreenEnemyGetsAnArrowClampedToTheEdgeOfThePlayArea) {
    // Going by the expected arrows, the limits are top y 126, right x 1250, bottom y 563 and left
    // x 30.
    ItemRenderer::setOffscreenLimits(126, 1250, 563, 30);
    const struct {
        double sx, sy, wobble;
        bool drawn;
        int frame;
        double x, y;
    } cases[] = {
        {10, 50, 2, true, 0, 30, 126 + 2},       // above and to the left: above wins
        {700, 900, 2, true, 2, 700, 563 - 2},    // below
        {-40, 300, 3, true, 3, 30 + 3, 300},     // left
        {1300, 590, 3, true, 2, 1250, 563 - 3},  // below and to the right: below wins
        {1300, 300, -1, true, 1, 1250 + 1, 300}, {640, 300, 2, false, 0, 0, 0},
    };
    // A point past the top or bottom takes frame 0 or 2 even when it is also past a side, and its
    // x is clamped between 30 and 1250; frames 1 and 3 are right and left. The wobble moves the
    // arrow inward: below gives 563 − 2, and right with wobble −1 gives 1250 + 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sx << "," << c.sy);
        target_.renderer.clearGraphics();
        // The return value tells whether an arrow was drawn. (640, 300) is inside every limit, so
        // it gives false and draws nothing.
        EXPECT_EQ(ItemRenderer::renderOffscreenIndicator(target_, c.sx, c.sy, c.wobble), c.drawn);
        const auto drawn = draws();
        ASSERT_EQ(drawn.size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        EXPECT_EQ(drawn[0].sprite, "enemy-offscreen");
        EXPECT_EQ(drawn[0].frame, c.frame);
        EXPECT_NEAR(drawn[0].x, c.x, 1e-9);
        EXPECT_NEAR(drawn[0].y, c.y, 1e-9);
    }
}

TEST_F(ItemRendererTest, ResourceNamesAndColours) {
    EXPECT_EQ(ItemRenderer::getResourceTexture(Resource::rawfood), "resource-rawfood");
    EXPECT_EQ(ItemRenderer::getResourceTexture(Resource::weapon), "resource-various");
    // Resource::empty has no sprite and gives an empty name.
    EXPECT_EQ(ItemRenderer::getResourceTexture(Resource::empty), "");
    EXPECT_EQ(ItemRenderer::getResourceColor(Resource::rawfood), 0x7FED1Eu);
    EXPECT_EQ(ItemRenderer::getResourceColor(Resource::weapon), 0xD1DADDu);
    for (Resource r : {Resource::material, Resource::energy, Resource::food}) {
        // These three kinds take the settings' colours, while rawfood and weapon have their own.
        EXPECT_EQ(ItemRenderer::getResourceColor(r), Settings::getResourceColor(r));
    }
    // lerp(2, 6, 0.25) = 2 + 0.25·(6 − 2) = 3.
    EXPECT_EQ(ItemRenderer::lerp(2, 6, 0.25), 3);
}

}  // namespace
}  // namespace bh
