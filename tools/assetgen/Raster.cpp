/*
 * Scan-converts paths into a floating-point premultiplied RGBA buffer, then packs that buffer into
 * a bitmap. A fill turns the path's contours into top-to-bottom edges and bounds them against the
 * clip. For each pixel row it intersects the edges with five sample lines, adds non-zero-winding
 * span coverage per column, and blends the paint's colour into each covered pixel. The buffer
 * starts fully transparent and only fill writes it; toBitmap only reads it, so it can be called at
 * any time.
 */
#include "assetgen/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bh::assetgen {
namespace {

// Coverage is exact along x and sampled on this many rows per pixel.
constexpr int kSubRows = 5;

struct Edge {
    Vec a;
    Vec b;
    int direction;  // +1 going down, -1 going up
};

// Where one sample line meets one edge, with that edge's direction for the winding count.
struct Crossing {
    double x;
    int direction;
};

// Each contour is closed by pairing its last point with its first. Horizontal edges are dropped
// because no sample line can cross them. Every kept edge is stored top to bottom, and its original
// direction is kept in the sign.
std::vector<Edge> edgesOf(const Path& path) {
    std::vector<Edge> edges;
    for (const Path::Contour& contour : path.contours()) {
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const Vec& a = contour[i];
            const Vec& b = contour[(i + 1) % contour.size()];
            if (a.y == b.y) continue;
            edges.push_back(a.y < b.y ? Edge{a, b, 1} : Edge{b, a, -1});
        }
    }
    return edges;
}

// Because each edge's a is its top, the y range needs only a.y and b.y. The result is rounded
// outwards to whole pixels and then cut to the clip, which can leave it empty.
PixelRect boundsOf(const std::vector<Edge>& edges, PixelRect clip) {
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    for (const Edge& e : edges) {
        minX = std::min({minX, e.a.x, e.b.x});
        maxX = std::max({maxX, e.a.x, e.b.x});
        minY = std::min(minY, e.a.y);
        maxY = std::max(maxY, e.b.y);
    }
    PixelRect box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                  static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY))};
    box.x0 = std::max(box.x0, clip.x0);
    box.y0 = std::max(box.y0, clip.y0);
    box.x1 = std::min(box.x1, clip.x1);
    box.y1 = std::min(box.y1, clip.y1);
    return box;
}

// Adds the length of [from, to) that falls in each pixel column of the box, scaled by weight.
void addSpan(std::vector<double>& row, const PixelRect& box, double from, double to, double weight) {
    // Example: from 2.3 to 4.5 with box.x0 at 0 gives columns 2, 3 and 4, with overlaps 0.7, 1.0
    // and 0.5.
    from = std::max(from, static_cast<double>(box.x0));
    to = std::min(to, static_cast<double>(box.x1));
    if (to <= from) return;
    const int first = static_cast<int>(std::floor(from));
    const int last = static_cast<int>(std::ceil(to)) - 1;
    for (int px = first; px <= last; ++px) {
        const double overlap = std::min(to, px + 1.0) - std::max(from, static_cast<double>(px));
        if (overlap > 0) row[px - box.x0] += overlap * weight;
    }
}

// Values are clamped before scaling, so out-of-range channels saturate; 0.5 becomes 127.5 and
// rounds to 128.
std::uint32_t toByte(double value) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

}  // namespace

// Four zeroed floats per pixel, so a new raster is fully transparent.
Raster::Raster(int width, int height)
    : width_(width), height_(height), premultiplied_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

void Raster::fill(const Path& path, Colour colour, PixelRect clip) {
    fill(
        path, [colour](double, double) { return colour; }, clip);
}

void Raster::fill(const Path& path, const Paint& paint, PixelRect clip) {
    // Clamping the clip to the raster keeps every pixel index that blend computes inside the
    // buffer.
    clip.x0 = std::max(clip.x0, 0);
    clip.y0 = std::max(clip.y0, 0);
    clip.x1 = std::min(clip.x1, width_);
    clip.y1 = std::min(clip.y1, height_);
    const std::vector<Edge> edges = edgesOf(path);
    if (edges.empty()) return;
    const PixelRect box = boundsOf(edges, clip);
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return;

    std::vector<double> coverage(static_cast<std::size_t>(box.x1 - box.x0));
    std::vector<Crossing> crossings;
    for (int py = box.y0; py < box.y1; ++py) {
        std::fill(coverage.begin(), coverage.end(), 0.0);
        for (int sub = 0; sub < kSubRows; ++sub) {
            // Sample lines sit at the centres of five equal sub-rows, so row 10 is sampled at
            // 10.1, 10.3, 10.5, 10.7 and 10.9.
            const double sy = py + (sub + 0.5) / kSubRows;
            crossings.clear();
            for (const Edge& e : edges) {
                // The half-open test counts a vertex shared by two edges once, not twice.
                if (sy < e.a.y || sy >= e.b.y) continue;
                const double t = (sy - e.a.y) / (e.b.y - e.a.y);
                crossings.push_back({e.a.x + t * (e.b.x - e.a.x), e.direction});
            }
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            // Non-zero winding: the running sum after each crossing decides whether the gap up to
            // the next crossing is inside the path.
            int winding = 0;
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].direction;
                if (winding != 0) addSpan(coverage, box, crossings[i].x, crossings[i + 1].x, 1.0 / kSubRows);
            }
        }
        for (int px = box.x0; px < box.x1; ++px) {
            // Each sub-row adds at most 1/5 per column, so full coverage sums to 1; the min guards
            // against rounding.
            const double c = std::min(1.0, coverage[px - box.x0]);
            // Paint is sampled once per pixel, at the pixel's centre.
            if (c > 0) blend(px, py, paint(px + 0.5, py + 0.5), c);
        }
    }
}

void Raster::blend(int x, int y, Colour colour, double coverage) {
    // Source-over on premultiplied values: the new colour is weighted by its alpha times coverage,
    // and the stored values keep the remainder. For example, alpha 0.5 over stored alpha 1 leaves
    // alpha 1.
    const double alpha = std::clamp(colour.a, 0.0, 1.0) * coverage;
    if (alpha <= 0) return;
    float* p = &premultiplied_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    const double keep = 1.0 - alpha;
    p[0] = static_cast<float>(colour.r * alpha + p[0] * keep);
    p[1] = static_cast<float>(colour.g * alpha + p[1] * keep);
    p[2] = static_cast<float>(colour.b * alpha + p[2] * keep);
    p[3] = static_cast<float>(alpha + p[3] * keep);
}

pf::Bitmap Raster::toBitmap() const {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) * height_, 0);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const float* p = &premultiplied_[i * 4];
        // Pixels whose alpha rounds to zero stay 0, which also avoids dividing by a near-zero
        // alpha.
        const std::uint32_t a = toByte(p[3]);
        if (a == 0) continue;
        const double unpremultiply = 1.0 / p[3];
        // Packed with alpha in the top byte, then red, green and blue; each channel is
        // un-premultiplied before rounding.
        pixels[i] = (a << 24) | (toByte(p[0] * unpremultiply) << 16) | (toByte(p[1] * unpremultiply) << 8) |
                    toByte(p[2] * unpremultiply);
    }
    return pf::Bitmap(width_, height_, std::move(pixels));
}

}  // namespace bh::assetgen
