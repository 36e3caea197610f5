#include "platform/sdl/SurfaceBitmap.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace pf {
namespace {

// Plain pixels (no palette, no colour key) convert straight into the bitmap's storage: no second
// image of the full size. Nothing when SDL cannot convert them directly.
std::optional<std::vector<std::uint32_t>> convertDirectly(SDL_Surface* surface) {
    if (SDL_ISPIXELFORMAT_INDEXED(surface->format->format) || SDL_HasColorKey(surface)) return std::nullopt;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(surface->w) * surface->h);
    SDL_LockSurface(surface);
    const int result = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                                         surface->pitch, SDL_PIXELFORMAT_ARGB8888, pixels.data(), surface->w * 4);
    SDL_UnlockSurface(surface);
    if (result != 0) return std::nullopt;
    return pixels;
}

// Any other surface goes through SDL's own conversion, which also turns a colour key into alpha.
std::optional<std::vector<std::uint32_t>> convertBySurface(SDL_Surface* surface) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return std::nullopt;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch;
        std::memcpy(&pixels[static_cast<std::size_t>(y) * argb->w], row, static_cast<std::size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return pixels;
}

}  // namespace

std::optional<Bitmap> takeSurfaceAsBitmap(SDL_Surface* surface) {
    if (!surface) return std::nullopt;
    const int width = surface->w;
    const int height = surface->h;
    std::optional<std::vector<std::uint32_t>> pixels = convertDirectly(surface);
    if (!pixels) pixels = convertBySurface(surface);
    SDL_FreeSurface(surface);
    if (!pixels) return std::nullopt;
    return Bitmap(width, height, std::move(*pixels));
}

}  // namespace pf
