#pragma once
// The level maps, drawn as ASCII pictures, and the conversion of such pictures into level images.
//
// Legend: '.' empty, 'C' core, '#' corridor, 'm' material field, 'x' territory, '0'-'7' monolith k.
// One character is one pixel; the picture's centre is the station's origin.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"

namespace bh::assetgen {

struct LevelMap {
    std::string name;                  // the image's base name under assets/images/
    std::vector<std::string> picture;  // rows from top to bottom, all of one length
};

// The maps the game ships: "map" (normal), "map_plus" and "map_zen".
const std::vector<LevelMap>& levelMaps();

// Turns an ASCII picture into an opaque level image. Throws std::invalid_argument for an unknown
// character or rows of unequal length.
pf::Bitmap bitmapFromAscii(const std::vector<std::string>& picture);

// The level colour of one picture character (0xRRGGBB); throws std::invalid_argument if unknown.
unsigned levelColourOf(char symbol);

}  // namespace bh::assetgen
