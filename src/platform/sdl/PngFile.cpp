/*
 * Moves PNG images between bytes and bitmaps through SDL_image. Bytes are screened by walking the
 * chunk list before the decoder sees them, and the decoded surface is handed to
 * takeSurfaceAsBitmap. readPngFile only reads the whole file and passes its bytes to decodePng.
 * Writing copies the bitmap row by row into an ARGB8888 surface and saves that surface.
 */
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

// PNG stores chunk lengths, widths and heights as four big-endian bytes; the caller keeps at + 3
// inside the vector.
std::uint32_t bigEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

// Why the file must not reach the decoder, or "" when it may. Checked from the chunk list before
// anything is decoded: a small file can declare billions of pixels, and a chunk claiming more bytes
// than the file holds keeps the decoder reading nothing for a minute. Bytes without the PNG
// signature pass: the decoder refuses them itself.
std::string refusalOf(const std::vector<std::uint8_t>& bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return "";
    // The first chunk starts just after the eight-byte signature.
    std::size_t at = 8;
    // Each chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, so 12 bytes frame
    // the data: a chunk of length 13 moves `at` on by 25.
    for (bool first = true;; first = false) {
        if (at + 12 > bytes.size()) return "it ends before its last chunk";
        // Held in 64 bits so at + 12 + length cannot wrap for a length near 4 GB.
        const std::uint64_t length = bigEndianAt(bytes, at);
        if (at + 12 + length > bytes.size()) return "a chunk runs past the end of the file";
        const char* type = reinterpret_cast<const char*>(&bytes[at + 4]);
        // Only the first chunk must be IHDR; width and height are its first eight data bytes, and
        // length >= 8 keeps both reads inside the chunk.
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length < 8) return "it has no header";
            const std::uint32_t width = bigEndianAt(bytes, at + 8);
            const std::uint32_t height = bigEndianAt(bytes, at + 12);
            // The product is taken in 64 bits: 16384 x 16384 passes both side tests but is 2^28
            // pixels, four times kMaxPngPixels (2^26), so it is refused; 8192 x 8192 is exactly
            // the limit and passes.
            if (width > kMaxPngSide || height > kMaxPngSide || std::uint64_t{width} * height > kMaxPngPixels) {
                return std::to_string(width) + " x " + std::to_string(height) + " pixels is too large";
            }
        }
        // The walk ends only at IEND or at an error, because `at` grows by at least 12 each turn;
        // nothing after IEND is examined.
        if (std::memcmp(type, "IEND", 4) == 0) return "";
        at += 12 + length;
    }
}

}  // namespace

std::optional<Bitmap> decodePng(const std::vector<std::uint8_t>& fileBytes) {
    // Empty bytes are turned away here, since refusalOf lets anything shorter than the signature
    // through.
    if (fileBytes.empty()) return std::nullopt;
    if (const std::string refusal = refusalOf(fileBytes); !refusal.empty()) {
        PF_LOG("Refused a PNG image: " + refusal);
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
    if (!stream) return std::nullopt;
    SDL_Surface* loaded = IMG_LoadPNG_RW(stream);
    // IMG_LoadPNG_RW does not close the stream, so it is closed here whether or not decoding
    // succeeded.
    SDL_RWclose(stream);
    return takeSurfaceAsBitmap(loaded);
}

std::optional<Bitmap> readPngFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    // An unopenable file returns nothing above; an empty one reaches decodePng and returns nothing
    // there.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return decodePng(bytes);
}

bool writePngFile(const Bitmap& bitmap, const std::string& path) {
    // A width or height of zero or less is refused before SDL is asked for a surface.
    if (bitmap.width() <= 0 || bitmap.height() <= 0) {
        PF_LOG("Cannot write an empty image to " + path);
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, bitmap.width(), bitmap.height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_LockSurface(surface);
    for (int y = 0; y < bitmap.height(); ++y) {
        // Surface rows are addressed by pitch, which may exceed width * 4, while the bitmap's rows
        // are packed at exactly width pixels of four bytes each.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
        std::memcpy(row, &bitmap.pixels()[static_cast<std::size_t>(y) * bitmap.width()],
                    static_cast<std::size_t>(bitmap.width()) * 4);
    }
    SDL_UnlockSurface(surface);
    // IMG_SavePNG returns 0 on success; the surface is freed on both outcomes.
    const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!written) PF_LOG("Could not write " + path + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return written;
}

}  // namespace pf
