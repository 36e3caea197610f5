/*
 * Feeds the stage's mouse events into _touch0, and each frame's update turns that touch state into
 * piece drags, camera pans with momentum, and zoom on the RenderManager. A press on the play field
 * starts a drag in startDrag, and its mode then steers update until the button is released. A
 * release that still counts as a click goes to click. Between frames, updateInputs adds the
 * keyboard's axes to the same speeds that update consumes. Build actions either go straight to the
 * BuildManager or are announced as InputEvents.
 */
#include "input/InputManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Settings.h"
#include "gui/GUIManager.h"
#include "input/InputEvent.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/MouseEvent.h"
#include "platform/Stage.h"
#include "renderers/RenderManager.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Grid.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

// The cell a grid coordinate lies in, held within kFarthestCell of the origin (NaN: the origin).
int cellAt(double coordinate) {
    // NaN would pass through std::clamp unchanged, and converting it to int is undefined, so it is
    // mapped to the origin first.
    if (std::isnan(coordinate)) return 0;
    const double limit = InputManager::kFarthestCell;
    // Floor, not truncation, so -0.3 lies in cell -1. The clamp keeps the cast in range: 3e9
    // becomes 1000000.
    return static_cast<int>(std::clamp(std::floor(coordinate), -limit, limit));
}

}  // namespace

void InputManager::init() { PF_LOG("multitouch disabled by defines"); }

InputManager::InputManager(pf::Stage& stage, const pf::Clock& clock, BuildManager& build, RenderManager& render)
    : _stage(stage), _build(build), _render(render), _touch0(clock), _touch1(clock) {
    // All listeners share one key, so the destructor can remove them with it.
    const pf::ListenerKey key(this);
    _stage.addEventListener(
        pf::EventType::MouseDown, [this](pf::Event& e) { handleMouseDown(e); }, 0, key);
    _stage.addEventListener(
        pf::EventType::MouseUp, [this](pf::Event& e) { handleMouseUp(e); }, 0, key);
    // Leaving the window ends a press like a release.
    _stage.addEventListener(
        pf::EventType::MouseLeave, [this](pf::Event& e) { handleMouseUp(e); }, 0, key);
    _stage.addEventListener(
        pf::EventType::MouseWheel,
        [this](pf::Event& e) {
            // Events that are not mouse events carry no position or delta, so they are ignored.
            if (const auto* wheel = dynamic_cast<const pf::MouseEvent*>(&e)) handleMouseWheel(*wheel);
        },
        0, key);
    _stage.addEventListener(
        pf::EventType::RightMouseDown, [this](pf::Event& e) { handleRightClick(e); }, 0, key);
}

InputManager::~InputManager() {
    // These are the same five types the constructor registered, so no listener outlives this
    // object.
    for (const char* type : {pf::EventType::MouseDown, pf::EventType::MouseUp, pf::EventType::MouseLeave,
                             pf::EventType::MouseWheel, pf::EventType::RightMouseDown}) {
        _stage.removeEventListener(type, pf::ListenerKey(this));
    }
}

void InputManager::reset() {
    _speedX = 0;
    _speedY = 0;
}

double InputManager::get_panDistance() const { return std::hypot(_render.panX, _render.panY); }

// Both components are scaled by d / current, so the direction stays: (3, 4) at distance 5 with d =
// 10 becomes (6, 8). At the origin the pan is left unchanged and 0 is returned instead of d.
double InputManager::set_panDistance(double d) {
    const double current = get_panDistance();
    if (current == 0) return 0;  // no direction to keep
    _render.panX *= d / current;
    _render.panY *= d / current;
    return d;
}

void InputManager::dispatch(const char* type) {
    InputEvent event(type);
    dispatchEvent(event);
}

void InputManager::rotate() { dispatch(InputEvent::ROTATE); }

void InputManager::handleRightClick(pf::Event&) { rotate(); }

void InputManager::handleMouseWheel(const pf::MouseEvent& event) {
    if (_gui != nullptr && _gui->get_inMenu()) return;
    // This is the grid point under the pointer before the zoom, to be put back under it
    // afterwards.
    const pf::Point grid = _render.screenToGrid({event.stageX, event.stageY}, true);
    const double zoom = _render.get_zoom();
    const double notch = event.delta > 0 ? 1 : -1;
    // Each notch changes the zoom by 5 percent of itself: 2 becomes 2.1 going in and 1.9 going
    // out.
    _render.set_zoom(zoom + notch * WHEEL_ZOOM_STEP * zoom);
    const pf::Point now = _render.gridToScreen(grid);
    // The pointer in logical pixels, minus where that grid point now appears, is the shift that
    // restores it.
    panCameraBy(event.stageX / Settings::SCREEN_SCALING - now.x, event.stageY / Settings::SCREEN_SCALING - now.y);
}

