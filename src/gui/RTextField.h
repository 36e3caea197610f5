#pragma once
// A text label as panels hold and move it: a sprite around one text field. The field keeps the
// labels' vertical placement (the caller's first line starts about at the label's y, textHeight
// counts the caller's lines only; see pf::TextField). Labels are never pointer targets: a press on
// one reaches the panel below.

#include <cstdint>
#include <string>

#include "platform/Sprite.h"
#include "platform/TextField.h"

namespace bh {

class RTextField : public pf::Sprite {
public:
    explicit RTextField(pf::FontEngine& fonts);

    pf::TextField t;
    double w = 0;        // the last width set
    double scale = 1.0;  // the screen scale the text was last drawn at

    const std::string& get_text() const { return t.text(); }
    void set_text(const std::string& value);
    std::uint32_t get_textColor() const { return t.textColor(); }
    void set_textColor(std::uint32_t color) { t.setTextColor(color); }
    const pf::TextFormat& get_defaultTextFormat() const { return t.defaultTextFormat(); }
    void set_defaultTextFormat(const pf::TextFormat& format) { t.setDefaultTextFormat(format); }
    double get_width() const { return t.width(); }
    void set_width(double value);
    pf::TextAutoSize get_autoSize() const { return t.autoSize(); }
    void set_autoSize(pf::TextAutoSize value) { t.setAutoSize(value); }
    bool get_selectable() const { return t.selectable(); }
    void set_selectable(bool value) { t.setSelectable(value); }
    double get_textWidth() const { return t.textWidth(); }
    double get_textHeight() const { return t.textHeight(); }

    // Text is drawn from the glyph cache at every scale: a new screen scale needs nothing redrawn.
    void handleResize() {}
    void onStageResize() override { handleResize(); }
};

}  // namespace bh
