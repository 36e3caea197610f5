// Runs of triangles that join an earlier batch of their texture: the frame paints exactly what the
// objects paint drawn one after another, with fewer batches, and a run never moves below something
// drawn before it that it overlaps.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/DisplayFlattener.h"
#include "platform/Shape.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/TextureCache.h"
#include "platform/headless/RecordingRenderer.h"
#include "support/DisplayFakes.h"

namespace pf {
namespace {

// A sheet of translucent stripes, so that drawing order shows wherever two draws overlap.
Bitmap stripes(std::uint32_t colour) {
    std::vector<std::uint32_t> pixels(16 * 16);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i / 16 % 2 == 0 ? 0x80000000u : 0xFF000000u) | colour;
    return Bitmap(16, 16, std::move(pixels));
}

struct BatchMergeTest : ::testing::Test {
    static constexpr int kWidth = 320, kHeight = 200;
    RecordingRenderer renderer{0};
    testing::FakeFontEngine fonts;
    TextureCache textures{renderer};
    const Bitmap sheetA = stripes(0x3366CC), sheetB = stripes(0xCC6633);

    // One object of the kind (0, 1: a sheet; 2: an opaque fill; 3: a translucent fill; 4: text) at a
    // place and size.
    struct Item {
        int kind;
        double x, y, size;
    };
    std::unique_ptr<DisplayObject> make(const Item& item) {
        if (item.kind == 4) {
            auto label = std::make_unique<TextField>(fonts);
            label->setAutoSize(TextAutoSize::Left);
            label->setDefaultTextFormat(TextFormat{"helvetica", item.size / 2, 0xFFEE88});
            label->setText("ab");
            label->setX(item.x);
            label->setY(item.y);
            return label;
        }
        auto shape = std::make_unique<Shape>();
        Graphics& g = shape->graphics();
        if (item.kind < 2) {
            g.beginBitmapFill(item.kind == 0 ? &sheetA : &sheetB);
        } else {
            g.beginFill(item.kind == 2 ? 0x55AA55 : 0xAA55AA, item.kind == 2 ? 1.0 : 0.5);
        }
        g.drawRect(item.x, item.y, item.size, item.size);
        return shape;
    }
    RenderList flatten(const std::vector<DisplayObject*>& objects) {
        Stage stage(kWidth, kHeight);
        for (DisplayObject* object : objects) stage.addChild(*object);
        RenderList list;
        stage.render(list, textures, fonts);
        return list;
    }
    // Every object flattened alone, their batches one after another: the order of the display list.
    RenderList oneByOne(const std::vector<Item>& items) {
        RenderList all;
        for (const Item& item : items) {
            const auto object = make(item);
            RenderList one = flatten({object.get()});
            all.width = one.width;
            all.height = one.height;
            for (RenderBatch& batch : one.batches) all.batches.push_back(std::move(batch));
        }
        return all;
    }
    RenderList together(const std::vector<Item>& items) {
        std::vector<std::unique_ptr<DisplayObject>> objects;
        std::vector<DisplayObject*> pointers;
        for (const Item& item : items) pointers.push_back(objects.emplace_back(make(item)).get());
        return flatten(pointers);
    }
};

TEST_F(BatchMergeTest, ScatteredObjectsPaintAsDrawnOneByOneWithFewerBatches) {
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::vector<Item> items;
        for (int i = 0; i < 80; ++i) {
            items.push_back(Item{static_cast<int>(random() % 5), static_cast<double>(random() % (kWidth - 20)),
                                 static_cast<double>(random() % (kHeight - 20)), 6.0 + random() % 24});
        }
        const RenderList merged = together(items);
        const RenderList reference = oneByOne(items);
        EXPECT_LT(merged.batches.size(), reference.batches.size() / 2);
        EXPECT_EQ(renderer.renderSoftware(merged).pixels(), renderer.renderSoftware(reference).pixels());
    }
}

TEST_F(BatchMergeTest, ARowOfTextAndIconsBecomesOneBatchOfEach) {
    std::vector<Item> row;
    for (int i = 0; i < 6; ++i) {
        row.push_back({4, 10.0 + 50 * i, 20, 20});  // a label
        row.push_back({0, 32.0 + 50 * i, 40, 10});  // its icon, beside and below it
    }
    const RenderList merged = together(row);
    ASSERT_EQ(merged.batches.size(), 2u);
    EXPECT_EQ(merged.batches[0].texture, textures.textAtlas().texture());
    EXPECT_EQ(merged.batches[0].vertices.size(), 6u * 6);
    EXPECT_EQ(merged.batches[1].vertices.size(), 6u * 6);
}

TEST_F(BatchMergeTest, ARunStaysAboveWhatItOverlapsAndMovesOnlyAsFarAsTheLookBack) {
    // Sheet A, then a translucent fill over part of it, then sheet A again over the fill: the last
    // square must stay above the fill, so three batches.
    const RenderList covered = together({{0, 10, 10, 20}, {3, 25, 10, 20}, {0, 35, 10, 20}});
    EXPECT_EQ(covered.batches.size(), 3u);
    // The same apart: the last square joins the first batch.
    EXPECT_EQ(together({{0, 10, 10, 20}, {3, 40, 10, 20}, {0, 70, 10, 20}}).batches.size(), 2u);
    // A translucent fill does not join an opaque one's batch (nor the other way): it would make the
    // renderer blend all of it.
    EXPECT_EQ(together({{2, 10, 10, 20}, {0, 40, 10, 20}, {3, 70, 10, 20}}).batches.size(), 3u);

    // Batches in between that cannot merge (each covers the one before): within the look-back the
    // last square joins the first, beyond it it opens a batch of its own.
    for (const std::size_t between : {DisplayFlattener::kLookBack - 1, DisplayFlattener::kLookBack}) {
        std::vector<Item> items = {{0, 0, 0, 8}};
        for (std::size_t i = 0; i < between; ++i) items.push_back({i % 2 == 0 ? 1 : 2, 100, 0, 8});
        items.push_back({0, 0, 100, 8});
        const RenderList list = together(items);
        EXPECT_EQ(list.batches.size(), between + (between < DisplayFlattener::kLookBack ? 1 : 2)) << between;
    }
}

}  // namespace
}  // namespace pf
