#pragma once
// Fixed-metrics font and a recording renderer for display-layer tests.

#include <cmath>
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace pf::testing {

// Each byte is half the size wide; lines are 1.25 x size apart; bitmaps are white, sized to the text.
class FakeFontEngine : public FontEngine {
public:
    double lineWidth(const std::string& utf8, double pixelSize) override { return 0.5 * pixelSize * utf8.size(); }
    double lineHeight(double pixelSize) override { return 1.25 * pixelSize; }
    Bitmap rasterize(const std::string& utf8, double pixelSize) override {
        rasterized.push_back({utf8, pixelSize});
        const int width = static_cast<int>(std::ceil(lineWidth(utf8, pixelSize)));
        const int height = static_cast<int>(std::ceil(lineHeight(pixelSize)));
        if (utf8.empty()) return {};
        return Bitmap(width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0xFFFFFFFFu));
    }
    struct Call {
        std::string text;
        double pixelSize = 0;
    };
    std::vector<Call> rasterized;
};

class RecordingRenderer : public Renderer {
public:
    TextureId createTexture(const Bitmap&) override {
        ++created;
        return nextId++;
    }
    void updateTexture(TextureId, const Bitmap&) override {}
    void destroyTexture(TextureId id) override { destroyed.push_back(id); }
    void draw(const RenderList&) override {}

    int created = 0;
    TextureId nextId = 1;
    std::vector<TextureId> destroyed;
};

}  // namespace pf::testing
