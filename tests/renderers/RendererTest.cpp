/*
 * Exercises Renderer drawing sprites from a described sheet into a sprite's graphics. SetUp first
 * defines four sprites through TextureManager and then calls Renderer::init with a loader
 * returning a blank image twice the described size. The order matters because init takes its scale
 * from the described sheet size, which gives 2 on both axes here. Each test draws through
 * renderer_ and reads the recorded fills and vertices back. Texture coordinates are turned into
 * pixels of the 400 by 100 image. Textured draws also set the shared Renderer::matrix, which maps
 * sheet pixels to screen units.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Sprite.h"
#include "renderers/Renderer.h"
#include "renderers/SheetLoadError.h"
#include "renderers/TextureManager.h"
#include "support/FreshServices.h"
#include "support/GameTestSupport.h"
#include "support/LogCapture.h"

namespace bh {
namespace {

// A sheet described as 200 by 50 units whose image is 400 by 100 pixels, as the game's sheet is
// twice its description.
constexpr int kSheetW = 200;
constexpr int kSheetH = 50;

// Builds an all-zero pixel buffer of w times h; the size is widened to size_t before multiplying,
// so the product does not overflow int.
std::shared_ptr<pf::Bitmap> blankImage(int w, int h) {
    return std::make_shared<pf::Bitmap>(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, 0));
}

struct Corner {
    double x, y;
    float u, v;
};

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cases below read the arguments in this order: rectangle x, y, w, h in sheet units,
        // then frame width and height (-1 for none), anchor offsets, the described sheet size, and
        // whether the sprite is shown at half its sheet size.
        TextureManager::defineSprite("minions", 0, 30, 144, 11, 12, 11, -6, -6, kSheetW, kSheetH, false);
        TextureManager::defineSprite("spawn-food", 150, 0, 48, 16, 8, 8, -4, -4, kSheetW, kSheetH, true);
        TextureManager::defineSprite("cross", 10, 2, 20, 15, -1, -1, 0, 0, kSheetW, kSheetH, false);
        TextureManager::defineSprite("monolith", 40, 0, 20, 10, 10, 5, -5, -4, kSheetW, kSheetH, true);
        // A 400 by 100 pixel image over a 200 by 50 unit description gives a scale of 400 / 200 =
        // 2 and 100 / 50 = 2.
        Renderer::init([](const std::string&) { return blankImage(2 * kSheetW, 2 * kSheetH); });
    }
    test::FreshServices services_;

    const pf::Graphics& graphics() const { return target_.graphics(); }

    // The top-left and bottom-right corners of the only textured fill drawn so far.
    std::pair<Corner, Corner> paintedWindow() const {
        EXPECT_EQ(graphics().fills().size(), 1u);
        EXPECT_EQ(graphics().fills().front().bitmap, Renderer::sheet());
        // The corners start beyond any drawn coordinate, so the first vertex replaces them. A
        // vertex wins only when it is at or past the current corner on both axes, which for an
        // axis-aligned quad picks its top-left and bottom-right.
        Corner low{1e9, 1e9, 0, 0};
        Corner high{-1e9, -1e9, 0, 0};
        for (const auto& v : graphics().vertices()) {
            if (v.x <= low.x && v.y <= low.y) low = {v.x, v.y, v.u, v.v};
            if (v.x >= high.x && v.y >= high.y) high = {v.x, v.y, v.u, v.v};
        }
        return {low, high};
    }

    pf::Sprite target_;
    // Declared after target_ so the sprite exists before the Renderer that draws into it is built.
    Renderer renderer_{target_};
};

void expectCorner(const Corner& actual, const Corner& expected) {
    EXPECT_DOUBLE_EQ(actual.x, expected.x);
    EXPECT_DOUBLE_EQ(actual.y, expected.y);
    EXPECT_NEAR(actual.u, expected.u, 1e-6);
    EXPECT_NEAR(actual.v, expected.v, 1e-6);
}

TEST_F(RendererTest, SheetScaleIsImagePixelsPerDescriptionUnit) {
    EXPECT_DOUBLE_EQ(Renderer::sheetScaleX(), 2.0);
    EXPECT_DOUBLE_EQ(Renderer::sheetScaleY(), 2.0);
    std::string requested;
    // A 300 by 100 image over the same 200 by 50 description: each axis gets its own scale, 300 /
    // 200 = 1.5 and 100 / 50 = 2.
    Renderer::init([&](const std::string& path) {
        requested = path;
        return blankImage(300, 100);
    });
    EXPECT_EQ(requested, "assets/images/brenhavlin-hd.png");
    EXPECT_DOUBLE_EQ(Renderer::sheetScaleX(), 1.5);
    EXPECT_DOUBLE_EQ(Renderer::sheetScaleY(), 2.0);
}

TEST_F(RendererTest, AMissingSheetImageIsAFatalErrorNamingThePath) {
    try {
        Renderer::init([](const std::string&) { return std::shared_ptr<pf::Bitmap>(); });
        FAIL() << "no error";
    } catch (const SheetLoadError& error) {
        EXPECT_NE(std::string(error.what()).find("assets/images/brenhavlin-hd.png"), std::string::npos);
    }
    pf::Assets assets((std::filesystem::temp_directory_path() / "brenhavlin_no_assets_here").string(), nullptr);
    try {
        Renderer::init(assets);
        FAIL() << "no error";
    } catch (const SheetLoadError& error) {
        EXPECT_NE(std::string(error.what()).find(assets.fullPath(Renderer::SHEET_PATH)), std::string::npos);
    }
}

TEST_F(RendererTest, ASheetImageSmallerThanItsDescriptionIsLoggedAndStillDrawn) {
    const struct {
        int w;
        int h;
        bool logged;
    } cases[] = {{1, 1, true},
                 {kSheetW - 1, kSheetH, true},
                 {kSheetW, kSheetH - 1, true},
                 {kSheetW, kSheetH, false},
                 {2 * kSheetW, 2 * kSheetH, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        test::LogCapture log;
        Renderer::init([&](const std::string&) { return blankImage(c.w, c.h); });
        const std::string told = "The sprite sheet image assets/images/brenhavlin-hd.png is " + std::to_string(c.w) +
                                 " x " + std::to_string(c.h) +
                                 " pixels, smaller than the 200 x 50 its description gives";
        EXPECT_EQ(test::onlyThese(log.messages, {"The sprite sheet image"}).size(), c.logged ? 1u : 0u);
        if (c.logged) {
            // rfind from position 0 can only match at the start, so the log line must begin with
            // the expected text.
            EXPECT_EQ(log.messages.at(0).rfind(told, 0), 0u) << log.messages.at(0);
        }
        EXPECT_NE(Renderer::sheet(), nullptr);
    }
}

TEST_F(RendererTest, ADescriptionWithoutSheetSizeCannotScaleTheSheet) {
    // Clearing the definitions leaves no described sheet size, so init has no size to divide the
    // image by and throws instead.
    TextureManager::reset();
    EXPECT_THROW(Renderer::init([](const std::string&) { return blankImage(4, 4); }), SheetLoadError);
}

TEST_F(RendererTest, FixedSizeDrawPaintsTheSheetRectangleAtItsCorner) {
    renderer_.drawTexturedRectFixedSize("cross", 5, 7);
    const auto [low, high] = paintedWindow();
    // Corner (5, 7) shows sheet unit (10, 2) = pixel (20, 4); the window is 20 by 15 units.
    expectCorner(low, {5, 7, 20 / 400.0f, 4 / 100.0f});
    expectCorner(high, {25, 22, 60 / 400.0f, 34 / 100.0f});
    // The matrix maps sheet pixels to the screen: a scale of 0.5 undoes the sheet scale of 2. The
    // shifts 5 - 20 * 0.5 = -5 and 7 - 4 * 0.5 = 5 put pixel (20, 4) at (5, 7).
    EXPECT_EQ(Renderer::matrix(), (pf::Matrix{0.5, 0, 0, 0.5, -5, 5}));
}

TEST_F(RendererTest, DoubledSpritesAreShownAtHalfTheirSheetSize) {
    renderer_.drawTexturedRect("monolith", 0, 0, 10, 5);
    auto [low, high] = paintedWindow();
    // A 10 by 5 rectangle shows 20 by 10 sheet units starting at unit 40, which is pixel 80,
    // because the sprite is doubled.
    expectCorner(low, {0, 0, 80 / 400.0f, 0});
    expectCorner(high, {10, 5, 120 / 400.0f, 20 / 100.0f});
    // A scale of 0.25 is 1 / (sheet scale 2 * doubling 2), and the shift -80 * 0.25 = -20 puts
    // pixel 80 at x 0.
    EXPECT_EQ(Renderer::matrix(), (pf::Matrix{0.25, 0, 0, 0.25, -20, 0}));

    // With the sheet size the window is twice the halved sprite and shows the sheet beyond it.
    renderer_.clearGraphics();
    renderer_.drawTexturedRect("monolith", 0, 0, -1, -1);
    std::tie(low, high) = paintedWindow();
    expectCorner(high, {20, 10, 160 / 400.0f, 40 / 100.0f});
}

TEST_F(RendererTest, OffsetsPickWhereInTheSpriteTheWindowStarts) {
    renderer_.drawTexturedRectOffset("cross", 100, 50, 4, 3, 6, 2);
    const auto [low, high] = paintedWindow();
    // Sprite corner at (94, 48): the window starts 6 and 2 units into the sprite.
    expectCorner(low, {100, 50, (10 + 6) * 2 / 400.0f, (2 + 2) * 2 / 100.0f});
    expectCorner(high, {104, 53, (10 + 10) * 2 / 400.0f, (2 + 5) * 2 / 100.0f});
}

TEST_F(RendererTest, FrameIsAWindowOfTheStripAtTheAnchorPlusOffsets) {
    renderer_.drawFrame("minions", 100, 50, 2);
    const auto [low, high] = paintedWindow();
    // 24 to 36 units into the strip, 12 by 11, corner at the anchor minus 6.
    expectCorner(low, {94, 44, 48 / 400.0f, 60 / 100.0f});
    expectCorner(high, {106, 55, 72 / 400.0f, 82 / 100.0f});
}

TEST_F(RendererTest, FrameNumbersAreClampedIntoTheStrip) {
    struct Case {
        const char* name;
        int frame;
        float leftU;  // where the painted window starts on the sheet
    };
    // minions is 144 units wide with 12-unit frames, giving frames 0 to 11. spawn-food is doubled,
    // so its 8-unit frames take 16 units each and its 48 units hold frames 0 to 2. Numbers outside
    // these ranges clamp to the nearest end.
    const Case cases[] = {
        {"minions", -3, 0},
        {"minions", 0, 0},
        {"minions", 11, 11 * 12 * 2 / 400.0f},
        {"minions", 12, 11 * 12 * 2 / 400.0f},
        {"minions", 1000, 11 * 12 * 2 / 400.0f},
        {"spawn-food", 1, (150 + 16) * 2 / 400.0f},  // doubled: 16 units per frame on the sheet
        {"spawn-food", 2, (150 + 32) * 2 / 400.0f},
        {"spawn-food", 3, (150 + 32) * 2 / 400.0f},
        {"cross", 5, 10 * 2 / 400.0f},  // no metrics: one frame, the whole sprite
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " frame " + std::to_string(c.frame));
        renderer_.clearGraphics();
        renderer_.drawFrame(c.name, 0, 0, c.frame);
        EXPECT_NEAR(paintedWindow().first.u, c.leftU, 1e-6);
    }
}

TEST_F(RendererTest, FrameOfASpriteWithoutMetricsDrawsItWholeAtTheAnchor) {
    renderer_.drawFrame("cross", 3, 4, 0);
    const auto [low, high] = paintedWindow();
    expectCorner(low, {3, 4, 20 / 400.0f, 4 / 100.0f});
    expectCorner(high, {23, 19, 60 / 400.0f, 34 / 100.0f});
}

TEST_F(RendererTest, UnknownNamesDrawNothing) {
    renderer_.drawTexturedRectFixedSize("nothing", 0, 0);
    renderer_.drawTexturedRectOffset("nothing", 0, 0, 5, 5, 0, 0);
    renderer_.drawTexturedRect("nothing", 0, 0, 5, 5);
    renderer_.drawFrame("nothing", 0, 0, 0);
    // A draw with an unknown name leaves no fill at all, not even an empty one.
    EXPECT_TRUE(graphics().fills().empty());
    EXPECT_TRUE(graphics().vertices().empty());
}

std::vector<double> positions(const pf::Graphics& graphics) {
    std::vector<double> xy;
    for (const auto& v : graphics.vertices()) {
        xy.push_back(v.x);
        xy.push_back(v.y);
    }
    return xy;
}

TEST_F(RendererTest, StripsBecomeTrianglesThatAllTurnTheSameWay) {
    struct Case {
        const char* what;
        std::vector<double> points;
        std::vector<double> triangles;
    };
    // Points are x, y pairs read as a triangle strip. The square's second triangle comes out as
    // (10,0), (10,10), (0,10), so it turns the same way as the first. A triangle that turns the
    // other way is dropped, which leaves nothing of the reordered square.
    const std::vector<Case> cases = {
        {"square", {0, 0, 10, 0, 0, 10, 10, 10}, {0, 0, 10, 0, 0, 10, 10, 0, 10, 10, 0, 10}},
        {"same square, other order", {0, 0, 0, 10, 10, 0, 10, 10}, {}},
        {"one triangle", {0, 0, 10, 0, 0, 10}, {0, 0, 10, 0, 0, 10}},
        {"missing last y reads 0", {10, 10, 0, 10, 5}, {10, 10, 0, 10, 5, 0}},
        {"two points", {0, 0, 10, 0}, {}},
        {"second triangle turns back", {0, 0, 10, 0, 0, 10, -10, -10}, {0, 0, 10, 0, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer_.clearGraphics();
        renderer_.drawPolygon(0x123456, 0.5, c.points);
        // A fill is recorded even when no triangle survives, as in the two-point and reordered
        // cases.
        ASSERT_EQ(graphics().fills().size(), 1u);
        EXPECT_EQ(graphics().fills().front().rgb, 0x123456u);
        EXPECT_DOUBLE_EQ(graphics().fills().front().alpha, 0.5);
        EXPECT_EQ(positions(graphics()), c.triangles);
    }
}

TEST_F(RendererTest, IndexedMeshesPaintEveryTriangleAtFullAlphaByDefault) {
    const std::vector<double> vertices{0, 0, 10, 0, 0, 10};
    // Indices pick x, y pairs. The second triangle repeats the first in the opposite turn and is
    // still painted, giving 6 vertices.
    const std::vector<int> indices{0, 1, 2, 0, 2, 1};
    renderer_.drawPolygonD(0xB50045, vertices, indices);
    ASSERT_EQ(graphics().fills().size(), 1u);
    EXPECT_DOUBLE_EQ(graphics().fills().front().alpha, 1.0);
    EXPECT_EQ(graphics().vertices().size(), 6u);
}

TEST_F(RendererTest, DrawingsAccumulateUntilCleared) {
    renderer_.drawFilledRect(0xFF0000, 0.25, 1, 2, 3, 4);
    renderer_.drawFrame("minions", 0, 0, 0);
    ASSERT_EQ(graphics().fills().size(), 2u);
    EXPECT_EQ(graphics().fills()[0].bitmap, nullptr);
    EXPECT_EQ(graphics().fills()[0].rgb, 0xFF0000u);
    EXPECT_DOUBLE_EQ(graphics().fills()[0].alpha, 0.25);
    EXPECT_EQ(graphics().fills()[1].bitmap, Renderer::sheet());
    // The hit test goes by drawn geometry: (2, 3) lies in the rectangle drawn from (1, 2), and
    // stops being hit once the graphics are cleared.
    EXPECT_TRUE(graphics().hitTest({2, 3}));
    renderer_.clearGraphics();
    EXPECT_TRUE(graphics().fills().empty());
    EXPECT_FALSE(graphics().hitTest({2, 3}));
}

}  // namespace
}  // namespace bh
