/*
 * Turns the input into a level image and hands it to the level check of a new StationWorld. The
 * image is either built from bytes through a sixteen-colour palette or decoded from PNG bytes.
 * Inputs under two bytes and bytes that do not decode as PNG pass.
 */
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/StationWorld.h"
#include "platform/Bitmap.h"
#include "platform/sdl/PngFile.h"
#include "world/grid/GridManager.h"

namespace fuzz {
namespace {

// What a palette byte paints: nothing, the level colours (core, field, corridor, territory, the
// monoliths), and colours that mean nothing.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000,
    bh::GridManager::kCoreColour,
    bh::GridManager::kFieldColour,
    bh::GridManager::kCorridorColour,
    bh::GridManager::kTerritoryColour,
    0xFFFF00,
    0xFFFF01,
    0xFFFF02,
    0xFFFF03,
    0xFFFF04,
    0xFFFF05,
    0xFFFF06,
    0xFFFF07,
    0xFFFFFF,
    0x123456,
    bh::GridManager::kCoreColour,
};
constexpr int kLargestSide = 48;

}  // namespace

Verdict levelBitmap(Input input) {
    if (input.size() < 2) return "";
    // Sides run from 1 to 48: a first byte of 50 gives a width of 1 + 50 % 48 = 3.
    const int width = 1 + input[0] % kLargestSide;
    const int height = 1 + input[1] % kLargestSide;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xFF000000u);
    // Byte i + 2 paints pixel i; pixels past the end of the input stay opaque black.
    for (std::size_t i = 0; i < pixels.size() && i + 2 < input.size(); ++i) {
        // The palette holds only colours, so full alpha is added to every pixel.
        pixels[i] = 0xFF000000u | kPalette[input[i + 2] % kPalette.size()];
    }
    StationWorld world;
    return world.checkLevel(pf::Bitmap(width, height, std::move(pixels)));
}

Verdict levelPng(Input input) {
    std::optional<pf::Bitmap> image = pf::decodePng(std::vector<std::uint8_t>(input.begin(), input.end()));
    if (!image) return "";
    StationWorld world;
    return world.checkLevel(std::move(*image));
}

}  // namespace fuzz
