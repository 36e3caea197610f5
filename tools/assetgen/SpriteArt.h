#pragma once
// The sheet's sprites: their frame layout and the code that draws each frame. Art is drawn in
// display units; sprites with anchor metrics are drawn around their anchor, the others from their
// top-left corner.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "assetgen/Painter.h"

namespace bh::assetgen {

struct SpriteArt {
    std::string name;
    int frameW = 0;  // display units
    int frameH = 0;
    int frames = 1;        // laid out left to right, without gaps
    bool doubled = false;  // held at twice the display size
    Vec origin;            // art point (0, 0) within a frame, display units
    int insetPixels = 1;   // transparent margin inside each frame edge (smoothed sampling bleeds)
    std::function<void(const Painter& painter, int frame)> draw;
};

// Every sprite of the sheet, in a fixed order.
std::vector<SpriteArt> spriteCatalogue();

// A seed that depends on a name only, so randomised details never change between runs.
std::uint64_t nameSeed(std::string_view name);

namespace art {

// Crew, resources, monolith and spawn sparkles (SpriteArtCrew.cpp).
void minion(const Painter& p, int frame);
void instabuilder(const Painter& p, int frame);
void resourceMaterial(const Painter& p, int frame);
void resourceEnergy(const Painter& p, int frame);
void resourceFood(const Painter& p, int frame);
void resourceRawfood(const Painter& p, int frame);
void resourceVarious(const Painter& p, int frame);
void monolith(const Painter& p, int frame);
void monolithFade(const Painter& p, int frame);
void spawnSparkle(const Painter& p, int frame, std::uint32_t colour);

// Enemies and explosions (SpriteArtEnemies.cpp).
void enemyScout(const Painter& p, int frame);
void enemyScoutShadow(const Painter& p, int frame);
void enemyPyramid(const Painter& p, int frame);
void enemyPyramidShadow(const Painter& p, int frame);
void enemyExplosion(const Painter& p, int frame);
void enemyOffscreen(const Painter& p, int frame);
void enemyTrails(const Painter& p, int frame);
void explosionTiny(const Painter& p, int frame);
void minionExplosion(const Painter& p, int frame);
void radioPing(const Painter& p, int frame);

// Interface (SpriteArtInterface.cpp).
void home(const Painter& p, int frame);
void cross(const Painter& p, int frame);
void checkmark(const Painter& p, int frame, std::uint32_t colour);
void rotate(const Painter& p, int frame);
void priority(const Painter& p, int frame);
void gameType(const Painter& p, int mode);
void roomPriceIcons(const Painter& p, int frame);
void menuDitherFade(const Painter& p, int frame);
void logoWord(const Painter& p, std::string_view word, const std::vector<std::uint32_t>& colours, double startX);
void colourBlindMark(const Painter& p, std::string_view roomKind);
void tutorialSwipeCenter(const Painter& p, int frame);
void tutorialSwipeTrail(const Painter& p, int frame);

// Small pieces shared by several sprites (SpriteArtShapes.cpp).
void isoCube(const Painter& p, double cx, double bottom, double halfWidth, double drop, double height, Colour base);
void energyCell(const Painter& p, double cx, double bottom, double width, double height);
void foodCan(const Painter& p, double cx, double bottom, double width, double height);
void rawfoodBlob(const Painter& p, double cx, double bottom, double width, double height);
void gun(const Painter& p, double cx, double cy, double scale, bool mirrored);

}  // namespace art
}  // namespace bh::assetgen