void InputManager::panCameraBy(double screenX, double screenY) {
    // The view rotation is negated and converted to radians. At rotation 0 and zoom 2, a
    // displacement of (10, 4) takes 2 from panX and 5 from panY.
    const double a = -_render.rotation * std::numbers::pi / 180;
    const double zoom = _render.get_zoom();
    _render.panX -= (std::sin(a) * screenX + std::cos(a) * screenY) / zoom;
    _render.panY -= (std::cos(a) * screenX - std::sin(a) * screenY) / zoom;
}

InputManager::NearestCell InputManager::getNearestCellDistance(const Grid& grid) {
    // As a side effect, this leaves the pointer's grid position in tmp.
    tmp = _render.screenToGrid(_touch0.current);
    NearestCell nearest;
    for (Cell* cell : grid.cellsOrdered()) {
        const double distance = std::hypot(cell->x + grid.offsetX - tmp.x, cell->y + grid.offsetY - tmp.y);
        // The comparison is strict, so the first of equally near cells is kept. A cell
        // NO_CELL_DISTANCE or farther away is never found, which leaves cell null.
        if (distance < nearest.distance) nearest = {distance, cell};
    }
    return nearest;
}

double InputManager::getBlockDistance(const Grid& grid) { return getNearestCellDistance(grid).distance; }

Room* InputManager::getNearestRoom(const Grid& grid) {
    const NearestCell nearest = getNearestCellDistance(grid);
    // The threshold is measured on screen, so it shrinks as the zoom grows: doubling the zoom
    // halves the allowed grid distance.
    if (nearest.cell == nullptr || nearest.distance > Settings::CLICK_BLOCK_DISTANCE_THRESHOLD / _render.get_zoom()) {
        return nullptr;
    }
    return _build.station->getRoom(nearest.cell->x, nearest.cell->y);
}

void InputManager::click() {
    if (mode == InputMode::move) {
        dispatch(InputEvent::BUILD);
        return;
    }
    // While a piece is on offer, clicks select nothing.
    if (_build.room != nullptr) return;
    Station& station = *_build.station;
    Room* room = getNearestRoom(station);
    // Finished corridors are floor rooms and can never be selected; unfinished ones can.
    const bool finishedCorridor = room != nullptr && room->type() == CellType::floor && room->constructed();
    if (room == station.core || finishedCorridor) room = nullptr;
    _build.set_selected(room == _build.selected() ? nullptr : room);
}

void InputManager::handleMouseUp(pf::Event&) {
    // The touch is deactivated before the click test; get_isClick ignores isDown, so it still
    // judges this press.
    _touch0.deactivate();
    if (_touch0.get_isClick()) click();
}

void InputManager::updateInputs(double panX, double panY, double, double moveY, bool rotateRight, bool rotateLeft, bool,
                                bool, bool menu) {
    if (rotateRight) rotate();
    if (rotateLeft) rotate();
    if (menu) dispatch(InputEvent::MENU);
    // Keyboard pan and zoom apply only when no drag is running. During a drag, _zoomSpeed keeps
    // its last value.
    if (mode != InputMode::_null) return;
    // Each call adds a held axis to the speed with its sign flipped, so the camera keeps
    // accelerating while the key is held.
    _speedX -= panX;
    _speedY -= panY;
    const double speed = std::hypot(_speedX, _speedY);
    // The magnitude is capped but the direction is kept: with a cap of 4, (3, 4) becomes (2.4,
    // 3.2).
    if (speed > Settings::MAX_SCROLL_SPEED) {
        _speedX *= Settings::MAX_SCROLL_SPEED / speed;
        _speedY *= Settings::MAX_SCROLL_SPEED / speed;
    }
    // Q (move up) zooms in, E (move down) out.
    _zoomSpeed = _render.get_zoom() * moveY * -KEY_ZOOM_RATE;
}

void InputManager::update(double dt) {
    _touch0.update(_stage.mouseX(), _stage.mouseY());
    _touch1.updateFull();
    // Nothing moves until a press has lasted long enough or moved far enough not to be a click.
    if (_touch0.get_isClick()) return;
    // Releasing the button ends the drag, so momentum takes over below.
    if (!_touch0.isDown) mode = InputMode::_null;

    if (mode == InputMode::move) {
        if (!dragPiece()) return;
    } else if (mode == InputMode::pan) {
        // The pointer's movement over the last two updates, halved, per frame unit.
        if (dt > 0) {
            // A zero dt keeps the previous speed instead of dividing by zero. With dt 1 and a
            // delta of 6 pixels, the speed is 3.
            _speedX = 0.5 * _touch0.delta.x / dt;
            _speedY = 0.5 * _touch0.delta.y / dt;
        }
    } else {
        // Momentum loses 10 percent per frame unit: a speed of 10 with dt 1 becomes 9.
        _speedX -= _speedX * PAN_MOMENTUM_DECAY * dt;
        _speedY -= _speedY * PAN_MOMENTUM_DECAY * dt;
    }

    // This runs after the mode has set the speed, so a slow drift stops instead of creeping on
    // forever.
    applyDeadZone();
    pullBackPan(dt);
    if (_speedX != 0 || _speedY != 0) panCameraBy(_speedX, _speedY);
    // The zoom changes at the rate updateInputs last set, including during pans.
    _render.set_zoom(_render.get_zoom() + _zoomSpeed * dt);
    // Only a camera pan can carry the shown piece off screen; a piece drag keeps it under the
    // pointer.
    if (mode == InputMode::pan) cancelPieceOffScreen();
}

