#include "gui/RTextField.h"

namespace bh {

RTextField::RTextField(pf::FontEngine& fonts) : t(fonts) {
    // Ignored by hit testing altogether: the field's box reaches above the text, and a panel's
    // hit area is its own click box.
    setMouseEnabled(false);
    setMouseChildren(false);
    addChild(t);
}

void RTextField::set_text(const std::string& value) {
    if (t.text() == value) return;
    t.setText(value);
}

void RTextField::set_width(double value) {
    w = value;
    t.setWidth(value);
}

}  // namespace bh
