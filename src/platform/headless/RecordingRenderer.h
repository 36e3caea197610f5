#pragma once
// A renderer that keeps what it was asked to draw: the render list of recent frames and a copy of
// every texture's pixels, so a frame can be checked, or drawn to an image with the software
// rasteriser.

#include <cstddef>
#include <deque>
#include <map>

#include "platform/Backend.h"

namespace pf {

class RecordingRenderer : public Renderer {
public:
    // Keeps the last historyLimit frames (0 keeps every frame).
    explicit RecordingRenderer(std::size_t historyLimit = 600) : historyLimit_(historyLimit) {}

    TextureId createTexture(const Bitmap& bitmap) override;
    void updateTexture(TextureId id, const Bitmap& bitmap) override;
    void updateRegion(TextureId id, const Bitmap& bitmap, int x, int y, int width, int height) override;
    void destroyTexture(TextureId id) override;
    void draw(const RenderList& list) override;

    const std::deque<RenderList>& frames() const { return frames_; }
    // The last drawn frame; an empty list before the first.
    const RenderList& lastFrame() const;
    std::size_t framesDrawn() const { return framesDrawn_; }
    // The pixels of a live texture; null for unknown ids.
    const Bitmap* texture(TextureId id) const;
    std::size_t textureCount() const { return textures_.size(); }

    // Draws a render list with these textures on the CPU, without a window. An empty image for a
    // list without a size (no frame drawn yet).
    Bitmap renderSoftware(const RenderList& list) const;

private:
    std::map<TextureId, Bitmap> textures_;
    TextureId nextId_ = 1;
    std::deque<RenderList> frames_;
    std::size_t historyLimit_;
    std::size_t framesDrawn_ = 0;
};

}  // namespace pf
