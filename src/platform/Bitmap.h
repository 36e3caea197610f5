#pragma once
// Decoded image pixels, straight (not premultiplied) RGBA, exactly as stored in the file.

#include <cstdint>
#include <vector>

#include "platform/RenderList.h"

namespace pf {

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, std::vector<std::uint32_t> pixelsArgb);

    int width() const { return width_; }
    int height() const { return height_; }
    // 0xRRGGBB of the pixel, alpha ignored; 0 outside the image.
    std::uint32_t getPixel(int x, int y) const;
    // 0xAARRGGBB of the pixel; 0 outside the image.
    std::uint32_t getPixel32(int x, int y) const;
    // Row-major pixels; empty once released.
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    // Gives the pixels' memory back when only a texture still needs them (see
    // TextureCache::uploadAhead): the bitmap keeps its size and texture, and reads as transparent.
    void releasePixels();
    bool pixelsReleased() const { return width_ > 0 && pixels_.empty(); }
    // Copies the width x height rectangle of source at (sourceX, sourceY) to (x, y) here; what
    // lies outside either image is left out.
    void copyPixels(const Bitmap& source, int sourceX, int sourceY, int width, int height, int x, int y);

    // The renderer's texture for this bitmap, set once by whoever uploads it. A cache, not part of
    // the image: settable on a const bitmap.
    TextureId texture() const { return texture_; }
    void setTexture(TextureId id) const { texture_ = id; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;  // row-major 0xAARRGGBB
    mutable TextureId texture_ = kNoTexture;
};

}  // namespace pf
