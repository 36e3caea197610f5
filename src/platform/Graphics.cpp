/*
 * Records solid and bitmap fills as ranges over one shared vertex array. A begin call opens a new
 * fill and sets filling_, the drawing calls append triangles to the last fill while filling_
 * holds, and endFill or fillRect stops appending. The bounding box is cached and is marked stale
 * by each append or clear. hitTest and bounds both start from that box.
 */
#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pf {

namespace {

// Twice the signed area of (p, q, r); positive when r lies to the right-hand turn of p->q in the
// y-down system (clockwise on screen).
double cross(Point p, Point q, Point r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); }

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

void Graphics::clear() {
    fills_.clear();
    // Also resets the extent cache; with no vertices, extent() returns null anyway.
    vertices_.clear();  // keeps its storage for the next drawing
    filling_ = false;
    extentKnown_ = false;
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) {
    Fill fill;
    // Only the low 24 bits are kept as the colour.
    fill.rgb = rgb & 0xFFFFFFu;
    // A non-finite alpha becomes 0, a finite one is clamped: 1.5 becomes 1, -2 becomes 0.
    fill.alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 0.0;
    // The fill starts with an empty vertex range that grows only as triangles are added; a fill
    // that gets no geometry stays in fills_ with that empty range.
    fill.firstVertex = fill.endVertex = vertices_.size();
    fills_.push_back(fill);
    filling_ = true;
}

void Graphics::beginBitmapFill(const Bitmap* bitmap, const Matrix& matrix, bool repeat, bool smooth) {
    if (bitmap == nullptr) throw std::invalid_argument("beginBitmapFill without a bitmap");
    Fill fill;
    fill.bitmap = bitmap;
    fill.repeat = repeat;
    fill.smooth = smooth;
    fill.firstVertex = fill.endVertex = vertices_.size();
    fills_.push_back(fill);
    filling_ = true;
    // A zero-size bitmap keeps this zero matrix, since dividing by its size is not possible.
    bitmapInverse_ = Matrix{0, 0, 0, 0, 0, 0};
    if (bitmap->width() > 0 && bitmap->height() > 0) {
        // The inverse takes local units back to bitmap pixels, and the scale divides by the
        // bitmap's size, giving texture coordinates from 0 to 1 across the bitmap.
        bitmapInverse_ = matrix.inverted().scale(1.0 / bitmap->width(), 1.0 / bitmap->height());
    }
}

void Graphics::endFill() { filling_ = false; }

void Graphics::drawRect(double x, double y, double width, double height) {
    if (!filling_ || width == 0 || height == 0) return;
    // Negative sizes are normalised: x 10 with width -4 gives left 6 and right 10.
    const double left = std::min(x, x + width), right = std::max(x, x + width);
    const double top = std::min(y, y + height), bottom = std::max(y, y + height);
    // An edge that overflows, such as x 1e308 plus width 1e308, drops the rectangle.
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom)) return;
    addRect(left, top, right, bottom);
}

void Graphics::fillRect(std::uint32_t rgb, double alpha, double x, double y, double width, double height) {
    beginFill(rgb, alpha);
    drawRect(x, y, width, height);
    // Equivalent to endFill. Every call opens a new fill, even when drawRect adds nothing.
    filling_ = false;
}

void Graphics::drawTriangles(std::span<const double> vertices, std::span<const int> indices, TriangleCulling culling) {
    if (!filling_) return;
    // A trailing odd value is ignored, as are 1 or 2 leftover vertices without indices.
    const std::size_t count = vertices.size() / 2;
    auto point = [&](std::size_t i) { return Point{vertices[2 * i], vertices[2 * i + 1]}; };
    auto add = [&](std::size_t i, std::size_t j, std::size_t k) {
        const Point p = point(i), q = point(j), r = point(k);
        // The negated test also drops zero-area triangles and those with a NaN cross product.
        if (culling == TriangleCulling::Negative && !(cross(p, q, r) > 0)) return;
        addTriangle(p, q, r);
    };
    if (indices.empty()) {
        for (std::size_t i = 0; i + 2 < count; i += 3) add(i, i + 1, i + 2);
        return;
    }
    auto valid = [count](int index) { return index >= 0 && static_cast<std::size_t>(index) < count; };
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        // A bad index drops only its own triangle; the following triples are still read.
        if (!valid(indices[i]) || !valid(indices[i + 1]) || !valid(indices[i + 2])) continue;
        add(static_cast<std::size_t>(indices[i]), static_cast<std::size_t>(indices[i + 1]),
            static_cast<std::size_t>(indices[i + 2]));
    }
}

