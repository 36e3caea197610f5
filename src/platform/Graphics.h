#pragma once
// Vector drawing commands of a Sprite or Shape: filled rectangles and triangle meshes, in solid
// colour or through a bitmap. Geometry is kept as triangles in local units; later fills lie on top.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Geometry.h"
#include "platform/Matrix.h"

namespace pf {

enum class TriangleCulling { None, Negative };

class Graphics {
public:
    struct Fill {
        const Bitmap* bitmap = nullptr;  // null: solid colour
        std::uint32_t rgb = 0xFFFFFF;
        double alpha = 1;
        bool repeat = false;  // drawn clamped either way: no caller tiles
        bool smooth = true;
        std::size_t firstVertex = 0;  // this fill's triangles: vertices [firstVertex, endVertex)
        std::size_t endVertex = 0;
    };
    struct Vertex {
        double x = 0, y = 0;  // local units
        float u = 0, v = 0;   // bitmap fills only: texture coordinates, 0..1 across the bitmap
    };

    void clear();
    void beginFill(std::uint32_t rgb, double alpha = 1);
    // `matrix` maps bitmap pixels to local units. The bitmap must outlive the drawing; a null bitmap
    // throws std::invalid_argument.
    void beginBitmapFill(const Bitmap* bitmap, const Matrix& matrix = {}, bool repeat = false, bool smooth = true);
    void endFill();
    // Negative width or height paint the area spanned from (x, y).
    void drawRect(double x, double y, double width, double height);
    // beginFill, drawRect and endFill in one call: how per-frame drawings add their many small
    // squares without a separate pass per corner.
    void fillRect(std::uint32_t rgb, double alpha, double x, double y, double width, double height);
    // `vertices` are x, y pairs. Without indices, consecutive vertex triples are the triangles;
    // indices out of range drop their triangle. Negative culling keeps triangle (P, Q, R) only when
    // (Qx-Px)(Ry-Py) - (Qy-Py)(Rx-Px) > 0. The buffers are copied: callers may reuse them.
    void drawTriangles(std::span<const double> vertices, std::span<const int> indices = {},
                       TriangleCulling culling = TriangleCulling::None);

    // Whether a local point lies in any painted triangle (alpha does not matter).
    bool hitTest(Point local) const;
    // The local bounding box of the painted geometry mapped through `toSpace`; false when nothing
    // is painted.
    bool bounds(const Matrix& toSpace, Rect& box) const;

    const std::vector<Fill>& fills() const { return fills_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }

private:
    void addTriangle(Point p, Point q, Point r);
    // The two triangles of an axis-aligned rectangle given by its finite corners.
    void addRect(double left, double top, double right, double bottom);
    void appendVertex(Point p);
    // The box is worked out when asked for: drawing happens every frame, hit tests and bounds seldom.
    const Rect* extent() const;

    std::vector<Fill> fills_;
    std::vector<Vertex> vertices_;
    bool filling_ = false;
    Matrix bitmapInverse_;  // bitmap fill: local units to normalised texture coordinates
    mutable Rect extent_;   // local bounding box of all triangles, valid while extentKnown_
    mutable bool extentKnown_ = true;
};

}  // namespace pf
