#include "platform/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/Log.h"
#include "platform/sdl/SurfaceBitmap.h"

namespace pf {

namespace {

std::uint32_t bigEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

// Whether the header (signature, then the IHDR chunk) declares an image within the limits. Bytes
// without that header pass: the decoder refuses them itself.
bool declaresAcceptableSize(const std::vector<std::uint8_t>& bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || std::memcmp(&bytes[12], "IHDR", 4) != 0) {
        return true;
    }
    const std::uint32_t width = bigEndianAt(bytes, 16);
    const std::uint32_t height = bigEndianAt(bytes, 20);
    if (width <= kMaxPngSide && height <= kMaxPngSide && std::uint64_t{width} * height <= kMaxPngPixels) return true;
    PF_LOG("Refused a PNG image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels: too large");
    return false;
}

}  // namespace

std::optional<Bitmap> decodePng(const std::vector<std::uint8_t>& fileBytes) {
    if (fileBytes.empty() || !declaresAcceptableSize(fileBytes)) return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
    if (!stream) return std::nullopt;
    SDL_Surface* loaded = IMG_LoadPNG_RW(stream);
    SDL_RWclose(stream);
    return takeSurfaceAsBitmap(loaded);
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
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, bitmap.width(), bitmap.height(), 32, SDL_PIXELFORMAT_ARGB8888);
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
