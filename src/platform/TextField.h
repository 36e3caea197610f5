#pragma once
// A single-format label: explicit "\n" line breaks, no wrapping, laid out through a FontEngine.
//
// Its vertical placement is the one the game's labels are built around: the caller's first line
// starts lineHeight - 1.2 * size below a 2-pixel gutter (as if a blank line stood above the text and
// the field were raised by 1.2 * size), and textHeight counts the caller's lines only.

#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/InteractiveObject.h"
#include "platform/TextFormat.h"

namespace pf {

enum class TextAutoSize { None, Left };

class TextField : public InteractiveObject {
public:
    static constexpr double kGutter = 2;          // between the box and the text, each side
    static constexpr double kRaisePerSize = 1.2;  // upward shift in multiples of the font size

    explicit TextField(FontEngine& fonts);

    const std::string& text() const { return text_; }
    void setText(std::string value);
    const TextFormat& defaultTextFormat() const { return format_; }
    // Applies to the whole text (colour included) and lays it out again.
    void setDefaultTextFormat(const TextFormat& format);
    std::uint32_t textColor() const { return format_.color; }
    void setTextColor(std::uint32_t rgb) { format_.color = rgb; }

    // Under automatic size the box follows the text (textWidth + 4, x fixed); otherwise it keeps
    // the width set here.
    double width() const;
    void setWidth(double value) { width_ = value; }
    TextAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextAutoSize value) { autoSize_ = value; }
    bool selectable() const { return selectable_; }
    void setSelectable(bool value) { selectable_ = value; }

    double textWidth() const { return textWidth_; }  // the widest line
    double textHeight() const;                       // lines x line height
    double lineHeight() const { return lineHeight_; }
    int numLines() const { return static_cast<int>(lines_.size()); }

    struct Line {
        std::string text;
        double width = 0;
    };
    const std::vector<Line>& lines() const { return lines_; }
    // Where line i is drawn, in local units: its left edge after alignment, and its top.
    double lineLeft(int i) const;
    double lineTop(int i) const;
    // The hit and bounds box in local units: the full field, blank line above the text included.
    Rect box() const;

    const TextField* asTextField() const override { return this; }

protected:
    bool ownBounds(const Matrix& toSpace, Rect& box) const override;

private:
    void layout();
    double contentWidth() const;

    FontEngine& fonts_;
    std::string text_;
    TextFormat format_;
    double width_ = 100;
    TextAutoSize autoSize_ = TextAutoSize::None;
    bool selectable_ = true;
    std::vector<Line> lines_;
    double textWidth_ = 0;
    double lineHeight_ = 0;
};

}  // namespace pf
