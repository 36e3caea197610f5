#include "platform/SoftwareRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pf {

namespace {

struct Point2 {
    float x, y;
};

// An edge's line as x = x0 + (y - y0) * slope, from its upper endpoint. Both triangles that share
// an edge make it from the same endpoints in the same order, so they agree to the bit and a shared
// edge's pixels are painted exactly once.
struct Edge {
    float x0, y0, slope;
    Edge(Point2 a, Point2 b) {
        if (b.y < a.y || (b.y == a.y && b.x < a.x)) std::swap(a, b);
        x0 = a.x;
        y0 = a.y;
        slope = b.y > a.y ? (b.x - a.x) / (b.y - a.y) : 0.0f;
    }
    float at(float y) const { return x0 + (y - y0) * slope; }
};

// Exact for 0..255 * 0..255: v / 255 rounded.
inline std::uint32_t div255(std::uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

// Alpha 0..255 as a weight 0..256, so that blending divides by 256 (a shift) and 255 stays opaque.
inline std::uint32_t weight(std::uint32_t alpha) { return alpha + (alpha >> 7); }

// Source over an opaque pixel, red and blue in one multiply, green in another. The source terms
// come premultiplied: rb = (colour & 0xFF00FF) * w, g = (colour & 0xFF00) * w.
inline std::uint32_t blendOver(std::uint32_t dst, std::uint32_t rb, std::uint32_t g, std::uint32_t w) {
    const std::uint32_t inv = 256 - w;
    return 0xFF000000u | (((rb + (dst & 0xFF00FFu) * inv) >> 8) & 0xFF00FFu) |
           (((g + (dst & 0x00FF00u) * inv) >> 8) & 0x00FF00u);
}

// Rows and spans of a triangle: calls span(y, xStart, xEnd, centreY) for each pixel row whose centre
// lies inside, with the pixels whose centres lie inside, clipped to width x height.
template <class Span>
void scanTriangle(Point2 p0, Point2 p1, Point2 p2, int width, int height, Span span) {
    if (p1.y < p0.y) std::swap(p0, p1);
    if (p2.y < p0.y) std::swap(p0, p2);
    if (p2.y < p1.y) std::swap(p1, p2);
    if (!(p2.y > p0.y)) return;
    const int yStart = std::max(0, static_cast<int>(std::ceil(p0.y - 0.5f)));
    const int yEnd = std::min(height, static_cast<int>(std::ceil(p2.y - 0.5f)));
    const Edge longEdge(p0, p2), upper(p0, p1), lower(p1, p2);
    for (int y = yStart; y < yEnd; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        const float longX = longEdge.at(cy);
        const float shortX = cy < p1.y ? upper.at(cy) : lower.at(cy);
        const float left = std::min(longX, shortX);
        const float right = std::max(longX, shortX);
        const int xStart = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
        const int xEnd = std::min(width, static_cast<int>(std::ceil(right - 0.5f)));
        if (xStart < xEnd) span(y, xStart, xEnd, cy);
    }
}

bool finite(const RenderVertex& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void SoftwareRasterizer::draw(const RenderList& list, const TextureLookup& textures) {
    width_ = std::max(0, list.width);
    height_ = std::max(0, list.height);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                   0xFF000000u | (list.background & 0xFFFFFFu));
    for (const RenderBatch& batch : list.batches) {
        const Bitmap* texture = batch.texture == kNoTexture ? nullptr : textures(batch.texture);
        if (batch.texture != kNoTexture && (texture == nullptr || texture->width() <= 0 || texture->height() <= 0)) {
            continue;
        }
        const auto& v = batch.vertices;
        for (std::size_t i = 0; i + 3 <= v.size(); i += 3) {
            if (!finite(v[i]) || !finite(v[i + 1]) || !finite(v[i + 2]) || v[i].a == 0) continue;
            if (texture == nullptr) {
                fillTriangle(v[i], v[i + 1], v[i + 2]);
            } else {
                textureTriangle(v[i], v[i + 1], v[i + 2], *texture, batch.smooth);
            }
        }
    }
}

void SoftwareRasterizer::fillTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c) {
    const std::uint32_t alpha = a.a;
    std::uint32_t* pixels = pixels_.data();
    const int stride = width_;
    if (alpha == 255) {
        const std::uint32_t colour =
            0xFF000000u | static_cast<std::uint32_t>(a.r) << 16 | static_cast<std::uint32_t>(a.g) << 8 | a.b;
        scanTriangle({a.x, a.y}, {b.x, b.y}, {c.x, c.y}, width_, height_, [&](int y, int x0, int x1, float) {
            std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
            std::fill(row + x0, row + x1, colour);
        });
        return;
    }
    const std::uint32_t colour = static_cast<std::uint32_t>(a.r) << 16 | static_cast<std::uint32_t>(a.g) << 8 | a.b;
    const std::uint32_t w = weight(alpha);
    const std::uint32_t rb = (colour & 0xFF00FFu) * w;
    const std::uint32_t g = (colour & 0x00FF00u) * w;
    scanTriangle({a.x, a.y}, {b.x, b.y}, {c.x, c.y}, width_, height_, [&](int y, int x0, int x1, float) {
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = x0; x < x1; ++x) row[x] = blendOver(row[x], rb, g, w);
    });
}

