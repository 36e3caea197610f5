#pragma once
// PNG files to and from bitmaps, with exact stored RGB (no premultiplication or colour management).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"

namespace pf {

std::optional<Bitmap> decodePng(const std::vector<std::uint8_t>& fileBytes);
std::optional<Bitmap> readPngFile(const std::string& path);
// Writes the bitmap with its alpha channel. Returns false (and logs why) when the file can't be written.
bool writePngFile(const Bitmap& bitmap, const std::string& path);

}  // namespace pf
