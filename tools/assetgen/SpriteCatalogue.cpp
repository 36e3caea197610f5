/*
 * Lists every sprite the generator draws, pairing each name with a frame size, a frame count, a
 * drawing origin, a clip inset and a callback for each frame. anchored takes the geometry from
 * TextureManager's metrics for the name, while whole takes explicit sizes and a top-left origin.
 * The small factories wrap shared art routines with a fixed colour, kind or mode so they match the
 * DrawFrame signature. SpriteSheet::generate takes this list, packs it and calls each callback
 * once per frame.
 */
#include "assetgen/Palette.h"
#include "assetgen/SpriteArt.h"
#include "renderers/TextureManager.h"

namespace bh::assetgen {
namespace {

using DrawFrame = std::function<void(const Painter&, int)>;

// A sprite the renderers draw around an anchor: its frame size, anchor and scale come from the
// atlas table, so the sheet and the table can't disagree.
SpriteArt anchored(const std::string& name, int frames, DrawFrame draw) {
    // The origin is the negated atlas offset, so with offsetX = -8 the drawing's (0, 0) lies 8
    // units right of the frame's left edge. Art is therefore drawn relative to the anchor the
    // renderers use. The doubled flag is also taken from the metrics, and the inset is fixed at 1.
    const SpriteMetrics m = TextureManager::metricsFor(name);
    return SpriteArt{name,   m.frameW,       m.frameH,
                     frames, m.doubled,      Vec{static_cast<double>(-m.offsetX), static_cast<double>(-m.offsetY)},
                     1,      std::move(draw)};
}

// A sprite drawn whole from its top-left corner.
SpriteArt whole(const std::string& name, int w, int h, DrawFrame draw, int insetPixels = 1) {
    // Always a single frame, never doubled, with its origin at the cell's top-left. The default
    // inset of 1 clips drawing one image pixel inside each edge.
    return SpriteArt{name, w, h, 1, false, Vec{0, 0}, insetPixels, std::move(draw)};
}

DrawFrame sparkle(std::uint32_t colour) {
    // The colour is captured by value, and the frame index is forwarded so the sparkle can animate
    // across its 16 frames.
    return [colour](const Painter& p, int frame) { art::spawnSparkle(p, frame, colour); };
}

DrawFrame colourBlind(std::string kind) {
    // The frame index is ignored because these marks are still images. The kind string is copied
    // into the closure so it lives as long as the callback.
    return [kind](const Painter& p, int) { art::colourBlindMark(p, kind); };
}

DrawFrame gameType(int mode) {
    return [mode](const Painter& p, int) { art::gameType(p, mode); };
}

}  // namespace

// List order does not decide where sprites land, because pack re-sorts them by height and then by
// name. Names must be unique, because generate finds each placement's sprite by taking the first
// sprite with that name.
std::vector<SpriteArt> spriteCatalogue() {
    using namespace art;
    // An anchored sprite's strip is frames × frameW wide, so for example "minions" occupies 12
    // frame cells side by side on the sheet.
    std::vector<SpriteArt> sprites{
        anchored("minions", 12, minion),
        anchored("instabuilder", 1, instabuilder),
        anchored("resource-material", 10, resourceMaterial),
        anchored("resource-energy", 10, resourceEnergy),
        anchored("resource-food", 10, resourceFood),
        anchored("resource-rawfood", 10, resourceRawfood),
        anchored("resource-various", 10, resourceVarious),
        anchored("monolith", 1, monolith),
        anchored("monolith-fade", 1, monolithFade),
        anchored("spawn-material", 16, sparkle(palette::kMaterial)),
        anchored("spawn-energy", 16, sparkle(palette::kEnergy)),
        anchored("spawn-food", 16, sparkle(palette::kFood)),
        anchored("spawn-rawfood", 16, sparkle(palette::kRawfood)),
        anchored("spawn-minion", 16, sparkle(0xFFFFFF)),
        anchored("explosion-tiny", 6, explosionTiny),
        anchored("enemy-explosion", 9, enemyExplosion),
        anchored("minion-explosion", 8, minionExplosion),
        anchored("enemy-scout", 1, enemyScout),
        anchored("enemy-scout-shadow", 1, enemyScoutShadow),
        anchored("radio-ping", 10, radioPing),
        anchored("enemy-pyramid", 1, enemyPyramid),
        anchored("enemy-pyramid-shadow", 1, enemyPyramidShadow),
        anchored("enemy-offscreen", 4, enemyOffscreen),
        anchored("enemy-trails", 1, enemyTrails),
        whole("home", 48, 48, home),
        whole("cross", 20, 20, cross),
        whole("checkmark", 20, 20, [](const Painter& p, int f) { checkmark(p, f, 0x14D900); }),
        whole("rotate", 20, 20, rotate),
        whole("priority", 12, 20, priority),
        whole("checkmark-white", 22, 20, [](const Painter& p, int f) { checkmark(p, f, 0xFFFFFF); }),
        whole("gametype-0", 24, 24, gameType(0)),
        whole("gametype-1", 24, 24, gameType(1)),
        whole("gametype-2", 24, 24, gameType(2)),
        whole("room-price-icons", 72, 14, roomPriceIcons),
        // Tiled side by side: no margin, or the seams would show.
        whole("menu-dither-fade", 40, 197, menuDitherFade, 0),
        whole("menu-logo-bren", 264, 105,
              [](const Painter& p, int) {
                  // A capture-less lambda adapts logoWord, which needs the word, its colour list
                  // and a number, to the frame callback signature. The frame index is unused.
                  logoWord(p, "bren",
                           {palette::kBarrackRoom, palette::kReactorRoom, palette::kGardenRoom, palette::kWeaponRoom},
                           11);
              }),
        whole("menu-logo-havlin", 331, 105,
              [](const Painter& p, int) { logoWord(p, "havlin", {palette::kOutline}, 6); }),
        whole("colorblind-weapon", 50, 50, colourBlind("weapon")),
        whole("colorblind-reactor", 50, 50, colourBlind("reactor")),
        whole("colorblind-garden", 50, 50, colourBlind("garden")),
        whole("colorblind-harvester", 50, 50, colourBlind("harvester")),
        whole("colorblind-barrack", 50, 50, colourBlind("barrack")),
        whole("colorblind-kitchen", 50, 50, colourBlind("kitchen")),
        whole("tutorial-swipe-center", 60, 56, tutorialSwipeCenter),
        whole("tutorial-swipe-trail", 124, 8, tutorialSwipeTrail),
    };
    return sprites;
}

}  // namespace bh::assetgen
