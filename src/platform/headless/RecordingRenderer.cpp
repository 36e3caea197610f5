/*
 * Keeps a copy of every texture's pixels by id and a bounded queue of drawn render lists, and can
 * draw any list back to a bitmap on the CPU using those copies.
 */
#include "platform/headless/RecordingRenderer.h"

#include "platform/SoftwareRasterizer.h"

namespace pf {

TextureId RecordingRenderer::createTexture(const Bitmap& bitmap) {
    // Ids start at 1 and only ever increase, so a destroyed id is never handed out again.
    const TextureId id = nextId_++;
    textures_[id] = bitmap;
    return id;
}

void RecordingRenderer::updateTexture(TextureId id, const Bitmap& bitmap) {
    const auto found = textures_.find(id);
    // Updates to unknown or destroyed ids are ignored.
    if (found != textures_.end()) found->second = bitmap;
}

void RecordingRenderer::updateRegion(TextureId id, const Bitmap& bitmap, int x, int y, int width, int height) {
    const auto found = textures_.find(id);
    // The rectangle is copied to the same position it has in the source bitmap.
    if (found != textures_.end()) found->second.copyPixels(bitmap, x, y, width, height, x, y);
}

void RecordingRenderer::destroyTexture(TextureId id) { textures_.erase(id); }

void RecordingRenderer::draw(const RenderList& list) {
    frames_.push_back(list);
    ++framesDrawn_;
    // With a limit of 600, the 601st frame removes the oldest one, while framesDrawn_ keeps
    // counting every frame.
    if (historyLimit_ > 0 && frames_.size() > historyLimit_) frames_.pop_front();
}

const RenderList& RecordingRenderer::lastFrame() const {
    // The static empty list keeps the returned reference valid before any frame has been drawn.
    static const RenderList empty;
    return frames_.empty() ? empty : frames_.back();
}

const Bitmap* RecordingRenderer::texture(TextureId id) const {
    const auto found = textures_.find(id);
    return found == textures_.end() ? nullptr : &found->second;
}

Bitmap RecordingRenderer::renderSoftware(const RenderList& list) const {
    if (list.width <= 0 || list.height <= 0) return {};  // nothing drawn yet
    SoftwareRasterizer rasterizer;
    // A texture that no longer exists draws nothing, as on the real renderer.
    rasterizer.draw(list, [this](TextureId id) { return texture(id); });
    return rasterizer.image();
}

}  // namespace pf
