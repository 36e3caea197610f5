#include "platform/sdl/DriverWarmUp.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace pf {
namespace {

// Widths and heights that are and are not powers of two, as the sprite sheet and text lines are.
constexpr std::array<std::array<int, 2>, 4> kTextureSizes{{{4, 4}, {3, 3}, {4, 3}, {3, 4}}};

SDL_Texture* makeTexture(SDL_Renderer* renderer, int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) return nullptr;
    const std::vector<std::uint32_t> clear(static_cast<std::size_t>(width) * height, 0);
    SDL_UpdateTexture(texture, nullptr, clear.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

DriverWarmUp::DriverWarmUp(SDL_Renderer* renderer) : renderer_(renderer) {
    steps_.push_back({nullptr, false, false});  // opaque fills
    steps_.push_back({nullptr, true, false});   // translucent fills
    // The game's images are drawn smoothed (filtered); unfiltered ones compile on first use.
    for (const auto& [width, height] : kTextureSizes) {
        SDL_Texture* texture = makeTexture(renderer_, width, height);
        if (texture == nullptr) continue;
        textures_.push_back(texture);
        steps_.push_back({texture, true, true});
    }
}

DriverWarmUp::~DriverWarmUp() {
    for (SDL_Texture* texture : textures_) SDL_DestroyTexture(texture);
}

void DriverWarmUp::step() {
    if (done()) return;
    const Step& state = steps_[next_++];
    // Fully transparent when blended; a triangle without area when not: nothing changes on screen.
    const float extent = state.blend ? 2.0f : 0.0f;
    const SDL_Color colour{255, 255, 255, 0};
    const std::array<SDL_Vertex, 3> triangle{
        {{{0, 0}, colour, {0, 0}}, {{extent, 0}, colour, {1, 0}}, {{0, extent}, colour, {0, 1}}}};
    if (state.texture == nullptr) {
        SDL_SetRenderDrawBlendMode(renderer_, state.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    } else {
        SDL_SetTextureScaleMode(state.texture, state.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    SDL_RenderGeometry(renderer_, state.texture, triangle.data(), static_cast<int>(triangle.size()), nullptr, 0);
}

}  // namespace pf
