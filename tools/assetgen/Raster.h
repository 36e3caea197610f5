#pragma once
// A tiny software rasteriser for the generated sprite art: anti-aliased filled paths composited
// over a transparent RGBA image, source over destination.

#include <functional>
#include <vector>

#include "assetgen/Colour.h"
#include "assetgen/Path.h"
#include "platform/Bitmap.h"

namespace bh::assetgen {

// Pixels [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

class Raster {
public:
    // Colour of a fill at a point in pixel coordinates.
    using Paint = std::function<Colour(double x, double y)>;

    Raster(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Fills the inside of a path given in pixel coordinates; only pixels inside `clip` change.
    void fill(const Path& path, const Paint& paint, PixelRect clip);
    void fill(const Path& path, Colour colour, PixelRect clip);

    pf::Bitmap toBitmap() const;

private:
    void blend(int x, int y, Colour colour, double coverage);

    int width_;
    int height_;
    std::vector<float> premultiplied_;  // r, g, b, a per pixel
};

}  // namespace bh::assetgen
