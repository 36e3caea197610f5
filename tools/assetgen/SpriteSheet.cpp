/*
 * Builds the sprite sheet: the catalogue is packed into shelves on a fixed WIDTH × HEIGHT sheet,
 * each frame is rasterised at IMAGE_SCALE pixels per unit, and a JSON description of the
 * placements is produced. generate runs the sequence: catalogue, then pack, then drawSprite for
 * each placement, then describe. writeTo then saves the JSON and the PNG. Placements stay in
 * description units throughout, and pixel positions are derived only while drawing.
 */
#include "assetgen/SpriteSheet.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/sdl/PngFile.h"

namespace bh::assetgen {
namespace {

// A horizontal band of the sheet. Its height is that of the sprite that opened it, and nextX is
// where the next sprite on it starts.
struct Shelf {
    int y;
    int height;
    int nextX;
};

void drawSprite(Raster& raster, const SpriteArt& sprite, const SpriteSheet::Placement& placement) {
    // Worked example: frameW 16 doubled at IMAGE_SCALE 2 gives 4 pixels per unit and frames 64
    // pixels wide.
    const int unitScale = sprite.doubled ? 2 : 1;  // description units per display unit
    const double pixelsPerUnit = SpriteSheet::IMAGE_SCALE * unitScale;
    const int framePixelsW = sprite.frameW * unitScale * SpriteSheet::IMAGE_SCALE;
    const int framePixelsH = sprite.frameH * unitScale * SpriteSheet::IMAGE_SCALE;
    for (int frame = 0; frame < sprite.frames; ++frame) {
        // Frame k starts k frame widths right of the strip's left edge, which matches the strip
        // width pack reserved.
        const int left = placement.x * SpriteSheet::IMAGE_SCALE + frame * framePixelsW;
        const int top = placement.y * SpriteSheet::IMAGE_SCALE;
        // The clip shrinks the cell by insetPixels on each side so a frame cannot bleed into its
        // neighbour or the gutter. With an inset of 0 the drawing fills the whole cell.
        const PixelRect clip{left + sprite.insetPixels, top + sprite.insetPixels,
                             left + framePixelsW - sprite.insetPixels, top + framePixelsH - sprite.insetPixels};
        const Vec origin{left + sprite.origin.x * pixelsPerUnit, top + sprite.origin.y * pixelsPerUnit};
        sprite.draw(Painter(raster, origin, pixelsPerUnit, clip), frame);
    }
}

// Emits one entry per sprite strip, not per frame. ordered_json keeps insertion order, so keys
// come out as x, y, w, h and sprites appear in packing order. The scale is written as a string.
nlohmann::ordered_json describe(const std::vector<SpriteSheet::Placement>& placements) {
    nlohmann::ordered_json frames = nlohmann::ordered_json::array();
    for (const SpriteSheet::Placement& p : placements) {
        nlohmann::ordered_json frame;
        frame["x"] = p.x;
        frame["y"] = p.y;
        frame["w"] = p.w;
        frame["h"] = p.h;
        nlohmann::ordered_json entry;
        entry["filename"] = p.name + ".png";
        entry["frame"] = std::move(frame);
        frames.push_back(std::move(entry));
    }
    nlohmann::ordered_json description;
    description["frames"] = std::move(frames);
    description["meta"]["image"] = SpriteSheet::IMAGE_FILE;
    description["meta"]["size"]["w"] = SpriteSheet::WIDTH;
    description["meta"]["size"]["h"] = SpriteSheet::HEIGHT;
    description["meta"]["scale"] = std::to_string(SpriteSheet::IMAGE_SCALE);
    return description;
}

}  // namespace

int SpriteSheet::stripWidth(const SpriteArt& sprite) {
    // Worked example: 12 frames of frameW 10, doubled, give a strip 240 units wide.
    return sprite.frames * sprite.frameW * (sprite.doubled ? 2 : 1);
}

int SpriteSheet::stripHeight(const SpriteArt& sprite) { return sprite.frameH * (sprite.doubled ? 2 : 1); }

std::vector<SpriteSheet::Placement> SpriteSheet::pack(const std::vector<SpriteArt>& sprites) {
    // An index array is sorted instead of the sprites themselves. Breaking height ties by name
    // fixes the order, so the same catalogue always yields the same layout.
    std::vector<std::size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int ha = stripHeight(sprites[a]);
        const int hb = stripHeight(sprites[b]);
        return ha != hb ? ha > hb : sprites[a].name < sprites[b].name;
    });
    std::vector<Shelf> shelves;
    std::vector<Placement> placements;
    for (const std::size_t index : order) {
        const SpriteArt& sprite = sprites[index];
        const int w = stripWidth(sprite);
        const int h = stripHeight(sprite);
        // First fit: earlier shelves can still take narrow sprites. Because sprites arrive tallest
        // first, a later sprite is never taller than any existing shelf, so only the width needs
        // checking.
        auto shelf = std::find_if(shelves.begin(), shelves.end(), [&](const Shelf& s) { return s.nextX + w <= WIDTH; });
        if (shelf == shelves.end()) {
            // A new shelf starts one GUTTER below the bottom of the last shelf.
            const int y = shelves.empty() ? 0 : shelves.back().y + shelves.back().height + GUTTER;
            // The width test also catches a sprite wider than the sheet, which no shelf could
            // hold.
            if (y + h > HEIGHT || w > WIDTH)
                throw std::runtime_error("The sprite sheet is too small for " + sprite.name);
            shelves.push_back({y, h, 0});
            shelf = shelves.end() - 1;
        }
        placements.push_back({sprite.name, shelf->nextX, shelf->y, w, h});
        // A gutter follows every sprite, but the fit test above ignores the trailing gutter, so
        // the last sprite on a shelf may touch the sheet's right edge.
        shelf->nextX += w + GUTTER;
    }
    return placements;
}

SpriteSheet SpriteSheet::generate() {
    const std::vector<SpriteArt> sprites = spriteCatalogue();
    const std::vector<Placement> placements = pack(sprites);
    Raster raster(WIDTH * IMAGE_SCALE, HEIGHT * IMAGE_SCALE);
    for (const Placement& placement : placements) {
        // Placements are in packing order, so each one looks up its sprite by name.
        const auto sprite =
            std::find_if(sprites.begin(), sprites.end(), [&](const SpriteArt& s) { return s.name == placement.name; });
        drawSprite(raster, *sprite, placement);
    }
    return SpriteSheet(raster.toBitmap(), describe(placements));
}

bool SpriteSheet::writeTo(const std::string& assetsFolder) const {
    const std::string descriptionPath = assetsFolder + "/" + DESCRIPTION_FILE;
    // The JSON is written first and checked after close(), so a failed flush counts as failure.
    // The PNG is written only after the JSON succeeds, and writeTo returns the PNG writer's
    // result. dump(1) indents by one space.
    std::ofstream file(descriptionPath, std::ios::binary | std::ios::trunc);
    file << description_.dump(1) << '\n';
    file.close();
    if (!file) {
        PF_LOG("Could not write " + descriptionPath);
        return false;
    }
    return pf::writePngFile(image_, assetsFolder + "/" + IMAGE_FILE);
}

}  // namespace bh::assetgen
