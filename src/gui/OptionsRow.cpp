/*
 * Builds a bar button bound to one setting key and handles its pointer input. A press draws the
 * highlight and subscribes to the stage's release. A click on a plain row inverts the setting,
 * runs the action and redraws the value. On a hold row a tween counts progress up over two
 * seconds, and the action runs only if the press still holds. The release clears the highlight,
 * resets progress and unsubscribes.
 */
#include "gui/OptionsRow.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "core/Settings.h"
#include "gui/FontSettings.h"
#include "gui/GUIContext.h"
#include "platform/DisplayTweens.h"
#include "platform/Event.h"
#include "platform/Stage.h"

namespace bh {

OptionsRow::OptionsRow(GUIContext& context, int rowIndex, const std::string& label, std::string_view settingKey,
                       bool toggles, Action action, bool holds, ValueText valueText)
    : BarTextButton(context, label, COLOR_ON, TEXT_SIZE),
      labelCallb(std::move(valueText)),
      requireHold(holds),
      doToggle(toggles),
      callb(std::move(action)),
      key(settingKey) {
    // Two rows share a line: rows 0 and 1 sit at y 0 and rows 2 and 3 at y 42; even indexes take
    // the left column, odd ones the right.
    index = rowIndex;
    textfield->setX(requireHold ? HOLD_LABEL_X : LABEL_X);
    // Starts transparent, and the panel's slide-in raises it to 1.
    setAlpha(0);
    // Only a plain row gets a value label, which is why updateText returns early for hold rows.
    if (!requireHold) {
        valuelabel = FontSettings::getDefaultTextField(context_.fonts, TEXT_SIZE, COLOR_ON);
        valuelabel->setName("value");
        valuelabel->setX(VALUE_X);
        updateText();
        addChild(*valuelabel);
    }
    setMouseChildren(false);
    // Must follow the label's placement above, because a hold row's bounds read the label's x and
    // width.
    const pf::Rect box = getClickBounds();
    setClickBox(box.x, box.y, box.width, box.height);
    setY(ROW_HEIGHT * (index / 2));

    const pf::ListenerKey listenerKey(this);
    addEventListener(
        pf::EventType::MouseDown, [this](pf::Event& e) { handleMouseDown(&e); }, 0, listenerKey);
    addEventListener(
        pf::EventType::Click, [this](pf::Event& e) { handleClick(&e); }, 0, listenerKey);
}

OptionsRow::~OptionsRow() { stopListeningToStage(); }

void OptionsRow::hide(bool) {}

double OptionsRow::get_homeX() const {
    if (requireHold || centered) return 0;
    return index % 2 == 0 ? -COLUMN_X : COLUMN_X;
}

// Example: 1.5 counts as on and 0.5 as off; a value of any other type counts as off.
bool OptionsRow::getValue() const {
    const std::optional<SettingValue> value = Settings::get(key);
    if (!value) return false;
    if (const bool* flag = std::get_if<bool>(&*value)) return *flag;
    if (const int* whole = std::get_if<int>(&*value)) return *whole != 0;
    if (const double* number = std::get_if<double>(&*value)) return std::trunc(*number) != 0;
    return false;
}

// Always writes a bool, whatever type the setting held before.
void OptionsRow::toggleValue() { Settings::set(key, !getValue()); }

void OptionsRow::updateText() {
    if (requireHold) return;
    const bool on = getValue();
    valuelabel->set_textColor(on ? COLOR_ON : COLOR_OFF);
    // The colour still follows getValue when labelCallb gives the text: a scaling of 0 or 0.5
    // shows in the off colour, 1.5 in the on colour.
    const std::string text = labelCallb ? labelCallb() : (on ? "on" : "off");
    valuelabel->set_text(text + " ");
}

pf::Rect OptionsRow::getClickBounds() const {
    if (requireHold) {
        // At least 400 wide, and always reaching past the end of the long label, which the
        // highlight must cover.
        const double labelEnd = textfield->x() + textfield->get_textWidth() + HOLD_BOX_MARGIN;
        // Example: a 500-wide label at -250 ends at 268 with the margin, so the box runs from -268
        // and is 536 wide.
        return {HOLD_BOX_X, -5, std::max(400.0, labelEnd - HOLD_BOX_X), 30};
    }
    return {-198, -5, 260, 30};
}

void OptionsRow::handleClick(pf::Event*) {
    if (requireHold) return;  // a hold row acts only when its hold completes
    // The setting is inverted before the action, so the action sees the new value, and the text is
    // redrawn afterwards, so it shows whatever the action left.
    if (doToggle) toggleValue();
    if (callb) callb();
    updateText();
}

void OptionsRow::handleMouseDown(pf::Event*) {
    mouseDown = true;
    context_.sound(Sfx::room_select);
    const pf::Rect box = getClickBounds();
    renderer.drawFilledRect(HIGHLIGHT_COLOR, HIGHLIGHT_ALPHA, box.x, box.y, box.width, box.height);
    // A release anywhere ends the press; keyed by the row, so a lost release never doubles it.
    if (pf::Stage* stage = this->stage(); stage != nullptr && listeningStage_ == nullptr) {
        // The stage is kept so that removal reaches the stage subscribed to, not whatever stage()
        // returns later.
        stage->addEventListener(
            pf::EventType::MouseUp, [this](pf::Event& e) { handleMouseUp(&e); }, 0, pf::ListenerKey(this));
        listeningStage_ = stage;
    }
    if (requireHold) {
        // Overwriting takes over only an earlier hold (a press whose release was lost), never the
        // row's slide-in, which tweens other properties.
        context_.tweens
            .to(pf::DisplayTweens::target(*this), HOLD_SECONDS,
                {{pf::TweenProperty::field("progress", progress), HOLD_SECONDS}})
            .onComplete([this] { handleHoldComplete(); });
    }
}

void OptionsRow::handleMouseUp(pf::Event*) {
    mouseDown = false;
    renderer.clearGraphics();
    // A zero-length tween takes the running hold over, so it never completes, and sets 0 at once.
    if (requireHold)
        context_.tweens.to(pf::DisplayTweens::target(*this), 0, {{pf::TweenProperty::field("progress", progress), 0}});
    stopListeningToStage();
}

void OptionsRow::handleHoldComplete() {
    // The stage listener stays after completion until the release, which then resets progress.
    if (!mouseDown) return;
    context_.sound(Sfx::room_build_cancel);
    renderer.clearGraphics();
    if (callb) callb();
}

void OptionsRow::stopListeningToStage() {
    if (listeningStage_ == nullptr) return;
    listeningStage_->removeEventListener(pf::EventType::MouseUp, pf::ListenerKey(this));
    listeningStage_ = nullptr;
}

}  // namespace bh
