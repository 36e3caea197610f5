#pragma once
// Looks at what was drawn without rasterising it: the topmost paint under a point of a drawing
// (local units) or of a recorded frame (window pixels), with its colour, alpha and, for bitmap
// fills, the texel it samples there.

#include <cstdint>
#include <optional>

#include "platform/Geometry.h"
#include "platform/Graphics.h"
#include "platform/RenderList.h"

namespace pf {
class RecordingRenderer;
}

namespace bh::test {

struct Paint {
    std::uint32_t rgb = 0;               // the fill's colour (solid fills) or the vertex tint (frames)
    double alpha = 1;                    // 0..1
    const pf::Bitmap* bitmap = nullptr;  // bitmap fills and textured triangles
    double u = 0;                        // texture coordinates at the point
    double v = 0;
    std::uint32_t texel = 0;  // 0xAARRGGBB sampled there (bitmap fills only)
};

// The last-drawn triangle of the drawing that holds the point.
std::optional<Paint> paintAt(const pf::Graphics& graphics, pf::Point local);
// The last-drawn triangle of the frame that holds the point; textures are looked up in `textures`.
std::optional<Paint> paintAt(const pf::RenderList& frame, pf::Point window, const pf::RecordingRenderer& textures);

// The number of triangles of a drawing.
std::size_t triangleCount(const pf::Graphics& graphics);

}  // namespace bh::test
