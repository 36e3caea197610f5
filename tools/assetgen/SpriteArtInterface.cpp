/*
 * Draws the interface icons, the menu backdrop dither, the colour-blind room marks, the tutorial
 * swipe sprites and the block-letter logo through a Painter. Most icons build one Path from
 * several pieces and fill it once. The logo starts from a table of 9-row letter bitmaps.
 * glyphShape turns each filled cell into a rounded square bridged to its neighbours. logoWord then
 * lays the letters out left to right, with a shadow and a per-cell gradient.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "assetgen/Palette.h"
#include "assetgen/SpriteArt.h"

namespace bh::assetgen::art {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// The outer edge is walked from `from` to `to` and the inner edge back again, so the 82 points
// form one closed band. With y pointing down, increasing angles turn clockwise on screen.
Path::Contour arcBand(Vec centre, double outer, double inner, double from, double to) {
    constexpr int kSteps = 40;
    Path::Contour points;
    for (int i = 0; i <= kSteps; ++i) {
        const double angle = from + (to - from) * i / kSteps;
        points.push_back({centre.x + outer * std::cos(angle), centre.y + outer * std::sin(angle)});
    }
    for (int i = kSteps; i >= 0; --i) {
        const double angle = from + (to - from) * i / kSteps;
        points.push_back({centre.x + inner * std::cos(angle), centre.y + inner * std::sin(angle)});
    }
    return points;
}

// Lower-case block letters, 9 rows high; '#' is a filled cell.
struct Glyph {
    char letter;
    std::array<const char*, 9> rows;
};

// Each row string is one glyph row; all rows of a glyph have the same width, which glyphShape
// takes from the first row.
constexpr std::array<Glyph, 9> kGlyphs{{
    {'b', {"#....", "#....", "#....", "####.", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'r', {".....", ".....", ".....", "#.###", "##...", "#....", "#....", "#....", "#...."}},
    {'e', {".....", ".....", ".....", ".###.", "#...#", "#####", "#....", "#...#", ".###."}},
    {'n', {".....", ".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#", "#...#"}},
    {'h', {"#....", "#....", "#....", "####.", "#...#", "#...#", "#...#", "#...#", "#...#"}},
    {'a', {".....", ".....", ".....", ".###.", "....#", ".####", "#...#", "#...#", ".####"}},
    {'v', {".....", ".....", ".....", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
    {'l', {"#.", "#.", "#.", "#.", "#.", "#.", "#.", "#.", ".#"}},
    {'i', {"#", ".", ".", "#", "#", "#", "#", "#", "#"}},
}};

const Glyph& glyphOf(char letter) {
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.letter == letter) return glyph;
    }
    // A letter missing from the table draws as the first glyph.
    return kGlyphs.front();
}

bool filled(const Glyph& glyph, int column, int row) {
    // Cells outside the glyph count as empty, so bridges never reach past its edge.
    if (row < 0 || row >= 9 || column < 0) return false;
    const std::string_view line = glyph.rows[row];
    return column < static_cast<int>(line.size()) && line[column] == '#';
}

// Cells are 9 wide on an 11 pitch, leaving a 2-unit gap that the bridges close.
constexpr double kLogoPitch = 11;
constexpr double kLogoCell = 9;
constexpr double kLogoTop = 3;

// Cells of a glyph joined to their right and lower neighbours, like linked station cells.
Path glyphShape(const Glyph& glyph, double left) {
    Path shape;
    const int columns = static_cast<int>(std::string_view(glyph.rows[0]).size());
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (!filled(glyph, column, row)) continue;
            const double x = left + column * kLogoPitch;
            const double y = kLogoTop + row * kLogoPitch;
            shape.add(Path::roundRect(x, y, kLogoCell, kLogoCell, 2.2));
            // A bridge runs from 1 inside this cell to 1 inside the next, x + 8 to x + 12, centred
            // on the cell's side.
            if (filled(glyph, column + 1, row)) shape.add(Path::rect(x + kLogoCell - 1, y + 2.5, 4, 4));
            if (filled(glyph, column, row + 1)) shape.add(Path::rect(x + 2.5, y + kLogoCell - 1, 4, 4));
        }
    }
    return shape;
}

}  // namespace

void home(const Painter& p, int) {
    // Roof and walls are thick polylines and the door is a plain rectangle, all filled as one
    // path.
    Path house = Path::polyline({{6.5, 18.5}, {18, 8}, {29.5, 18.5}}, 3.0);
    house.add(Path::polyline({{10, 16.5}, {10, 29}, {26, 29}, {26, 16.5}}, 3.0));
    house.add(Path::rect(15.5, 21.5, 5, 7.5));
    p.fill(house, rgb(palette::kOutline));
}

void cross(const Painter& p, int) {
    Path shape = Path::line({5, 5}, {15, 15}, 3.2, true);
    shape.add(Path::line({15, 5}, {5, 15}, 3.2, true));
    p.fill(shape, rgb(palette::kDamage));
}

void checkmark(const Painter& p, int, std::uint32_t colour) {
    p.fill(Path::polyline({{4, 10.5}, {8.5, 15}, {17, 5}}, 3.2), rgb(colour));
}

void rotate(const Painter& p, int) {
    const Vec centre{10, 10.5};
    // The band runs 245 degrees through left, top and right, leaving its gap at the bottom.
    const double from = -230 * kDegree;
    const double to = 15 * kDegree;
    Path shape;
    shape.addContour(arcBand(centre, 7.0, 4.6, from, to));
    // The arrowhead sits at the arc's end on radius 5.8, midway through the band. Its base spans 3
    // either side across the band, and its tip points 3.6 along the direction of travel.
    const Vec end{centre.x + 5.8 * std::cos(to), centre.y + 5.8 * std::sin(to)};
    const Vec tangent{-std::sin(to), std::cos(to)};
    const Vec radial{std::cos(to), std::sin(to)};
    shape.addContour({{end.x + radial.x * 3.0, end.y + radial.y * 3.0},
                      {end.x + tangent.x * 3.6, end.y + tangent.y * 3.6},
                      {end.x - radial.x * 3.0, end.y - radial.y * 3.0}});
    p.fill(shape, rgb(palette::kOutline));
}

void priority(const Painter& p, int) {
    Path mark = Path::polygon({{3.6, 2.5}, {8.4, 2.5}, {7.2, 13}, {4.8, 13}});
    mark.add(Path::circle(6, 16.6, 2.0));
    p.fill(mark, rgb(palette::kBuilderHead));
}

// 0 normal: a diamond; 1 plus: a diamond with a plus cut out; 2 zen: a ring.
void gameType(const Painter& p, int mode) {
    const Colour colour = rgb(0xCBE2FF);
    const Vec c{12, 12};
    if (mode == 2) {
        p.fill(Path::ring(c.x, c.y, 8.5, 5.5), colour);
        return;
    }
    // Mode 1 uses a larger diamond, 10 rather than 8.5, around the plus.
    const double r = mode == 0 ? 8.5 : 10;
    Path shape = Path::polygon({{c.x, c.y - r}, {c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}});
    if (mode == 1) {
        const double a = 1.3;
        const double l = 4.6;
        // The plus has arms 2.6 wide reaching 4.6 from the centre, listed clockwise from the top
        // arm's left corner.
        shape.addContour({{c.x - a, c.y - l},
                          {c.x + a, c.y - l},
                          {c.x + a, c.y - a},
                          {c.x + l, c.y - a},
                          {c.x + l, c.y + a},
                          {c.x + a, c.y + a},
                          {c.x + a, c.y + l},
                          {c.x - a, c.y + l},
                          {c.x - a, c.y + a},
                          {c.x - l, c.y + a},
                          {c.x - l, c.y - a},
                          {c.x - a, c.y - a}},
                         true);
    }
    p.fill(shape, colour);
}

// Energy, material and food glyphs, 8 by 12, at x 0, 31 and 62.
void roomPriceIcons(const Painter& p, int) {
    // Each glyph is centred in its 8-wide column, at x 4, 35 and 66.
    energyCell(p, 4, 12.8, 5.4, 11.6);
    isoCube(p, 35, 12.6, 3.7, 1.4, 6.6, rgb(palette::kMaterial));
    foodCan(p, 66, 12.8, 6.4, 11.2);
}

// Background colour in a 4x4 ordered dither: solid behind the logo, thinning out above and below.
void menuDitherFade(const Painter& p, int) {
    // Ordered-dither thresholds, 0 to 15.
    constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    constexpr int kFade = 46;
    constexpr int kHeight = 197;
    Path cells;
    for (int y = 0; y < kHeight; ++y) {
        double level = 1.0;
        // The level rises from near 0 to 1 over the first 46 rows and falls the same way over the
        // last 46; the 105 rows between stay solid.
        if (y < kFade) level = (y + 0.5) / kFade;
        if (y >= kHeight - kFade) level = (kHeight - y - 0.5) / kFade;
        for (int x = 0; x < 40; ++x) {
            // A cell is drawn when the level beats its threshold (b + 0.5) / 16. At row 22 the
            // level is about 0.49, so the eight cells with thresholds 0 to 7 in each 4x4 block are
            // drawn.
            if (level > (kBayer[y % 4][x % 4] + 0.5) / 16.0) cells.add(Path::rect(x, y, 1, 1));
        }
    }
    p.fill(cells, rgb(palette::kBackground));
}

void logoWord(const Painter& p, std::string_view word, const std::vector<std::uint32_t>& colours, double startX) {
    double x = startX;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const Glyph& glyph = glyphOf(word[i]);
        const Path shape = glyphShape(glyph, x);
        // The dark copy is filled first, so the coloured letter covers it.
        p.fill(shape.transformed(1.0, {2.0, 2.5}), rgb(0x000000, 0.3));
        // Colours cycle per letter.
        const Colour colour = rgb(colours[i % colours.size()]);
        p.fill(shape, [&](Vec v) {
            // Within each cell row, the fraction runs from 0 at the cell top to 1 at its bottom;
            // the clamp holds it at 1 across the 2-unit gap.
            const double inCell = std::fmod(v.y - kLogoTop, kLogoPitch) / kLogoCell;
            return mix(shade(colour, 0.2), shade(colour, -0.15), std::clamp(inCell, 0.0, 1.0));
        });
        // Advances past the glyph plus one empty column, so a 5-column glyph moves x on by 66.
        x += (std::string_view(glyph.rows[0]).size() + 1) * kLogoPitch;
    }
}

void colourBlindMark(const Painter& p, std::string_view roomKind) {
    // Read as left, top, width and height, the clip keeps marks between 2.5 and 47.5 on both axes,
    // trimming the harvester stripes.
    const Painter inside = p.clipped(2.5, 2.5, 45, 45);
    Path mark;
    if (roomKind == "weapon") {
        mark = Path::ring(25, 25, 14, 10);
        mark.add(Path::circle(25, 25, 4));
    } else if (roomKind == "reactor") {
        mark = Path::polygon({{29, 7}, {14, 27}, {23.5, 27}, {19, 43}, {36, 21}, {26.5, 21}, {32, 7}});
    } else if (roomKind == "garden") {
        for (const double y : {13.0, 25.0, 37.0}) {
            for (const double x : {13.0, 25.0, 37.0}) mark.add(Path::circle(x, y, 3.6));
        }
    } else if (roomKind == "harvester") {
        // Ten diagonal strokes with c from -45 to 45, each spanning 50 across, cover the tile edge
        // to edge before clipping.
        for (double c = -45; c <= 45; c += 10) mark.add(Path::line({c, 50}, {c + 50, 0}, 3.6));
    } else if (roomKind == "barrack") {
        mark = Path::roundRect(13, 11, 7, 28, 2);
        mark.add(Path::roundRect(30, 11, 7, 28, 2));
    } else if (roomKind == "kitchen") {
        mark = Path::polygon({{25, 10}, {40, 37}, {10, 37}});
    }
    inside.fill(mark, rgb(0x000000, 0.35));
}

void tutorialSwipeCenter(const Painter& p, int) {
    const Vec c{30, 28};
    // A soft glow fading with the square of the distance to nothing at radius 27, under a faint
    // disc and a bright ring.
    p.fill(Path::circle(c.x, c.y, 27), [&](Vec v) {
        const double d = std::min(1.0, std::hypot(v.x - c.x, v.y - c.y) / 27);
        return rgb(0xFFFFFF, 0.35 * (1 - d) * (1 - d));
    });
    p.fill(Path::circle(c.x, c.y, 9.5), rgb(0xFFFFFF, 0.25));
    p.fill(Path::ring(c.x, c.y, 12.5, 9.5), rgb(0xFFFFFF, 0.95));
}

void tutorialSwipeTrail(const Painter& p, int) {
    // The trail is 0.8 tall at the left, widens to 6 at x 118 and ends in a point at 123.5. Its
    // alpha grows from 0 at the left to 0.8 at x 124.
    p.fill(Path::polygon({{0.5, 3.6}, {118, 1.0}, {123.5, 4.0}, {118, 7.0}, {0.5, 4.4}}),
           [](Vec v) { return rgb(0xFFFFFF, 0.8 * std::clamp(v.x / 124.0, 0.0, 1.0)); });
}

}  // namespace bh::assetgen::art
