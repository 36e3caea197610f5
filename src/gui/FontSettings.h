#pragma once
// The one factory of the interface's labels and text formats, all in the embedded typeface. The
// first text format made registers the font, once per process.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/TextFormat.h"

namespace pf {
class FontEngine;
}

namespace bh {

class RTextField;

class FontSettings {
public:
    FontSettings() = delete;

    // "" until the first text format is made.
    static std::string DEFAULT_FONT;

    static pf::TextFormat getDefaultTextFormat(double size = 72, std::uint32_t color = 0xFFFFFF);
    // A label that grows to the right to fit its text, not selectable, no pointer target.
    static std::unique_ptr<RTextField> getDefaultTextField(pf::FontEngine& fonts, double size = 72,
                                                           std::uint32_t color = 0xFFFFFF, double width = 100);
    static void setAlign(RTextField& textfield, pf::TextAlign align);

    // Forgets the registration (tests start clean).
    static void reset() { DEFAULT_FONT.clear(); }
};

}  // namespace bh
