// Cost per frame of turning a display tree of atlas sprites into triangles, and of drawing them
// with SDL's software renderer (the headless screenshot path; a window's GPU renderer is cheaper).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/TextureCache.h"
#include "platform/headless/FixedMetricsFont.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kAtlasSize = 256;
constexpr int kCell = 16;

// Each pixel is opaque, with red equal to x, green equal to y and blue fixed at 0x80. That gives
// every 16x16 cell its own colours; pixel (3, 5), for example, is 0xFF030580.
pf::Bitmap makeAtlas() {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
    for (int y = 0; y < kAtlasSize; ++y) {
        for (int x = 0; x < kAtlasSize; ++x) {
            pixels[static_cast<std::size_t>(y) * kAtlasSize + x] =
                0xFF000000u | static_cast<std::uint32_t>(x) << 16 | static_cast<std::uint32_t>(y) << 8 | 0x80u;
        }
    }
    return pf::Bitmap(kAtlasSize, kAtlasSize, std::move(pixels));
}

// `count` sprites spread over the window, each showing one 16x16 cell of the shared atlas.
struct SpriteScene {
    // A 256-pixel atlas of 16-pixel cells has 16 cells per row and 256 in all, so sprite i shows
    // cell i % 256. Sprite 300 shows cell 44, which is column 12 and row 2, so its fill matrix
    // shifts by (-192, -32) to put that cell at the sprite's origin.
    explicit SpriteScene(int count) : stage(kWidth, kHeight) {
        const int cellsPerRow = kAtlasSize / kCell;
        sprites.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            auto sprite = std::make_unique<pf::Sprite>();
            const int cell = i % (cellsPerRow * cellsPerRow);
            pf::Matrix toLocal;
            toLocal.translate(-(cell % cellsPerRow) * kCell, -(cell / cellsPerRow) * kCell);
            sprite->graphics().beginBitmapFill(&atlas, toLocal, false, true);
            sprite->graphics().drawRect(0, 0, kCell, kCell);
            sprite->graphics().endFill();
            // Both offsets stay below the window size minus one cell, so every sprite lies wholly
            // inside the 1280 x 720 window.
            sprite->setX((i * 37) % (kWidth - kCell));
            sprite->setY((i * 53) % (kHeight - kCell));
            stage.addChild(*sprite);
            sprites.push_back(std::move(sprite));
        }
    }

    // Declared before the stage and the sprites, so it is built first and destroyed last of the
    // members.
    const pf::Bitmap atlas = makeAtlas();
    pf::Stage stage;
    std::vector<std::unique_ptr<pf::Sprite>> sprites;
};

// Reports the counts of the last rendered frame, taking three vertices as one triangle and summing
// over all batches.
void reportTriangles(benchmark::State& state, const pf::RenderList& list) {
    std::size_t vertices = 0;
    for (const auto& batch : list.batches) vertices += batch.vertices.size();
    state.counters["triangles"] = static_cast<double>(vertices / 3);
    state.counters["batches"] = static_cast<double>(list.batches.size());
}

void BM_Flatten(benchmark::State& state) {
    SpriteScene scene(static_cast<int>(state.range(0)));
    auto renderer = pf::SdlRenderer::offscreen(kWidth, kHeight);
    pf::TextureCache textures(*renderer);
    pf::FixedMetricsFont fonts;
    pf::RenderList list;
    for (auto _ : state) {
        scene.stage.render(list, textures, fonts);
        benchmark::DoNotOptimize(list.batches.data());
    }
    reportTriangles(state, list);
}

void BM_FlattenAndDraw(benchmark::State& state) {
    SpriteScene scene(static_cast<int>(state.range(0)));
    auto renderer = pf::SdlRenderer::offscreen(kWidth, kHeight);
    pf::TextureCache textures(*renderer);
    pf::FixedMetricsFont fonts;
    pf::RenderList list;
    // Only the drawing benchmark sets a clear colour, because only it hands the list to the
    // renderer.
    list.background = 0x0E1117;
    for (auto _ : state) {
        scene.stage.render(list, textures, fonts);
        renderer->draw(list);
    }
    reportTriangles(state, list);
}

// Both sprite counts exceed the atlas's 256 cells, so cells repeat across sprites.
BENCHMARK(BM_Flatten)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlattenAndDraw)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
