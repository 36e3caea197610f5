/*
 * A menu-bar button that ignores roll events while disabled. On show it slides its label, and its
 * icon if it has one, in from the right, with a delay set by its place in the row.
 */
#include "gui/BarTextButton.h"

#include "gui/GUIContext.h"
#include "platform/DisplayTweens.h"

namespace bh {

BarTextButton::BarTextButton(GUIContext& context, const std::string& text, std::uint32_t color, int size,
                             const std::string& iconName, int iconY)
    : TextButton(context, text, color, size, iconName, 0, iconY) {}

void BarTextButton::handleRollOut(pf::Event* event) {
    if (_enabled) TextButton::handleRollOut(event);
}

void BarTextButton::handleRollOver(pf::Event* event) {
    if (_enabled) TextButton::handleRollOver(event);
}

void BarTextButton::set_enabled(bool value) {
    _enabled = value;
    // Button mode drives the hand cursor, so a disabled button shows the arrow.
    setButtonMode(value);
}

void BarTextButton::show(bool instant) {
    GUIBase::show(instant);
    // With an icon, the label rests 30 units to its right. Each part starts SLIDE_DISTANCE further
    // right and transparent. For example, at index 2 the label waits 0.4 s, then moves from 90 to
    // 30 over 1 s.
    const double restingX = icon ? LABEL_AFTER_ICON : 0;
    if (!instant) {
        textfield->setX(restingX + SLIDE_DISTANCE);
        textfield->setAlpha(0);
        if (icon) {
            icon->setX(SLIDE_DISTANCE);
            icon->setAlpha(0);
        }
    }
    const double alpha = _enabled ? 1 : DISABLED_ALPHA;
    const double delay = instant ? 0 : index * STAGGER_SECONDS;
    // An instant show skips the offset and the delay, and tweens straight to the resting place
    // over INSTANT_DURATION.
    const double seconds = instant ? INSTANT_DURATION : SLIDE_SECONDS;
    const auto slide = [&](pf::DisplayObject& part, double x) {
        pf::DisplayTweens::to(context_.tweens, part, seconds, {{"alpha", alpha}, {"x", x}})
            .ease(pf::Ease::QuadOut)
            .autoVisible(true)
            .delay(delay)
            .onComplete([this] { handleShowComplete(); });
    };
    slide(*textfield, restingX);
    if (icon) slide(*icon, 0);
}

}  // namespace bh
