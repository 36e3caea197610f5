// The text atlas: lines packed without overlap, each line's pixels where its region says with a
// border that repeats its edges, one rectangle upload per new line, lines dropped when no longer
// drawn and packed anew (never within a frame) once the atlas fills up, and lines that cannot go in
// drawn from textures of their own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Stage.h"
#include "platform/TextAtlas.h"
#include "platform/TextField.h"
#include "platform/TextureCache.h"
#include "platform/headless/RecordingRenderer.h"

namespace pf {
namespace {

// Every line is a block of its own colour, as wide as the text says ("w300 ..." is 300 pixels
// wide), with its left column darker, so that pixels from the wrong line or the wrong column show.
class BlockFont : public FontEngine {
public:
    double lineWidth(const std::string& utf8, double) override { return widthOf(utf8); }
    double lineHeight(double pixelSize) override { return pixelSize; }
    Bitmap rasterize(const std::string& utf8, double pixelSize) override {
        ++rasterized;
        const int width = widthOf(utf8), height = static_cast<int>(pixelSize);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, colourOf(utf8));
        for (int y = 0; y < height; ++y) pixels[static_cast<std::size_t>(y) * width] = leftColourOf(utf8);
        return Bitmap(width, height, std::move(pixels));
    }
    static int widthOf(const std::string& text) {
        return text.rfind('w', 0) == 0 ? std::stoi(text.substr(1)) : static_cast<int>(10 * text.size());
    }
    static std::uint32_t colourOf(const std::string& text) {
        return 0xFF000000u | (static_cast<std::uint32_t>(std::hash<std::string>{}(text)) & 0xFFFFFFu) | 0x808080u;
    }
    static std::uint32_t leftColourOf(const std::string& text) { return colourOf(text) & 0xFF7F7F7Fu; }
    int rasterized = 0;
};

// Keeps the textures' pixels (the headless recorder) and counts the uploads.
class UploadCounter : public RecordingRenderer {
public:
    void updateRegion(TextureId id, const Bitmap& bitmap, int x, int y, int width, int height) override {
        RecordingRenderer::updateRegion(id, bitmap, x, y, width, height);
        regions.push_back(width * height);
    }
    void updateTexture(TextureId id, const Bitmap& bitmap) override {
        RecordingRenderer::updateTexture(id, bitmap);
        ++wholeUploads;
    }
    std::vector<int> regions;  // texels of each rectangle upload
    int wholeUploads = 0;
};

struct TextAtlasTest : ::testing::Test {
    UploadCounter renderer;
    BlockFont font;
    TextAtlas atlas{renderer};

    struct Drawn {
        std::string text;
        TextAtlas::Region region;
    };
    Drawn draw(const std::string& text, double size = 20) { return {text, atlas.line(font, text, size)}; }

    // The texel of the region's texture at a pixel of the line (-1 and width/height: the border).
    std::uint32_t texel(const TextAtlas::Region& region, int x, int y) const {
        const Bitmap* texture = renderer.texture(region.texture);
        if (texture == nullptr) return 0;
        const int left = static_cast<int>(region.u0 * static_cast<float>(texture->width()));
        const int top = static_cast<int>(region.v0 * static_cast<float>(texture->height()));
        return texture->getPixel32(left + x, top + y);
    }
    // The line's pixels, and its border in the atlas, are the line's own.
    void expectPixelsOf(const Drawn& line) const {
        SCOPED_TRACE(line.text);
        const TextAtlas::Region& r = line.region;
        ASSERT_NE(r.texture, kNoTexture);
        EXPECT_EQ(r.width, BlockFont::widthOf(line.text));
        const std::uint32_t body = BlockFont::colourOf(line.text), left = BlockFont::leftColourOf(line.text);
        const bool inAtlas = r.texture == atlas.texture();
        for (int y = inAtlas ? -1 : 0; y < r.height + (inAtlas ? 1 : 0); ++y) {
            EXPECT_EQ(texel(r, 0, y), left) << "row " << y;
            if (inAtlas) {
                EXPECT_EQ(texel(r, -1, y), left) << "row " << y;
            }
            EXPECT_EQ(texel(r, r.width / 2, y), body) << "row " << y;
            EXPECT_EQ(texel(r, r.width - 1, y), body) << "row " << y;
            if (inAtlas) {
                EXPECT_EQ(texel(r, r.width, y), body) << "row " << y;
            }
        }
    }
    static bool overlap(const TextAtlas::Region& a, const TextAtlas::Region& b) {
        // Borders included: a texel apart at least.
        const auto px = [](float u) { return u * TextAtlas::kWidth; };
        const auto py = [](float v) { return v * TextAtlas::kHeight; };
        return px(a.u0) - 1 < px(b.u1) + 1 && px(b.u0) - 1 < px(a.u1) + 1 && py(a.v0) - 1 < py(b.v1) + 1 &&
               py(b.v0) - 1 < py(a.v1) + 1;
    }
    void expectApart(const std::vector<Drawn>& lines) const {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            for (std::size_t k = i + 1; k < lines.size(); ++k) {
                if (lines[i].region.texture != atlas.texture() || lines[k].region.texture != atlas.texture()) continue;
                EXPECT_FALSE(overlap(lines[i].region, lines[k].region)) << lines[i].text << " / " << lines[k].text;
            }
        }
    }
};

