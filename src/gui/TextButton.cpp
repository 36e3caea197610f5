/*
 * Builds a button from a text field and an optional atlas icon, and re-measures the hit area each
 * time the text is set. The label is tinted on roll-over and roll-out through the shared tween
 * engine. Show and hide are the base class's animations, set here to 0.1 s each, and setVisible
 * routes to them.
 */
#include "gui/TextButton.h"

#include "gui/FontSettings.h"
#include "gui/GUIContext.h"
#include "platform/DisplayTweens.h"
#include "platform/Event.h"

namespace bh {

TextButton::TextButton(GUIContext& context, const std::string& text, std::uint32_t color, int size,
                       const std::string& iconName, int iconX, int iconY, double iconGap, double paddingAround)
    : GUIBase(context), padding(paddingAround) {
    textfield = FontSettings::getDefaultTextField(context_.fonts, size, color, 200);
    textfield->setName("label");
    addChild(*textfield);
    if (!iconName.empty()) {
        icon = std::make_unique<Renderable>();
        icon->setName("icon");
        icon->renderer.drawTexturedRectOffset(iconName, iconX, iconY, -1, -1, 0, 0);
        addChild(*icon);
        // The label starts past the icon at iconX plus 21 plus the gap, so iconX 0 with the
        // default gap 7 puts it at x 28.
        textfield->setX(iconX + 21 + iconGap);
    }
    set_text(text);
    setButtonMode(true);
    // Children take no pointer input, so presses land on the button's click box rather than on the
    // label or icon.
    setMouseChildren(false);
    textfield->setMouseEnabled(false);
    durationShow = 0.1;
    durationHide = 0.1;
    const pf::ListenerKey key(this);
    addEventListener(
        pf::EventType::RollOver, [this](pf::Event& e) { handleRollOver(&e); }, 0, key);
    addEventListener(
        pf::EventType::RollOut, [this](pf::Event& e) { handleRollOut(&e); }, 0, key);
}

TextButton::~TextButton() {
    // The body runs before the members are destroyed, so the label's and icon's tweens stop while
    // those objects still exist.
    context_.tweens.stop(textfield.get());
    if (icon) context_.tweens.stop(icon.get());
}

void TextButton::handleRollOver(pf::Event*) {
    context_.sound(Sfx::menu_hover);
    pf::DisplayTweens::tint(context_.tweens, *textfield, HOVER_SECONDS, HOVER_TINT, HOVER_STRENGTH);
}

void TextButton::handleRollOut(pf::Event*) {
    // Tweening the strength back to 0 over the same time undoes the hover tint.
    pf::DisplayTweens::tint(context_.tweens, *textfield, HOVER_SECONDS, HOVER_TINT, 0);
}

void TextButton::setVisible(bool value) {
    // Repeated calls with the same flag return here and do not restart the animation.
    if (value == visible()) return;
    if (value) {
        show();
    } else {
        hide();
    }
}

const std::string& TextButton::get_text() const { return textfield->get_text(); }

const std::string& TextButton::set_text(const std::string& value) {
    textfield->set_text(value + " ");
    // The wide width comes first, so the measurement is not bounded by the width left from the
    // previous text; the label then keeps a tenth to spare.
    textfield->set_width(1000);
    textfield->set_width(1.1 * textfield->get_textWidth());
    // For example, a label at x 28 with text 100 wide and padding 10 gives a box from (-10, -10)
    // that is 148 wide.
    setClickBox(-padding, -padding, textfield->get_textWidth() + textfield->x() + 2 * padding,
                textfield->get_textHeight() + 2 * padding);
    return textfield->get_text();
}

}  // namespace bh
