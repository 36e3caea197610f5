#pragma once
// Draws the station plane: cells as filled squares joined to their linked neighbours by tabs, cell
// outlines, unbuilt cells, the door markers of a piece being placed, the coverage of weapons rooms
// and the bobbing material fields. Everything goes into a target's drawing in its local units
// (50 per cell); the caller clears the target.

#include <array>
#include <cstdint>
#include <unordered_set>

#include "core/CellPos.h"

namespace bh {

class Cell;
class Grid;
class LinkMap;
class Renderable;
class Station;

class GridRenderer {
public:
    GridRenderer() = delete;

    static constexpr int GRID_SIZE = 50;
    static constexpr double CELL_SIZE = 45;
    static constexpr double CELL_LINK_H = 4;
    static constexpr int CELL_OUTLINE_W = 54;
    static constexpr int CELL_OUTLINE_H = 3;
    static constexpr int CELL_UNCONSTRUCTED_W = 36;
    static constexpr int CELL_UNCONSTRUCTED_H = 3;
    static constexpr double CELL_UNCONSTRUCTED_O = -5;
    static constexpr double DOOR_MARKER_OUTER_SIZE = 28;
    static constexpr double DOOR_MARKER_INNER_SIZE = 16;
    static constexpr double FIELD_SQUARE = 9;
    static constexpr std::uint32_t COLOR_ENEMY_FLOOR = 0x69524A;
    static constexpr double WEAPON_SHADE_ALPHA = 0.45;
    // `color` of render: each cell in its type's colour.
    static constexpr int TYPE_COLOR = -1;
    // `h` of rect: as tall as wide.
    static constexpr double SAME_AS_W = -100;

    // Every visible cell of the grid: an outline (in the overlap colour when invalid) and/or the
    // cell's fill, plus the colour-blind mark of the drawing colour.
    static void render(Renderable& target, const Grid& grid, bool withOutline = false, bool invalid = false,
                       int color = TYPE_COLOR, bool fill = true);
    // One filled cell with tabs toward its linked sides, scaled about its centre, then shifted.
    static void renderCellWithLinks(Renderable& target, const Grid& grid, const Cell& cell, std::uint32_t color,
                                    double scale, double offsetX, double offsetY);
    static void outline(Renderable& target, const Grid& grid, std::uint32_t color, int length, int thickness,
                        double offset = 0);
    // Bars along the unlinked sides of a cell, `offset` beyond the cell's edge.
    static void outlineCell(Renderable& target, const Grid& grid, const Cell& cell, std::uint32_t color, int length,
                            int thickness, double offset);
    // A door marker at the midpoint of every pair of cells a door would join.
    static void renderPreview(Renderable& target, const Grid& grid, const LinkMap& links);
    // A filled rectangle placed relative to a cell's centre.
    static void rect(Renderable& target, const Grid& grid, const Cell& cell, std::uint32_t color, double w, double h,
                     double x, double y, bool centered, double alpha);
    // The material fields of the whole map, those near the stage only; time in seconds. Every
    // square of a field bobs by 3 sin(its index + time) on both axes. The render manager keeps the
    // squares from frame to frame (ResourceFieldMesh); this draws them afresh.
    static void renderResourceCells(Renderable& target, const Station& station, double time, double zoom);
    // The area covered by weapons rooms, shaded, with a border where the coverage ends.
    static void renderWeaponCells(Renderable& target, const Grid& grid, const std::unordered_set<CellPos>& cells);

    // The colour-blind mark of a drawing colour; nothing for other colours.
    static const char* colorblindSprite(std::uint32_t color);

private:
    // Cell meshes of 4 + 2M vertices and their triangles for M linked sides, reused by every cell.
    static std::array<double, 8> v4;
    static std::array<double, 12> v6;
    static std::array<double, 16> v8;
    static std::array<double, 20> v10;
    static std::array<double, 24> v12;
    static std::array<int, 6> i4;
    static std::array<int, 12> i6;
    static std::array<int, 18> i8;
    static std::array<int, 24> i10;
    static std::array<int, 30> i12;
};

}  // namespace bh
