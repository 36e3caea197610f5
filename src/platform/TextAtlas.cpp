/*
 * Caches rasterised text lines by text and pixel size and packs them into shelves of one shared
 * atlas texture, each line framed by a one-pixel border that repeats its edges. A line that finds
 * no room gets a texture of its own. Every line records the frame it was last drawn in. endFrame
 * drops lines not drawn for kKeepFrames frames, and when the atlas filled up during the frame
 * while a quarter or more of its area lay free, it schedules a repack. The repack runs at the next
 * call to line, keeps only the lines drawn in the previous frame and uploads the whole atlas
 * again. The callers draw lines during a frame, then call endFrame once.
 */
#include "platform/TextAtlas.h"

#include <algorithm>
#include <utility>

namespace pf {

namespace {

constexpr int kBorder = 1;
constexpr std::size_t kAtlasArea = static_cast<std::size_t>(TextAtlas::kWidth) * TextAtlas::kHeight;

// Example: a 10×4 line takes 12×6 = 72 pixels. usedArea_ counts these areas only, not the space
// left over on shelves.
std::size_t areaWithBorder(int width, int height) {
    return static_cast<std::size_t>(width + 2 * kBorder) * static_cast<std::size_t>(height + 2 * kBorder);
}

}  // namespace

TextAtlas::TextAtlas(Renderer& renderer) : renderer_(renderer) {}

TextAtlas::~TextAtlas() = default;

TextAtlas::Region TextAtlas::line(FontEngine& fonts, std::string_view text, double pixelSize) {
    if (repackDue_) repack();
    // Looked up by view; a string is built only for a new entry. A line whose bitmap is empty is
    // stored with size 0 and never placed.
    auto found = lines_.find(KeyView{text, pixelSize});
    if (found == lines_.end()) {
        found = lines_.emplace(Key{std::string(text), pixelSize}, Line{}).first;
        store(found->second, fonts.rasterize(std::string(text), pixelSize));
    }
    found->second.lastDrawn = frame_;
    return regionOf(found->second);
}

void TextAtlas::endFrame() {
    for (auto entry = lines_.begin(); entry != lines_.end();) {
        Line& line = entry->second;
        // A line drawn in frame f is erased by the endFrame of frame f + kKeepFrames.
        if (frame_ - line.lastDrawn < kKeepFrames) {
            ++entry;
            continue;
        }
        if (line.inAtlas()) {
            // Its area is handed back, but its pixels stay in the atlas until a repack overwrites
            // them.
            if (line.width > 0) usedArea_ -= areaWithBorder(line.width, line.height);
        } else {
            dropOwnTexture(line);
        }
        entry = lines_.erase(entry);
    }
    // Packed anew when the next frame begins: this frame's vertices may still point into the atlas.
    repackDue_ = fullThisFrame_;
    fullThisFrame_ = false;
    ++frame_;
}

std::size_t TextAtlas::linesOutside() const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [](const auto& entry) { return !entry.second.inAtlas(); }));
}

void TextAtlas::createAtlas() {
    // Starts fully zeroed, so unused space is transparent.
    atlas_ = Bitmap(kWidth, kHeight, std::vector<std::uint32_t>(kAtlasArea, 0));
    texture_ = renderer_.createTexture(atlas_);
}

// Best fit: among the shelves at least as tall as the line plus its border and at most a quarter
// taller (integer division), the shortest with room wins. A 10-pixel line has an outer height of
// 12, so shelves 12 to 15 high qualify. Otherwise a new shelf of exactly that height opens at the
// bottom. Shelves are only cleared by a repack.
bool TextAtlas::place(int width, int height, int& x, int& y) {
    const int outerWidth = width + 2 * kBorder, outerHeight = height + 2 * kBorder;
    if (outerWidth > kWidth || outerHeight > kHeight) return false;
    // The lowest shelf that takes it without wasting more than a quarter of its height.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        const bool fits = shelf.height >= outerHeight && shelf.height <= outerHeight + outerHeight / 4 &&
                          kWidth - shelf.used >= outerWidth;
        if (fits && (best == nullptr || shelf.height < best->height)) best = &shelf;
    }
    if (best == nullptr) {
        if (shelvesBottom_ + outerHeight > kHeight) return false;
        best = &shelves_.emplace_back(Shelf{shelvesBottom_, outerHeight, 0});
        shelvesBottom_ += outerHeight;
    }
    // The position is that of the line's own pixels, inside the border.
    x = best->used + kBorder;
    y = best->y + kBorder;
    best->used += outerWidth;
    usedArea_ += areaWithBorder(width, height);
    return true;
}

