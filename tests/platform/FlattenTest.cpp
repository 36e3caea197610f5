/*
 * Tests how a Stage flattens its display tree into a RenderList of triangle batches. Each vertex
 * carries a screen position, an 8-bit colour and texture coordinates. FlattenFixture renders into
 * a single RenderList that every frame() call refills, using a TextureCache backed by a recording
 * renderer and a fake font engine. The tests cover transform, alpha and colour composition,
 * culling, and how batches split by texture and smoothing. They also cover text rasterised at
 * screen size, with the text atlas reused across frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/Shape.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "support/DisplayFakes.h"

namespace pf {
namespace {

struct FlattenFixture : ::testing::Test {
    Stage stage{400, 300};
    testing::RecordingRenderer renderer;
    testing::FakeFontEngine fonts;
    // textures is declared after renderer, so it is built after it and can take it.
    TextureCache textures{renderer};
    RenderList list;

    const RenderList& frame() {
        stage.render(list, textures, fonts);
        return list;
    }
    static std::size_t triangles(const RenderList& out) {
        std::size_t count = 0;
        // Batches are plain triangle lists, so the vertex count divided by three gives the
        // triangle count; a rectangle is 6 vertices, or 2 triangles.
        for (const RenderBatch& batch : out.batches) count += batch.vertices.size() / 3;
        return count;
    }
};

Bitmap whiteBitmap(int width, int height) {
    // The width × height product is taken in size_t rather than int.
    return Bitmap(width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0xFFFFFFFFu));
}

TEST_F(FlattenFixture, SolidFillTakesWorldTransformAlphaAndColourTransforms) {
    Sprite parent;
    Shape child;
    stage.addChild(parent);
    parent.addChild(child);
    parent.setX(100);
    parent.setScaleX(2);
    parent.setAlpha(0.75);
    ColorTransform halfRed;
    halfRed.redMultiplier = 0.5;
    halfRed.alphaMultiplier = 0.5;
    parent.setColorTransform(halfRed);
    child.setY(10);
    child.setAlpha(0.5);
    ColorTransform redOffset;
    redOffset.redOffset = 10;
    child.setColorTransform(redOffset);
    child.graphics().beginFill(0x336699, 0.5);
    child.graphics().drawRect(0, 0, 20, 5);

    const RenderList& out = frame();
    EXPECT_EQ(out.width, 400);
    EXPECT_EQ(out.height, 300);
    ASSERT_EQ(out.batches.size(), 1u);
    const RenderBatch& batch = out.batches[0];
    EXPECT_EQ(batch.texture, kNoTexture);
    ASSERT_EQ(batch.vertices.size(), 6u);
    const RenderVertex& bottomRight = batch.vertices[2];
    // The rectangle's right edge at local 20 is doubled by the parent's scaleX and shifted by its
    // x: 100 + 2 × 20 = 140. The y is 10 + 5 = 15, because the parent's scaleY stays 1.
    EXPECT_EQ(bottomRight.x, 140);
    EXPECT_EQ(bottomRight.y, 15);
    // (0x33 + 10) × 0.5 = 30.5, which the test expects as 31.
    EXPECT_EQ(bottomRight.r, 31);  // 0.5 x (0x33 + 10), the child's transform first
    EXPECT_EQ(bottomRight.g, 0x66);
    EXPECT_EQ(bottomRight.b, 0x99);
    // The product is 23.9, which the test expects as 24.
    EXPECT_EQ(bottomRight.a, 24);  // 255 x 0.5 (fill) x 0.5 (child) x 0.75 x 0.5 (parent's alpha, transform)
}

TEST_F(FlattenFixture, HiddenAndTransparentThingsDrawNothing) {
    Sprite hidden, transparentParent, clickBox, visible;
    Shape insideTransparent;
    for (Sprite* s : {&hidden, &transparentParent, &clickBox, &visible}) stage.addChild(*s);
    hidden.graphics().beginFill(0xFF0000);
    hidden.graphics().drawRect(0, 0, 10, 10);
    hidden.setVisible(false);
    transparentParent.setAlpha(0);
    transparentParent.addChild(insideTransparent);
    insideTransparent.graphics().beginFill(0xFF0000);
    insideTransparent.graphics().drawRect(0, 0, 10, 10);
    clickBox.graphics().beginFill(0xFF0000, 0);
    clickBox.graphics().drawRect(0, 0, 10, 10);
    visible.graphics().beginFill(0x00FF00, 0.001);  // rounds to alpha 0 as well
    visible.graphics().drawRect(0, 0, 10, 10);
    visible.graphics().beginFill(0x00FF00);
    visible.graphics().drawRect(20, 20, 10, 10);

    const RenderList& out = frame();
    // The hidden sprite, the child of the zero-alpha parent, and both zero-alpha fills draw
    // nothing. That leaves only the second green rectangle's two triangles.
    ASSERT_EQ(triangles(out), 2u);
    EXPECT_EQ(out.batches[0].vertices[0].x, 20);
    EXPECT_EQ(out.batches[0].vertices[0].g, 255);
}

TEST_F(FlattenFixture, TrianglesWhollyOffScreenOrNotFiniteAreDropped) {
    Shape shape;
    stage.addChild(shape);
    shape.graphics().beginFill(0xFFFFFF);
    shape.graphics().drawRect(-50, -50, 10, 10);  // above left
    shape.graphics().drawRect(401, 0, 10, 10);    // right of the window
    shape.graphics().drawRect(395, 295, 10, 10);  // straddles the corner: kept
    Shape broken;
    stage.addChild(broken);
    broken.graphics().beginFill(0xFFFFFF);
    broken.graphics().drawRect(0, 0, 10, 10);
    broken.setX(std::numeric_limits<double>::quiet_NaN());
    // Only the two triangles straddling the corner remain. The shape with a NaN x loses all of its
    // triangles.
    EXPECT_EQ(triangles(frame()), 2u);
}

TEST_F(FlattenFixture, BitmapFillsCarryUvsAndShareBatchesWhileTheTextureStays) {
    const Bitmap sheet = whiteBitmap(64, 32);
    Matrix frameMatrix;
    // With a 64 × 32 sheet, local x 0 lands on sheet x 32, giving u = 32/64 = 0.5. The right edge
    // at local 16 lands on 48/64 = 0.75, and the bottom edge gives v = 16/32 = 0.5.
    frameMatrix.translate(-32, 0);  // the frame at sheet x 32 drawn at local 0
    Shape first, second, blocker, third;
    for (Shape* s : {&first, &second, &blocker, &third}) stage.addChild(*s);
    for (Shape* s : {&first, &second, &third}) {
        s->graphics().beginBitmapFill(&sheet, frameMatrix);
        s->graphics().drawRect(0, 0, 16, 16);
    }
    second.setX(100);
    ColorTransform dim;
    dim.redMultiplier = dim.greenMultiplier = dim.blueMultiplier = 0.3;
    second.setColorTransform(dim);
    blocker.graphics().beginFill(0x000000);
    blocker.graphics().drawRect(0, 0, 5, 5);

    const RenderList& out = frame();
    // The first two shapes share a batch even though their colour transforms differ. The solid
    // blocker ends that batch, so the third shape opens a new one on the same texture.
    ASSERT_EQ(out.batches.size(), 3u);  // sheet (two sprites), solid, sheet
    EXPECT_NE(out.batches[0].texture, kNoTexture);
    EXPECT_EQ(out.batches[0].vertices.size(), 12u);
    EXPECT_EQ(out.batches[1].texture, kNoTexture);
    EXPECT_EQ(out.batches[2].texture, out.batches[0].texture);
    const RenderVertex& topLeft = out.batches[0].vertices[0];
    const RenderVertex& bottomRight = out.batches[0].vertices[2];
    EXPECT_FLOAT_EQ(topLeft.u, 0.5f);
    EXPECT_FLOAT_EQ(topLeft.v, 0);
    EXPECT_FLOAT_EQ(bottomRight.u, 0.75f);
    EXPECT_FLOAT_EQ(bottomRight.v, 0.5f);
    EXPECT_EQ(topLeft.r, 255);
    // A multiplier of 0.3 × 255 = 76.5 is expected as 77.
    EXPECT_EQ(out.batches[0].vertices[6].r, 77);  // multipliers tint the texels

    frame();
    EXPECT_EQ(renderer.created, 1);  // uploaded once for all draws and frames
}

TEST_F(FlattenFixture, SmoothingSplitsBatchesOfOneTexture) {
    const Bitmap sheet = whiteBitmap(8, 8);
    Shape smooth, sharp;
    stage.addChild(smooth);
    stage.addChild(sharp);
    smooth.graphics().beginBitmapFill(&sheet);
    smooth.graphics().drawRect(0, 0, 8, 8);
    // Both flags are false on this fill, and the test expects the resulting batch to have smooth
    // false. That splits one texture into two batches.
    sharp.graphics().beginBitmapFill(&sheet, Matrix{}, false, false);
    sharp.graphics().drawRect(0, 0, 8, 8);
    const RenderList& out = frame();
    ASSERT_EQ(out.batches.size(), 2u);
    EXPECT_TRUE(out.batches[0].smooth);
    EXPECT_FALSE(out.batches[1].smooth);
}

TEST_F(FlattenFixture, EachFrameReplacesThePreviousOne) {
    Shape a, b;
    const Bitmap sheet = whiteBitmap(4, 4);
    stage.addChild(a);
    stage.addChild(b);
    a.graphics().beginFill(0xFFFFFF);
    a.graphics().drawRect(0, 0, 10, 10);
    b.graphics().beginBitmapFill(&sheet);
    b.graphics().drawRect(0, 0, 4, 4);
    EXPECT_EQ(frame().batches.size(), 2u);
    // Clearing b's graphics drops its batch from the next frame, which leaves only a's solid
    // batch.
    b.graphics().clear();
    const RenderList& out = frame();
    ASSERT_EQ(out.batches.size(), 1u);
    EXPECT_EQ(out.batches[0].vertices.size(), 6u);
    b.graphics().beginFill(0xFF0000);
    b.graphics().drawRect(0, 0, 4, 4);
    // With b drawn as a solid fill again, a and b fall into one batch of 12 vertices.
    EXPECT_EQ(frame().batches.size(), 1u);  // two solid fills in a row share one batch
    EXPECT_EQ(list.batches[0].vertices.size(), 12u);
}

TEST_F(FlattenFixture, TextIsRasterisedAtScreenSizeAndTinted) {
    Sprite root;
    stage.addChild(root);
    root.setScaleX(2);
    root.setScaleY(2);
    TextField label(fonts);
    root.addChild(label);
    label.setAutoSize(TextAutoSize::Left);
    label.setDefaultTextFormat(TextFormat{"helvetica", 20, 0x00FF80});
    label.setText("ab\ncd");
    label.setX(10);
    label.setY(30);
    label.setAlpha(0.5);

    const RenderList& out = frame();
    ASSERT_EQ(fonts.rasterized.size(), 2u);
    EXPECT_EQ(fonts.rasterized[0].text, "ab");
    // The 20-point text sits inside a parent scaled by 2, so it is rasterised at 40 pixels and not
    // stretched afterwards.
    EXPECT_EQ(fonts.rasterized[0].pixelSize, 40);
    ASSERT_EQ(out.batches.size(), 1u);  // both lines from the text atlas
    EXPECT_EQ(out.batches[0].texture, textures.textAtlas().texture());
    ASSERT_EQ(out.batches[0].vertices.size(), 12u);
    const RenderVertex& topLeft = out.batches[0].vertices[0];
    const RenderVertex& bottomRight = out.batches[0].vertices[2];
    // Local (2, 3) in a label at (10, 30), all doubled; the 40 x 50 pixel line at its own size,
    // from a 40 x 50 texel rectangle of the atlas.
    EXPECT_EQ(topLeft.x, 24);
    // The label's local (2, 3) plus its position (10, 30) gives (12, 33). Doubled by the parent,
    // that is (24, 66).
    EXPECT_EQ(topLeft.y, 66);
    EXPECT_EQ(bottomRight.x, 24 + 40);
    EXPECT_EQ(bottomRight.y, 66 + 50);
    EXPECT_EQ((bottomRight.u - topLeft.u) * TextAtlas::kWidth, 40);
    EXPECT_EQ((bottomRight.v - topLeft.v) * TextAtlas::kHeight, 50);
    EXPECT_EQ(topLeft.r, 0);
    EXPECT_EQ(topLeft.g, 255);
    EXPECT_EQ(topLeft.b, 0x80);
    // Alpha 0.5 of 255 is 127.5, which the test expects as 128.
    EXPECT_EQ(topLeft.a, 128);
    EXPECT_EQ(out.batches[0].vertices[6].y, 66 + 50);  // the second line, one line height lower

    frame();
    EXPECT_EQ(fonts.rasterized.size(), 2u);  // cached
    label.setTextColor(0xFF0000);
    frame();
    EXPECT_EQ(fonts.rasterized.size(), 2u);  // colour is a tint, not a new raster
    // A new colour only changes the vertex tint; the red channel goes to 255 while the raster is
    // reused.
    EXPECT_EQ(list.batches[0].vertices[0].r, 255);
}

TEST_F(FlattenFixture, UnusedTextLinesAreDropped) {
    TextField label(fonts);
    stage.addChild(label);
    label.setText("old");
    frame();
    ASSERT_EQ(textures.textAtlas().lines(), 1u);
    label.setText("new");
    for (std::uint64_t i = 0; i < TextAtlas::kKeepFrames; ++i) frame();
    // After kKeepFrames frames in which "old" is not drawn, the atlas keeps only the line for
    // "new".
    EXPECT_EQ(textures.textAtlas().lines(), 1u);
    EXPECT_TRUE(renderer.destroyed.empty());  // the atlas stays
}

}  // namespace
}  // namespace pf
