#pragma once
// Draws render lists into an image on the CPU, for headless screenshots and measurements: filled
// and textured triangles in list order, the colour of their first vertex as tint (the display
// layer gives every vertex of a triangle the same one), source-over blending onto an opaque image,
// pixel centres sampled with the top-left fill rule, and bilinear filtering for smooth textures.
//
// It exists because SDL's software renderer is slow on exactly what the tilted scene sends: every
// rotated or translucent triangle goes through a general per-pixel path, and each translucent one
// allocates a temporary surface.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/RenderList.h"

namespace pf {

class SoftwareRasterizer {
public:
    // The bitmap of a texture id; null draws nothing.
    using TextureLookup = std::function<const Bitmap*(TextureId)>;

    // Resizes the image to the list's size, clears it to the list's background and draws the list.
    void draw(const RenderList& list, const TextureLookup& textures);

    int width() const { return width_; }
    int height() const { return height_; }
    // Row-major 0xAARRGGBB, alpha always 255.
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    Bitmap image() const { return Bitmap(width_, height_, pixels_); }

private:
    void fillTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c);
    void textureTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, const Bitmap& texture,
                         bool smooth);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace pf
