/*
 * Shows the buttons and the description for the piece being placed or the selected placed room,
 * and passes button clicks on to the build manager. Each build-manager update recomputes the
 * cancel label and which of the four buttons show, then rewrites the description. A press on the
 * room picker also rewrites the description, so the pressed type is described while the press
 * stays in the band. handleResize places everything and records the description's resting y, which
 * setAvoidBar later tweens to and from.
 */
#include "gui/SelectedBlockView.h"

#include <algorithm>
#include <cmath>

#include "core/BuildEvent.h"
#include "core/Settings.h"
#include "core/WorldRandom.h"
#include "gui/FontSettings.h"
#include "gui/GUIContext.h"
#include "gui/RoomTypePicker.h"
#include "platform/DisplayTweens.h"
#include "platform/Event.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/Room.h"
#include "world/modules/ModuleBase.h"

namespace bh {
namespace {

std::string removalLabel() {
    // The percentage is the sell ratio rounded to the nearest whole number; for example, a ratio
    // of 0.5 gives "returns 50% of value".
    return "disassemble room (returns " + std::to_string(std::lround(Settings::SELL_ROOM_RETURN_RATIO * 100)) +
           "% of value) ";
}

}  // namespace

SelectedBlockView::SelectedBlockView(GUIContext& context, BuildManager& build, RoomTypePicker& roomPicker)
    : GUIBase(context), _build(build), _roomPicker(roomPicker) {
    const pf::ListenerKey key(this);
    _build.addEventListener(
        BuildEvent::UPDATE, [this](pf::Event& e) { handleBuildUpdate(&e); }, 0, key);
    // After the picker's own press handler, which registered first.
    _roomPicker.addEventListener(
        pf::EventType::MouseDown, [this](pf::Event& e) { handleRoomTypePick(&e); }, 0, key);
    _cancel = makeButton("cancel", "cancel", 0xD32525, "cross", 1, 7, 17, &SelectedBlockView::handleClickCancel);
    _confirm =
        makeButton("confirm", "build room", 0x14D900, "checkmark", 0, 4, 13, &SelectedBlockView::handleClickConfirm);
    _rotate = makeButton("rotate", "rotate room", 0xD1DADD, "rotate", 0, 4, 13, &SelectedBlockView::handleClickRotate);
    _priority = makeButton("priority", "prioritize", Settings::COLOR_PRIORITY, "priority", 2, -7, TextButton::PADDING,
                           &SelectedBlockView::handleClickPriority);
    _description = FontSettings::getDefaultTextField(context_.fonts, 20, 0x000000, Settings::STAGE_W - 177);
    _description->setName("description");
    FontSettings::setAlign(*_description, pf::TextAlign::Right);
    _description->setMouseEnabled(false);
    addChild(*_description);
}

SelectedBlockView::~SelectedBlockView() {
    const pf::ListenerKey key(this);
    _build.removeEventListener(BuildEvent::UPDATE, key);
    _roomPicker.removeEventListener(pf::EventType::MouseDown, key);
    // Stops any setAvoidBar tween still running on the two elements it can move, so that none
    // updates them after this view is gone.
    context_.tweens.stop(_cancel.get());
    context_.tweens.stop(_description.get());
}

std::unique_ptr<TextButton> SelectedBlockView::makeButton(const char* name, const std::string& text,
                                                          std::uint32_t color, const char* icon, int iconY, double gap,
                                                          double padding,
                                                          void (SelectedBlockView::*handler)(pf::Event*)) {
    // The icon, icon offset, gap and padding go straight to TextButton; the click listener calls
    // the given member function on this view, keyed like the other listeners.
    auto button = std::make_unique<TextButton>(context_, text, color, 20, icon, 0, iconY, gap, padding);
    button->setName(name);
    button->addEventListener(
        pf::EventType::Click, [this, handler](pf::Event& e) { (this->*handler)(&e); }, 0, pf::ListenerKey(this));
    addChild(*button);
    return button;
}

void SelectedBlockView::handleResize() {
    // s moves the bottom-right buttons 15 pixels lower on small screens.
    const double s = Settings::SCREEN_SMALL ? 15 : 0;
    const double w = Settings::STAGE_W;
    const double h = Settings::STAGE_H;
    _cancel->setX(CANCEL_X);
    _cancel->setY(Settings::SCREEN_SMALL ? CANCEL_Y_SMALL : CANCEL_Y);
    _confirm->setX(fitRight(*_confirm, w - 122));
    _confirm->setY(h + s - 188);
    _rotate->setX(fitRight(*_rotate, w - 129));
    _rotate->setY(h + s - 148);
    _priority->setX(fitRight(*_priority, w - 93));
    _priority->setY(h + s - 148);
    _description->setY(Settings::SCREEN_SMALL ? DESCRIPTION_Y_SMALL : DESCRIPTION_Y);
    // Recorded after the layout's y is set, as the place setAvoidBar returns the description to on
    // small screens.
    _descriptionHomeY = _description->y();
    alignDescription();
    // Tweens the movable element back to its resting place and stops any avoid tween left from
    // before the resize.
    setAvoidBar(false);
    GUIBase::handleResize();
}

// The places of the right-hand buttons leave room for narrower labels than our font draws: a label
// that would run into the stage's edge moves left until it ends RIGHT_MARGIN from it.
double SelectedBlockView::fitRight(const TextButton& button, double x) {
    // end is measured from the button's own origin; with a 1280 wide stage, a label ending 140 in
    // and x = 1158, min(1158, 1280 - 12 - 140 = 1128) moves the button 30 pixels left.
    const double end = button.textfield->x() + button.textfield->get_textWidth();
    return std::min(x, Settings::STAGE_W - RIGHT_MARGIN - end);
}

void SelectedBlockView::handleClickPriority(pf::Event*) { _build.prioritize(_build.selected()); }

void SelectedBlockView::handleRoomTypePick(pf::Event*) { updateDescription(); }

void SelectedBlockView::handleClickRotate(pf::Event*) { _build.rotateRoom(); }

void SelectedBlockView::handleClickConfirm(pf::Event*) { _build.buildRoom(); }

// A piece being placed takes precedence over a selection; with neither, the click does nothing.
void SelectedBlockView::handleClickCancel(pf::Event*) {
    if (_build.room != nullptr) {
        _build.cancelRoom();
    } else if (_build.selected() != nullptr) {
        _build.removeRoom();
    }
}

std::string SelectedBlockView::cancelLabel() const {
    // Cases in order: a piece gives plain cancel. No selection or a monolith gives no button. A
    // finished room with a non-enemy entrance gives the removal label. Any other room can be
    // cancelled at no cost, whether unfinished, without an entrance, or with an enemy one.
    if (_build.room != nullptr) return "cancel";
    const Room* selected = _build.selected();
    if (selected == nullptr) return "";
    const bool monolith = selected->type() == CellType::monolith;
    const bool entranceOwned = selected->entrance != nullptr && !selected->entrance->enemy;
    if (selected->constructionProgress >= 1 && entranceOwned && !monolith) return removalLabel();
    if (!monolith) return "cancel (no cost) ";
    return "";
}

// Only an unfinished room whose doorstep builders can already reach, and not one prioritised already.
bool SelectedBlockView::priorityApplies() const {
    const Room* selected = _build.selected();
    return selected != nullptr && selected->constructionPriority == 0 && selected->constructionProgress < 1 &&
           selected->doorstep != nullptr && selected->doorstep->constructed;
}

void SelectedBlockView::handleBuildUpdate(pf::Event*) {
    const std::string label = cancelLabel();
    // The label keeps its spacing: the button's own text carries one more blank.
    if (!label.empty() && label + " " != _cancel->get_text()) _cancel->set_text(label);
    _priority->setVisible(priorityApplies());
    _cancel->setVisible(!label.empty());
    _confirm->setVisible(_build.canBuild());
    _rotate->setVisible(_build.room != nullptr);
    updateDescription();
}

void SelectedBlockView::updateDescription() {
    // The pressed type counts only while the press stays in the band; a selected room then wins
    // over the piece being placed, and either one over the pressed type.
    CellType type = _roomPicker.pointerInMenu ? _roomPicker.roomType : CellType::none;
    const Room* room = _build.selected() != nullptr ? _build.selected() : _build.room;
    if (room != nullptr) type = room->type();
    if (type == CellType::none) {
        _description->set_text("");
        return;
    }
    std::uint32_t color = Settings::getCellColor(type, WorldRandom::presentation());
    // Floor's colour is replaced by DESCRIPTION_PLAIN_COLOR before the comparison below.
    if (color == Settings::COLOR_FLOOR) color = DESCRIPTION_PLAIN_COLOR;
    // The format is rebuilt only when the colour changes; _lastDescriptionColor starts at 0, so
    // the first description with any other colour sets it.
    if (color != _lastDescriptionColor) {
        _lastDescriptionColor = color;
        _description->set_defaultTextFormat(FontSettings::getDefaultTextFormat(20, color));
        // Alignment is applied again with the new format, as in the constructor.
        FontSettings::setAlign(*_description, pf::TextAlign::Right);
    }
    std::string text = Settings::getRoomDescription(type);
    // A built room has its behaviour, and the behaviour its status line.
    if (room != nullptr && room->module != nullptr) text += "\n" + room->module->info();
    _description->set_text(text);
    // Realigned after every text change, because the right edge stays fixed while the width
    // varies.
    alignDescription();
}

void SelectedBlockView::alignDescription() {
    // For example, a 300 wide text on a 1280 wide stage sits at x 960.
    _description->setX(Settings::STAGE_W - _description->get_textWidth() - DESCRIPTION_MARGIN_R);
}

void SelectedBlockView::setAvoidBar(bool avoid) {
    // Small screens move the description and other screens the cancel button; the cast gives both
    // branches of the conditional one reference type.
    pf::DisplayObject& element = Settings::SCREEN_SMALL ? static_cast<pf::DisplayObject&>(*_description) : *_cancel;
    double y = 0;
    if (Settings::SCREEN_SMALL) {
        // Small screens: 35 below the resting y or back to it; otherwise between CANCEL_AVOID_Y
        // and CANCEL_Y.
        y = avoid ? _descriptionHomeY + DESCRIPTION_AVOID_SHIFT : _descriptionHomeY;
    } else {
        y = avoid ? CANCEL_AVOID_Y : CANCEL_Y;
    }
    // A return still waiting for its delay must not run after a new move: the bar shown again within
    // the delay would find the button moved back under it.
    context_.tweens.stopProperties(&element, {"y"});
    pf::DisplayTweens::to(context_.tweens, element, AVOID_SECONDS, {{"y", y}})
        .ease(pf::Ease::QuadInOut)
        .delay(avoid ? 0 : RETURN_DELAY);
}

}  // namespace bh
