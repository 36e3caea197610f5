#pragma once
// Filled outlines for the sprite rasteriser: one or more closed contours, filled by the non-zero
// rule. Outer contours are stored counter-clockwise and holes clockwise (on a y-down plane), so
// overlapping pieces add up and holes cut through exactly one piece.

#include <vector>

namespace bh::assetgen {

struct Vec {
    double x = 0;
    double y = 0;
};

class Path {
public:
    using Contour = std::vector<Vec>;

    Path() = default;

    Path& addContour(Contour points, bool hole = false);
    Path& add(const Path& other);

    static Path polygon(Contour points);
    static Path rect(double x, double y, double w, double h);
    static Path roundRect(double x, double y, double w, double h, double radius);
    static Path ellipse(double cx, double cy, double rx, double ry);
    static Path circle(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }
    // A ring between two ellipses with the same centre and squash (ry = r * squash).
    static Path ring(double cx, double cy, double outer, double inner, double squash = 1.0);
    // A straight stroke of the given width, with round ends when asked.
    static Path line(Vec a, Vec b, double width, bool roundEnds = false);
    static Path polyline(const Contour& points, double width, bool roundJoins = true);
    // A star of `points` tips alternating between the two radii, the first tip straight up.
    static Path star(double cx, double cy, int points, double outer, double inner, double rotation = 0);

    // Every point mapped to (p * scale + offset).
    Path transformed(double scale, Vec offset) const;
    const std::vector<Contour>& contours() const { return contours_; }

private:
    std::vector<Contour> contours_;
};

}  // namespace bh::assetgen
