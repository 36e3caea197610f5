/*
 * Measures a frame from two sides. One function walks the render list's batches and counts draw
 * calls, triangles and texture changes, following which texture is still bound. The other walks
 * the display tree recursively and counts the non-empty text lines that are visible.
 */
#include "platform/RenderCounts.h"

#include <algorithm>

#include "platform/DisplayObjectContainer.h"
#include "platform/TextField.h"

namespace pf {

RenderCounts RenderCounts::of(const RenderList& list) {
    RenderCounts counts;
    // The bound texture carries across solid batches, so textures A, then solid, then A count as
    // one switch.
    TextureId bound = kNoTexture;
    for (const RenderBatch& batch : list.batches) {
        // Skipped batches count as neither a batch nor a switch.
        if (batch.vertices.size() < 3) continue;  // the renderer draws nothing for it
        ++counts.batches;
        // Leftover vertices that do not complete a triple are dropped: 7 vertices give 2
        // triangles.
        counts.triangles += batch.vertices.size() / 3;
        if (batch.texture != kNoTexture && batch.texture != bound) {
            ++counts.textureSwitches;
            bound = batch.texture;
        }
    }
    return counts;
}

std::size_t textLinesShown(const DisplayObject& root) {
    // A hidden object or one with alpha not above 0 cuts off its whole subtree. A NaN alpha also
    // fails the test.
    if (!root.visible() || !(root.alpha() > 0)) return 0;
    std::size_t lines = 0;
    if (const TextField* field = root.asTextField(); field != nullptr) {
        lines +=
            static_cast<std::size_t>(std::count_if(field->lines().begin(), field->lines().end(),
                                                   [](const TextField::Line& line) { return !line.text.empty(); }));
    }
    if (const DisplayObjectContainer* container = root.asContainer(); container != nullptr) {
        // Children are counted by recursion, each checked for its own visibility and alpha.
        for (const DisplayObject* child : container->children()) lines += textLinesShown(*child);
    }
    return lines;
}

}  // namespace pf
