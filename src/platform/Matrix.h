#pragma once
// A 2x3 affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
// scale/rotate/translate/concat all append, so the operation called last is applied last.

#include "platform/Geometry.h"

namespace pf {

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix& identity();
    Matrix& scale(double sx, double sy);
    Matrix& rotate(double radians);
    Matrix& translate(double dx, double dy);
    // Appends `after`: the result maps p to after.apply(this.apply(p)).
    Matrix& concat(const Matrix& after);

    double determinant() const { return a * d - b * c; }
    bool invertible() const;
    // The exact inverse (skew included). A singular matrix gives the all-zero matrix, which maps
    // every point to the origin; callers that care test invertible() first.
    Matrix inverted() const;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box around the mapped corners of `r`.
    Rect mapRect(const Rect& r) const;
};

bool operator==(const Matrix& lhs, const Matrix& rhs);

}  // namespace pf
