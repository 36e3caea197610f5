/*
 * Draws a hexagonal ring as SIDES four-cornered faces between innerRadius and outerRadius, each
 * filled with one of three greys lifted by colorOffset. monolithRatio moves three corners to fold
 * the shape, and offsetY parts its upper and lower halves. The fields are read only in render, so
 * callers change them and then call render again, as the ending's tween updates do.
 */
#include "gui/ending/HexagonMonolith.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bh {
namespace {

std::uint32_t component(double value) {
    // Values are clamped and rounded: 63 + 255 = 318 becomes 255, and 18.4 becomes 18.
    return static_cast<std::uint32_t>(std::floor(std::clamp(value, 0.0, 255.0) + 0.5));
}

}  // namespace

std::uint32_t HexagonMonolith::toInt(double r, double g, double b) const {
    // With offset 0, the colour (63, 65, 68) gives 0x3F4144.
    return component(r + colorOffset) * 65536 + component(g + colorOffset) * 256 + component(b + colorOffset);
}

std::uint32_t HexagonMonolith::getColor(int segment) const {
    // Faces 1 and 2 are darkest and 3 and 4 are middle; every other face is lightest.
    switch (segment) {
        case 1:
        case 2: return toInt(18, 19, 21);
        case 3:
        case 4: return toInt(44, 46, 50);
        default: return toInt(63, 65, 68);
    }
}

double HexagonMonolith::getAngle(int corner) {
    // Corner 0 gives angle 3π, with sine 0 and cosine -1, so its point is (0, -r), the top.
    return std::numbers::pi + 2 * std::numbers::pi * (1 - corner / static_cast<double>(SIDES));
}

double HexagonMonolith::_stretchY(double y, bool split) const {
    double stretched = y * stretchY;
    // With offsetY 84, points with y of 0 or more move down 84 and the rest move up 84.
    if (split) stretched += y >= 0 ? offsetY : -offsetY;
    return stretched;
}

// The top, upper right and lower right corners move: both ends of faces 0 and 1, the first end of
// face 2 and the second end of face 5.
bool HexagonMonolith::folds(int segment, int end) const {
    return segment == 0 || segment == 1 || (segment == 2 && end == 0) || (segment == 5 && end == 1);
}

double HexagonMonolith::xMul(int segment, int end, double r) const {
    // At ratio 1 and r 100, a folding corner moves 50 left and, by yMul, 25 down.
    return folds(segment, end) ? -0.5 * r * monolithRatio : 0;
}

double HexagonMonolith::yMul(int segment, int end, double r) const {
    return folds(segment, end) ? 0.25 * r * monolithRatio : 0;
}

std::array<double, 2> HexagonMonolith::point(int segment, int end, double r) const {
    // The last face's second end is corner SIDES, which has the same angle as corner 0 modulo 2π.
    const double angle = getAngle(segment + end);
    return {xMul(segment, end, r) + std::sin(angle) * r, yMul(segment, end, r) + _stretchY(std::cos(angle) * r, true)};
}

void HexagonMonolith::drawSegment(int segment, std::uint32_t color, double r1, double r2) {
    std::size_t i = 0;
    // The points go inner start, outer start, inner end, outer end, and the polygon is drawn in
    // that order.
    for (const auto& [end, r] : {std::pair{0, r1}, std::pair{0, r2}, std::pair{1, r1}, std::pair{1, r2}}) {
        const auto [x, y] = point(segment, end, r);
        points_[i++] = x;
        points_[i++] = y;
    }
    renderer.drawPolygon(color, 1, points_);
}

void HexagonMonolith::render() {
    // Each render starts from cleared graphics, so the faces are redrawn whole.
    renderer.clearGraphics();
    for (int segment = 0; segment < SIDES; ++segment) drawSegment(segment, getColor(segment), innerRadius, outerRadius);
}

}  // namespace bh