void TextAtlas::paste(const Bitmap& pixels, int x, int y) {
    const int width = pixels.width(), height = pixels.height();
    atlas_.copyPixels(pixels, 0, 0, width, height, x, y);
    // The border repeats the edges, as a texture's own edge is repeated when sampled beyond it.
    atlas_.copyPixels(atlas_, x, y, kBorder, height, x - kBorder, y);
    atlas_.copyPixels(atlas_, x + width - kBorder, y, kBorder, height, x + width, y);
    atlas_.copyPixels(atlas_, x - kBorder, y, width + 2 * kBorder, kBorder, x - kBorder, y - kBorder);
    atlas_.copyPixels(atlas_, x - kBorder, y + height - kBorder, width + 2 * kBorder, kBorder, x - kBorder, y + height);
}

void TextAtlas::store(Line& line, Bitmap pixels) {
    line.width = pixels.width();
    line.height = pixels.height();
    if (line.width == 0 || line.height == 0) return;  // nothing to draw
    // The atlas texture is made on the first non-empty line.
    if (texture_ == kNoTexture) createAtlas();
    if (place(line.width, line.height, line.x, line.y)) {
        paste(pixels, line.x, line.y);
        // Only the changed rectangle, border included, is uploaded.
        renderer_.updateRegion(texture_, atlas_, line.x - kBorder, line.y - kBorder, line.width + 2 * kBorder,
                               line.height + 2 * kBorder);
        return;
    }
    // Full: packing anew pays once enough space has been given up by lines no longer drawn.
    const bool couldFit = line.width + 2 * kBorder <= kWidth && line.height + 2 * kBorder <= kHeight;
    if (couldFit && kAtlasArea - usedArea_ >= kAtlasArea / 4) fullThisFrame_ = true;
    giveOwnTexture(line, std::move(pixels));
}

void TextAtlas::giveOwnTexture(Line& line, Bitmap pixels) {
    line.own = std::move(pixels);
    line.ownTexture = renderer_.createTexture(line.own);
}

void TextAtlas::dropOwnTexture(Line& line) {
    renderer_.destroyTexture(line.ownTexture);
    line.ownTexture = kNoTexture;
    line.own = Bitmap{};
}

// Keeps the lines drawn in the last frame (the one that found the atlas full), tallest first.
void TextAtlas::repack() {
    repackDue_ = false;
    ++repacks_;
    std::vector<Line*> kept;
    for (auto entry = lines_.begin(); entry != lines_.end();) {
        Line& line = entry->second;
        // Repack runs at the first call to line in a frame, after endFrame advanced frame_, so
        // this keeps only the lines drawn in the previous frame. Older ones are erased even if
        // kKeepFrames would still keep them.
        if (line.lastDrawn + 1 >= frame_) {
            if (line.width > 0) kept.push_back(&line);
            ++entry;
            continue;
        }
        if (!line.inAtlas()) dropOwnTexture(line);
        entry = lines_.erase(entry);
    }
    // Tallest first, then widest, so lines of like height share shelves.
    std::sort(kept.begin(), kept.end(), [](const Line* a, const Line* b) {
        return a->height != b->height ? a->height > b->height : a->width > b->width;
    });
    // The old atlas is kept so the pixels of the kept lines can be copied out of it.
    const Bitmap old = std::exchange(atlas_, Bitmap(kWidth, kHeight, std::vector<std::uint32_t>(kAtlasArea, 0)));
    shelves_.clear();
    shelvesBottom_ = 0;
    usedArea_ = 0;
    for (Line* line : kept) {
        Bitmap pixels;
        if (line->inAtlas()) {
            pixels = Bitmap(line->width, line->height,
                            std::vector<std::uint32_t>(static_cast<std::size_t>(line->width) * line->height));
            pixels.copyPixels(old, line->x, line->y, line->width, line->height, 0, 0);
        } else {
            // A line with its own texture gets a chance to move into the atlas. Its texture is
            // destroyed first, and a new one is made if it still finds no room.
            pixels = std::move(line->own);
            dropOwnTexture(*line);
        }
        if (place(line->width, line->height, line->x, line->y)) {
            paste(pixels, line->x, line->y);
        } else {
            giveOwnTexture(*line, std::move(pixels));
        }
    }
    // One upload of the whole atlas under the same id; regionOf gives the new coordinates.
    renderer_.updateTexture(texture_, atlas_);
}

TextAtlas::Region TextAtlas::regionOf(const Line& line) const {
    Region region;
    region.width = line.width;
    region.height = line.height;
    // An empty line keeps the default texture and coordinates.
    if (line.width == 0 || line.height == 0) return region;
    if (!line.inAtlas()) {
        region.texture = line.ownTexture;
        return region;
    }
    region.texture = texture_;
    // The coordinates cover the line's own pixels, not its border, as fractions of the atlas size.
    region.u0 = static_cast<float>(line.x) / kWidth;
    region.v0 = static_cast<float>(line.y) / kHeight;
    region.u1 = static_cast<float>(line.x + line.width) / kWidth;
    region.v1 = static_cast<float>(line.y + line.height) / kHeight;
    return region;
}

}  // namespace pf
