#pragma once
// A hexagonal ring of six flat-shaded faces that can fold into the split monolith of the ending:
// monolithRatio 1 moves the top, upper right and lower right corners half a radius left and a
// quarter down, and offsetY pulls the upper and lower halves apart. colorOffset brightens every
// face (255: all white). Its owner changes the fields and calls render again.

#include <array>
#include <cstdint>

#include "renderers/Renderable.h"

namespace bh {

class HexagonMonolith : public Renderable {
public:
    static constexpr int SIDES = 6;
    static constexpr double FULL_RADIUS = 150;
    static constexpr double FULL_STEP = 30;

    double colorOffset = 0;  // added to every colour component before clamping
    double monolithRatio = 0;
    double offsetY = 15;  // the split: upper half this much higher, lower half this much lower
    double stretchY = 0.867;
    double outerRadius = 30;
    double innerRadius = 150;

    // Clears the drawing and draws the six faces.
    void render();

    // The colour (r, g, b) brightened by colorOffset, each component clamped to 0..255 and rounded.
    std::uint32_t toInt(double r, double g, double b) const;
    // The face's shade: the left and right faces light, the upper right dark, the lower ones mid.
    std::uint32_t getColor(int segment) const;
    // The angle of corner i (0 at the top, then clockwise), radians.
    static double getAngle(int corner);
    // y scaled by stretchY and, when split, pushed away from the middle by offsetY.
    double _stretchY(double y, bool split) const;
    // The fold's shift of end `end` (0: corner `segment`, 1: the next one) of a face at radius r.
    double xMul(int segment, int end, double r) const;
    double yMul(int segment, int end, double r) const;
    // A point of a face: end `end` at radius r.
    std::array<double, 2> point(int segment, int end, double r) const;
    // One face between radius r1 and r2 (r1 below r2) in one colour.
    void drawSegment(int segment, std::uint32_t color, double r1, double r2);

private:
    bool folds(int segment, int end) const;
    std::array<double, 8> points_{};
};

}  // namespace bh
