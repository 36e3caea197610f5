/*
 * Checks how Graphics turns filled rectangles and triangle lists into the flat vertex list that
 * hitTest tests points against. Each test builds a fresh Graphics and starts a fill with beginFill
 * or beginBitmapFill before drawing. It then inspects vertices(), fills() or hitTest(). The cases
 * cover negative and zero sizes, culling by winding, indexed and consecutive triangles, and
 * copying of the caller's buffers. They also cover which drawing is recorded around beginFill,
 * endFill and clear, and the texture coordinates that a bitmap fill's matrix yields.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/Graphics.h"

namespace pf {
namespace {

// Each case starts from a different corner with signed sizes, so x + w or y + h gives the other
// edge. For example, (30, 20, -20, 20) spans x from 30 + (-20) = 10 to 30, the same span as (10,
// 20, 20, 20).
TEST(GraphicsTest, RectanglesPaintTheSpannedAreaWhateverTheSigns) {
    struct Case {
        double x, y, w, h;
    };
    // All four describe the square from (10, 20) to (30, 40).
    for (const Case& c : {Case{10, 20, 20, 20}, Case{30, 20, -20, 20}, Case{10, 40, 20, -20}, Case{30, 40, -20, -20}}) {
        Graphics g;
        g.beginFill(0x00FF00);
        g.drawRect(c.x, c.y, c.w, c.h);
        // The streamed values name the failing case, because all four cases run the same
        // expectations.
        EXPECT_TRUE(g.hitTest({11, 21})) << c.x << "," << c.y << "," << c.w << "," << c.h;
        EXPECT_TRUE(g.hitTest({29, 39}));
        EXPECT_TRUE(g.hitTest({10, 40}));  // edges count
        // One unit left of the span, then one unit below it.
        EXPECT_FALSE(g.hitTest({9, 30}));
        EXPECT_FALSE(g.hitTest({20, 41}));
    }
    Graphics flat;
    flat.beginFill(0);
    // A zero width leaves no area, and the following check expects nothing to be recorded at all,
    // not merely nothing to be hit.
    flat.drawRect(0, 0, 0, 10);
    EXPECT_FALSE(flat.hitTest({0, 5}));
    EXPECT_TRUE(flat.vertices().empty());
}

// With Negative culling a triangle survives only if its cross product is strictly positive, so
// both the reversed winding and the degenerate line are dropped. Without a culling argument all
// three vertices are kept in every case.
TEST(GraphicsTest, NegativeCullingKeepsOnlyPositiveCrossProducts) {
    struct Case {
        std::vector<double> triangle;
        bool kept;
    };
    const Case cases[] = {
        {{0, 0, 10, 0, 0, 10}, true},   // (Qx-Px)(Ry-Py) - (Qy-Py)(Rx-Px) = 100
        {{0, 0, 0, 10, 10, 0}, false},  // -100
        {{0, 0, 5, 5, 10, 10}, false},  // 0: no area
        {{10, 0, 10, 10, 0, 0}, true},  // the first, rotated in order
    };
    for (const Case& c : cases) {
        Graphics culled;
        culled.beginFill(0xFFFFFF);
        // An empty index list makes drawTriangles read the vertex pairs as consecutive triangles.
        culled.drawTriangles(c.triangle, {}, TriangleCulling::Negative);
        // A kept triangle adds exactly three vertices, and a culled one adds none.
        EXPECT_EQ(culled.vertices().size(), c.kept ? 3u : 0u);
        Graphics unculled;
        unculled.beginFill(0xFFFFFF);
        unculled.drawTriangles(c.triangle);
        EXPECT_EQ(unculled.vertices().size(), 3u);
    }
    // Culled triangles do not hit either.
    Graphics g;
    g.beginFill(0xFFFFFF);
    const std::vector<double> back{0, 0, 0, 10, 10, 0};
    g.drawTriangles(back, {}, TriangleCulling::Negative);
    // (2, 2) lies inside this triangle, so a miss shows that the culled triangle left no geometry
    // behind.
    EXPECT_FALSE(g.hitTest({2, 2}));
}

// Indices are read in threes. The triple (0, 1, 9) points past the four vertices and is skipped,
// and the trailing (2, 3) forms no triangle, so only (0,1,2) and (0,2,3) remain, giving six
// vertices that cover the whole square. Without indices, only (0,0), (10,0), (10,10) forms a
// triangle; it covers the half where x >= y, so (9, 1) hits and (1, 9) misses.
TEST(GraphicsTest, TrianglesFromTriplesOrIndices) {
    const std::vector<double> square{0, 0, 10, 0, 10, 10, 0, 10};
    Graphics indexed;
    indexed.beginFill(0x123456);
    const std::vector<int> indices{0, 1, 2, 0, 2, 3, 0, 1, 9, 2, 3};  // one out of range, two left over
    indexed.drawTriangles(square, indices);
    ASSERT_EQ(indexed.vertices().size(), 6u);
    EXPECT_TRUE(indexed.hitTest({1, 9}));
    EXPECT_TRUE(indexed.hitTest({9, 1}));

    Graphics triples;
    triples.beginFill(0x123456);
    triples.drawTriangles(square);  // the fourth vertex starts no triangle
    ASSERT_EQ(triples.vertices().size(), 3u);
    EXPECT_TRUE(triples.hitTest({9, 1}));
    EXPECT_FALSE(triples.hitTest({1, 9}));
}

// Both source vectors are overwritten after the call, yet hits still follow the original triangle
// near the origin and ignore the new one near (100, 100). The draw therefore cannot depend on the
// caller's storage after it returns.
TEST(GraphicsTest, BuffersAreCopiedAtTheCall) {
    std::vector<double> vertices{0, 0, 10, 0, 0, 10};
    std::vector<int> indices{0, 1, 2};
    Graphics g;
    g.beginFill(0xFFFFFF);
    g.drawTriangles(vertices, indices);
    vertices.assign({100, 100, 110, 100, 100, 110});
    indices.assign({2, 1, 0});
    EXPECT_TRUE(g.hitTest({2, 2}));
    EXPECT_FALSE(g.hitTest({102, 102}));
}

// Drawing is recorded only while a fill is active. A fill with alpha 0 still produces a hit box,
// endFill stops recording, each beginFill appends one entry to fills(), and clear drops the
// geometry and ends the active fill.
TEST(GraphicsTest, OnlyFilledGeometryIsKeptAndHitRegardlessOfAlpha) {
    Graphics g;
    g.drawRect(0, 0, 10, 10);  // no fill yet
    EXPECT_FALSE(g.hitTest({5, 5}));
    g.beginFill(0xFFFFFF, 0);  // invisible click box
    g.drawRect(0, 0, 10, 10);
    g.endFill();
    g.drawRect(50, 50, 10, 10);  // after endFill
    EXPECT_TRUE(g.hitTest({5, 5}));
    EXPECT_FALSE(g.hitTest({55, 55}));
    // The rectangle drawn after endFill added no fill entry.
    ASSERT_EQ(g.fills().size(), 1u);
    EXPECT_EQ(g.fills()[0].alpha, 0);

    g.beginFill(0xFF0000, 0.5);
    g.drawRect(50, 50, 10, 10);
    EXPECT_EQ(g.fills().size(), 2u);
    EXPECT_TRUE(g.hitTest({55, 55}));
    g.clear();
    EXPECT_FALSE(g.hitTest({5, 5}));
    // With no active fill after clear, this rectangle records no vertices.
    g.drawRect(0, 0, 10, 10);  // clear also ends the fill
    EXPECT_TRUE(g.vertices().empty());
}

// The matrix maps sheet pixels to local units, and the expectations trace it in call order. Sheet
// (40, 20) is scaled to (20, 10), shifted to (0, 0), then to (-5, -5), which is the rectangle's
// top-left corner. Going back, local (25, 15) shifts to (30, 20), then to (50, 30), then unscales
// to (100, 60). Dividing by the sheet size of 200 x 100 gives u = 0.5 and v = 0.6.
TEST(GraphicsTest, BitmapFillMapsLocalUnitsBackToTheBitmap) {
    const Bitmap sheet(200, 100, std::vector<std::uint32_t>(200 * 100, 0xFFFFFFFFu));
    // An atlas frame at (40, 20) in the sheet, drawn at half size with its corner at local (-5, -5).
    Matrix m;
    m.scale(0.5, 0.5).translate(-20, -10).translate(-5, -5);
    Graphics g;
    g.beginBitmapFill(&sheet, m);
    g.drawRect(-5, -5, 30, 20);
    ASSERT_EQ(g.vertices().size(), 6u);
    const Graphics::Vertex& topLeft = g.vertices()[0];
    // As the test reads them, the first triangle's third vertex is the rectangle's far corner.
    const Graphics::Vertex& bottomRight = g.vertices()[2];
    EXPECT_FLOAT_EQ(topLeft.u, 40.0f / 200);
    EXPECT_FLOAT_EQ(topLeft.v, 20.0f / 100);
    EXPECT_FLOAT_EQ(bottomRight.u, 100.0f / 200);
    EXPECT_FLOAT_EQ(bottomRight.v, 60.0f / 100);
    EXPECT_EQ(g.fills()[0].bitmap, &sheet);
    // A bitmap fill without a bitmap is refused with std::invalid_argument.
    EXPECT_THROW(g.beginBitmapFill(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace pf
