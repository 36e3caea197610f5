#include "platform/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/Log.h"

namespace pf {
namespace {

std::optional<Bitmap> bitmapFromSurface(SDL_Surface* loaded) {
    if (!loaded) return std::nullopt;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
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

}  // namespace

std::optional<Bitmap> decodePng(const std::vector<std::uint8_t>& fileBytes) {
    if (fileBytes.empty()) return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
    if (!stream) return std::nullopt;
    SDL_Surface* loaded = IMG_LoadPNG_RW(stream);
    SDL_RWclose(stream);
    return bitmapFromSurface(loaded);
}

std::optional<Bitmap> readPngFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return decodePng(bytes);
}

bool writePngFile(const Bitmap& bitmap, const std::string& path) {
    if (bitmap.width() <= 0 || bitmap.height() <= 0) {
        PF_LOG("Cannot write an empty image to " + path);
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, bitmap.width(), bitmap.height(), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_LockSurface(surface);
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
        std::memcpy(row, &bitmap.pixels()[static_cast<std::size_t>(y) * bitmap.width()],
                    static_cast<std::size_t>(bitmap.width()) * 4);
    }
    SDL_UnlockSurface(surface);
    const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!written) PF_LOG("Could not write " + path + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return written;
}

}  // namespace pf
