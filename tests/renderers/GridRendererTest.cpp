/*
 * Checks how the grid renderer paints cells, links, outlines, previews, weapon coverage,
 * rectangles and resource fields, by reading back the colour at chosen points of the recorded
 * graphics through paintAt. Cells lie on a 50-unit pitch, so a cell at (x, y) of a grid with
 * offset (ox, oy) centres on ((x + ox)·50, (y + oy)·50). A plain cell is a 45-wide square of two
 * triangles, and each tab or bar adds a further pair. ResourceFieldTest reuses this fixture with a
 * station holding one material field, and its last test compares the render manager's kept mesh
 * with a fresh drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <unordered_set>

#include "core/CellPos.h"
#include "core/Settings.h"
#include "core/WorldArena.h"
#include "renderers/GridRenderer.h"
#include "renderers/Renderable.h"
#include "renderers/Renderer.h"
#include "renderers/ResourceFieldMesh.h"
#include "renderers/TextureManager.h"
#include "support/FreshServices.h"
#include "support/RenderProbe.h"
#include "support/SyntheticAtlas.h"
#include "world/grid/Cell.h"
#include "world/grid/Grid.h"
#include "world/grid/GridManager.h"
#include "world/grid/LinkMap.h"
#include "world/grid/ResourceCell.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

using test::paintAt;

class GridRendererTest : public ::testing::Test {
protected:
    // The synthetic atlas goes in before any test body, so bitmap fills can be traced back to a
    // sprite name and frame through frameOf.
    GridRendererTest() { test::SyntheticAtlas::install(); }

    // A built cell of `type` at (x, y) of the grid.
    Cell& cell(int x, int y, CellType type = CellType::reactor, std::initializer_list<int> linked = {}) {
        // The cell is made built and fully grown, because unbuilt or half-grown cells draw
        // differently, as UnbuiltHiddenGrowingAndUnownedCells shows.
        Cell* made = WorldArena::make<Cell>(type);
        made->constructed = true;
        made->spawnProgress = 1;
        // Entries of linked are side indexes such as Cell::N, and each one sets that side's link
        // flag.
        for (int side : linked) made->links[static_cast<std::size_t>(side)] = true;
        // The cell goes into the fixture's grid_, so tests that use a local Grid make their cells
        // directly instead of calling this.
        grid_.set(x, y, made);
        return *made;
    }
    // The result is empty when nothing covers the point, so has_value() tells whether anything,
    // flat fill or bitmap, was painted there.
    std::optional<std::uint32_t> colourAt(double x, double y) const {
        const auto paint = paintAt(target_.graphics(), {x, y});
        if (!paint) return std::nullopt;
        return paint->rgb;
    }

    test::FreshServices fresh_;  // the atlas, the settings, the arena and the field cache
    Grid grid_;
    Renderable target_;
};

TEST_F(GridRendererTest, ACellIsASquareWithATabTowardsEachLinkedSide) {
    const struct {
        std::initializer_list<int> linked;
        std::size_t triangles;
        bool north, east, south, west;  // whether the tab's middle is painted
    } cases[] = {
        {{}, 2, false, false, false, false},
        {{Cell::N}, 4, true, false, false, false},
        {{Cell::E, Cell::W}, 6, false, true, false, true},
        {{Cell::N, Cell::E, Cell::S}, 8, true, true, true, false},
        {{Cell::N, Cell::E, Cell::S, Cell::W}, 10, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.triangles);
        target_.renderer.clearGraphics();
        Grid local;
        local.offsetX = 2;  // the cell's centre: ((2 + 1) * 50, (-1 + 0) * 50) = (150, -50)
        local.offsetY = -1;
        Cell* made = WorldArena::make<Cell>(CellType::garden);
        for (int side : c.linked) made->links[static_cast<std::size_t>(side)] = true;
        local.set(1, 0, made);
        GridRenderer::renderCellWithLinks(target_, local, *made, 0x123456, 1, 0, 0);
        // Each linked side adds one two-triangle tab to the square's two triangles, so three links
        // give 2 + 3·2 = 8.
        EXPECT_EQ(test::triangleCount(target_.graphics()), c.triangles);
        EXPECT_EQ(colourAt(150, -50), 0x123456u);
        // The square reaches 22.5 from the centre, so a point 24.5 out lies only in a tab.
        EXPECT_EQ(colourAt(150, -50 - 24.5).has_value(), c.north);
        EXPECT_EQ(colourAt(150 + 24.5, -50).has_value(), c.east);
        EXPECT_EQ(colourAt(150, -50 + 24.5).has_value(), c.south);
        EXPECT_EQ(colourAt(150 - 24.5, -50).has_value(), c.west);
        EXPECT_FALSE(colourAt(150, -50 - 26.6).has_value()) << "a tab is 4 deep";
        EXPECT_FALSE(colourAt(150 + 22.6, -50 - 22.6).has_value()) << "tabs leave the corners free";
    }
}

TEST_F(GridRendererTest, LinkedNeighboursJoinAndUnlinkedOnesKeepAGapOfFive) {
    for (bool linked : {true, false}) {
        SCOPED_TRACE(linked);
        target_.renderer.clearGraphics();
        Grid local;
        Cell* left = WorldArena::make<Cell>(CellType::kitchen);
        Cell* right = WorldArena::make<Cell>(CellType::kitchen);
        left->links[Cell::E] = linked;
        right->links[Cell::W] = linked;
        local.set(0, 0, left);
        local.set(1, 0, right);
        GridRenderer::renderCellWithLinks(target_, local, *left, 0xE0A11C, 1, 0, 0);
        GridRenderer::renderCellWithLinks(target_, local, *right, 0xE0A11C, 1, 0, 0);
        // Two cells 50 apart with 45-wide squares leave a gap from x 22.5 to 27.5, and the gap is
        // filled only when both facing sides are linked.
        EXPECT_EQ(colourAt(25, 0).has_value(), linked) << "the midpoint";
        EXPECT_EQ(colourAt(22.7, 10).has_value(), linked);
        EXPECT_EQ(colourAt(27.3, -10).has_value(), linked);
        // x 22.3 and 27.7 lie inside the left and right squares, so they are painted whether or
        // not the cells are linked.
        EXPECT_TRUE(colourAt(22.3, 0).has_value());
        EXPECT_TRUE(colourAt(27.7, 0).has_value());
    }
}

TEST_F(GridRendererTest, AScaledShiftedCellGrowsAboutItsCentre) {
    Cell& grown = cell(0, 0, CellType::floor, {Cell::S});
    // Scale 0.5 halves the square to 11.25 on each side and the tab to 2 deep. The shift (10, −20)
    // moves the centre away from (0, 0), since grid_ has no offset.
    GridRenderer::renderCellWithLinks(target_, grid_, grown, 0x81655B, 0.5, 10, -20);
    // (21, −31) lies inside the north-east corner, 11 from the shifted centre on each axis.
    EXPECT_TRUE(colourAt(10 + 11, -20 - 11).has_value());
    EXPECT_FALSE(colourAt(10 + 11.5, -20).has_value()) << "half of 22.5 to each side";
    EXPECT_TRUE(colourAt(10, -20 + 11.25 + 1.9).has_value()) << "the tab scales too (2 deep)";
    EXPECT_FALSE(colourAt(10, -20 + 11.25 + 2.1).has_value());
}

TEST_F(GridRendererTest, RenderOptionsChooseFillsOutlinesAndTheirColours) {
    const struct {
        const char* name;
        bool withOutline, invalid, fill;
        int colour;
        std::optional<std::uint32_t> centre;
        std::optional<std::uint32_t> northBar;  // at the middle of a 3-thick bar just outside the edge
    } cases[] = {
        {"defaults: type colour, no outline", false, false, true, GridRenderer::TYPE_COLOR, 0x4EA9A0, std::nullopt},
        {"outline over a fill", true, false, true, GridRenderer::TYPE_COLOR, 0x4EA9A0, Settings::COLOR_OUTLINE},
        {"outline only", true, false, false, GridRenderer::TYPE_COLOR, std::nullopt, Settings::COLOR_OUTLINE},
        {"invalid piece", true, true, true, 0x2C76B4, 0x2C76B4, Settings::COLOR_OVERLAP},
        {"given colour", false, false, true, 0x00FF00, 0x00FF00, std::nullopt},
    };
    Cell& reactor = cell(0, 0, CellType::reactor);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        target_.renderer.clearGraphics();
        // render walks the cells of grid_, which here hold only the reactor at (0, 0).
        GridRenderer::render(target_, grid_, c.withOutline, c.invalid, c.colour, c.fill);
        // The centre is empty when fill is false. Otherwise it takes the type colour 0x4EA9A0
        // unless a colour is given. An invalid piece keeps the given colour, but its outline
        // switches to COLOR_OVERLAP.
        EXPECT_EQ(colourAt(0, 0), c.centre);
        // The bar spans 22.5 to 25.5 out from the centre, so y −24 is its middle, and its ends lie
        // at x ±27.
        EXPECT_EQ(colourAt(0, -24), c.northBar);
        EXPECT_EQ(colourAt(26.9, -24).has_value(), c.northBar.has_value()) << "54 long";
        EXPECT_FALSE(colourAt(27.1, -24).has_value());
    }
    reactor.links[Cell::N] = true;
    target_.renderer.clearGraphics();
    GridRenderer::render(target_, grid_, true, false, GridRenderer::TYPE_COLOR, false);
    EXPECT_FALSE(colourAt(0, -24).has_value()) << "no bar on a linked side";
    // With a link to the north, only the north bar goes; (24, 0) still lies on the east bar.
    EXPECT_EQ(colourAt(24, 0), Settings::COLOR_OUTLINE);
}

TEST_F(GridRendererTest, UnbuiltHiddenGrowingAndUnownedCells) {
    Cell& unbuilt = cell(0, 0, CellType::kitchen);
    unbuilt.constructed = false;
    Cell& growing = cell(1, 0, CellType::kitchen);
    growing.spawnProgress = 0.5;
    Cell& hidden = cell(2, 0, CellType::kitchen);
    hidden.renderable = false;
    Cell& unowned = cell(3, 0, CellType::floor);
    unowned.enemy = true;
    Cell& unownedRoom = cell(4, 0, CellType::garden);
    unownedRoom.enemy = true;
    // The colour 0x112233 applies to every drawn cell except the unowned corridor.
    GridRenderer::render(target_, grid_, false, false, 0x112233);

    // An unbuilt cell is a frame of bars 36 long and 3 thick, 5 inside its square.
    EXPECT_FALSE(colourAt(0, 0).has_value());
    // The top bar spans 17.5 to 20.5 above the centre, so −19 is its middle and −20.6 and −17.4
    // fall on either side of it. The point (−19, 17.9) lies on the left bar, just short of its end
    // at 18.
    EXPECT_EQ(colourAt(0, -19), 0x112233u);
    EXPECT_EQ(colourAt(-19, 17.9), 0x112233u);
    EXPECT_FALSE(colourAt(0, -20.6).has_value());
    EXPECT_FALSE(colourAt(0, -17.4).has_value());
    EXPECT_FALSE(colourAt(50, 0).has_value()) << "the render manager grows it";
    // A cell whose renderable flag is false is not drawn at all.
    EXPECT_FALSE(colourAt(100, 0).has_value());
    EXPECT_EQ(colourAt(150, 0), GridRenderer::COLOR_ENEMY_FLOOR) << "unowned corridor, whatever the colour given";
    // An unowned room, unlike an unowned corridor, keeps the given colour.
    EXPECT_EQ(colourAt(200, 0), 0x112233u);
}

TEST_F(GridRendererTest, ColourBlindMarksFollowTheDrawingColourAndSkipEntrances) {
    Settings::COLORBLIND_ENABLED = true;
    grid_.offsetX = 1;
    // With offsetX 1, these three cells centre at x 50, 100 and 150.
    cell(0, 0, CellType::kitchen);
    Cell& entrance = cell(1, 0, CellType::kitchen);
    entrance.isEntrance = true;
    cell(2, 0, CellType::floor);

    GridRenderer::render(target_, grid_);
    // The mark's corner is the cell's grid square corner: ((1 + 0 - 0.5) * 50, -25).
    const auto mark = paintAt(target_.graphics(), {30, -20});
    ASSERT_TRUE(mark && mark->bitmap != nullptr);
    // frameOf maps the sampled texel back to the sprite frame it came from.
    EXPECT_EQ(test::SyntheticAtlas::frameOf(mark->texel), (test::SyntheticAtlas::Frame{"colorblind-kitchen", 0}));
    // It covers that square exactly: (25, -25) to (75, 25).
    const auto marked = [this](double x, double y) {
        const auto paint = paintAt(target_.graphics(), {x, y});
        return paint && paint->bitmap != nullptr;
    };
    EXPECT_TRUE(marked(25.5, -24.5));
    EXPECT_TRUE(marked(74.5, 24.5));
    for (const pf::Point outside : {pf::Point{24.5, -20}, {30, -25.5}, {75.5, 20}, {70, 25.5}}) {
        EXPECT_FALSE(marked(outside.x, outside.y)) << outside.x << ", " << outside.y;
    }
    // (80, −20) lies inside the entrance's square, which begins at x 77.5.
    const auto inEntrance = paintAt(target_.graphics(), {80, -20});
    ASSERT_TRUE(inEntrance);
    EXPECT_EQ(inEntrance->bitmap, nullptr) << "no mark on the entrance";
    const auto corridor = paintAt(target_.graphics(), {150, 0});
    ASSERT_TRUE(corridor);
    EXPECT_EQ(corridor->bitmap, nullptr);

    target_.renderer.clearGraphics();
    GridRenderer::render(target_, grid_, true, true);  // an invalid piece is still filled in its type colour
    EXPECT_NE(paintAt(target_.graphics(), {30, -20})->bitmap, nullptr);
    target_.renderer.clearGraphics();
    GridRenderer::render(target_, grid_, false, false, 0x00FF00);
    EXPECT_EQ(paintAt(target_.graphics(), {30, -20})->bitmap, nullptr) << "another colour has no mark";
    Settings::COLORBLIND_ENABLED = false;
    target_.renderer.clearGraphics();
    GridRenderer::render(target_, grid_);
    EXPECT_EQ(paintAt(target_.graphics(), {30, -20})->bitmap, nullptr);
}

TEST_F(GridRendererTest, DoorMarkersSitAtTheMidpointOfEachPair) {
    grid_.offsetX = 2;
    grid_.offsetY = 1;
    Cell one;
    Cell two;
    one.x = 0;
    one.y = 0;
    two.x = 1;
    two.y = 0;
    LinkMap links;
    // The pair's two cells are not in grid_ and are still drawn from their own x and y.
    links.set("pair", LinkRecord{&one, &two, Cell::E, true});
    GridRenderer::renderPreview(target_, grid_, links);
    // Midpoint ((0.5 + 2) * 50, (0 + 1) * 50) = (125, 50).
    EXPECT_EQ(colourAt(125, 50), Settings::COLOR_DOOR);
    // The marker is a door-coloured square reaching 8 from the midpoint, laid on a background
    // square reaching 14. So (132.9, 42.1) is door colour, (133.1, 50) and (111.1, 63.9) are
    // background, and x 139.1 is clear.
    EXPECT_EQ(colourAt(125 + 7.9, 50 - 7.9), Settings::COLOR_DOOR);
    EXPECT_EQ(colourAt(125 + 8.1, 50), Settings::COLOR_BACKGROUND);
    EXPECT_EQ(colourAt(125 - 13.9, 50 + 13.9), Settings::COLOR_BACKGROUND);
    EXPECT_FALSE(colourAt(125 + 14.1, 50).has_value());
}

TEST_F(GridRendererTest, WeaponCoverageShadesItsCellsAndBordersItsOuterEdge) {
    std::unordered_set<CellPos> covered = {{3, 4}};
    // Cell (3, 4) of a grid with no offset centres on (150, 200).
    GridRenderer::renderWeaponCells(target_, grid_, covered);
    const auto shade = paintAt(target_.graphics(), {150, 200});
    ASSERT_TRUE(shade);
    EXPECT_EQ(shade->rgb, Settings::COLOR_BACKGROUND);
    EXPECT_DOUBLE_EQ(shade->alpha, 0.45);
    EXPECT_EQ(test::triangleCount(target_.graphics()), 2u * 5) << "one shade, four bars";
    for (const pf::Point bar : {pf::Point{150, 176}, {174, 200}, {150, 224}, {126, 200}}) {
        EXPECT_EQ(colourAt(bar.x, bar.y), Settings::COLOR_ROOM_WEAPON);
    }
    // Each bar is 3 thick and centred 24 from the cell's centre: it pokes 0.5 out of the shade.
    const struct { double dx, dy; } sides[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (const auto& side : sides) {
        const auto at = [&](double d) { return colourAt(150 + side.dx * d, 200 + side.dy * d); };
        SCOPED_TRACE(testing::Message() << "side " << side.dx << ", " << side.dy);
        // Probes at 22.4 and 22.6 straddle the bar's inner edge, and probes at 25.4 and 25.6
        // straddle its outer edge.
        EXPECT_EQ(at(22.6), Settings::COLOR_ROOM_WEAPON);
        EXPECT_EQ(at(22.4), Settings::COLOR_BACKGROUND);
        EXPECT_EQ(at(25.4), Settings::COLOR_ROOM_WEAPON);
        EXPECT_FALSE(at(25.6).has_value());
    }

    target_.renderer.clearGraphics();
    covered.insert({4, 4});
    GridRenderer::renderWeaponCells(target_, grid_, covered);
    // The shared side between (3, 4) and (4, 4) loses one bar from each cell, leaving two shades
    // and six bars: 2·(2 + 6) = 16.
    EXPECT_EQ(test::triangleCount(target_.graphics()), 2u * 8) << "no bars between covered neighbours";
    // (176, 200) is on that shared side and now shows shade only.
    EXPECT_EQ(colourAt(176, 200), Settings::COLOR_BACKGROUND);
}

TEST_F(GridRendererTest, RectanglesArePlacedFromTheCellCentre) {
    Cell& anchor = cell(2, 1);
    // Anchor (2, 1) centres on (100, 50). With the flag false, the expected point fits a 10-wide
    // square whose corner is that centre moved by (5, 0), so it reaches to (115, 60).
    GridRenderer::rect(target_, grid_, anchor, 0xAA0000, 10, GridRenderer::SAME_AS_W, 5, 0, false, 1);
    EXPECT_EQ(colourAt(105 + 9.9, 50 + 9.9), 0xAA0000u) << "h -100 means as tall as wide";
    // With the flag true, the 4 × 6 rectangle is centred on (100, 50) and reaches 2 across and 3
    // up and down, so x 97.9 falls outside it.
    GridRenderer::rect(target_, grid_, anchor, 0x00BB00, 4, 6, 0, 0, true, 1);
    EXPECT_EQ(colourAt(100 - 1.9, 50 - 2.9), 0x00BB00u);
    EXPECT_NE(colourAt(100 - 2.1, 50), 0x00BB00u);
}

class ResourceFieldTest : public GridRendererTest {
protected:
    // A station with one material field cell at (-x, 0), a layer placed by `offset` on a stage.
    ResourceFieldTest() {
        // With offsetX 0, the field at (−1, 0) centres on (−50, 0).
        station_.offsetX = 0;
        field_ = WorldArena::make<ResourceCell>();
        station_.set(-1, 0, field_);
        // The stage size is set because the tests that follow expect fields off the stage to be
        // skipped.
        Settings::STAGE_W = 1280;
        Settings::STAGE_H = 720;
    }
    Station station_;
    ResourceCell* field_ = nullptr;
};

TEST_F(ResourceFieldTest, FieldsBobOnTheirOwnPhaseAndAreSkippedOffStage) {
    // The field's centre at (-50, 0) lies at stage x -60 with the layer moved 10 to the left.
    target_.setX(-10);
    const struct {
        double zoom;
        bool drawn;
    } cases[] = {{4, true}, {2, false}, {2.39, false}, {2.41, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        target_.renderer.clearGraphics();
        GridRenderer::renderResourceCells(target_, station_, 0, c.zoom);
        EXPECT_EQ(test::triangleCount(target_.graphics()) > 0, c.drawn);
    }

    target_.renderer.clearGraphics();
    const double time = 0.7;
    GridRenderer::renderResourceCells(target_, station_, time, 4);
    // Each remaining piece of the field is drawn as one two-triangle square.
    EXPECT_EQ(test::triangleCount(target_.graphics()), 2 * field_->subcells.size());
    const ResourceCell::SubCell& piece = field_->subcells.back();  // drawn last, on top
    // Each piece bobs by 3·sin(index + time) on both axes, so pieces with different indices move
    // out of step.
    const double bob = 3 * std::sin(piece.index + time);
    // Pieces sit on a 9-unit lattice from the field square's corner at (−72.5, −22.5). For
    // example, a piece at (2, 1) starts at x −72.5 + 18 + bob.
    const double left = -50 + 9 * piece.x - 22.5 + bob;
    const double top = 9 * piece.y - 22.5 + bob;
    // Points 0.2 and 8.8 in from the corner stay inside this 9-wide piece; since it is drawn last,
    // no neighbour covers it.
    EXPECT_EQ(colourAt(left + 0.2, top + 0.2), piece.color);
    EXPECT_EQ(colourAt(left + 8.8, top + 8.8), piece.color);
}

TEST_F(ResourceFieldTest, TheFieldListIsBuiltOnceWhenMissing) {
    // fresh_ starts with no field list, and the first render builds it from the station's single
    // field.
    ASSERT_FALSE(GridManager::resourceCellCache().has_value());
    GridRenderer::renderResourceCells(target_, station_, 0, 2);
    ASSERT_TRUE(GridManager::resourceCellCache().has_value());
    EXPECT_EQ(GridManager::resourceCellCache()->size(), 1u);
    // A field mined empty is still listed, with nothing left to draw.
    field_->subcells.clear();
    target_.renderer.clearGraphics();
    GridRenderer::renderResourceCells(target_, station_, 0, 2);
    // The list is not rebuilt, and the emptied field adds no triangles.
    EXPECT_EQ(test::triangleCount(target_.graphics()), 0u);
}

}  // namespace
}  // namespace bh

namespace bh {
namespace {

// The render manager's kept squares draw what a fresh drawing draws, frame after frame, and follow
// the field as it is mined down and when the field list is made anew.
TEST_F(ResourceFieldTest, KeptSquaresDrawWhatAFreshDrawingDraws) {
    Renderable drawn;
    ResourceFieldMesh kept;
    // The lambda first checks that both graphics hold the same number of vertices and fills. It
    // then compares vertex positions exactly and fill colours by index.
    const auto same = [&](double time) {
        drawn.renderer.clearGraphics();
        target_.renderer.clearGraphics();
        GridRenderer::renderResourceCells(drawn, station_, time, 4);
        kept.render(target_, station_, time, 4);
        const auto& a = drawn.graphics().vertices();
        const auto& b = target_.graphics().vertices();
        if (a.size() != b.size() || drawn.graphics().fills().size() != target_.graphics().fills().size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
        }
        for (std::size_t i = 0; i < drawn.graphics().fills().size(); ++i) {
            if (drawn.graphics().fills()[i].rgb != target_.graphics().fills()[i].rgb) return false;
        }
        return true;
    };
    // initSubcells gives the field its full set of pieces before the first comparison.
    field_->initSubcells();
    EXPECT_TRUE(same(0.25));
    EXPECT_TRUE(same(1.75)) << "the bob moves on";
    // Setting _value to 5 and calling dropSubcells leaves five pieces, as the assertion below
    // requires.
    field_->_value = 5;
    field_->dropSubcells();
    ASSERT_EQ(field_->subcells.size(), 5u);
    EXPECT_TRUE(same(2)) << "mined down";
    EXPECT_EQ(test::triangleCount(target_.graphics()), 2u * 5);

    auto* second = WorldArena::make<ResourceCell>();
    station_.set(-1, 1, second);
    second->initSubcells();
    // The second field shows up in both drawings only once the list is cleared, and the expected
    // triangle count includes its pieces.
    GridManager::clearResourceCellCache();
    EXPECT_TRUE(same(3)) << "a new field list";
    EXPECT_EQ(test::triangleCount(target_.graphics()), 2u * (5 + second->subcells.size()));
}

}  // namespace
}  // namespace bh
