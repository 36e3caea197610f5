/*
 * Lays out a single-format label. layout() splits the text at each '\n', measures every line and
 * the line height through the FontEngine, and caches the results. The geometry getters (width,
 * lineLeft, lineTop, box) only read those cached numbers and never measure. Each change of text or
 * format lays the text out again; width, auto-size and colour changes do not, since they never
 * change a measurement.
 */
#include "platform/TextField.h"

#include <algorithm>

namespace pf {

TextField::TextField(FontEngine& fonts) : fonts_(fonts) { layout(); }

void TextField::setText(std::string value) {
    // Unchanged text keeps the current layout and skips measuring.
    if (value == text_) return;
    text_ = std::move(value);
    layout();
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    format_ = format;
    layout();
}

double TextField::width() const { return autoSize_ == TextAutoSize::Left ? textWidth_ + 2 * kGutter : width_; }

double TextField::textHeight() const { return static_cast<double>(lines_.size()) * lineHeight_; }

double TextField::contentWidth() const {
    return autoSize_ == TextAutoSize::Left ? textWidth_ : std::max(0.0, width_ - 2 * kGutter);
}

double TextField::lineLeft(int i) const {
    // spare goes negative when a line is wider than a fixed-width box, so right and centre
    // alignment then start that line left of the gutter. Example: width 100 gives content 96; a
    // 60-wide centred line starts at 2 + 18 = 20.
    const double spare = contentWidth() - lines_.at(static_cast<std::size_t>(i)).width;
    switch (format_.align) {
        case TextAlign::Right: return kGutter + spare;
        case TextAlign::Center: return kGutter + spare / 2;
        case TextAlign::Left: break;
    }
    return kGutter;
}

double TextField::lineTop(int i) const {
    // Example: size 12 and line height 15 put the first line's top at 2 + 15 − 14.4 = 2.6 and the
    // second at 17.6.
    return kGutter + lineHeight_ - kRaisePerSize * format_.size + i * lineHeight_;
}

Rect TextField::box() const {
    // The field the labels were designed around holds a blank first line and stands 1.2 * size
    // above the caller's y; its box covers that line and both gutters.
    return Rect{0, -kRaisePerSize * format_.size, width(), lineHeight_ + textHeight() + 2 * kGutter};
}

bool TextField::ownBounds(const Matrix& toSpace, Rect& box) const {
    box = toSpace.mapRect(this->box());
    return true;
}

void TextField::layout() {
    lines_.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text_.find('\n', start);
        // There is always at least one line: empty text gives one empty line, and a trailing '\n'
        // adds an empty last line. "a\nb" gives "a" and "b".
        lines_.push_back(Line{text_.substr(start, end == std::string::npos ? std::string::npos : end - start), 0});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    textWidth_ = 0;
    for (Line& line : lines_) {
        // Empty lines are not measured and count as width 0.
        line.width = line.text.empty() ? 0 : fonts_.lineWidth(line.text, format_.size);
        textWidth_ = std::max(textWidth_, line.width);
    }
    lineHeight_ = fonts_.lineHeight(format_.size);
}

}  // namespace pf
