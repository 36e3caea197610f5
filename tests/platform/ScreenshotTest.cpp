// Headless screenshots: a small scene drawn by the software renderer, checked pixel by pixel.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/PngFile.h"

namespace {

// This is the colour, as 0xRRGGBB, that pixels where nothing is drawn are expected to read as.
constexpr std::uint32_t kBackground = 0x0E1117;

// Sets up a 64 x 48 headless platform with the chosen font, keeping its user data in a temporary
// folder.
pf::HeadlessOptions sceneOptions(pf::HeadlessOptions::Font font) {
    pf::HeadlessOptions options;
    options.width = 64;
    options.height = 48;
    options.font = font;
    options.userDir = (std::filesystem::temp_directory_path() / "brenhavlin-screenshot-test").string();
    return options;
}

// Each channel of `actual` within `tolerance` of `expected` (blending rounds either way).
::testing::AssertionResult colourNear(std::uint32_t actual, std::uint32_t expected, int tolerance = 0) {
    // Compares red, green and blue only; the alpha byte is never looked at.
    for (int shift : {16, 8, 0}) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "0x%06X is not near 0x%06X", actual, expected);
            // Returning an AssertionResult lets EXPECT_TRUE print which colours differed.
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// Blue, yellow / magenta, cyan quarters of 16x16 texels each.
pf::Bitmap fourQuarters() {
    const std::uint32_t colours[4] = {0xFF0000FF, 0xFFFFFF00, 0xFFFF00FF, 0xFF00FFFF};
    std::vector<std::uint32_t> pixels(32 * 32);
    for (int y = 0; y < 32; ++y) {
        // The quarter index is (y / 16) * 2 + x / 16, so texel (20, 5) gives 0 * 2 + 1, which is
        // yellow.
        for (int x = 0; x < 32; ++x) pixels[static_cast<std::size_t>(y * 32 + x)] = colours[(y / 16) * 2 + x / 16];
    }
    return pf::Bitmap(32, 32, std::move(pixels));
}

class ScreenshotTest : public ::testing::Test {
protected:
    ScreenshotTest() : headless_(sceneOptions(pf::HeadlessOptions::Font::FixedMetrics)) {}

    void buildScene() {
        pf::Graphics& g = shapes_.graphics();
        g.beginFill(0xFF0000);
        g.drawRect(0, 0, 32, 24);
        g.beginFill(0x00FF00, 0.5);
        g.drawRect(16, 0, 32, 24);
        // A 32x32 bitmap of four coloured quarters at half size, drawn through an upper-left
        // triangle, without smoothing.
        pf::Matrix toLocal;
        // Scaling by half and then moving down 24 places the 32 x 32 bitmap on the 16 x 16 square
        // at (0, 24). Screen pixel (3, 27) therefore samples texel (6, 6), which is blue.
        toLocal.scale(0.5, 0.5).translate(0, 24);
        g.beginBitmapFill(&quarters_, toLocal, false, false);
        // The vertices (0, 24), (16, 24) and (0, 40) cover the upper-left half of that square.
        // Pixel (14, 38) lies outside, since 14 + (38 - 24) = 28 exceeds 16.
        const double triangle[] = {0, 24, 16, 24, 0, 40};
        g.drawTriangles(triangle);
        g.endFill();
        headless_.platform().stage().addChild(shapes_);

        label_.setDefaultTextFormat(pf::TextFormat{"helvetica", 10, 0x00FFFF});
        label_.setText("Hi");
        label_.setX(40);
        label_.setY(30);
        headless_.platform().stage().addChild(label_);
    }

