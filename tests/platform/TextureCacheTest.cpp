// Uploading a large image ahead, a slice a frame: the texture is made in a frame of its own, every
// row reaches it once, in order, drawing it before the last slice completes it at once, and a
// complete texture that keeps its own copy lets the image give its pixels back.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/TextureCache.h"

namespace pf {
namespace {

// Records which rows of which texture were uploaded, in order.
class SlicedRenderer : public Renderer {
public:
    struct Rows {
        TextureId texture;
        int first;
        int count;
        bool operator==(const Rows&) const = default;
    };
    TextureId createTexture(const Bitmap& bitmap) override { return createPartialTexture(bitmap, bitmap.height()); }
    TextureId createPartialTexture(const Bitmap&, int rows) override {
        uploads.push_back({nextId, 0, rows});
        return nextId++;
    }
    void uploadRows(TextureId id, const Bitmap&, int firstRow, int rows) override {
        uploads.push_back({id, firstRow, rows});
    }
    void updateTexture(TextureId, const Bitmap&) override {}
    void destroyTexture(TextureId id) override { destroyed.push_back(id); }
    void draw(const RenderList&) override {}
    bool texturesKeepPixels() const override { return keepsPixels; }

    bool keepsPixels = false;
    std::vector<Rows> uploads;
    std::vector<TextureId> destroyed;
    TextureId nextId = 1;
};

std::shared_ptr<Bitmap> image(int height) {
    return std::make_shared<Bitmap>(4, height, std::vector<std::uint32_t>(static_cast<std::size_t>(4) * height));
}

constexpr int kSlice = TextureCache::kSliceRows;

TEST(TextureCacheTest, AnImageUploadedAheadArrivesASliceAFrameThenDrawsWithoutMore) {
    SlicedRenderer renderer;
    TextureCache cache(renderer);
    const auto sheet = image(2 * kSlice + 10);
    cache.uploadAhead(sheet);
    cache.uploadAhead(sheet);  // queued once
    for (int frame = 0; frame < 6; ++frame) cache.uploadSlice();
    const std::vector<SlicedRenderer::Rows> expected = {
        {1, 0, 0}, {1, 0, kSlice}, {1, kSlice, kSlice}, {1, 2 * kSlice, 10}};
    EXPECT_EQ(renderer.uploads, expected);
    EXPECT_EQ(cache.queuedUploads(), 0u);
    EXPECT_EQ(cache.textureFor(*sheet), 1u);
    EXPECT_EQ(renderer.uploads.size(), expected.size()) << "drawing it uploads nothing more";
}

TEST(TextureCacheTest, DrawingBeforeTheLastSliceUploadsTheRestAtOnce) {
    SlicedRenderer renderer;
    TextureCache cache(renderer);
    const auto first = image(3 * kSlice);
    const auto second = image(kSlice);
    cache.uploadAhead(first);
    cache.uploadAhead(second);
    cache.uploadSlice();
    cache.uploadSlice();
    EXPECT_EQ(cache.textureFor(*first), 1u);
    const std::vector<SlicedRenderer::Rows> finished = {{1, 0, 0}, {1, 0, kSlice}, {1, kSlice, 2 * kSlice}};
    EXPECT_EQ(renderer.uploads, finished);
    EXPECT_EQ(cache.textureFor(*first), 1u);
    EXPECT_EQ(renderer.uploads.size(), 3u) << "finished once";
    EXPECT_EQ(cache.textureFor(*second), 2u) << "not started: made whole";
    EXPECT_EQ(renderer.uploads.back(), (SlicedRenderer::Rows{2, 0, kSlice}));
    EXPECT_EQ(cache.queuedUploads(), 0u);
    cache.uploadSlice();
    EXPECT_EQ(renderer.uploads.size(), 4u);
}

TEST(TextureCacheTest, ReleasedImagesLeaveTheQueueAndImagesWithATextureNeverJoinIt) {
    SlicedRenderer renderer;
    TextureCache cache(renderer);
    const auto dropped = image(3 * kSlice);
    cache.uploadAhead(dropped);
    cache.uploadSlice();
    cache.release(*dropped);
    EXPECT_EQ(renderer.destroyed, std::vector<TextureId>{1});
    EXPECT_EQ(cache.queuedUploads(), 0u);
    cache.uploadSlice();
    EXPECT_EQ(renderer.uploads.size(), 1u);

    const auto drawn = image(kSlice);
    cache.textureFor(*drawn);
    cache.uploadAhead(drawn);
    cache.uploadAhead(nullptr);
    cache.uploadAhead(std::make_shared<Bitmap>());
    EXPECT_EQ(cache.queuedUploads(), 0u);
}

// The pixels go only once the texture holds every row, only when the renderer keeps its own copy,
// and the image keeps its size and texture for drawing.
TEST(TextureCacheTest, ACompleteTextureThatKeepsItsOwnCopyLetsTheImageGiveItsPixelsBack) {
    for (const bool keeps : {true, false}) {
        SCOPED_TRACE(keeps ? "renderer keeps a copy" : "renderer reads the image");
        SlicedRenderer renderer;
        renderer.keepsPixels = keeps;
        TextureCache cache(renderer);
        const auto sliced = image(kSlice + 1);
        const auto drawnEarly = image(3 * kSlice);
        cache.uploadAhead(sliced);
        cache.uploadAhead(drawnEarly);
        cache.uploadSlice();
        cache.uploadSlice();
        EXPECT_FALSE(sliced->pixelsReleased()) << "a row is still to come";
        cache.uploadSlice();
        EXPECT_EQ(sliced->pixelsReleased(), keeps);
        cache.uploadSlice();
        EXPECT_EQ(cache.textureFor(*drawnEarly), 2u);
        EXPECT_EQ(drawnEarly->pixelsReleased(), keeps) << "completed by its first drawing";
        EXPECT_EQ(sliced->width(), 4);
        EXPECT_EQ(sliced->height(), kSlice + 1);
        EXPECT_EQ(cache.textureFor(*sliced), 1u);
        EXPECT_EQ(sliced->getPixel32(0, 0), 0u);
    }
    // An image drawn without being uploaded ahead keeps its pixels.
    SlicedRenderer renderer;
    renderer.keepsPixels = true;
    TextureCache cache(renderer);
    const auto drawn = image(kSlice);
    cache.textureFor(*drawn);
    EXPECT_FALSE(drawn->pixelsReleased());
}

}  // namespace
}  // namespace pf
