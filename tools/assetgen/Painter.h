#pragma once
// Draws sprite art in display units into one frame of the sheet raster: art point (0, 0) lies at
// `origin` (image pixels), one unit is `scale` pixels, and nothing outside `clip` is touched.

#include <functional>

#include "assetgen/Raster.h"

namespace bh::assetgen {

class Painter {
public:
    using Paint = std::function<Colour(Vec point)>;  // point in art units

    Painter(Raster& raster, Vec origin, double scale, PixelRect clip);

    void fill(const Path& path, Colour colour) const;
    void fill(const Path& path, const Paint& paint) const;

    // The same painter, further limited to a rectangle in art units.
    Painter clipped(double x, double y, double w, double h) const;

private:
    Raster* raster_;
    Vec origin_;
    double scale_;
    PixelRect clip_;
};

}  // namespace bh::assetgen