void Graphics::addTriangle(Point p, Point q, Point r) {
    if (!finite(p) || !finite(q) || !finite(r)) return;
    appendVertex(p);
    appendVertex(q);
    appendVertex(r);
    // Only the last fill ever grows, so each fill's range stays contiguous. fills_ is not empty
    // here, because filling_ is set only after a push.
    fills_.back().endVertex = vertices_.size();
    extentKnown_ = false;
}

void Graphics::addRect(double left, double top, double right, double bottom) {
    if (fills_.back().bitmap != nullptr) {
        // Bitmap corners go through addTriangle so that appendVertex gives them texture
        // coordinates.
        addTriangle({left, top}, {right, top}, {right, bottom});
        addTriangle({left, top}, {right, bottom}, {left, bottom});
        return;
    }
    // A solid fill needs no texture coordinates: the six corners go in as they are.
    const Vertex topLeft{left, top}, topRight{right, top}, bottomRight{right, bottom}, bottomLeft{left, bottom};
    // These are the same two triangles, in the same order, as the bitmap path. Both have a
    // positive cross product, so they are clockwise on screen.
    for (const Vertex& corner : {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft}) {
        vertices_.push_back(corner);
    }
    fills_.back().endVertex = vertices_.size();
    extentKnown_ = false;
}

void Graphics::appendVertex(Point p) {
    Vertex vertex{p.x, p.y};
    // Solid vertices keep u and v at 0.
    if (fills_.back().bitmap != nullptr) {
        const Point uv = bitmapInverse_.apply(p);
        vertex.u = static_cast<float>(uv.x);
        vertex.v = static_cast<float>(uv.y);
    }
    vertices_.push_back(vertex);
}

const Rect* Graphics::extent() const {
    if (vertices_.empty()) return nullptr;
    // The scan covers every fill's vertices. Rectangle corners (6,2) and (10,5) give x 6, y 2,
    // width 4, height 3.
    if (!extentKnown_) {
        double left = vertices_.front().x, right = left, top = vertices_.front().y, bottom = top;
        for (const Vertex& corner : vertices_) {
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
            top = std::min(top, corner.y);
            bottom = std::max(bottom, corner.y);
        }
        extent_ = Rect{left, top, right - left, bottom - top};
        extentKnown_ = true;
    }
    // The pointer stays valid, but its box is stale after the next append or clear.
    return &extent_;
}

bool Graphics::hitTest(Point local) const {
    const Rect* box = extent();
    // The box test is inclusive, so points on its edge go on to the triangle test.
    if (box == nullptr || local.x < box->x || local.y < box->y || local.x > box->x + box->width ||
        local.y > box->y + box->height) {
        return false;
    }
    for (std::size_t i = 0; i + 2 < vertices_.size(); i += 3) {
        const Point p{vertices_[i].x, vertices_[i].y};
        const Point q{vertices_[i + 1].x, vertices_[i + 1].y};
        const Point r{vertices_[i + 2].x, vertices_[i + 2].y};
        // Without this skip, a point on the line of a flat triangle would give three zeros and
        // count as a hit.
        if (cross(p, q, r) == 0) continue;  // no area, nothing painted
        const double d1 = cross(p, q, local), d2 = cross(q, r, local), d3 = cross(r, p, local);
        const bool anyNegative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool anyPositive = d1 > 0 || d2 > 0 || d3 > 0;
        // Inside or on an edge means no mix of signs, for either winding. For (0,0), (4,0), (0,4),
        // the point (1,1) gives 4, 8, 4, a hit; the point (3,3) passes the box but gives 12, -8,
        // 4, a miss.
        if (!(anyNegative && anyPositive)) return true;
    }
    return false;
}

bool Graphics::bounds(const Matrix& toSpace, Rect& box) const {
    const Rect* local = extent();
    if (local == nullptr) return false;
    // When nothing is painted, box is left untouched and false is returned.
    box = toSpace.mapRect(*local);
    return true;
}

}  // namespace pf