void SoftwareRasterizer::textureTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                                         const Bitmap& texture, bool smooth) {
    const int tw = texture.width();
    const int th = texture.height();
    // Texture coordinates in texels, as planes over the window: t(x, y) = t0 + dx (x - x0) + dy (y - y0).
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (area == 0 || !std::isfinite(area)) return;
    const float u0 = a.u * static_cast<float>(tw), u1 = b.u * static_cast<float>(tw), u2 = c.u * static_cast<float>(tw);
    const float v0 = a.v * static_cast<float>(th), v1 = b.v * static_cast<float>(th), v2 = c.v * static_cast<float>(th);
    const float dudx = ((u1 - u0) * (c.y - a.y) - (u2 - u0) * (b.y - a.y)) / area;
    const float dudy = ((u2 - u0) * (b.x - a.x) - (u1 - u0) * (c.x - a.x)) / area;
    const float dvdx = ((v1 - v0) * (c.y - a.y) - (v2 - v0) * (b.y - a.y)) / area;
    const float dvdy = ((v2 - v0) * (b.x - a.x) - (v1 - v0) * (c.x - a.x)) / area;

    const std::uint32_t tr = a.r, tg = a.g, tb = a.b, ta = a.a;
    const bool tinted = (tr & tg & tb & ta) != 255;
    const std::uint32_t* texels = texture.pixels().data();
    // One texel per pixel, axis-aligned, centres on centres: filtering would change nothing.
    auto nearly = [](float p, float q) { return std::fabs(p - q) < 1e-3f; };
    const float firstU = u0 + dudx * (std::floor(a.x) + 0.5f - a.x) + dudy * (std::floor(a.y) + 0.5f - a.y);
    const float firstV = v0 + dvdx * (std::floor(a.x) + 0.5f - a.x) + dvdy * (std::floor(a.y) + 0.5f - a.y);
    const bool exact = nearly(dudx, 1) && nearly(dvdy, 1) && nearly(dudy, 0) && nearly(dvdx, 0) &&
                       nearly(firstU - std::floor(firstU), 0.5f) && nearly(firstV - std::floor(firstV), 0.5f);
    const bool bilinear = smooth && !exact;

    auto put = [&](std::uint32_t& dst, std::uint32_t texel) {
        std::uint32_t sa = texel >> 24;
        std::uint32_t sr = (texel >> 16) & 0xFF, sg = (texel >> 8) & 0xFF, sb = texel & 0xFF;
        if (tinted) {
            sr = div255(sr * tr);
            sg = div255(sg * tg);
            sb = div255(sb * tb);
            sa = div255(sa * ta);
        }
        if (sa == 0) return;
        if (sa == 255) {
            dst = 0xFF000000u | sr << 16 | sg << 8 | sb;
        } else {
            const std::uint32_t w = weight(sa);
            dst = blendOver(dst, (sr << 16 | sb) * w, (sg << 8) * w, w);
        }
    };
    // Texture coordinates step in 16.16 fixed point along a row.
    constexpr float kOne = 65536.0f;
    auto fixed = [](float t) { return static_cast<std::int32_t>(std::lround(t * kOne)); };
    const std::int32_t du = fixed(dudx);
    const std::int32_t dv = fixed(dvdx);
    // Whether every sample and its right and lower neighbours lie inside the texture: the samples
    // lie inside the triangle, so within its texture coordinates' range (with a texel to spare).
    const float uMin = std::min({u0, u1, u2}), uMax = std::max({u0, u1, u2});
    const float vMin = std::min({v0, v1, v2}), vMax = std::max({v0, v1, v2});
    const bool inside = uMin >= 2 && vMin >= 2 && uMax <= static_cast<float>(tw - 2) &&
                        vMax <= static_cast<float>(th - 2) && std::fabs(uMax - uMin) < 1e6f &&
                        std::fabs(vMax - vMin) < 1e6f;
    auto texelAt = [&](std::int32_t x, std::int32_t y) {
        x = std::clamp(x, 0, tw - 1);
        y = std::clamp(y, 0, th - 1);
        return texels[static_cast<std::ptrdiff_t>(y) * tw + x];
    };
    auto mix = [](std::uint32_t p, std::uint32_t q, std::uint32_t w) {
        const std::uint32_t rb = (((p & 0x00FF00FFu) * (256 - w) + (q & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
        const std::uint32_t ag = ((((p >> 8) & 0x00FF00FFu) * (256 - w) + ((q >> 8) & 0x00FF00FFu) * w)) & 0xFF00FF00u;
        return rb | ag;
    };

    std::uint32_t* pixels = pixels_.data();
    const int stride = width_;
    scanTriangle({a.x, a.y}, {b.x, b.y}, {c.x, c.y}, width_, height_, [&](int y, int x0, int x1, float cy) {
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        const float startX = static_cast<float>(x0) + 0.5f - a.x;
        std::int32_t u = fixed(u0 + dudx * startX + dudy * (cy - a.y));
        std::int32_t v = fixed(v0 + dvdx * startX + dvdy * (cy - a.y));
        if (!bilinear) {
            for (int x = x0; x < x1; ++x, u += du, v += dv) put(row[x], texelAt(u >> 16, v >> 16));
            return;
        }
        // Four texels around the sample, weighted by 8-bit fractions, two channels at a time.
        for (int x = x0; x < x1; ++x, u += du, v += dv) {
            const std::int32_t su = u - 32768, sv = v - 32768;
            const std::int32_t tx = su >> 16, ty = sv >> 16;
            std::uint32_t t00, t10, t01, t11;
            if (inside) {
                const std::uint32_t* p = texels + static_cast<std::ptrdiff_t>(ty) * tw + tx;
                t00 = p[0];
                t10 = p[1];
                t01 = p[tw];
                t11 = p[tw + 1];
            } else {
                t00 = texelAt(tx, ty);
                t10 = texelAt(tx + 1, ty);
                t01 = texelAt(tx, ty + 1);
                t11 = texelAt(tx + 1, ty + 1);
            }
            if (((t00 | t10 | t01 | t11) >> 24) == 0) continue;  // all clear: nothing to add
            const auto wx = static_cast<std::uint32_t>(su >> 8) & 0xFFu;
            const auto wy = static_cast<std::uint32_t>(sv >> 8) & 0xFFu;
            put(row[x], mix(mix(t00, t10, wx), mix(t01, t11, wx), wy));
        }
    });
}

}  // namespace pf
