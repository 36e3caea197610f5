#pragma once
// PNG files to and from bitmaps, with exact stored RGB (no premultiplication or colour management).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"

namespace pf {

// Images larger than these are refused from their header, before anything is decoded: a small
// file can declare billions of pixels. Far beyond the sprite sheet (2048 x 1024).
constexpr std::uint32_t kMaxPngSide = 16384;
constexpr std::uint64_t kMaxPngPixels = std::uint64_t{1} << 26;

// Nothing when the bytes are no PNG image. Refused with a log line before decoding: an image larger
// than the limits, and a file whose chunks run past its end or that ends before its last chunk.
std::optional<Bitmap> decodePng(const std::vector<std::uint8_t>& fileBytes);
std::optional<Bitmap> readPngFile(const std::string& path);
// Writes the bitmap with its alpha channel. Returns false (and logs why) when the file can't be written.
bool writePngFile(const Bitmap& bitmap, const std::string& path);

}  // namespace pf
