/*
 * Finds what covers a point by testing the recorded triangles, last drawn first, with barycentric
 * weights. The same weights interpolate the texture coordinates, and for textured hits the texel
 * under them is read. One overload reads a Graphics drawing's fills; the other reads a frame's
 * render batches, with textures looked up in a RecordingRenderer.
 */
#include "support/RenderProbe.h"

#include <array>
#include <cmath>

#include "platform/headless/RecordingRenderer.h"

namespace bh::test {

namespace {

// Barycentric weights of p in (a, b, c); none when p lies outside or the triangle has no area.
std::optional<std::array<double, 3>> weights(pf::Point a, pf::Point b, pf::Point c, pf::Point p) {
    // Twice the signed area; each weight is a sub-triangle's signed area divided by it, so either
    // winding gives the same weights. Example: a 0,0, b 1,0, c 0,1 and p .25,.25 give area 1, wa
    // .5, wb .25 and wc .25.
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area == 0) return std::nullopt;
    const double wa = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
    const double wb = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
    const double wc = 1 - wa - wb;
    // A tiny negative tolerance keeps a point lying exactly on an edge inside, despite rounding.
    constexpr double kEdge = -1e-9;
    if (wa < kEdge || wb < kEdge || wc < kEdge) return std::nullopt;
    return std::array<double, 3>{wa, wb, wc};
}

std::uint32_t sample(const pf::Bitmap& bitmap, double u, double v) {
    // u and v map to pixel columns and rows by floor: u .5 on a 64-wide bitmap reads column 32.
    const int x = static_cast<int>(std::floor(u * bitmap.width()));
    const int y = static_cast<int>(std::floor(v * bitmap.height()));
    return bitmap.getPixel32(x, y);
}

}  // namespace

std::optional<Paint> paintAt(const pf::Graphics& graphics, pf::Point local) {
    const auto& vertices = graphics.vertices();
    for (auto fill = graphics.fills().rbegin(); fill != graphics.fills().rend(); ++fill) {
        // A fill's triangles lie between firstVertex and endVertex; walking back from the end
        // tests the last-drawn triangle first, and fills are walked in reverse too.
        for (std::size_t i = fill->endVertex; i >= fill->firstVertex + 3; i -= 3) {
            const auto& a = vertices[i - 3];
            const auto& b = vertices[i - 2];
            const auto& c = vertices[i - 1];
            const auto w = weights({a.x, a.y}, {b.x, b.y}, {c.x, c.y}, local);
            if (!w) continue;
            Paint paint;
            paint.rgb = fill->rgb;
            paint.alpha = fill->alpha;
            paint.bitmap = fill->bitmap;
            paint.u = (*w)[0] * a.u + (*w)[1] * b.u + (*w)[2] * c.u;
            paint.v = (*w)[0] * a.v + (*w)[1] * b.v + (*w)[2] * c.v;
            if (paint.bitmap != nullptr) paint.texel = sample(*paint.bitmap, paint.u, paint.v);
            return paint;
        }
    }
    return std::nullopt;
}

std::optional<Paint> paintAt(const pf::RenderList& frame, pf::Point window, const pf::RecordingRenderer& textures) {
    for (auto batch = frame.batches.rbegin(); batch != frame.batches.rend(); ++batch) {
        const auto& v = batch->vertices;
        // Vertices past a whole number of triangles are skipped: 8 vertices test two triangles.
        for (std::size_t i = v.size() / 3 * 3; i >= 3; i -= 3) {
            const auto& a = v[i - 3];
            const auto& b = v[i - 2];
            const auto& c = v[i - 1];
            const auto w = weights({a.x, a.y}, {b.x, b.y}, {c.x, c.y}, window);
            if (!w) continue;
            Paint paint;
            // Colour and alpha come from the first vertex only; alpha 255 reads as 1.0 and 128 as
            // about 0.5. u, v and the texel stay 0 for untextured batches.
            paint.rgb = static_cast<std::uint32_t>(a.r) << 16 | static_cast<std::uint32_t>(a.g) << 8 | a.b;
            paint.alpha = a.a / 255.0;
            if (batch->texture != pf::kNoTexture) {
                paint.bitmap = textures.texture(batch->texture);
                paint.u = (*w)[0] * a.u + (*w)[1] * b.u + (*w)[2] * c.u;
                paint.v = (*w)[0] * a.v + (*w)[1] * b.v + (*w)[2] * c.v;
                if (paint.bitmap != nullptr) paint.texel = sample(*paint.bitmap, paint.u, paint.v);
            }
            return paint;
        }
    }
    return std::nullopt;
}

std::size_t triangleCount(const pf::Graphics& graphics) { return graphics.vertices().size() / 3; }

}  // namespace bh::test
