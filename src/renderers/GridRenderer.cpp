/*
 * Turns grid cells into draw calls on a target's renderer, GRID_SIZE units per cell, with a cell's
 * centre at (grid offset + cell coordinate) × 50. render walks the cells in grid order. For each
 * one it draws an outline, a thin outline for unbuilt cells or a filled mesh with tabs toward
 * linked sides, and then an optional colour-blind mark. Outlines, weapon coverage and door markers
 * are built from filled rectangles, most placed through rect relative to a cell's centre. Cell
 * meshes are written into static arrays picked by link count, so each call overwrites the previous
 * cell's mesh before drawing it.
 */
#include "renderers/GridRenderer.h"

#include <cmath>
#include <span>

#include "core/RoomTypeFacts.h"
#include "core/Settings.h"
#include "core/WorldRandom.h"
#include "renderers/Renderable.h"
#include "renderers/ResourceFieldMesh.h"
#include "world/grid/Cell.h"
#include "world/grid/Grid.h"
#include "world/grid/GridManager.h"
#include "world/grid/LinkMap.h"
#include "world/grid/ResourceCell.h"
#include "world/grid/Station.h"

namespace bh {

// Fixed buffers: the one picked for a cell is filled completely before it is drawn.
std::array<double, 8> GridRenderer::v4;
std::array<double, 12> GridRenderer::v6;
std::array<double, 16> GridRenderer::v8;
std::array<double, 20> GridRenderer::v10;
std::array<double, 24> GridRenderer::v12;
std::array<int, 6> GridRenderer::i4;
std::array<int, 12> GridRenderer::i6;
std::array<int, 18> GridRenderer::i8;
std::array<int, 24> GridRenderer::i10;
std::array<int, 30> GridRenderer::i12;

namespace {

// Example: grid offsetX 2 and cell x 3 put the centre at x 250.
double centreX(const Grid& grid, const Cell& cell) { return (grid.offsetX + cell.x) * GridRenderer::GRID_SIZE; }
double centreY(const Grid& grid, const Cell& cell) { return (grid.offsetY + cell.y) * GridRenderer::GRID_SIZE; }

std::uint32_t typeColor(CellType type) { return Settings::getCellColor(type, WorldRandom::presentation()); }

}  // namespace

void GridRenderer::render(Renderable& target, const Grid& grid, bool withOutline, bool invalid, int color, bool fill) {
    for (const Cell* cell : grid.cellsOrdered()) {
        if (!cell->renderable) continue;
        if (cell->constructed && cell->spawnProgress < 1) continue;  // the render manager grows it into place
        // TYPE_COLOR (-1) picks each cell's type colour; any other int is taken as the colour
        // itself.
        std::uint32_t drawn = color == TYPE_COLOR ? typeColor(cell->type) : static_cast<std::uint32_t>(color);
        // Enemy floor overrides even an explicit colour.
        if (cell->enemy && cell->type == CellType::floor) drawn = COLOR_ENEMY_FLOOR;
        if (withOutline) {
            outlineCell(target, grid, *cell, invalid ? Settings::COLOR_OVERLAP : Settings::COLOR_OUTLINE,
                        CELL_OUTLINE_W, CELL_OUTLINE_H, 0);
            // Outline only when fill is off.
            if (!fill) continue;
        }
        if (!cell->constructed) {
            // Unbuilt: 36 by 3 bars centred (45+3)/2 − 5 = 19 units from the centre, inside the
            // cell's edge.
            outlineCell(target, grid, *cell, drawn, CELL_UNCONSTRUCTED_W, CELL_UNCONSTRUCTED_H, CELL_UNCONSTRUCTED_O);
        } else {
            renderCellWithLinks(target, grid, *cell, drawn, 1, 0, 0);
        }
        // The mark is looked up by the drawing colour, so it appears only when some room type uses
        // exactly that colour.
        if (Settings::COLORBLIND_ENABLED && !cell->isEntrance) {
            if (const char* mark = colorblindSprite(drawn)) {
                // Top-left of the cell's 50-unit square: half a cell before the centre, truncated
                // toward zero.
                const double left = std::trunc((grid.offsetX + cell->x - 0.5) * GRID_SIZE);
                const double top = std::trunc((grid.offsetY + cell->y - 0.5) * GRID_SIZE);
                target.renderer.drawTexturedRectFixedSize(mark, static_cast<int>(left), static_cast<int>(top));
            }
        }
    }
}

void GridRenderer::renderCellWithLinks(Renderable& target, const Grid& grid, const Cell& cell, std::uint32_t color,
                                       double scale, double offsetX, double offsetY) {
    int linked = 0;
    // Example: N and E linked gives 2, so v8/i8: 4 corners plus 2 × 2 tab vertices and 2 + 2 × 2
    // triangles, filling all 18 indices.
    for (bool link : cell.links) linked += link ? 1 : 0;
    std::span<double> v;
    std::span<int> idx;
    switch (linked) {
        case 0: v = v4, idx = i4; break;
        case 1: v = v6, idx = i6; break;
        case 2: v = v8, idx = i8; break;
        case 3: v = v10, idx = i10; break;
        default: v = v12, idx = i12; break;
    }
    // Half the 45-unit square, so 22.5 at scale 1.
    const double h = CELL_SIZE / 2 * scale;
    const double cx = centreX(grid, cell) + offsetX;
    const double cy = centreY(grid, cell) + offsetY;
    auto setVertex = [&v](int n, double x, double y) {
        v[static_cast<std::size_t>(2 * n)] = x;
        v[static_cast<std::size_t>(2 * n + 1)] = y;
    };
    auto vx = [&v](int n) { return v[static_cast<std::size_t>(2 * n)]; };
    auto vy = [&v](int n) { return v[static_cast<std::size_t>(2 * n + 1)]; };
    // Corners 0 to 3 run top-left, top-right, bottom-right, bottom-left, with y growing downward.
    setVertex(0, cx - h, cy - h);
    setVertex(1, cx + h, cy - h);
    setVertex(2, cx + h, cy + h);
    setVertex(3, cx - h, cy + h);
    std::size_t nextIndex = 0;
    auto triangle = [&](int a, int b, int c) {
        idx[nextIndex++] = a;
        idx[nextIndex++] = b;
        idx[nextIndex++] = c;
    };
    triangle(0, 1, 2);
    triangle(2, 3, 0);

    // Tabs in the order north, south, west, east; A and B are the two vertices each one adds.
    const double t = CELL_LINK_H * scale;
    // Each linked side appends two vertices after the four corners and two triangles after the
    // first two, so exactly the 6 + 6M index slots of the chosen array get filled.
    int n = 4;
    if (cell.links[Cell::N]) {
        // A strip the width of the square, 4 × scale beyond its edge: at scale 1 it reaches 26.5
        // from the centre, past the 25-unit midpoint between neighbours, so two linked cells look
        // joined.
        setVertex(n, vx(0), vy(0) - t);
        setVertex(n + 1, vx(1), vy(1) - t);
        n += 2;
        triangle(n - 2, n - 1, 1);
        triangle(1, 0, n - 2);
    }
    if (cell.links[Cell::S]) {
        setVertex(n, vx(2), vy(2) + t);
        setVertex(n + 1, vx(3), vy(3) + t);
        n += 2;
        triangle(3, 2, n - 2);
        triangle(n - 2, n - 1, 3);
    }
    if (cell.links[Cell::W]) {
        setVertex(n, vx(3) - t, vy(3));
        setVertex(n + 1, vx(0) - t, vy(0));
        n += 2;
        triangle(0, 3, n - 2);
        triangle(n - 2, n - 1, 0);
    }
    if (cell.links[Cell::E]) {
        setVertex(n, vx(1) + t, vy(1));
        setVertex(n + 1, vx(2) + t, vy(2));
        n += 2;
        triangle(1, n - 2, n - 1);
        triangle(n - 1, 2, 1);
    }
    // The whole buffers are drawn; every slot was written above.
    target.renderer.drawPolygonD(color, v, idx);
}

void GridRenderer::outline(Renderable& target, const Grid& grid, std::uint32_t color, int length, int thickness,
                           double offset) {
    // Every cell, including those render skips as not renderable.
    for (const Cell* cell : grid.cellsOrdered()) outlineCell(target, grid, *cell, color, length, thickness, offset);
}

void GridRenderer::outlineCell(Renderable& target, const Grid& grid, const Cell& cell, std::uint32_t color, int length,
                               int thickness, double offset) {
    // Half the square plus half the bar's thickness puts the bar just outside the edge: (45 + 3) /
    // 2 = 24 at offset 0.
    const double d = (CELL_SIZE + thickness) / 2 + offset;
    if (!cell.links[Cell::N]) rect(target, grid, cell, color, length, thickness, 0, -d, true, 1);
    // East and west bars swap length and thickness to stand upright.
    if (!cell.links[Cell::E]) rect(target, grid, cell, color, thickness, length, d, 0, true, 1);
    if (!cell.links[Cell::S]) rect(target, grid, cell, color, length, thickness, 0, d, true, 1);
    if (!cell.links[Cell::W]) rect(target, grid, cell, color, thickness, length, -d, 0, true, 1);
}

void GridRenderer::renderPreview(Renderable& target, const Grid& grid, const LinkMap& links) {
    for (const auto& [key, link] : links) {
        // Links missing either cell get no marker.
        if (link.one == nullptr || link.two == nullptr) continue;
        // Midpoint of the two cell centres: cells (2,3) and (3,3) with zero offset give (125,
        // 150).
        const double mx = ((link.one->x + link.two->x) / 2.0 + grid.offsetX) * GRID_SIZE;
        const double my = ((link.one->y + link.two->y) / 2.0 + grid.offsetY) * GRID_SIZE;
        const double outer = DOOR_MARKER_OUTER_SIZE;
        const double inner = DOOR_MARKER_INNER_SIZE;
        // A 28-unit background square, then the 16-unit door square centred on it.
        target.renderer.drawFilledRect(Settings::COLOR_BACKGROUND, 1, mx - outer / 2, my - outer / 2, outer, outer);
        target.renderer.drawFilledRect(Settings::COLOR_DOOR, 1, mx - inner / 2, my - inner / 2, inner, inner);
    }
}

void GridRenderer::rect(Renderable& target, const Grid& grid, const Cell& cell, std::uint32_t color, double w, double h,
                        double x, double y, bool centered, double alpha) {
    // The -100 sentinel copies the width.
    if (h == SAME_AS_W) h = w;
    double left = centreX(grid, cell) + x;
    double top = centreY(grid, cell) + y;
    // When centred, (x, y) is the rectangle's middle relative to the cell's centre; otherwise its
    // top-left corner.
    if (centered) {
        left -= w / 2;
        top -= h / 2;
    }
    target.renderer.drawFilledRect(color, alpha, left, top, w, h);
}

void GridRenderer::renderResourceCells(Renderable& target, const Station& station, double time, double zoom) {
    // A new ResourceFieldMesh is built for every call.
    ResourceFieldMesh().render(target, station, time, zoom);
}

void GridRenderer::renderWeaponCells(Renderable& target, const Grid& grid, const std::unordered_set<CellPos>& cells) {
    auto covered = [&cells](int x, int y) { return cells.contains(CellPos{x, y}); };
    // A scratch cell carrying only a position; rect reads nothing else from it.
    Cell at;
    for (const CellPos& position : cells) {
        at.x = position.x;
        at.y = position.y;
        // A full 50-unit square at 0.45 alpha, so neighbouring covered positions tile without
        // gaps.
        rect(target, grid, at, Settings::COLOR_BACKGROUND, GRID_SIZE, GRID_SIZE, 0, 0, true, WEAPON_SHADE_ALPHA);
        const std::uint32_t border = Settings::COLOR_ROOM_WEAPON;
        // A border is drawn only on sides with no covered neighbour: a 54 by 3 bar centred 24
        // units above, beside or below the centre.
        if (!covered(position.x, position.y - 1)) rect(target, grid, at, border, 54, 3, 0, -24, true, 1);
        if (!covered(position.x + 1, position.y)) rect(target, grid, at, border, 3, 54, 24, 0, true, 1);
        if (!covered(position.x, position.y + 1)) rect(target, grid, at, border, 54, 3, 0, 24, true, 1);
        if (!covered(position.x - 1, position.y)) rect(target, grid, at, border, 3, 54, -24, 0, true, 1);
    }
}

const char* GridRenderer::colorblindSprite(std::uint32_t color) {
    // The first room type with this colour and a non-empty mark wins.
    for (const RoomTypeFacts& facts : allRoomTypeFacts()) {
        if (facts.color == color && !facts.colorblindMark.empty()) return facts.colorblindMark.data();
    }
    return nullptr;
}

}  // namespace bh
