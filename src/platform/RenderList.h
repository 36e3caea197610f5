#pragma once
// What the display tree hands to a renderer each frame: triangles in window pixels, already
// transformed, tinted and culled, grouped in draw order into batches that share one texture.

#include <cstdint>
#include <vector>

namespace pf {

// A texture known to the renderer. Id 0 means "solid colour" (the renderer uses a white texel).
using TextureId = std::uint32_t;
constexpr TextureId kNoTexture = 0;

struct RenderVertex {
    float x = 0, y = 0;                               // window pixels
    std::uint8_t r = 255, g = 255, b = 255, a = 255;  // colour after alpha and colour transform
    float u = 0, v = 0;                               // texture coordinates in [0, 1] (ignored for kNoTexture)
};

struct RenderBatch {
    TextureId texture = kNoTexture;
    bool smooth = true;                  // linear filtering
    std::vector<RenderVertex> vertices;  // consecutive triples form triangles
};

struct RenderList {
    std::uint32_t background = 0x000000;  // 0xRRGGBB cleared before drawing
    int width = 0;                        // window size in pixels
    int height = 0;
    std::vector<RenderBatch> batches;
    void clear() { batches.clear(); }
};

}  // namespace pf
