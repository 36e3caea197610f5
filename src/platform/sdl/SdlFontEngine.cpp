/*
 * Measures and draws UTF-8 text with SDL_ttf from a font file held in memory. Every public call
 * goes through font(), which rounds the requested size to whole pixels and opens the font at that
 * size only once, keeping it in fonts_ until destruction. The constructor starts the library and
 * opens size 12, so unreadable bytes fail at start. The destructor closes every cached font before
 * it stops the library.
 */
#include "platform/sdl/SdlFontEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/sdl/SurfaceBitmap.h"

namespace pf {
namespace {

constexpr int kLargestSize = 1024;  // beyond any text of the game; keeps a bad size from exhausting memory

int wholePixelSize(double pixelSize) {
    if (!std::isfinite(pixelSize)) return 1;
    return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, kLargestSize);
}

}  // namespace

SdlFontEngine::SdlFontEngine(const std::uint8_t* fontBytes, std::size_t fontSize) : bytes_(fontBytes), size_(fontSize) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("Could not start the font library: ") + TTF_GetError());
    try {
        font(12);  // a font that cannot be read is a start error, not a missing text later
    } catch (...) {
        TTF_Quit();
        throw;
    }
}

SdlFontEngine::~SdlFontEngine() {
    for (auto& [size, opened] : fonts_) TTF_CloseFont(opened);
    TTF_Quit();
}

TTF_Font* SdlFontEngine::font(double pixelSize) {
    const int size = wholePixelSize(pixelSize);
    // Sizes that round alike share one entry: 11.6 and 12.4 both use the size-12 font.
    const auto found = fonts_.find(size);
    if (found != fonts_.end()) return found->second;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes_, static_cast<int>(size_));
    TTF_Font* opened = stream ? TTF_OpenFontRW(stream, 1, size) : nullptr;
    if (!opened) throw std::runtime_error(std::string("Could not read the font: ") + TTF_GetError());
    fonts_[size] = opened;
    return opened;
}

double SdlFontEngine::lineWidth(const std::string& utf8, double pixelSize) {
    if (utf8.empty()) return 0;
    int width = 0;
    // Measurement failures give width 0, as empty text does. A font that cannot be opened still
    // throws from font().
    if (TTF_SizeUTF8(font(pixelSize), utf8.c_str(), &width, nullptr) != 0) return 0;
    return width;
}

double SdlFontEngine::lineHeight(double pixelSize) { return TTF_FontLineSkip(font(pixelSize)); }

Bitmap SdlFontEngine::rasterize(const std::string& utf8, double pixelSize) {
    if (utf8.empty()) return {};
    // Glyphs come out in opaque white with blended edges, so any tint has to be applied when the
    // bitmap is drawn.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font(pixelSize), utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        PF_LOG(std::string("Could not draw text: ") + TTF_GetError());
        return {};
    }
    return takeSurfaceAsBitmap(rendered).value_or(Bitmap{});
}

}  // namespace pf
