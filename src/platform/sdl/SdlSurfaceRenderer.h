#pragma once
// Draws render lists with the game's own software rasteriser and shows each frame through the
// window's surface: for machines without a graphics device. There SDL's OpenGL renderer would run
// on a software OpenGL driver (Mesa's), whose threads, compiler and copies cost more time per frame
// and about 90 MB more memory, and SDL's own software renderer takes a slow general path for every
// turned or translucent triangle. The picture is the one headless screenshots show.

#include <memory>

#include "platform/Backend.h"
#include "platform/SoftwareRenderer.h"

struct SDL_Surface;
struct SDL_Window;

namespace pf {

class SdlWindow;

class SdlSurfaceRenderer : public Renderer {
public:
    explicit SdlSurfaceRenderer(SdlWindow& window);

    TextureId createTexture(const Bitmap& bitmap) override { return drawing_.createTexture(bitmap); }
    void updateTexture(TextureId id, const Bitmap& bitmap) override { drawing_.updateTexture(id, bitmap); }
    void updateRegion(TextureId id, const Bitmap& bitmap, int x, int y, int width, int height) override {
        drawing_.updateRegion(id, bitmap, x, y, width, height);
    }
    void destroyTexture(TextureId id) override { drawing_.destroyTexture(id); }
    // Draws the list and copies the image into the window.
    void draw(const RenderList& list) override;
    bool texturesKeepPixels() const override { return true; }

    // The last image drawn, as the window shows it.
    Bitmap image() const { return drawing_.image(); }

private:
    void present();
    bool copyImageInto(SDL_Surface& surface) const;

    SDL_Window* window_;
    SoftwareRenderer drawing_;
    bool reportedFailure_ = false;  // a window without a surface is logged once, not every frame
};

}  // namespace pf
