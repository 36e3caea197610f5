#include "platform/sdl/SdlSurfaceRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/Log.h"
#include "platform/sdl/SdlWindow.h"

namespace pf {

SdlSurfaceRenderer::SdlSurfaceRenderer(SdlWindow& window) : window_(window.native()) {
    // Otherwise SDL would load the OpenGL driver to ask whether it could copy the surface faster.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

void SdlSurfaceRenderer::draw(const RenderList& list) {
    drawing_.draw(list);
    present();
}

void SdlSurfaceRenderer::present() {
    // Fetched every frame: SDL makes a new surface when the window changes size.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface != nullptr && copyImageInto(*surface) && SDL_UpdateWindowSurface(window_) == 0) return;
    if (!reportedFailure_) PF_LOG(std::string("Could not show the frame in the window: ") + SDL_GetError());
    reportedFailure_ = true;
}

// The part of the image the surface has room for (all of it, but for a frame drawn just before the
// window changed size), converted to the surface's pixel format.
bool SdlSurfaceRenderer::copyImageInto(SDL_Surface& surface) const {
    const SoftwareRasterizer& image = drawing_.rasterizer();
    const int width = std::min(surface.w, image.width());
    const int height = std::min(surface.h, image.height());
    if (width <= 0 || height <= 0) return true;
    if (SDL_LockSurface(&surface) != 0) return false;
    bool copied = true;
    if (surface.format->format == SDL_PIXELFORMAT_RGB888 || surface.format->format == SDL_PIXELFORMAT_ARGB8888) {
        // The same bytes (the first leaves the top one unused): row copies, no conversion.
        for (int y = 0; y < height; ++y) {
            std::memcpy(static_cast<std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch,
                        image.pixels().data() + static_cast<std::ptrdiff_t>(y) * image.width(),
                        static_cast<std::size_t>(width) * 4);
        }
    } else {
        copied = SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, image.pixels().data(), image.width() * 4,
                                   surface.format->format, surface.pixels, surface.pitch) == 0;
    }
    SDL_UnlockSurface(&surface);
    return copied;
}

}  // namespace pf
