/*
 * Plain value types for a point and for a rectangle given by origin and size.
 */
#pragma once

namespace pf {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

}  // namespace pf
