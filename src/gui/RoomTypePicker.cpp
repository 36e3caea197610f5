/*
 * Draws the room-type band and turns presses in it into a picked type. handleResize lays out the
 * band's background, its tab, and each slot's name and price labels, then calls render. render
 * draws one translucent parallelogram per slot, stronger for the chosen type. A press
 * (handleTouch) picks a type from the pointer's x and subscribes to the stage's move and release
 * events. Moving below the band hands the type to the build manager and calls startPieceDrag, and
 * the release unsubscribes. The build manager's room-change event and every change in the press
 * state redraw the selections.
 */
#include "gui/RoomTypePicker.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/BuildEvent.h"
#include "core/Settings.h"
#include "core/WorldRandom.h"
#include "gui/FontSettings.h"
#include "gui/GUIContext.h"
#include "platform/Event.h"
#include "platform/Stage.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

constexpr double kTabTop = 157;     // width of the tab below the band's left end, at its top
constexpr double kTabBottom = 121;  // and at its bottom
constexpr double kTabHeight = 37;
constexpr double kSelectionHeight = 96;  // the shapes' own height, whatever the band's

// Colour of a type under the presentation seed; the labels, the selections and the highlight all
// use it, so a type shows one colour throughout the band.
std::uint32_t colorOf(CellType type) { return Settings::getCellColor(type, WorldRandom::presentation()); }

}  // namespace

RoomTypePicker::RoomTypePicker(GUIContext& context, BuildManager& build, std::function<void()> startPieceDrag)
    : GUIBase(context), _build(build), startPieceDrag_(std::move(startPieceDrag)) {
    // One key for every listener this picker adds, so the destructor and removeStageListeners can
    // remove them by owner.
    const pf::ListenerKey key(this);
    _build.addEventListener(
        BuildEvent::ROOM_CHANGE, [this](pf::Event& e) { handleRoomChange(&e); }, 0, key);
    _text = std::make_unique<Renderable>();
    _text->setName("text");
    highlight = std::make_unique<Renderable>();
    highlight->setName("highlight");
    selections = std::make_unique<Renderable>();
    selections->setName("selections");
    // Children go in the order text, highlight, selections, so the selection shapes, which alone
    // take button mode, are drawn above the tutorial pulse and the labels.
    addChild(*_text);
    addChild(*highlight);
    addChild(*selections);
    selections->setButtonMode(true);
    addEventListener(
        pf::EventType::MouseDown, [this](pf::Event& e) { handleTouch(&e); }, 0, key);
}

RoomTypePicker::~RoomTypePicker() {
    // Stage listeners go first, so that the stage cannot call back into a picker that is being
    // destroyed mid-press.
    removeStageListeners();
    _build.removeEventListener(BuildEvent::ROOM_CHANGE, pf::ListenerKey(this));
}

void RoomTypePicker::handleResize() {
    _base_offset = BASE_OFFSET;
    // Seven slots share the width left after 190 pixels; with a 1280 wide stage, (1280 - 190) / 7
    // stored in the int gives 155, so slot 0 spans 185 to 340.
    _item_offset = (Settings::STAGE_W - 190) / 7;
    const double w = Settings::STAGE_W;
    const double top = Settings::GUI_TOP_END;
    setClickBox(0, 0, w, top);
    renderer.clearGraphics();
    renderer.drawFilledRect(0x000000, 0.6, 0, 0, w, top);
    // Points in the order drawPolygon takes them: the upper edge from x 0 to kTabTop at the band's
    // bottom, the lower edge from 0 to kTabBottom, giving a tab with a slanted right side.
    const double tab[] = {0, top, kTabTop, top, 0, top + kTabHeight, kTabBottom, top + kTabHeight};
    renderer.drawPolygon(0x000000, 0.6, tab);

    const double yo = Settings::SCREEN_SMALL ? -15 : 0;
    // The labels are rebuilt from scratch on each resize because their places depend on the slot
    // width; labels_ owns the fields that _text shows.
    _text->removeChildren();
    labels_.clear();
    _text->renderer.clearGraphics();
    auto label = [this](double size, std::uint32_t color, double width, double x, double y, const std::string& text) {
        labels_.push_back(FontSettings::getDefaultTextField(context_.fonts, size, color, width));
        RTextField& field = *labels_.back();
        field.setX(x);
        field.setY(y);
        field.set_text(text);
        _text->addChild(field);
    };
    for (std::size_t i = 0; i < BuildManager::cellTypes.size(); ++i) {
        const CellType type = BuildManager::cellTypes[i];
        const Price price = Settings::getRoomPrice(type);
        // Slot centre, floored to whole pixels; continuing the example, slot 0 gives floor(185 +
        // 77.5) = 262 and x0 = 202, or 197 on small screens.
        const double cx = std::floor(slotLeft(static_cast<int>(i)) + _item_offset * 0.5);
        const double x0 = cx - (Settings::SCREEN_SMALL ? 65 : 60);
        label(25, colorOf(type), 100, x0 + 30, yo + 30, Settings::getRoomName(type) + " ");
        _text->renderer.drawTexturedRectOffset("room-price-icons", x0 - 1, yo + 64, -1, -1, 0, 0);
        label(15, Settings::COLOR_ENERGY, 22, x0 + 8, yo + 62, std::to_string(price.energy) + " ");
        label(15, Settings::COLOR_MATERIAL, 22, x0 + 39, yo + 62, std::to_string(price.material) + " ");
        label(15, Settings::COLOR_FOOD, 22, x0 + 70, yo + 62, std::to_string(price.food) + " ");
    }
    const double layerY = Settings::SCREEN_SMALL ? -20 : 0;
    highlight->setY(layerY);
    selections->setY(layerY);
    render();
    GUIBase::handleResize();
}

