/*
 * Maps each path from art units to pixels with transformed(scale, origin) before the raster fills
 * it within the clip; clipped() keeps the raster, origin and scale and narrows only the clip.
 */
#include "assetgen/Painter.h"

#include <algorithm>
#include <cmath>

namespace bh::assetgen {

Painter::Painter(Raster& raster, Vec origin, double scale, PixelRect clip)
    : raster_(&raster), origin_(origin), scale_(scale), clip_(clip) {}

void Painter::fill(const Path& path, Colour colour) const {
    raster_->fill(path.transformed(scale_, origin_), colour, clip_);
}

void Painter::fill(const Path& path, const Paint& paint) const {
    const Vec origin = origin_;
    const double scale = scale_;
    raster_->fill(
        path.transformed(scale_, origin_),
        [&paint, origin, scale](double x, double y) {
            // The raster supplies pixel coordinates, and the inverse transform hands art units to
            // the paint; for example, origin (10, 20), scale 4 and pixel (18, 24) give (2, 1).
            return paint({(x - origin.x) / scale, (y - origin.y) / scale});
        },
        clip_);
}

Painter Painter::clipped(double x, double y, double w, double h) const {
    // Rounds outward, floor for the near edges and ceil for the far ones, then intersects with the
    // current clip, so nested clips can only shrink.
    PixelRect inner{static_cast<int>(std::floor(origin_.x + x * scale_)),
                    static_cast<int>(std::floor(origin_.y + y * scale_)),
                    static_cast<int>(std::ceil(origin_.x + (x + w) * scale_)),
                    static_cast<int>(std::ceil(origin_.y + (y + h) * scale_))};
    inner.x0 = std::max(inner.x0, clip_.x0);
    inner.y0 = std::max(inner.y0, clip_.y0);
    inner.x1 = std::min(inner.x1, clip_.x1);
    inner.y1 = std::min(inner.y1, clip_.y1);
    return Painter(*raster_, origin_, scale_, inner);
}

}  // namespace bh::assetgen