TEST_F(TextAtlasTest, LinesOfMixedSizesArePackedApartEachUploadedOnceAndCachedWhileDrawn) {
    std::vector<Drawn> lines;
    for (int i = 0; i < 40; ++i) lines.push_back(draw("line " + std::to_string(i), 12 + 3 * (i % 5)));
    lines.push_back(draw("w1022", 30));  // exactly as wide as the atlas takes, border included
    for (const Drawn& line : lines) {
        EXPECT_EQ(line.region.texture, atlas.texture());
        expectPixelsOf(line);
    }
    expectApart(lines);
    ASSERT_EQ(renderer.regions.size(), lines.size());
    EXPECT_EQ(renderer.regions.front(), (10 * 6 + 2) * (12 + 2));  // the line and its border only
    EXPECT_EQ(renderer.wholeUploads, 0);

    atlas.endFrame();
    const Drawn again = draw("line 7", 12 + 3 * 2);
    EXPECT_EQ(again.region.u0, lines[7].region.u0);
    EXPECT_EQ(again.region.v0, lines[7].region.v0);
    EXPECT_EQ(font.rasterized, static_cast<int>(lines.size()));
    EXPECT_EQ(renderer.regions.size(), lines.size());
}

TEST_F(TextAtlasTest, ALineTooLargeForTheAtlasHasATextureOfItsOwnUntilItIsNoLongerDrawn) {
    const Drawn wide = draw("w2000");
    ASSERT_NE(wide.region.texture, atlas.texture());
    EXPECT_EQ(wide.region.u0, 0);
    EXPECT_EQ(wide.region.u1, 1);
    expectPixelsOf(wide);
    EXPECT_EQ(atlas.linesOutside(), 1u);
    for (std::uint64_t frame = 0; frame < TextAtlas::kKeepFrames; ++frame) atlas.endFrame();
    EXPECT_EQ(atlas.linesOutside(), 1u);  // drawn kKeepFrames frames ago
    atlas.endFrame();
    EXPECT_EQ(atlas.lines(), 0u);
    EXPECT_EQ(renderer.texture(wide.region.texture), nullptr);  // freed
}

TEST_F(TextAtlasTest, AFullAtlasKeepsEveryRegionOfTheFrameAndPacksAnewAtTheNextFrame) {
    // Old lines fill the atlas, then are no longer drawn and age out: their space lies unused.
    for (int i = 0; i < 60; ++i) draw("w1000 old " + std::to_string(i), 6);
    std::vector<Drawn> kept;
    for (int frame = 0; frame <= static_cast<int>(TextAtlas::kKeepFrames); ++frame) {
        kept = {draw("kept a"), draw("kept b", 14)};
        atlas.endFrame();
    }
    EXPECT_EQ(atlas.lines(), 2u);

    // A frame that needs more than the unused rest of the atlas.
    std::vector<Drawn> frame = kept;
    for (int i = 0; i < 40; ++i) frame.push_back(draw("w900 new " + std::to_string(i), 9));
    EXPECT_GT(atlas.linesOutside(), 0u);
    for (const Drawn& line : frame) expectPixelsOf(line);  // nothing moved or overwritten in the frame
    expectApart(frame);
    EXPECT_EQ(atlas.repacks(), 0u);
    atlas.endFrame();

    // The next frame packs the lines of the last one together, in the atlas now.
    std::vector<Drawn> next;
    for (const Drawn& line : frame) next.push_back(draw(line.text, line.region.height));
    EXPECT_EQ(atlas.repacks(), 1u);
    EXPECT_EQ(atlas.linesOutside(), 0u);
    EXPECT_EQ(atlas.lines(), frame.size());
    for (const Drawn& line : next) {
        EXPECT_EQ(line.region.texture, atlas.texture());
        expectPixelsOf(line);
    }
    expectApart(next);
    for (const Drawn& line : frame) {
        if (line.region.texture != atlas.texture()) {
            EXPECT_EQ(renderer.texture(line.region.texture), nullptr);
        }
    }
}

TEST_F(TextAtlasTest, AnAtlasFullOfLiveLinesIsNotPackedAgainAndAgain) {
    std::vector<Drawn> lines;
    for (int frame = 0; frame < 3; ++frame) {
        lines.clear();
        for (int i = 0; i < 80; ++i) lines.push_back(draw("w1000 live " + std::to_string(i), 8));
        atlas.endFrame();
    }
    EXPECT_GT(atlas.linesOutside(), 0u);
    EXPECT_EQ(atlas.repacks(), 0u);
    for (const Drawn& line : lines) expectPixelsOf(line);
}

TEST(TextAtlasDrawTest, ATextChangedInPlaceIsDrawnFromItsNewPixelsOnly) {
    RecordingRenderer renderer;
    BlockFont font;
    TextureCache textures(renderer);
    Stage stage(200, 100);
    TextField label(font);
    stage.addChild(label);
    label.setAutoSize(TextAutoSize::Left);
    label.setDefaultTextFormat(TextFormat{"block", 20, 0xFFFFFF});
    label.setY(30);
    RenderList list;
    // The line starts at the gutter, 2 pixels in, and 30 + 2 + 20 - 1.2 * 20 = 28 down, 20 rows high.
    const auto pixelAt = [&](int x) { return renderer.renderSoftware(list).getPixel32(x, 35); };
    for (const char* text : {"w60", "w30", "w45", "w60"}) {
        SCOPED_TRACE(text);
        label.setText(text);
        stage.render(list, textures, font);
        const int width = BlockFont::widthOf(text);
        EXPECT_EQ(pixelAt(2), BlockFont::leftColourOf(text));
        EXPECT_EQ(pixelAt(2 + width / 2), BlockFont::colourOf(text));
        EXPECT_EQ(pixelAt(2 + width - 1), BlockFont::colourOf(text));
        EXPECT_EQ(pixelAt(2 + width), 0xFF000000u);  // nothing of a longer text before it
    }
    EXPECT_EQ(textures.textAtlas().lines(), 3u);
    EXPECT_EQ(font.rasterized, 3);
}

}  // namespace
}  // namespace pf
