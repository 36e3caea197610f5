#include "platform/sdl/SurfaceBitmap.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace pf {

std::optional<Bitmap> takeSurfaceAsBitmap(SDL_Surface* surface) {
    if (!surface) return std::nullopt;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return std::nullopt;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch;
        std::memcpy(&pixels[static_cast<std::size_t>(y) * argb->w], row, static_cast<std::size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    Bitmap bitmap(argb->w, argb->h, std::move(pixels));
    SDL_FreeSurface(argb);
    return bitmap;
}

}  // namespace pf
