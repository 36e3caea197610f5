/*
 * Tests the 2D Matrix and ColorTransform: operations take effect in the order they are called,
 * concat applies its argument after the receiver, the inverse of a skewed matrix undoes it, a
 * singular matrix maps through its inverse to the origin, and a colour transform concatenates with
 * the child applied first.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/ColorTransform.h"
#include "platform/Matrix.h"

namespace pf {
namespace {

void expectPointNear(Point actual, Point expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(MatrixTest, OperationsApplyInTheOrderTheyAreCalled) {
    Matrix m;
    // Each call returns the matrix, so the chain scales first and translates last.
    m.scale(2, 3).rotate(std::numbers::pi / 2).translate(10, 20);
    // (1, 0) -> scale (2, 0) -> quarter turn (0, 2) -> translate (10, 22)
    expectPointNear(m.apply({1, 0}), {10, 22});
    // (0, 1) scales to (0, 3), the quarter turn gives (-3, 0), and the translation gives (7, 20).
    expectPointNear(m.apply({0, 1}), {7, 20});
}

TEST(MatrixTest, ConcatAppendsTheArgument) {
    Matrix moveThenScale;
    moveThenScale.translate(5, 0);
    Matrix doubling;
    doubling.scale(2, 2);
    moveThenScale.concat(doubling);
    // (1, 1) moves to (6, 1) and then doubles to (12, 2).
    EXPECT_EQ(moveThenScale.apply({1, 1}).x, 12);
    EXPECT_EQ(moveThenScale.apply({1, 1}).y, 2);
}

TEST(MatrixTest, InverseUndoesSkewExactly) {
    // A child turned 45 degrees under a parent scaled (2, 1): sheared, not just scaled.
    Matrix child;
    child.rotate(std::numbers::pi / 4).translate(30, -12);
    Matrix parent;
    parent.scale(2, 1).translate(100, 50);
    Matrix world = child;
    world.concat(parent);
    // A nonzero a*c + b*d means the matrix is more than a rotation and a uniform scale, so
    // inversion is tested with shear.
    ASSERT_NE(world.a * world.c + world.b * world.d, 0) << "the fixture must be skewed";

    const Matrix inverse = world.inverted();
    Matrix product = world;
    product.concat(inverse);
    // The world matrix followed by its inverse must be the identity within rounding.
    EXPECT_NEAR(product.a, 1, 1e-12);
    EXPECT_NEAR(product.b, 0, 1e-12);
    EXPECT_NEAR(product.c, 0, 1e-12);
    EXPECT_NEAR(product.d, 1, 1e-12);
    EXPECT_NEAR(product.tx, 0, 1e-12);
    EXPECT_NEAR(product.ty, 0, 1e-12);
    for (Point p : {Point{0, 0}, Point{1, 0}, Point{-37.5, 12.25}, Point{1e4, -3e3}}) {
        expectPointNear(inverse.apply(world.apply(p)), p, 1e-9);
    }
}

TEST(MatrixTest, SingularMatrixHasNoInverse) {
    Matrix flat;
    flat.scale(0, 1).translate(5, 5);
    EXPECT_FALSE(flat.invertible());
    // The test expects the inverse of a singular matrix to send any point to the origin.
    const Point mapped = flat.inverted().apply({17, 3});
    EXPECT_EQ(mapped.x, 0);
    EXPECT_EQ(mapped.y, 0);
    EXPECT_TRUE(Matrix{}.invertible());
}

TEST(MatrixTest, MapRectBoundsTheTurnedCorners) {
    Matrix m;
    m.rotate(std::numbers::pi / 2).translate(100, 0);
    // The quarter turn sends the corners to x in -20..0 and y in 0..10; the translation moves x to
    // 80..100.
    const Rect box = m.mapRect({0, 0, 10, 20});
    EXPECT_NEAR(box.x, 80, 1e-9);
    EXPECT_NEAR(box.y, 0, 1e-9);
    EXPECT_NEAR(box.width, 20, 1e-9);
    EXPECT_NEAR(box.height, 10, 1e-9);
}

TEST(ColorTransformTest, ConcatAppliesTheInnerTransformFirst) {
    ColorTransform parent;
    parent.redMultiplier = 0.5;
    parent.redOffset = 10;
    parent.alphaMultiplier = 0.5;
    ColorTransform child;
    child.redMultiplier = 0.5;
    child.redOffset = 100;
    child.alphaOffset = 20;
    parent.concat(child);
    // parent(child(c)) = 0.5 * (0.5 c + 100) + 10
    EXPECT_EQ(parent.redMultiplier, 0.25);
    EXPECT_EQ(parent.redOffset, 60);
    EXPECT_EQ(parent.alphaMultiplier, 0.5);
    // The parent's alpha multiplier of 0.5 scales the child's alpha offset of 20 to 10.
    EXPECT_EQ(parent.alphaOffset, 10);
    EXPECT_EQ(parent.greenMultiplier, 1);
    EXPECT_TRUE(ColorTransform{}.isIdentity());
    EXPECT_FALSE(parent.isIdentity());
}

}  // namespace
}  // namespace pf