    // headless_ is declared before label_, so label_ can take its fonts during construction.
    pf::HeadlessPlatform headless_;
    pf::Sprite shapes_;
    const pf::Bitmap quarters_ = fourQuarters();
    pf::TextField label_{headless_.platform().fonts()};
};

TEST_F(ScreenshotTest, SceneColoursLandOnTheExpectedPixels) {
    buildScene();
    headless_.stepFrame();
    const pf::Bitmap shot = headless_.screenshot();
    ASSERT_EQ(shot.width(), 64);
    ASSERT_EQ(shot.height(), 48);

    EXPECT_TRUE(colourNear(shot.getPixel(4, 4), 0xFF0000));       // red alone
    // Half green over red averages each channel: 0xFF / 2 rounds to 0x80 for both red and green,
    // giving 0x808000.
    EXPECT_TRUE(colourNear(shot.getPixel(20, 4), 0x808000, 2));   // half green over red
    // Half green over the background 0x0E1117: (0x0E + 0) / 2 = 7, (0x11 + 0xFF) / 2 = 0x88, and
    // 0x17 / 2 = 11.5, which rounds to 0x0C.
    EXPECT_TRUE(colourNear(shot.getPixel(40, 4), 0x07880C, 2));   // half green over the background
    EXPECT_TRUE(colourNear(shot.getPixel(60, 20), kBackground));  // nothing drawn
    EXPECT_TRUE(colourNear(shot.getPixel(3, 27), 0x0000FF));      // upper-left quarter
    EXPECT_TRUE(colourNear(shot.getPixel(11, 26), 0xFFFF00));     // upper-right quarter
    EXPECT_TRUE(colourNear(shot.getPixel(2, 35), 0xFF00FF));      // lower-left quarter
    EXPECT_TRUE(colourNear(shot.getPixel(14, 38), kBackground));  // outside the triangle
    // Samples two pixels in from the top-left of the first line's box, where the tinted text is
    // expected.
    const int textX = static_cast<int>(label_.x() + label_.lineLeft(0)) + 2;
    const int textY = static_cast<int>(label_.y() + label_.lineTop(0)) + 2;
    EXPECT_TRUE(colourNear(shot.getPixel(textX, textY), 0x00FFFF));         // the text, tinted
    EXPECT_TRUE(colourNear(shot.getPixel(textX, textY - 4), kBackground));  // above it
}

TEST_F(ScreenshotTest, SavedPngHoldsTheSamePixels) {
    buildScene();
    headless_.stepFrame();
    const auto path = (std::filesystem::temp_directory_path() / "brenhavlin-screenshot-test.png").string();
    ASSERT_TRUE(headless_.saveScreenshot(path));
    const auto loaded = pf::readPngFile(path);
    ASSERT_TRUE(loaded);
    // The saved file must read back to exactly the pixels the screenshot gives.
    EXPECT_EQ(loaded->pixels(), headless_.screenshot().pixels());
    std::filesystem::remove(path);

    // A folder that does not exist makes saving fail.
    EXPECT_FALSE(headless_.saveScreenshot("/nonexistent-folder/shot.png"));
}

TEST_F(ScreenshotTest, BeforeAnyFrameTheShotIsEmptyAndCannotBeSaved) {
    // Without stepFrame no frame has been drawn, so the shot has width 0 and saving it fails.
    EXPECT_EQ(headless_.screenshot().width(), 0);
    EXPECT_FALSE(headless_.saveScreenshot((std::filesystem::temp_directory_path() / "never.png").string()));
}

TEST(ScreenshotEmbeddedFontTest, TextIsDrawnWithTheEmbeddedFont) {
    pf::HeadlessPlatform headless(sceneOptions(pf::HeadlessOptions::Font::Embedded));
    pf::TextField label(headless.platform().fonts());
    label.setDefaultTextFormat(pf::TextFormat{"helvetica", 20, 0xFFFFFF});
    label.setText("WM");
    headless.platform().stage().addChild(label);
    headless.stepFrame();
    const pf::Bitmap shot = headless.screenshot();

    int bright = 0;
    int outsideTouched = 0;
    // The line's box, one pixel wider each side for smoothing at its edges.
    const int left = static_cast<int>(label.lineLeft(0)) - 1;
    const int top = static_cast<int>(label.lineTop(0)) - 1;
    const int right = left + static_cast<int>(label.textWidth()) + 2;
    const int bottom = top + static_cast<int>(label.textHeight()) + 2;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            // The bounds are inclusive, so the box runs from one pixel before the line to one
            // pixel past its width and height.
            const bool inside = x >= left && x <= right && y >= top && y <= bottom;
            const std::uint32_t pixel = shot.getPixel(x, y);
            // bright counts near-white pixels inside the box. Any pixel outside the box that
            // differs from the background counts as drawn where no text should be.
            if (inside && colourNear(pixel, 0xFFFFFF, 8)) ++bright;
            if (!inside && pixel != kBackground) ++outsideTouched;
        }
    }
    EXPECT_GT(bright, 20);  // solid glyph strokes
    EXPECT_EQ(outsideTouched, 0);
}

}  // namespace
