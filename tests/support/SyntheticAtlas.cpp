#include "support/SyntheticAtlas.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "platform/Bitmap.h"
#include "platform/Graphics.h"
#include "renderers/Renderer.h"
#include "renderers/TextureManager.h"

namespace bh::test {

namespace {

// Layout runs in description units; each unit becomes kScale pixels in the image.
constexpr int kSheetW = 1024;  // description units; the image is twice as large
constexpr int kScale = 2;

struct Entry {
    const char* name;
    int frames;
};

// Every sprite with its frame count; names outside the metrics table are one 50 x 50 frame.
constexpr Entry kEntries[] = {
    {"minions", 12},           {"instabuilder", 1},         {"resource-material", 10}, {"resource-energy", 10},
    {"resource-food", 10},     {"resource-rawfood", 10},    {"resource-various", 10},  {"monolith", 1},
    {"monolith-fade", 1},      {"spawn-material", 16},      {"spawn-energy", 16},      {"spawn-food", 16},
    {"spawn-rawfood", 16},     {"spawn-minion", 16},        {"explosion-tiny", 6},     {"enemy-explosion", 9},
    {"minion-explosion", 8},   {"enemy-scout", 1},          {"enemy-scout-shadow", 1}, {"radio-ping", 10},
    {"enemy-pyramid", 1},      {"enemy-pyramid-shadow", 1}, {"enemy-offscreen", 4},    {"enemy-trails", 1},
    {"colorblind-weapon", 1},  {"colorblind-reactor", 1},   {"colorblind-garden", 1},  {"colorblind-harvester", 1},
    {"colorblind-barrack", 1}, {"colorblind-kitchen", 1},
};

// Red grows by 7 per table entry and green by 14 per frame, so for this table every channel stays
// below 256 (entry 29 gives red 219, frame 15 gives green 218) and each entry-frame pair gets its
// own colour; entry 0, frame 1 gives 0xFF101680. Full alpha keeps every frame colour distinct from
// the zeroed gaps.
std::uint32_t colourFor(int entry, int frame) {
    const auto red = static_cast<std::uint32_t>(16 + 7 * entry);
    const auto green = static_cast<std::uint32_t>(8 + 14 * frame);
    return 0xFF000000u | red << 16 | green << 8 | 0x80u;
}

// A strip on the sheet in units; `frameUnits` is one frame's width after the default and the
// doubling.
struct Placed {
    int x, y, w, h, frameUnits;
};

}  // namespace

const std::vector<std::string>& SyntheticAtlas::names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> list;
        for (const Entry& e : kEntries) list.emplace_back(e.name);
        return list;
    }();
    return all;
}

void SyntheticAtlas::install() {
    std::vector<Placed> placed;
    int x = 0, y = 0, rowH = 0;
    for (const Entry& e : kEntries) {
        // A zero frame size in the metrics means 50 units, and a doubled sprite takes twice that
        // in each direction.
        const SpriteMetrics m = TextureManager::metricsFor(e.name);
        const int factor = m.doubled ? 2 : 1;
        const int frameW = (m.frameW > 0 ? m.frameW : 50) * factor;
        const int frameH = (m.frameH > 0 ? m.frameH : 50) * factor;
        const int w = frameW * e.frames;
        // A strip that would pass the sheet's right edge starts a new row below the tallest strip
        // so far, 2 units lower: after a 600-unit strip, x is 602, and a 500-unit strip would end
        // at 1102, so it goes to x 0.
        if (x + w > kSheetW) {
            x = 0;
            y += rowH + 2;
            rowH = 0;
        }
        placed.push_back({x, y, w, frameH, frameW});
        x += w + 2;
        rowH = std::max(rowH, frameH);
    }
    const int sheetH = y + rowH;
    const int imageW = kSheetW * kScale;
    const int imageH = sheetH * kScale;
    // Gaps stay zero; that colour belongs to no frame, so `frameOf` finds nothing there.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(imageW) * imageH, 0);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        const SpriteMetrics m = TextureManager::metricsFor(kEntries[i].name);
        TextureManager::defineSprite(kEntries[i].name, p.x, p.y, p.w, p.h, m.frameW, m.frameH, m.offsetX, m.offsetY,
                                     kSheetW, sheetH, m.doubled);
        for (int py = p.y * kScale; py < (p.y + p.h) * kScale; ++py) {
            for (int px = p.x * kScale; px < (p.x + p.w) * kScale; ++px) {
                // Pixel column to frame: px 250 at scale 2 is unit 125, and with the strip at 0
                // and 50-unit frames that is frame 2.
                const int frame = (px / kScale - p.x) / p.frameUnits;
                pixels[static_cast<std::size_t>(py) * imageW + px] = colourFor(static_cast<int>(i), frame);
            }
        }
    }
    auto image = std::make_shared<pf::Bitmap>(imageW, imageH, std::move(pixels));
    // The loader ignores the requested name, so every texture resolves to this one image.
    Renderer::init([image](const std::string&) { return image; });
}

