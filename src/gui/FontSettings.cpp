/*
 * Builds text formats and labels in the embedded typeface. The first format requested registers
 * the font through EmbedFont and stores its name in DEFAULT_FONT; every later format reuses that
 * name. The service registration clears the name on reset, so the next format registers again.
 */
#include "gui/FontSettings.h"

#include "core/ServiceRegistry.h"
#include "gui/EmbedFont.h"
#include "gui/RTextField.h"

namespace bh {

std::string FontSettings::DEFAULT_FONT;

namespace {

// The registration's reset clears the font name, and atStart reports true only while no format has
// been made.
const ServiceRegistration kRegistration({
    .name = "FontSettings",
    .reset = [] { FontSettings::reset(); },
    .atStart = [] { return FontSettings::DEFAULT_FONT.empty(); },
});

}  // namespace

pf::TextFormat FontSettings::getDefaultTextFormat(double size, std::uint32_t color) {
    // Lazy registration: only the first call, or the first after a reset, runs EmbedFont::init.
    if (DEFAULT_FONT.empty()) DEFAULT_FONT = EmbedFont::init();
    pf::TextFormat format;
    format.font = DEFAULT_FONT;
    format.size = size;
    format.color = color;
    return format;
}

std::unique_ptr<RTextField> FontSettings::getDefaultTextField(pf::FontEngine& fonts, double size, std::uint32_t color,
                                                              double width) {
    const pf::TextFormat format = getDefaultTextFormat(size, color);
    auto label = std::make_unique<RTextField>(fonts);
    label->set_width(width);
    label->set_autoSize(pf::TextAutoSize::Left);
    label->set_defaultTextFormat(format);
    label->set_selectable(false);
    return label;
}

void FontSettings::setAlign(RTextField& textfield, pf::TextAlign align) {
    // The format comes back by value, so the change takes effect only when the format is set
    // again.
    pf::TextFormat format = textfield.get_defaultTextFormat();
    format.align = align;
    textfield.set_defaultTextFormat(format);
}

}  // namespace bh
