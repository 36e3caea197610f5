#pragma once
// The item layer's view of the grid in one frame: the canvas origin of the grid and the sine and
// cosine of the view's rotation. The item drawer sets it every frame; world objects that keep
// drawing data of their own (a worm's outline) are handed it, so they never reach up to the drawer.

#include "core/Settings.h"

namespace bh {

struct ItemProjection {
    double x = 0;  // canvas origin of the grid
    double y = 0;
    double sin = 0;  // of the view rotation
    double cos = 0;

    // The canvas point of grid point (gx, gy) lifted by `altitude` canvas pixels.
    double canvasX(double gx, double gy) const { return (gx * sin - gy * cos) * Settings::GRID_SIZE + x; }
    double canvasY(double gx, double gy, double altitude = 0) const {
        return ((gx * cos + gy * sin) * Settings::GRID_SIZE + y) * 0.5 - altitude;
    }
};

}  // namespace bh