// A linear search over every entry and frame; colours are unique, so the first match is the only
// one.
std::optional<SyntheticAtlas::Frame> SyntheticAtlas::frameOf(std::uint32_t texel) {
    for (int i = 0; i < static_cast<int>(std::size(kEntries)); ++i) {
        for (int frame = 0; frame < kEntries[i].frames; ++frame) {
            if (colourFor(i, frame) == texel) return Frame{kEntries[i].name, frame};
        }
    }
    return std::nullopt;
}

// Only the sprite name is checked; the frame number goes straight into the colour formula.
std::uint32_t SyntheticAtlas::colourOf(const std::string& sprite, int frame) {
    for (int i = 0; i < static_cast<int>(std::size(kEntries)); ++i) {
        if (sprite == kEntries[i].name) return colourFor(i, frame);
    }
    throw std::invalid_argument("no synthetic sprite " + sprite);
}

std::vector<SyntheticAtlas::Draw> SyntheticAtlas::drawsIn(const pf::Graphics& graphics) {
    std::vector<Draw> draws;
    for (const pf::Graphics::Fill& fill : graphics.fills()) {
        // Fills with no bitmap are solid colour, and fills with no vertices have nothing to
        // sample.
        if (fill.bitmap == nullptr || fill.endVertex == fill.firstVertex) continue;
        // The start values lie outside every coordinate and outside the 0 to 1 texture range, so
        // the first vertex replaces them all.
        double left = 1e300, top = 1e300;
        float uMin = 2, uMax = -1, vMin = 2, vMax = -1;
        for (std::size_t i = fill.firstVertex; i < fill.endVertex; ++i) {
            const pf::Graphics::Vertex& vertex = graphics.vertices()[i];
            left = std::min(left, vertex.x);
            top = std::min(top, vertex.y);
            uMin = std::min(uMin, vertex.u);
            uMax = std::max(uMax, vertex.u);
            vMin = std::min(vMin, vertex.v);
            vMax = std::max(vMax, vertex.v);
        }
        // The texel in the middle of the painted window names the frame.
        const pf::Bitmap& image = *fill.bitmap;
        const std::uint32_t texel = image.getPixel32(static_cast<int>((uMin + uMax) / 2 * image.width()),
                                                     static_cast<int>((vMin + vMax) / 2 * image.height()));
        // A texel of no frame (a gap, or a sprite from elsewhere) drops the fill instead of
        // failing.
        const auto frame = frameOf(texel);
        if (!frame) continue;
        const SpriteMetrics m = TextureManager::metricsFor(frame->sprite);
        // The anchor removes the sprite's drawing offsets from the painted corner, so it matches
        // the position the caller asked to draw at.
        draws.push_back({frame->sprite, frame->frame, left - m.offsetX, top - m.offsetY});
    }
    return draws;
}

}  // namespace bh::test
