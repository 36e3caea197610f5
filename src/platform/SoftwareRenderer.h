#pragma once
// A renderer that draws into an image on the CPU with the software rasteriser: textures are kept
// as bitmaps. Headless screenshots and frame measurements use it; it needs no window and no SDL.

#include <map>

#include "platform/Backend.h"
#include "platform/SoftwareRasterizer.h"

namespace pf {

class SoftwareRenderer : public Renderer {
public:
    TextureId createTexture(const Bitmap& bitmap) override;
    void updateTexture(TextureId id, const Bitmap& bitmap) override;
    void updateRegion(TextureId id, const Bitmap& bitmap, int x, int y, int width, int height) override;
    void destroyTexture(TextureId id) override;
    // Draws the list into the image, replacing what was there.
    void draw(const RenderList& list) override;

    // The last drawn image; empty before the first frame.
    Bitmap image() const { return rasterizer_.image(); }
    const SoftwareRasterizer& rasterizer() const { return rasterizer_; }

private:
    std::map<TextureId, Bitmap> textures_;
    TextureId nextId_ = 1;
    SoftwareRasterizer rasterizer_;
};

}  // namespace pf
