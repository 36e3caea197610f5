#pragma once
// Text metrics and glyphs from a TrueType font in memory (the embedded interface font by default).
// One opened font per whole pixel size, kept for the engine's life. Needs no window.

#include <cstddef>
#include <cstdint>
#include <map>

#include "platform/Backend.h"

struct _TTF_Font;

namespace pf {

extern const std::uint8_t kEmbeddedFont[];
extern const std::size_t kEmbeddedFontSize;

class SdlFontEngine : public FontEngine {
public:
    // The bytes must outlive the engine. Throws std::runtime_error when the font cannot be read.
    SdlFontEngine(const std::uint8_t* fontBytes = kEmbeddedFont, std::size_t fontSize = kEmbeddedFontSize);
    ~SdlFontEngine() override;
    SdlFontEngine(const SdlFontEngine&) = delete;
    SdlFontEngine& operator=(const SdlFontEngine&) = delete;

    double lineWidth(const std::string& utf8, double pixelSize) override;
    double lineHeight(double pixelSize) override;
    Bitmap rasterize(const std::string& utf8, double pixelSize) override;

private:
    _TTF_Font* font(double pixelSize);

    const std::uint8_t* bytes_;
    std::size_t size_;
    std::map<int, _TTF_Font*> fonts_;
};

}  // namespace pf
