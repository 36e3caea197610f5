/*
 * Implements the affine transform's builders, inverse, box mapping and exact comparison. Every
 * builder rewrites the six fields in place and returns the matrix, so calls chain, and each one
 * puts its step after the ones already there.
 */
#include "platform/Matrix.h"

#include <algorithm>
#include <cmath>

namespace pf {

Matrix& Matrix::identity() {
    *this = Matrix{};
    return *this;
}

Matrix& Matrix::scale(double sx, double sy) {
    // Scaling both rows, translation included, applies the scale after the existing map. For
    // example, translate(10, 0) then scale(2, 2) leaves tx at 20.
    a *= sx;
    c *= sx;
    tx *= sx;
    b *= sy;
    d *= sy;
    ty *= sy;
    return *this;
}

Matrix& Matrix::rotate(double radians) {
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    // Rotation goes through concat, so it too comes after the existing steps. A positive angle
    // turns +x toward +y.
    return concat(Matrix{cosine, sine, -sine, cosine, 0, 0});
}

Matrix& Matrix::translate(double dx, double dy) {
    tx += dx;
    ty += dy;
    return *this;
}

Matrix& Matrix::concat(const Matrix& after) {
    // The copy is needed because each field written below would otherwise feed into the next
    // field's formula.
    const Matrix m = *this;
    a = after.a * m.a + after.c * m.b;
    b = after.b * m.a + after.d * m.b;
    c = after.a * m.c + after.c * m.d;
    d = after.b * m.c + after.d * m.d;
    tx = after.a * m.tx + after.c * m.ty + after.tx;
    ty = after.b * m.tx + after.d * m.ty + after.ty;
    return *this;
}

bool Matrix::invertible() const {
    const double det = determinant();
    // A NaN or infinite determinant counts as singular too, so inverted() never divides by it.
    return det != 0 && std::isfinite(det);
}

Matrix Matrix::inverted() const {
    // Returns the all-zero matrix, not the identity, so a caller that skips invertible() gets
    // every point sent to the origin.
    if (!invertible()) return Matrix{0, 0, 0, 0, 0, 0};
    const double det = determinant();
    Matrix inverse;
    inverse.a = d / det;
    inverse.b = -b / det;
    inverse.c = -c / det;
    inverse.d = a / det;
    inverse.tx = (c * ty - d * tx) / det;
    inverse.ty = (b * tx - a * ty) / det;
    return inverse;
}

Rect Matrix::mapRect(const Rect& r) const {
    // The box must come from all four corners, because rotation or skew can move any of them
    // outward. A 90° rotation of {0, 0, 2, 1} gives corners (0,0), (0,2), (-1,0) and (-1,2), so
    // the box is {-1, 0, 1, 2}.
    const Point corners[] = {apply({r.x, r.y}), apply({r.x + r.width, r.y}), apply({r.x, r.y + r.height}),
                             apply({r.x + r.width, r.y + r.height})};
    double minX = corners[0].x, minY = corners[0].y, maxX = minX, maxY = minY;
    for (const Point& corner : corners) {
        minX = std::min(minX, corner.x);
        minY = std::min(minY, corner.y);
        maxX = std::max(maxX, corner.x);
        maxY = std::max(maxY, corner.y);
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

bool operator==(const Matrix& lhs, const Matrix& rhs) {
    // Exact comparison field by field: 0.1 + 0.2 against 0.3 is unequal, and a NaN field makes a
    // matrix unequal even to itself.
    return lhs.a == rhs.a && lhs.b == rhs.b && lhs.c == rhs.c && lhs.d == rhs.d && lhs.tx == rhs.tx && lhs.ty == rhs.ty;
}

}  // namespace pf
