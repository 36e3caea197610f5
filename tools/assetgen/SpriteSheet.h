#pragma once
// The game's sprite sheet: every sprite of the catalogue packed onto one image, and the
// description that tells the atlas table where each one lies.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "assetgen/SpriteArt.h"
#include "platform/Bitmap.h"

namespace bh::assetgen {

class SpriteSheet {
public:
    static constexpr int WIDTH = 1024;  // description units
    static constexpr int HEIGHT = 512;
    static constexpr int IMAGE_SCALE = 2;                                  // image pixels per description unit
    static constexpr int GUTTER = 2;                                       // description units between sprites
    static constexpr const char* IMAGE_FILE = "images/brenhavlin-hd.png";  // within assets/
    static constexpr const char* DESCRIPTION_FILE = "brenhavlin.json";

    // A sprite's rectangle on the sheet, in description units.
    struct Placement {
        std::string name;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    // Size of a sprite's whole strip in description units.
    static int stripWidth(const SpriteArt& sprite);
    static int stripHeight(const SpriteArt& sprite);

    // Shelves filled tallest first (then by name); each sprite goes on the first shelf with room.
    // Throws std::runtime_error when the sprites don't fit on the sheet.
    static std::vector<Placement> pack(const std::vector<SpriteArt>& sprites);

    // Draws the whole catalogue. The same program always makes the same pixels.
    static SpriteSheet generate();

    const pf::Bitmap& image() const { return image_; }
    const nlohmann::ordered_json& description() const { return description_; }

    // Writes the image and the description below an assets folder; false (and a log line) on failure.
    bool writeTo(const std::string& assetsFolder) const;

private:
    SpriteSheet(pf::Bitmap image, nlohmann::ordered_json description)
        : image_(std::move(image)), description_(std::move(description)) {}

    pf::Bitmap image_;
    nlohmann::ordered_json description_;
};

}  // namespace bh::assetgen
