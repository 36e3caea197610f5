/*
 * Checks the generated sprite sheet: that the committed description and image under assets equal
 * what SpriteSheet::generate makes now, that the game's atlas table built from the description
 * finds every name and strip the renderers draw, and that packed sprites keep gutters and
 * transparent frame edges. The sheet is generated once per suite in SetUpTestSuite and held in a
 * static optional that TearDownTestSuite resets; tests reading names first call loadTable, which
 * feeds TextureManager the description parsed back from its own text, as the game reads it from
 * the file. Each test also gets its own FreshServices.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "assetgen/SpriteSheet.h"
#include "platform/sdl/PngFile.h"
#include "renderers/Texture.h"
#include "renderers/TextureManager.h"
#include "support/FreshServices.h"

namespace bh::assetgen {
namespace {

const std::string kSheetAssets = std::string(BRENHAVLIN_SOURCE_DIR) + "/assets/";

class SpriteSheetTest : public ::testing::Test {
protected:
    // Generating is done once for all tests of the suite; every test reads the same sheet through
    // sheet(), which relies on SetUpTestSuite having run.
    static void SetUpTestSuite() { sheet_.emplace(SpriteSheet::generate()); }
    static void TearDownTestSuite() { sheet_.reset(); }

    test::FreshServices services_;

    static const SpriteSheet& sheet() { return *sheet_; }
    // The atlas table as the game would build it from this sheet.
    static void loadTable() { TextureManager::loadDescription(nlohmann::json::parse(sheet().description().dump())); }

    static std::optional<SpriteSheet> sheet_;
};

std::optional<SpriteSheet> SpriteSheetTest::sheet_;

TEST_F(SpriteSheetTest, CommittedFilesMatchWhatTheGeneratorMakesNow) {
    std::ifstream file(kSheetAssets + SpriteSheet::DESCRIPTION_FILE);
    ASSERT_TRUE(file) << "missing " << kSheetAssets << SpriteSheet::DESCRIPTION_FILE;
    // Both sides are parsed, so the comparison is of JSON values and ignores formatting and key
    // order in the committed file.
    EXPECT_EQ(nlohmann::json::parse(file), nlohmann::json::parse(sheet().description().dump()))
        << "regenerate with: make_sheet " << kSheetAssets;

    const auto committed = pf::readPngFile(kSheetAssets + SpriteSheet::IMAGE_FILE);
    ASSERT_TRUE(committed) << "missing " << kSheetAssets << SpriteSheet::IMAGE_FILE;
    ASSERT_EQ(committed->width(), sheet().image().width());
    ASSERT_EQ(committed->height(), sheet().image().height());
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < committed->pixels().size(); ++i) {
        // The post-increment yields the old count, so first is set only at the first differing
        // pixel.
        if (committed->pixels()[i] != sheet().image().pixels()[i] && differing++ == 0) first = i;
    }
    // Pixels are stored row by row, so index 1030 in a sheet 512 wide is x 6, y 2.
    EXPECT_EQ(differing, 0u) << "first at x " << first % committed->width() << ", y " << first / committed->width()
                             << "; regenerate with: make_sheet " << kSheetAssets;
}

TEST_F(SpriteSheetTest, TheImageIsTwiceTheDescriptionSize) {
    // The description is in the game's units, and the image holds two pixels for each of them.
    EXPECT_EQ(sheet().image().width(), 2 * sheet().description()["meta"]["size"]["w"].get<int>());
    EXPECT_EQ(sheet().image().height(), 2 * sheet().description()["meta"]["size"]["h"].get<int>());
}

TEST_F(SpriteSheetTest, EveryNameTheGameDrawsIsOnTheSheet) {
    loadTable();
    const char* names[] = {
        Texture::ENEMY_SCOUT,
        Texture::ENEMY_SCOUT_SHADOW,
        Texture::ENEMY_PYRAMID,
        Texture::ENEMY_PYRAMID_SHADOW,
        Texture::ENEMY_EXPLOSION,
        Texture::ENEMY_OFFSCREEN,
        Texture::ENEMY_TRAILS,
        Texture::EXPLOSION,
        Texture::MINION_EXPLOSION,
        Texture::MINIONS,
        Texture::INSTABUILDER,
        Texture::RADIO_PING,
        Texture::RESOURCE_MATERIAL,
        Texture::RESOURCE_ENERGY,
        Texture::RESOURCE_FOOD,
        Texture::RESOURCE_RAWFOOD,
        Texture::RESOURCE_VARIOUS,
        Texture::MONOLITH,
        Texture::MONOLITH_FADE,
        Texture::SPAWN_MATERIAL,
        Texture::SPAWN_ENERGY,
        Texture::SPAWN_FOOD,
        Texture::SPAWN_RAWFOOD,
        Texture::SPAWN_MINION,
        "home",
        "cross",
        "checkmark",
        "rotate",
        "priority",
        "checkmark-white",
        "gametype-0",
        "gametype-1",
        "gametype-2",
        "room-price-icons",
        "menu-dither-fade",
        "menu-logo-bren",
        "menu-logo-havlin",
        "colorblind-weapon",
        "colorblind-reactor",
        "colorblind-garden",
        "colorblind-harvester",
        "colorblind-barrack",
        "colorblind-kitchen",
        "tutorial-swipe-center",
        "tutorial-swipe-trail",
    };
    for (const char* name : names) EXPECT_NE(TextureManager::find(name), nullptr) << name;
    // With this count equal to the list's length, no sprite on the sheet is missing from the list,
    // provided the listed names are distinct.
    EXPECT_EQ(TextureManager::sprites().size(), std::size(names));
}

TEST_F(SpriteSheetTest, StripsHoldTheFramesTheRenderersStepThrough) {
    loadTable();
    const std::pair<const char*, int> strips[] = {
        {"minions", 12},         {"instabuilder", 1},         {"resource-material", 10}, {"resource-energy", 10},
        {"resource-food", 10},   {"resource-rawfood", 10},    {"resource-various", 10},  {"monolith", 1},
        {"monolith-fade", 1},    {"spawn-material", 16},      {"spawn-energy", 16},      {"spawn-food", 16},
        {"spawn-rawfood", 16},   {"spawn-minion", 16},        {"explosion-tiny", 6},     {"enemy-explosion", 9},
        {"minion-explosion", 8}, {"enemy-scout", 1},          {"enemy-scout-shadow", 1}, {"radio-ping", 10},
        {"enemy-pyramid", 1},    {"enemy-pyramid-shadow", 1}, {"enemy-offscreen", 4},    {"enemy-trails", 1},
    };
    for (const auto& [name, frames] : strips) {
        SCOPED_TRACE(name);
        const SpriteRecord* record = TextureManager::find(name);
        ASSERT_NE(record, nullptr);
        const int unit = record->doubled ? 2 : 1;
        // A strip lays its frames side by side: 16 frames 10 units wide, doubled, make a record
        // 320 wide.
        EXPECT_EQ(record->w, frames * record->frameW * unit);
        EXPECT_EQ(record->h, record->frameH * unit);
    }
}

TEST_F(SpriteSheetTest, SpritesLieOnTheSheetWithGuttersBetweenThem) {
    // The catalogue is packed again here, apart from the generated sheet, and each pair is checked
    // once.
    const auto placements = SpriteSheet::pack(spriteCatalogue());
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const auto& a = placements[i];
        SCOPED_TRACE(a.name);
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_LE(a.x + a.w, SpriteSheet::WIDTH);
        EXPECT_LE(a.y + a.h, SpriteSheet::HEIGHT);
        for (std::size_t j = i + 1; j < placements.size(); ++j) {
            const auto& b = placements[j];
            // Two boxes are apart if on either axis one ends, plus the gutter, at or before the
            // other starts: with a gutter of 2, box a at x 0 and width 10 leaves b free from x 12.
            const bool apart = a.x + a.w + SpriteSheet::GUTTER <= b.x || b.x + b.w + SpriteSheet::GUTTER <= a.x ||
                               a.y + a.h + SpriteSheet::GUTTER <= b.y || b.y + b.h + SpriteSheet::GUTTER <= a.y;
            EXPECT_TRUE(apart) << "overlaps " << b.name;
        }
    }
}

// Smoothed sampling reads one pixel past a frame's window: the frame edges must stay clear, or a
// neighbouring frame would show through.
TEST_F(SpriteSheetTest, FrameEdgesAreTransparent) {
    loadTable();
    const pf::Bitmap& image = sheet().image();
    for (const SpriteArt& sprite : spriteCatalogue()) {
        // Only sprites given an inset are expected to keep a clear border.
        if (sprite.insetPixels == 0) continue;
        SCOPED_TRACE(sprite.name);
        const SpriteRecord* record = TextureManager::find(sprite.name);
        ASSERT_NE(record, nullptr);
        const int unit = sprite.doubled ? 2 : 1;
        // Record positions are in description units, so frame size and position are scaled by
        // IMAGE_SCALE, and doubled sprites take twice the units.
        const int frameW = sprite.frameW * unit * SpriteSheet::IMAGE_SCALE;
        const int frameH = sprite.frameH * unit * SpriteSheet::IMAGE_SCALE;
        int opaqueEdgePixels = 0;
        for (int frame = 0; frame < sprite.frames; ++frame) {
            const int left = record->x * SpriteSheet::IMAGE_SCALE + frame * frameW;
            const int top = record->y * SpriteSheet::IMAGE_SCALE;
            for (int x = left; x < left + frameW; ++x) {
                opaqueEdgePixels += (image.getPixel32(x, top) >> 24) != 0;
                // Top and bottom rows, then left and right columns; corners are visited twice,
                // which is harmless since the total must be zero.
                opaqueEdgePixels += (image.getPixel32(x, top + frameH - 1) >> 24) != 0;
            }
            for (int y = top; y < top + frameH; ++y) {
                opaqueEdgePixels += (image.getPixel32(left, y) >> 24) != 0;
                opaqueEdgePixels += (image.getPixel32(left + frameW - 1, y) >> 24) != 0;
            }
        }
        EXPECT_EQ(opaqueEdgePixels, 0);
    }
}

// Every frame shows something, except the radio ping's first, which scouts show between pings.
TEST_F(SpriteSheetTest, OnlyTheIdlePingFrameIsEmpty) {
    loadTable();
    const pf::Bitmap& image = sheet().image();
    for (const SpriteArt& sprite : spriteCatalogue()) {
        const SpriteRecord* record = TextureManager::find(sprite.name);
        ASSERT_NE(record, nullptr);
        const int unit = sprite.doubled ? 2 : 1;
        const int frameW = sprite.frameW * unit * SpriteSheet::IMAGE_SCALE;
        const int frameH = sprite.frameH * unit * SpriteSheet::IMAGE_SCALE;
        for (int frame = 0; frame < sprite.frames; ++frame) {
            int visible = 0;
            for (int y = 0; y < frameH; ++y) {
                for (int x = 0; x < frameW; ++x) {
                    // Every pixel in the frame's window is read, counting those with any alpha.
                    const auto pixel = image.getPixel32(record->x * SpriteSheet::IMAGE_SCALE + frame * frameW + x,
                                                        record->y * SpriteSheet::IMAGE_SCALE + y);
                    visible += (pixel >> 24) != 0;
                }
            }
            // Exactly one frame may be empty, the radio ping's frame 0; an empty frame elsewhere,
            // or a visible pixel in that one, fails.
            const bool empty = sprite.name == Texture::RADIO_PING && frame == 0;
            EXPECT_EQ(visible == 0, empty) << sprite.name << " frame " << frame;
        }
    }
}

}  // namespace
}  // namespace bh::assetgen
