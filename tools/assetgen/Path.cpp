/*
 * Builds Path outlines from primitives and fixes each contour's winding as it is added, so
 * outlines and holes combine under the non-zero fill. Curves are sampled at fixed counts, 64
 * points per ellipse and 11 per rounded corner, and compound shapes are separate contours joined
 * with add().
 */
#include "assetgen/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bh::assetgen {
namespace {

constexpr int kEllipseSegments = 64;
constexpr int kCornerSegments = 10;

// Shoelace formula over the closed contour, with the last point wrapping to the first; for
// example, (0,0),(1,0),(1,1),(0,1) sums 0 + 1 + 1 + 0 = 2, giving area 1.
double signedArea(const Path::Contour& points) {
    double sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec& a = points[i];
        const Vec& b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum / 2;
}

}  // namespace

Path& Path::addContour(Contour points, bool hole) {
    if (points.size() < 3) return *this;
    const double area = signedArea(points);
    // Outer contours end with a non-negative signed area and holes with a negative one; a
    // zero-area hole is reversed too.
    if ((area < 0) != hole) std::reverse(points.begin(), points.end());
    contours_.push_back(std::move(points));
    return *this;
}

Path& Path::add(const Path& other) {
    contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
    return *this;
}

Path Path::polygon(Contour points) {
    Path path;
    path.addContour(std::move(points));
    return path;
}

Path Path::rect(double x, double y, double w, double h) {
    return polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Path Path::roundRect(double x, double y, double w, double h, double radius) {
    // The radius is clamped to half the shorter side, so w 4, h 2 and radius 3 give 1; zero or a
    // negative value falls back to a square-cornered rectangle.
    radius = std::min({radius, w / 2, h / 2});
    if (radius <= 0) return rect(x, y, w, h);
    const Vec centres[4] = {{x + w - radius, y + radius},
                            {x + w - radius, y + h - radius},
                            {x + radius, y + h - radius},
                            {x + radius, y + radius}};
    Contour points;
    // Four quarter arcs of 11 points each, starting around the top-right centre.
    for (int corner = 0; corner < 4; ++corner) {
        const double start = -std::numbers::pi / 2 + corner * std::numbers::pi / 2;
        for (int i = 0; i <= kCornerSegments; ++i) {
            const double angle = start + (std::numbers::pi / 2) * i / kCornerSegments;
            points.push_back(
                {centres[corner].x + radius * std::cos(angle), centres[corner].y + radius * std::sin(angle)});
        }
    }
    return polygon(std::move(points));
}

Path Path::ellipse(double cx, double cy, double rx, double ry) {
    Contour points;
    for (int i = 0; i < kEllipseSegments; ++i) {
        const double angle = 2 * std::numbers::pi * i / kEllipseSegments;
        points.push_back({cx + rx * std::cos(angle), cy + ry * std::sin(angle)});
    }
    return polygon(std::move(points));
}

Path Path::ring(double cx, double cy, double outer, double inner, double squash) {
    Path path = ellipse(cx, cy, outer, outer * squash);
    // The inner ellipse's only contour is re-added as a hole, so addContour reverses its winding;
    // with inner 0 the result is a filled ellipse.
    if (inner > 0) path.addContour(ellipse(cx, cy, inner, inner * squash).contours_.front(), true);
    return path;
}

Path Path::line(Vec a, Vec b, double width, bool roundEnds) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    Path path;
    if (length > 0) {
        // Half-width normal: a (0,0), b (2,0) and width 2 give (0, 1), so the body spans y from -1
        // to 1.
        const double nx = -dy / length * width / 2;
        const double ny = dx / length * width / 2;
        path.addContour({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
    }
    if (roundEnds) {
        path.add(circle(a.x, a.y, width / 2));
        path.add(circle(b.x, b.y, width / 2));
    }
    return path;
}

Path Path::polyline(const Contour& points, double width, bool roundJoins) {
    Path path;
    // Each segment is its own line; with round joins every inner vertex gets two circles, and the
    // overlaps simply add under the non-zero rule.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) path.add(line(points[i], points[i + 1], width, roundJoins));
    return path;
}

Path Path::star(double cx, double cy, int points, double outer, double inner, double rotation) {
    Contour contour;
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        // Vertices step pi/points apart, with even ones on the outer radius; at rotation 0 the
        // first tip sits at -pi/2, straight up on a y-down plane, and five points give ten
        // vertices 36 degrees apart.
        const double angle = rotation - std::numbers::pi / 2 + std::numbers::pi * i / points;
        contour.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    return polygon(std::move(contour));
}

Path Path::transformed(double scale, Vec offset) const {
    Path result;
    for (const Contour& contour : contours_) {
        Contour moved;
        moved.reserve(contour.size());
        // Points are copied straight into the result, bypassing addContour, so winding is not
        // checked again.
        for (const Vec& p : contour) moved.push_back({p.x * scale + offset.x, p.y * scale + offset.y});
        result.contours_.push_back(std::move(moved));
    }
    return result;
}

}  // namespace bh::assetgen