bool InputManager::dragPiece() {
    tmp = _render.screenToGrid(_touch0.current);
    // Adding 0.5 before the floor rounds to the nearest cell: 4.7 with a grab offset of 0.2 gives
    // floor(5.0) = 5.
    const int targetX = cellAt(tmp.x - _roomDragOffset.x + 0.5);
    const int targetY = cellAt(tmp.y - _roomDragOffset.y + 0.5);
    // The band between the top panels and 75 pixels above the bottom edge; x is not tested.
    const double y = _touch0.current.y;
    const bool inBand = y >= Settings::GUI_TOP_END && y <= Settings::STAGE_H - PLAY_BAND_BOTTOM_MARGIN;
    if (!inBand) {
        if (_build.room != nullptr) _build.cancelRoom();
        return false;
    }
    // A piece dropped over the panels comes back under the pointer.
    _build.showRoom(CellType::none);
    Room* room = _build.room;
    // The piece moves and the event fires only when the cell changes, not once per frame.
    if (room != nullptr && (targetX != room->offsetX || targetY != room->offsetY)) {
        _build.moveRoom(targetX, targetY);
        dispatch(InputEvent::MOVE);
    }
    // The camera holds still while a piece is dragged.
    _speedX = 0;
    _speedY = 0;
    return true;
}

void InputManager::applyDeadZone() {
    // The bounds are strict, so a speed of exactly 0.05 is kept.
    if (_speedX > -SPEED_DEAD_ZONE && _speedX < SPEED_DEAD_ZONE) _speedX = 0;
    if (_speedY > -SPEED_DEAD_ZONE && _speedY < SPEED_DEAD_ZONE) _speedY = 0;
}

void InputManager::pullBackPan(double dt) {
    const double d = get_panDistance();
    // Only the excess beyond MAX_PAN shrinks, by 5 percent per frame unit: 100 beyond it with dt 1
    // becomes 95 beyond it.
    if (d > Settings::MAX_PAN) set_panDistance(d - (d - Settings::MAX_PAN) * PAN_PULL_BACK * dt);
}

// Panning the piece far off the screen drops it.
void InputManager::cancelPieceOffScreen() {
    Room* room = _build.room;
    if (room == nullptr) return;
    // Only the piece's origin cell is tested, not its whole extent.
    const pf::Point at = _render.gridToScreen({static_cast<double>(room->offsetX), static_cast<double>(room->offsetY)});
    // The margin grows with the zoom: 200 logical pixels at zoom 2.
    const double m = OFFSCREEN_MARGIN * _render.get_zoom();
    const bool outside = at.x < -m || at.x > Settings::STAGE_W + m || at.y < -m || at.y > Settings::STAGE_H + m;
    if (outside) _build.cancelRoom();
}

void InputManager::startDrag(InputMode dragMode, bool snap) {
    // The mouse is touch 0. Activating it resets start, last and delta to the pointer and stamps
    // the press time.
    _touch0.activate(_stage.mouseX(), _stage.mouseY(), 0);
    _speedX = 0;
    // A new drag starts from rest, which cancels any momentum.
    _speedY = 0;
    if (dragMode != InputMode::_null) {
        mode = dragMode;
    } else {
        const bool nearPiece =
            _build.room != nullptr &&
            getBlockDistance(*_build.room) < Settings::DRAG_BLOCK_DISTANCE_THRESHOLD / _render.get_zoom();
        mode = nearPiece ? InputMode::move : InputMode::pan;
    }
    if (mode != InputMode::move) return;
    Room* room = _build.room;
    tmp = _render.screenToGrid(_touch0.current);
    if (room == nullptr) return;  // nothing was offered (the game is over): the drag moves nothing
    if (snap) {
        // The piece's origin cell lands under the pointer, so the grab offset below is only the
        // pointer's fraction of a cell.
        room->offsetX = cellAt(tmp.x);
        room->offsetY = cellAt(tmp.y);
    }
    // This is the grab point relative to the piece's origin. dragPiece subtracts it so the piece
    // does not jump onto the pointer.
    _roomDragOffset = {tmp.x - room->offsetX, tmp.y - room->offsetY};
}

void InputManager::handleMouseDown(pf::Event& event) {
    if (isPlayFieldTarget(event.target())) startDrag();
}

// Presses on buttons and pickers leave the play field alone; the selected-room panel itself (not its
// buttons) lies over the field.
bool InputManager::isPlayFieldTarget(const pf::EventDispatcher* target) const {
    // The stage itself and the render root are the bare play field.
    if (target == &_stage || target == &_render.root()) return true;
    return _gui != nullptr && (target == _gui || target == _gui->selectedview.get());
}

}  // namespace bh
