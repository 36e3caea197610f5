/*
 * Keeps each texture as a bitmap in a map, under ids counted up from 1 and never handed out twice.
 * Draw lends the rasteriser a lookup into that map that answers null for an unknown or destroyed
 * id. Updates to unknown ids do nothing.
 */
#include "platform/SoftwareRenderer.h"

namespace pf {

TextureId SoftwareRenderer::createTexture(const Bitmap& bitmap) {
    const TextureId id = nextId_++;
    textures_[id] = bitmap;
    return id;
}

void SoftwareRenderer::updateTexture(TextureId id, const Bitmap& bitmap) {
    const auto found = textures_.find(id);
    if (found != textures_.end()) found->second = bitmap;
}

void SoftwareRenderer::updateRegion(TextureId id, const Bitmap& bitmap, int x, int y, int width, int height) {
    const auto found = textures_.find(id);
    // The rectangle lands at the same position it has in the source.
    if (found != textures_.end()) found->second.copyPixels(bitmap, x, y, width, height, x, y);
}

void SoftwareRenderer::destroyTexture(TextureId id) { textures_.erase(id); }

void SoftwareRenderer::draw(const RenderList& list) {
    rasterizer_.draw(list, [this](TextureId id) -> const Bitmap* {
        const auto found = textures_.find(id);
        return found == textures_.end() ? nullptr : &found->second;
    });
}

}  // namespace pf
