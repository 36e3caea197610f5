#include "platform/RenderCounts.h"

namespace pf {

RenderCounts RenderCounts::of(const RenderList& list) {
    RenderCounts counts;
    TextureId bound = kNoTexture;
    for (const RenderBatch& batch : list.batches) {
        if (batch.vertices.size() < 3) continue;  // the renderer draws nothing for it
        ++counts.batches;
        counts.triangles += batch.vertices.size() / 3;
        if (batch.texture != kNoTexture && batch.texture != bound) {
            ++counts.textureSwitches;
            bound = batch.texture;
        }
    }
    return counts;
}

}  // namespace pf