void RoomTypePicker::drawSelection(Renderable& target, int index, std::uint32_t color, double alpha) {
    const double c = slotLeft(index);
    const double w = _item_offset;
    const double h = kSelectionHeight;
    // A parallelogram whose top edge lies 95 pixels right of its bottom edge, both w + 6 wide, so
    // neighbouring slots overlap by 6 pixels along their slanted sides.
    const double shape[] = {c + 48, 0, c + w + 54, 0, c - 47, h, c + w - 41, h};
    target.renderer.drawPolygon(color, alpha, shape);
}

void RoomTypePicker::drawHighlight(CellType type, double time) {
    // The previous pulse is cleared only once one has been drawn; the flag then stays set, so
    // every later call clears first.
    if (needsHighlightClear) highlight->renderer.clearGraphics();
    if (type == CellType::none || type == CellType::_null) return;
    for (std::size_t i = 0; i < BuildManager::cellTypes.size(); ++i) {
        if (BuildManager::cellTypes[i] != type) continue;
        // The alpha swings between 0.1 and 0.3, one full cycle every pi seconds.
        drawSelection(*highlight, static_cast<int>(i), colorOf(type), 0.2 + 0.1 * std::sin(2 * time));
        break;
    }
    needsHighlightClear = true;
}

void RoomTypePicker::render() {
    selections->renderer.clearGraphics();
    const Room* piece = _build.room;
    for (std::size_t i = 0; i < BuildManager::cellTypes.size(); ++i) {
        const CellType type = BuildManager::cellTypes[i];
        // A type is marked while a press in the band holds it, or while the piece being placed has
        // it.
        const bool chosen = (pointerInMenu && type == roomType) || (piece != nullptr && piece->type() == type);
        drawSelection(*selections, static_cast<int>(i), colorOf(type), chosen ? SELECTED_ALPHA : UNSELECTED_ALPHA);
    }
}

void RoomTypePicker::handleRoomChange(pf::Event*) { render(); }

bool RoomTypePicker::stationAlive() const { return _build.station != nullptr && _build.station->alive(); }

void RoomTypePicker::handleTouch(pf::Event*) {
    // Presses are ignored while the station is absent or not alive.
    if (!stationAlive()) return;
    pf::Stage* stage = this->stage();
    if (stage == nullptr) return;
    pointerInMenu = true;
    const double x = stage->mouseX() / Settings::SCREEN_SCALING;
    // Left of the first slot picks floor; a press exactly on a slot boundary or right of the last
    // slot keeps the previous pick.
    if (x < _base_offset) roomType = CellType::floor;
    for (std::size_t i = 0; i < BuildManager::cellTypes.size(); ++i) {
        const int slot = static_cast<int>(i);
        if (slotLeft(slot) < x && x < slotLeft(slot + 1)) {
            roomType = BuildManager::cellTypes[i];
            break;
        }
    }
    // A piece already being placed changes type at once; without one, the type waits for the drag
    // out of the band.
    if (_build.room != nullptr) _build.showRoom(roomType);
    context_.sound(Sfx::room_type_select);
    // The same handlers again change nothing (a release lost outside the window leaves them).
    const pf::ListenerKey key(this);
    stage->addEventListener(
        pf::EventType::MouseUp, [this](pf::Event& e) { handleTouchUp(&e); }, 0, key);
    stage->addEventListener(
        pf::EventType::MouseMove, [this](pf::Event& e) { handleMouseMove(&e); }, 0, key);
    listeningStage_ = stage;
    render();
}

void RoomTypePicker::handleMouseMove(pf::Event*) {
    if (!stationAlive() || listeningStage_ == nullptr) return;
    const double y = listeningStage_->mouseY() / Settings::SCREEN_SCALING;
    // Crossing below the band fires only once per crossing: pointerInMenu drops to false, and
    // moving back up re-arms it, so a second crossing starts another drag.
    if (y > Settings::GUI_TOP_END && pointerInMenu) {
        _build.showRoom(roomType);
        if (startPieceDrag_) startPieceDrag_();
        pointerInMenu = false;
    } else if (y < Settings::GUI_TOP_END && !pointerInMenu) {
        pointerInMenu = true;
    }
}

void RoomTypePicker::handleTouchUp(pf::Event*) {
    removeStageListeners();
    // Clearing pointerInMenu before render drops the press's mark, leaving only the placed piece's
    // type marked.
    pointerInMenu = false;
    render();
}

void RoomTypePicker::removeStageListeners() {
    if (listeningStage_ == nullptr) return;
    listeningStage_->removeEventListener(pf::EventType::MouseUp, pf::ListenerKey(this));
    listeningStage_->removeEventListener(pf::EventType::MouseMove, pf::ListenerKey(this));
    listeningStage_ = nullptr;
}

}  // namespace bh
