/*
 * Builds a credits panel of text lines in fixed slots, one LINE_HEIGHT apart: two role captions
 * and two person lines. Only the person lines take clicks, and each opens its entry's address
 * through the context's browse. show makes the panel opaque and slides each line in from
 * SLIDE_FROM_X, with a delay that grows with the slot.
 */
#include "gui/Credits.h"

#include "core/Settings.h"
#include "gui/FontSettings.h"
#include "gui/GUIContext.h"
#include "platform/DisplayTweens.h"
#include "platform/Event.h"

namespace bh {

std::string Credits::personLine(const Entry& entry) {
    // Indented by six spaces under its role caption.
    return "      " + std::string(entry.person) + " - " + std::string(hostOf(entry.address)) + " ";
}

Credits::Credits(GUIContext& context) : GUIBase(context) {
    // Slot 2 stays empty as a gap between the two pairs; show skips its null holder.
    addLine(0, "design, visuals and programming ", ROLE_COLOR);
    addLine(1, personLine(DESIGNER), PERSON_COLOR);
    addLine(3, "music and sound ", ROLE_COLOR);
    addLine(4, personLine(COMPOSER), PERSON_COLOR);
    // Links come after the labels exist, because each click box is sized from its label's text.
    makeLink(1, &Credits::handleClickDesigner);
    makeLink(4, &Credits::handleClickComposer);
    // Stays invisible until show is called.
    setAlpha(0);
}

Credits::~Credits() {
    for (Line& line : _texts) {
        if (line.holder) context_.tweens.stop(line.holder.get());
    }
}

void Credits::addLine(std::size_t slot, const std::string& text, std::uint32_t color) {
    Line& line = _texts[slot];
    line.holder = std::make_unique<Renderable>();
    // Slots 1 and 4 are the person lines.
    line.holder->setName(slot == 1 || slot == 4 ? "person" + std::to_string(slot) : "role" + std::to_string(slot));
    line.label = FontSettings::getDefaultTextField(context_.fonts, TEXT_SIZE, color, LABEL_WIDTH);
    line.label->set_text(text);
    line.holder->addChild(*line.label);
    // Only a person line takes the pointer; a role line lets a click through to nothing.
    line.holder->setMouseEnabled(false);
    line.holder->setMouseChildren(false);
    line.holder->setY(LINE_HEIGHT * static_cast<double>(slot));
    addChild(*line.holder);
}

void Credits::makeLink(std::size_t slot, void (Credits::*handler)(pf::Event*)) {
    Renderable& holder = *_texts[slot].holder;
    const RTextField& label = *_texts[slot].label;
    holder.setMouseEnabled(true);
    holder.setButtonMode(true);
    // The click box reaches CLICK_MARGIN past the text on every side.
    holder.setClickBox(-CLICK_MARGIN, -CLICK_MARGIN, label.get_textWidth() + 2 * CLICK_MARGIN,
                       label.get_textHeight() + 2 * CLICK_MARGIN);
    // The handler is a member-function pointer, called on this panel when the line is clicked.
    holder.addEventListener(
        pf::EventType::Click, [this, handler](pf::Event& e) { (this->*handler)(&e); }, 0, pf::ListenerKey(this));
}

void Credits::show(bool instant) {
    state = SHOWTRANSITION;
    // A fade-out still running (the panel was left a moment ago) would otherwise hide it again.
    context_.tweens.stop(this);
    setVisible(true);
    setAlpha(1);
    if (!instant) {
        for (std::size_t slot = 0; slot < SLOTS; ++slot) {
            Renderable* holder = _texts[slot].holder.get();
            if (holder == nullptr) continue;
            holder->setX(SLIDE_FROM_X);
            holder->setAlpha(0);
            pf::DisplayTweens::to(context_.tweens, *holder, SLIDE_SECONDS, {{"alpha", 1}, {"x", REST_X}})
                .delay(FIRST_DELAY + STAGGER * static_cast<double>(slot))
                .ease(pf::Ease::QuadOut)
                .autoVisible(true);
        }
    }
    // Called at once, so the panel counts as shown while its lines are still sliding in. For
    // example, slot 4 starts FIRST_DELAY + 4 × STAGGER after the show.
    handleShowComplete();
}

void Credits::handleResize() {
    GUIBase::handleResize();
    // Placed relative to the stage centre, recomputed on every resize.
    setX(Settings::STAGE_W * 0.5 - 30);
    setY(Settings::STAGE_H * 0.5 + 40);
}

void Credits::handleClickDesigner(pf::Event*) { context_.browse(std::string(DESIGNER.address)); }

void Credits::handleClickComposer(pf::Event*) { context_.browse(std::string(COMPOSER.address)); }

}  // namespace bh
