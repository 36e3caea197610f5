/*
 * Tests the software rasterizer and renderer. Each fixture test builds a 16x12 render list of
 * coloured or textured triangle batches, draws it through a lookup into the fixture's texture map,
 * and reads back pixels with alpha masked off. Together the tests cover pixel-centre coverage,
 * shared edges, source-over blending in list order, texture filtering and tinting, transparent or
 * missing textures, and huge or broken triangles. The last test checks that the renderer keeps,
 * replaces and frees its own textures between draws.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <map>
#include <vector>

#include "platform/SoftwareRasterizer.h"
#include "platform/SoftwareRenderer.h"

namespace pf {
namespace {

// Unpacks 0xRRGGBB by shifting and truncating to a byte, so 0xFF8000 gives r 255, g 128, b 0.
RenderVertex vertex(float x, float y, std::uint32_t rgb, std::uint8_t a = 255, float u = 0, float v = 0) {
    return RenderVertex{x,
                        y,
                        static_cast<std::uint8_t>(rgb >> 16),
                        static_cast<std::uint8_t>(rgb >> 8),
                        static_cast<std::uint8_t>(rgb),
                        a,
                        u,
                        v};
}

// Two triangles covering (x0, y0)-(x1, y1), split along the diagonal.
void addRect(RenderBatch& batch, float x0, float y0, float x1, float y1, std::uint32_t rgb, std::uint8_t a = 255,
             float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    // Both triangles run along the (x0,y0)-(x1,y1) diagonal, so every rectangle also exercises the
    // shared-edge rule.
    for (const RenderVertex& v :
         {vertex(x0, y0, rgb, a, u0, v0), vertex(x1, y0, rgb, a, u1, v0), vertex(x1, y1, rgb, a, u1, v1),
          vertex(x0, y0, rgb, a, u0, v0), vertex(x1, y1, rgb, a, u1, v1), vertex(x0, y1, rgb, a, u0, v1)}) {
        batch.vertices.push_back(v);
    }
}

class SoftwareRasterizerTest : public ::testing::Test {
protected:
    SoftwareRasterizerTest() {
        list_.width = 16;
        list_.height = 12;
        list_.background = 0x101010;
    }
    // Returns a reference into list_.batches, so adding another batch may reallocate the vector
    // and invalidate an earlier reference.
    RenderBatch& batch(TextureId texture = kNoTexture, bool smooth = true) {
        list_.batches.push_back(RenderBatch{texture, smooth, {}});
        return list_.batches.back();
    }
    void draw() {
        // Unknown ids give nullptr, which is how the missing texture 99 is exercised later.
        rasterizer_.draw(list_, [this](TextureId id) -> const Bitmap* {
            const auto found = textures_.find(id);
            return found == textures_.end() ? nullptr : &found->second;
        });
    }
    std::uint32_t at(int x, int y) const {
        // Indexes row-major and masks off the top byte, so comparisons see only RGB.
        return rasterizer_.pixels()[static_cast<std::size_t>(y * rasterizer_.width() + x)] & 0xFFFFFF;
    }

    RenderList list_;
    std::map<TextureId, Bitmap> textures_;
    SoftwareRasterizer rasterizer_;
};

::testing::AssertionResult near(std::uint32_t actual, std::uint32_t expected, int tolerance = 1) {
    // Compares each of the red, green and blue bytes separately, so 0x7F8000 passes against
    // 0x808000 with tolerance 1.
    for (int shift : {16, 8, 0}) {
        if (std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) >
            tolerance) {
            return ::testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(SoftwareRasterizerTest, FillsThePixelsWhoseCentresLieInside) {
    addRect(batch(), 2, 3, 6, 5, 0xFF0000);
    draw();
    ASSERT_EQ(rasterizer_.width(), 16);
    ASSERT_EQ(rasterizer_.height(), 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            // A pixel counts only if its centre (x+0.5, y+0.5) lies within 2..6 by 3..5, giving
            // columns 2 to 5 and rows 3 and 4.
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 5;
            ASSERT_EQ(at(x, y), inside ? 0xFF0000u : 0x101010u) << x << "," << y;
        }
    }
    EXPECT_EQ(rasterizer_.pixels()[0] >> 24, 0xFFu) << "an opaque image";
}

TEST_F(SoftwareRasterizerTest, TrianglesSharingAnEdgePaintItsPixelsOnce) {
    // Translucent, turned and at fractional positions: any pixel painted twice would be darker.
    RenderBatch& b = batch();
    const std::uint32_t green = 0x00FF00;
    const float cx = 8.3f, cy = 5.7f;
    const float corners[4][2] = {{cx, cy - 5.1f}, {cx + 6.2f, cy}, {cx, cy + 4.9f}, {cx - 6.4f, cy + 0.3f}};
    auto corner = [&](int i) { return vertex(corners[i][0], corners[i][1], green, 128); };
    for (const RenderVertex& v : {corner(0), corner(1), corner(2), corner(2), corner(3), corner(0)}) {
        b.vertices.push_back(v);
    }
    draw();
    std::map<std::uint32_t, int> colours;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) ++colours[at(x, y)];
    }
    EXPECT_EQ(colours.size(), 2u) << "background and one blend, nothing blended twice";
    // Alpha 128 green over 0x10 gives green 0x10 + (0xFF - 0x10) * 128/255 ≈ 0x87, and red and
    // blue 0x10 * 127/255 ≈ 0x08.
    EXPECT_TRUE(near(at(8, 5), 0x088708));
}

TEST_F(SoftwareRasterizerTest, BlendsSourceOverInListOrder) {
    addRect(batch(), 0, 0, 8, 8, 0xFF0000);
    addRect(list_.batches.back(), 4, 0, 12, 8, 0x00FF00, 128);
    draw();
    EXPECT_EQ(at(1, 1), 0xFF0000u);
    // Half-alpha green over opaque red leaves red 255 * 127/255 = 0x7F and adds green ≈ 0x80.
    EXPECT_TRUE(near(at(5, 1), 0x7F8000));
    EXPECT_TRUE(near(at(9, 1), 0x088708));
    EXPECT_EQ(at(13, 1), 0x101010u);
}

TEST_F(SoftwareRasterizerTest, TexturesAreSampledAtPixelCentresFilteredWhenSmoothAndTinted) {
    // Two texels: black and white, one row.
    textures_[7] = Bitmap(2, 1, {0xFF000000u, 0xFFFFFFFFu});
    // One texel per pixel: exact, whatever the filtering.
    addRect(batch(7), 0, 0, 2, 1, 0xFFFFFF);
    // Stretched to 8 pixels: nearest gives hard halves, smooth ramps across the middle.
    addRect(batch(7, false), 0, 2, 8, 3, 0xFFFFFF);
    addRect(batch(7, true), 0, 4, 8, 5, 0xFFFFFF);
    // Tinted red at half alpha.
    addRect(batch(7, false), 0, 6, 2, 7, 0xFF0000, 128);
    draw();
    EXPECT_EQ(at(0, 0), 0x000000u);
    EXPECT_EQ(at(1, 0), 0xFFFFFFu);
    // With nearest sampling, pixel 3's centre maps to texel 3.5 / 8 * 2 = 0.875, which is the
    // black texel, while pixel 4 maps to 1.125, which is white.
    EXPECT_EQ(at(3, 2), 0x000000u);
    EXPECT_EQ(at(4, 2), 0xFFFFFFu);
    EXPECT_EQ(at(0, 4), 0x000000u) << "clamped at the edge";
    EXPECT_TRUE(near(at(3, 4), 0x606060, 2)) << "texel 3.5 / 4 - 0.5: 0.375 of the way to white";
    EXPECT_TRUE(near(at(4, 4), 0x9F9F9F, 2));
    EXPECT_EQ(at(7, 4), 0xFFFFFFu);
    // The black texel tinted at half alpha contributes nothing, leaving the background scaled to ≈
    // 0x08 in each channel.
    EXPECT_TRUE(near(at(0, 6), 0x080808));
    // The white texel tinted red adds red ≈ 0x77 over the background, giving ≈ 0x87 red with green
    // and blue ≈ 0x08.
    EXPECT_TRUE(near(at(1, 6), 0x870808));
}

TEST_F(SoftwareRasterizerTest, TransparentTexelsLeaveTheImageAndMissingTexturesDrawNothing) {
    textures_[3] = Bitmap(1, 1, {0x00FFFFFFu});
    addRect(batch(3), 0, 0, 4, 4, 0xFFFFFF);
    addRect(batch(99), 4, 0, 8, 4, 0xFFFFFF);
    // A vertex alpha of 0 blends in nothing, so this untextured rectangle also leaves the
    // background.
    addRect(batch(), 8, 0, 12, 4, 0xFFFFFF, 0);
    draw();
    for (int x = 0; x < 12; ++x) EXPECT_EQ(at(x, 1), 0x101010u) << x;
}

TEST_F(SoftwareRasterizerTest, HugeAndBrokenTrianglesAreClippedOrSkipped) {
    RenderBatch& b = batch();
    // The first triangle covers the whole image in blue. The red triangles after it have a vertex
    // at 1e30 or NaN, or are collinear with zero area, so none may paint over the blue corners.
    for (const RenderVertex& v : {vertex(-1e6f, -1e6f, 0x0000FF), vertex(1e6f, -1e6f, 0x0000FF),
                                  vertex(0, 1e6f, 0x0000FF), vertex(0, 0, 0xFF0000), vertex(1e30f, 0, 0xFF0000),
                                  vertex(0, std::numeric_limits<float>::quiet_NaN(), 0xFF0000), vertex(2, 2, 0xFF0000),
                                  vertex(9, 2, 0xFF0000), vertex(5, 2, 0xFF0000)}) {
        b.vertices.push_back(v);
    }
    draw();
    EXPECT_EQ(at(0, 0), 0x0000FFu);
    EXPECT_EQ(at(15, 11), 0x0000FFu);
}

TEST(SoftwareRendererTest, KeepsItsTexturesAndDrawsIntoItsImage) {
    SoftwareRenderer renderer;
    const TextureId id = renderer.createTexture(Bitmap(1, 1, {0xFF00FF00u}));
    RenderList list;
    list.width = 4;
    list.height = 4;
    list.batches.push_back(RenderBatch{id, true, {}});
    addRect(list.batches.back(), 0, 0, 2, 2, 0xFFFFFF);
    // The list sets no background, and the expected untouched pixels read back as 0x000000.
    renderer.draw(list);
    EXPECT_EQ(renderer.image().getPixel(0, 0), 0x00FF00u);
    EXPECT_EQ(renderer.image().getPixel(3, 3), 0x000000u);
    renderer.updateTexture(id, Bitmap(1, 1, {0xFF0000FFu}));
    renderer.draw(list);
    EXPECT_EQ(renderer.image().getPixel(1, 1), 0x0000FFu);
    renderer.destroyTexture(id);
    renderer.draw(list);
    // After destroyTexture the batch's id no longer resolves, so the rectangle draws nothing.
    EXPECT_EQ(renderer.image().getPixel(1, 1), 0x000000u);
}

}  // namespace
}  // namespace pf
