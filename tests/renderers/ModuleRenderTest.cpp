// What rooms' modules show: production bars and the food warning among the meters, and the weapon
// racks, the monolith with its research bar and slots, the extractor's beam and the research beam
// among the items.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

#include "core/Settings.h"
#include "core/WorldArena.h"
#include "renderers/ItemRenderer.h"
#include "renderers/MeterRenderer.h"
#include "renderers/Renderable.h"
#include "renderers/Renderer.h"
#include "renderers/TextureManager.h"
#include "support/RenderProbe.h"
#include "support/StationModelTestSupport.h"
#include "support/SyntheticAtlas.h"
#include "world/actors/Minion.h"
#include "world/grid/Cell.h"
#include "world/grid/Inventory.h"
#include "world/grid/ResourceCell.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/BarrackModule.h"
#include "world/modules/HarvesterModule.h"
#include "world/modules/ModuleBase.h"
#include "world/tasks/ResearchTask.h"

namespace bh {
namespace {

using Draw = test::SyntheticAtlas::Draw;

// A core at (-1, -1) with corridors north and south of it; rooms go east of the south one, where a
// material field lies at (2, 0); a monolith stands at (-3, 2).
const std::vector<std::string> kModuleLevel = {
    "..........", "..........", "....#.....", "....C.....", "....#..m..", ".###......", ".#0#......", ".###......",
};

// meters_ holds MeterRenderer output, where a cell is 50 units in both x and y. itemLayer_ holds
// item sprites and shapes in the projection set by update, where a cell is 50 across and 25 down.
class ModuleRenderTest : public StationModelTest {
protected:
    void SetUp() override {
        StationModelTest::SetUp();
        test::SyntheticAtlas::install();
        station_ = stationFrom(kModuleLevel);
        ItemRenderer::update(0, 0, 0);  // grid (x, y) at (50 x, 25 y)
    }
    void TearDown() override {
        Renderer::reset();
        TextureManager::reset();
        ItemRenderer::reset();
        StationModelTest::TearDown();
    }
    // A finished 2 x 2 room of the type east of the south corridor, entrance at (0, 0).
    Room* built(CellType type) {
        Room* room = place(*station_, type, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        room->completeConstruction();
        EXPECT_NE(room->module, nullptr);
        EXPECT_EQ(room->entrance, &cellAt(*station_, 0, 0));
        return room;
    }
    ModuleBase& moduleOf(const Room& room) { return *room.module; }
    // Returns the first monolith room the station lists, or nullptr when the level has none.
    Room* monolith() {
        for (Room* room : station_->rooms) {
            if (room->type() == CellType::monolith) return room;
        }
        return nullptr;
    }
    std::optional<test::Paint> meterAt(double x, double y) const { return test::paintAt(meters_.graphics(), {x, y}); }
    std::vector<Draw> items() const { return test::SyntheticAtlas::drawsIn(itemLayer_.graphics()); }
    // The 0.4 is the time passed to the item renderer; the decoded monolith's glow bobs by 10
    // sin(0.4) from it.
    void drawItems() {
        itemLayer_.renderer.clearGraphics();
        ItemRenderer::renderRoomItems(itemLayer_, *station_, 0.4);
    }

    Station* station_ = nullptr;
    Renderable meters_;
    Renderable itemLayer_;
};

// Progress 0.5 alone does not make the kitchen active; it draws nothing until it holds raw food.
TEST_F(ModuleRenderTest, WorkingRoomsShowTheirProductionAndIdleOnesNothing) {
    Room* kitchen = built(CellType::kitchen);
    moduleOf(*kitchen).progress = 0.5;
    MeterRenderer::renderMeters(meters_, *station_, nullptr);
    EXPECT_FALSE(meterAt(0, 0).has_value()) << "a kitchen without sludge is not working";

    kitchen->inventory->add(Resource::rawfood, 1);
    ASSERT_TRUE(kitchen->module->active());
    meters_.renderer.clearGraphics();
    MeterRenderer::renderMeters(meters_, *station_, nullptr);
    // Half way: the white fill from the top (-11) to the middle, the dark back below.
    const auto fill = meterAt(0, -5);
    ASSERT_TRUE(fill.has_value());
    EXPECT_EQ(fill->rgb, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(fill->alpha, 0.6);
    // (3.4, 5) is inside the right edge of the 7-wide bar and in its lower, unfilled half; x 3.6
    // is past the edge.
    const auto back = meterAt(3.4, 5);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->rgb, 0x000000u);
    EXPECT_DOUBLE_EQ(back->alpha, 0.3);
    EXPECT_FALSE(meterAt(3.6, 0).has_value());
}

// An active weapons room with progress 0.8 and the level's monolith both leave the meter layer
// empty. The weapons room is built, so it shows no delivery bars either.
TEST_F(ModuleRenderTest, WeaponsRoomsAndMonolithsNeverShowAProductionBar) {
    Room* weapons = built(CellType::weapon);
    moduleOf(*weapons).progress = 0.8;
    ASSERT_TRUE(weapons->module->active());
    Room* stone = monolith();
    ASSERT_NE(stone, nullptr);
    ASSERT_NE(stone->module, nullptr);
    MeterRenderer::renderMeters(meters_, *station_, nullptr);
    EXPECT_EQ(test::triangleCount(meters_.graphics()), 0u);
}

// With producingMinion set and no food, every cell of the quarters shows a food-coloured square 15
// wide. At age 0.3 its alpha is 0.5 + 0.25 sin(0.6), about 0.641.
TEST_F(ModuleRenderTest, QuartersWaitingForFoodBlinkOnEveryCell) {
    Room* quarters = built(CellType::barrack);
    auto& module = dynamic_cast<BarrackModule&>(*quarters->module);
    module.producingMinion = true;
    quarters->age = 0.3;
    MeterRenderer::renderMeters(meters_, *station_, nullptr);
    for (const Cell* cell : quarters->cellsOrdered()) {
        // Meter coordinates scale x and y by 50 per cell. The probe sits 7.4 right of and above
        // the cell centre, inside the square's half-width of 7.5.
        const auto square = meterAt(cell->x * 50 + 7.4, cell->y * 50 - 7.4);
        ASSERT_TRUE(square.has_value());
        EXPECT_EQ(square->rgb, Settings::COLOR_FOOD);
        EXPECT_NEAR(square->alpha, 0.5 + 0.25 * std::sin(0.6), 1e-9);
        EXPECT_FALSE(meterAt(cell->x * 50 + 7.6, cell->y * 50).has_value()) << "15 wide";
    }

    // Giving the quarters the food a minion costs makes the module active, so the warning gives
    // way to the production bar at the entrance.
    quarters->inventory->setMax(Resource::food, 5);
    quarters->inventory->add(Resource::food, Settings::MINION_FOOD_COST);
    ASSERT_TRUE(quarters->module->active());
    meters_.renderer.clearGraphics();
    MeterRenderer::renderMeters(meters_, *station_, nullptr);
    const auto cell = quarters->cellsOrdered().back();
    EXPECT_FALSE(meterAt(cell->x * 50 + 7, cell->y * 50).has_value()) << "fed: no warning";
    EXPECT_TRUE(meterAt(0, 0).has_value()) << "the production bar instead";
}

// With no crew, two rack weapons sit at x 10 and -5. Each crew member removes one, the one at 10
// first, and from two crew on none are left.
TEST_F(ModuleRenderTest, WeaponRacksEmptyAsTheCrewComes) {
    Room* weapons = built(CellType::weapon);
    const struct {
        int crew;
        std::vector<double> rackXs;  // relative to the entrance's projection (0, 0)
    } cases[] = {{0, {10, -5}}, {1, {-5}}, {2, {}}, {3, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crew);
        moduleOf(*weapons).minionCount = c.crew;
        drawItems();
        std::vector<double> xs;
        for (const Draw& d : items()) {
            if (d.sprite == "resource-various" && d.frame == ItemRenderer::FRAME_RACK_WEAPON) {
                xs.push_back(d.x);
                EXPECT_NEAR(d.y, 2, 1e-9);
            }
        }
        EXPECT_EQ(xs, c.rackXs);
    }
}

TEST_F(ModuleRenderTest, AMonolithShowsItsResearchAndItsFreeSlotsUntilDecoded) {
    Room* stone = monolith();
    ASSERT_NE(stone, nullptr);
    // Item coordinates use the projection that maps grid (x, y) to (50 x, 25 y), so (ex, ey) is
    // the entrance's projected point.
    const double ex = stone->entrance->x * 50.0, ey = stone->entrance->y * 25.0;
    auto monolithDraws = [&] {
        std::vector<Draw> found;
        for (const Draw& d : items()) {
            // Keeps only the draws near the monolith, leaving out those for the rest of the
            // station.
            if (std::abs(d.x - ex) < 40 && std::abs(d.y - ey) < 160) found.push_back(d);
        }
        return found;
    };

    moduleOf(*stone).progress = 0.5;
    moduleOf(*stone).minionCount = 1;
    drawItems();
    auto drawn = monolithDraws();
    // With progress 0.5 and one crew member, the monolith is drawn at its entrance, followed by
    // slot draws at (ex - 3, ey + 10) and at x ex - 10.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].sprite, "monolith");
    EXPECT_NEAR(drawn[0].x, ex, 1e-9);
    EXPECT_NEAR(drawn[0].y, ey, 1e-9);
    EXPECT_EQ(drawn[1].frame, ItemRenderer::FRAME_RESEARCH_SLOT);
    EXPECT_NEAR(drawn[1].x, ex - 3, 1e-9);
    EXPECT_NEAR(drawn[1].y, ey + 10, 1e-9);
    EXPECT_NEAR(drawn[2].x, ex - 10, 1e-9);
    // Under the monolith (whose art leaves the seam for it): the dark bar from ey - 31 to ey + 2,
    // then the fill rising from ey + 2 by 33 p, up to about ey - 14.5.
    const auto& fills = itemLayer_.graphics().fills();
    const auto back = std::find_if(fills.begin(), fills.end(),
                                   [](const auto& f) { return f.rgb == MeterRenderer::COLOR_MONOLITH_BACK; });
    ASSERT_NE(back, fills.end());
    const auto column = std::next(back);
    ASSERT_NE(column, fills.end());
    EXPECT_EQ(column->rgb, MeterRenderer::COLOR_MONOLITH_FILL);
    // Reuses pf::Rect's fields as left, top, right and bottom; the start values lie beyond any
    // vertex, so the first vertex sets all four.
    auto extent = [&itemLayer = itemLayer_](const pf::Graphics::Fill& f) {
        pf::Rect box{1e9, 1e9, -1e9, -1e9};
        for (std::size_t i = f.firstVertex; i < f.endVertex; ++i) {
            const auto& v = itemLayer.graphics().vertices()[i];
            box.x = std::min(box.x, v.x);
            box.y = std::min(box.y, v.y);
            box.width = std::max(box.width, v.x);
            box.height = std::max(box.height, v.y);
        }
        return box;  // left, top, right, bottom
    };
    const pf::Rect bar = extent(*back);
    EXPECT_NEAR(bar.x, ex, 1e-9);
    EXPECT_NEAR(bar.y, ey - 31, 1e-9);
    EXPECT_NEAR(bar.width, ex + 4, 1e-9);
    EXPECT_NEAR(bar.height, ey + 2, 1e-9);
    const pf::Rect risen = extent(*column);
    // Half of 33 is 16.5, so the column's top centre is ey + 2 - 16.5 = ey - 14.5; its highest
    // vertex, on the left, is 1 above that, at ey - 15.5.
    EXPECT_NEAR(risen.y, ey + 2 - 16.5 - 1, 1e-9) << "the slanted top, 1 higher on the left";
    EXPECT_NEAR(risen.height, ey + 2, 1e-9);
    EXPECT_TRUE(std::next(column)->bitmap != nullptr) << "the monolith over its bar";

    moduleOf(*stone).progress = 1;
    moduleOf(*stone).minionCount = 0;
    drawItems();
    drawn = monolithDraws();
    ASSERT_EQ(drawn.size(), 2u) << "decoded: the glow, the monolith, no slots";
    EXPECT_EQ(drawn[0].sprite, "monolith-fade");
    // At full progress with no crew, the monolith-fade glow is drawn first and bobs with the time
    // given, to ey + 10 sin(0.4), about ey + 3.89.
    EXPECT_NEAR(drawn[0].y, ey + 10 * std::sin(0.4), 1e-9) << "bobbing with the time given";
    EXPECT_EQ(drawn[1].sprite, "monolith");
}

// The beam starts at the extractor cell where the next material item goes. With n items held that
// is cells[3 - n], and with all four cells full there is no beam.
TEST_F(ModuleRenderTest, TheExtractorsBeamRunsFromItsNextItemsCellToTheFieldsFirstPiece) {
    Room* extractor = built(CellType::harvester);
    auto& module = dynamic_cast<HarvesterModule&>(*extractor->module);
    ASSERT_NE(module.source, nullptr);
    extractor->age = 0;  // no wobble, width 2
    auto beamAt = [this](pf::Point p) {
        const auto paint = test::paintAt(itemLayer_.graphics(), p);
        return paint && paint->rgb == ItemRenderer::COLOR_HARVESTER_BEAM;
    };
    const ResourceCell::SubCell& piece = module.source->subcells.front();
    // The field's first subcell: its coordinates are divided by 5 and shifted back half a cell
    // within the field's cell, then projected like any grid point.
    const pf::Point end = {(module.source->x + piece.x / 5.0 - 0.5) * 50,
                           (module.source->y + piece.y / 5.0 - 0.5) * 25};

    const auto& cells = extractor->cellsOrdered();
    const struct {
        int material;
        int startCell;  // -1: no beam
    } cases[] = {{0, 3}, {1, 2}, {3, 0}, {4, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.material);
        // Writes the count straight into the inventory, so any amount can be set without going
        // through add.
        extractor->inventory->resources[static_cast<int>(Resource::material)] = c.material;
        drawItems();
        if (c.startCell < 0) {
            EXPECT_FALSE(beamAt({end.x, end.y})) << "the cells are full";
            continue;
        }
        const Cell& from = *cells[static_cast<std::size_t>(c.startCell)];
        const pf::Point start = {from.x * 50.0, from.y * 25.0};
        // Probes 3% and 97% of the way along check that the beam spans from the start cell to the
        // piece, without testing its exact ends.
        const pf::Point nearEnd = {start.x + (end.x - start.x) * 0.97, start.y + (end.y - start.y) * 0.97};
        const pf::Point nearStart = {start.x + (end.x - start.x) * 0.03, start.y + (end.y - start.y) * 0.03};
        EXPECT_TRUE(beamAt(nearEnd));
        EXPECT_TRUE(beamAt(nearStart));
    }

    // With age the beam's end wobbles (sin 3a across, sin 2a down) and its width pulses (2 + sin 5a).
    const double a = 0.3;
    extractor->age = a;
    extractor->inventory->resources[static_cast<int>(Resource::material)] = 0;
    drawItems();
    const Cell& from = *cells[3];
    const pf::Point start = {from.x * 50.0, from.y * 25.0};
    // At a = 0.3 the end moves sin(0.9) ≈ 0.783 across and sin(0.6) ≈ 0.565 down, and the width is
    // 2 + sin(1.5) ≈ 2.997.
    const pf::Point wobbled = {end.x + std::sin(3 * a), end.y + std::sin(2 * a)};
    const double angle = -std::atan2(wobbled.y - start.y, wobbled.x - start.x);
    const double width = 2 + std::sin(5 * a);
    // side is perpendicular to the beam (angle is negated to flip y), so wobbled ± side gives the
    // two corners at the beam's end; the test looks for them as exact vertices.
    const pf::Point side = {std::sin(angle) * width, std::cos(angle) * width};
    const auto drawsCorner = [this](pf::Point p) {
        const auto& graphics = itemLayer_.graphics();
        for (const auto& fill : graphics.fills()) {
            if (fill.rgb != ItemRenderer::COLOR_HARVESTER_BEAM) continue;
            for (std::size_t v = fill.firstVertex; v < fill.endVertex; ++v) {
                const auto& vertex = graphics.vertices()[v];
                if (std::abs(vertex.x - p.x) < 1e-9 && std::abs(vertex.y - p.y) < 1e-9) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(drawsCorner({wobbled.x + side.x, wobbled.y + side.y}));
    EXPECT_TRUE(drawsCorner({wobbled.x - side.x, wobbled.y - side.y}));

    // Clearing the subcells leaves no piece to aim at, so no beam fill is drawn.
    module.source->subcells.clear();
    extractor->inventory->resources[static_cast<int>(Resource::material)] = 0;
    drawItems();
    bool anyBeam = false;
    for (const auto& fill : itemLayer_.graphics().fills())
        anyBeam = anyBeam || fill.rgb == ItemRenderer::COLOR_HARVESTER_BEAM;
    EXPECT_FALSE(anyBeam) << "a mined-out field draws no beam";
}

TEST_F(ModuleRenderTest, AResearcherSweepsALaserUpAboveTheMonolith) {
    Room* stone = monolith();
    ASSERT_NE(stone, nullptr);
    // The researcher stands on the monolith's last ordered cell, with a ResearchTask homed on the
    // monolith and marked as in its home room.
    auto* researcher = WorldArena::make<Minion>(station_, stone->cellsOrdered().back());
    auto* job = WorldArena::make<ResearchTask>(researcher, station_);
    job->setHome(stone);
    job->targetCell = stone->cellsOrdered().back();
    job->inHomeRoom = true;
    researcher->task = job;
    const Cell& home = *stone->entrance;
    const pf::Point feet = {researcher->x * 50, researcher->y * 25};
    const struct {
        double age;
        bool beam;
    } cases[] = {{0, true}, {0.3, true}, {1.0, false}, {1.6, false}, {2.3, true}};
    // The beam is drawn exactly when laserProgress is positive: here at ages 0, 0.3 and 2.3, and
    // not at 1.0 or 1.6.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        researcher->age = c.age;
        ASSERT_EQ(job->laserProgress() > 0, c.beam);
        Renderable layer;
        ItemRenderer::renderMinion(layer, *researcher, feet.x, feet.y);
        const double p = job->laserProgress();
        // The laser runs from the feet to the entrance's projected point, raised by 35 x progress;
        // the probe sits 95% of the way up.
        const pf::Point top = {home.x * 50.0, home.y * 25.0 - 35 * p};
        const pf::Point nearTop = {feet.x + (top.x - feet.x) * 0.95, feet.y + (top.y - feet.y) * 0.95};
        const auto paint = test::paintAt(layer.graphics(), nearTop);
        EXPECT_EQ(paint && paint->rgb == Settings::COLOR_WEAPON_LASER, c.beam);
    }
    job->inHomeRoom = false;
    researcher->age = 0;
    Renderable away;
    ItemRenderer::renderMinion(away, *researcher, feet.x, feet.y);
    // Outside its home room the researcher draws no laser fill, even at age 0, where one was drawn
    // inside the room.
    for (const auto& fill : away.graphics().fills()) EXPECT_NE(fill.rgb, Settings::COLOR_WEAPON_LASER);
}

}  // namespace
}  // namespace bh
