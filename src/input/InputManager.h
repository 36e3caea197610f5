#pragma once
// Turns the mouse and the logical keyboard inputs into the player's actions on the play field:
// dragging the room piece cell by cell, panning the camera with momentum, zooming with the wheel or
// the keys, rotating the piece, placing it with a click and selecting placed rooms. It drives the
// camera and the build manager directly, and announces what the game root must do as input events
// ("inputevent_build", "inputevent_move", "inputevent_rotate", "inputevent_menu").
//
// Speeds and the keyboard zoom are in frame units (one unit per 1/60 s): `update` takes the real
// frame delta, not scaled by the game speed.

#include "input/InputMode.h"
#include "input/Touch.h"
#include "platform/EventDispatcher.h"
#include "platform/Geometry.h"

namespace pf {
class Clock;
class Event;
class MouseEvent;
class Stage;
}  // namespace pf

namespace bh {

class BuildManager;
class Cell;
class Grid;
class GUIManager;
class RenderManager;
class Room;

class InputManager : public pf::EventDispatcher {
public:
    // The framework's pointer event names, under which the panels register their own listeners.
    static constexpr const char* CLICK_EVENT = "click";
    static constexpr const char* TOUCH_DOWN_EVENT = "mouseDown";
    static constexpr const char* TOUCH_UP_EVENT = "mouseUp";
    static constexpr const char* TOUCH_MOVE_EVENT = "mouseMove";

    static constexpr double PAN_MOMENTUM_DECAY = 0.1;      // of the speed, per frame unit
    static constexpr double SPEED_DEAD_ZONE = 0.05;        // logical pixels per update
    static constexpr double PAN_PULL_BACK = 0.05;          // of the excess beyond MAX_PAN, per frame unit
    static constexpr double KEY_ZOOM_RATE = 0.02;          // of the zoom, per frame unit
    static constexpr double WHEEL_ZOOM_STEP = 0.05;        // of the zoom, per notch
    static constexpr double PLAY_BAND_BOTTOM_MARGIN = 75;  // logical pixels above the bottom edge
    static constexpr double OFFSCREEN_MARGIN = 100;        // times the zoom, around the stage
    static constexpr double NO_CELL_DISTANCE = 10000;
    // A dragged piece never goes further from the station's origin than this many cells, whatever
    // the pointer says: far beyond any station, far inside int with the piece's own cells added.
    static constexpr int kFarthestCell = 1'000'000;

    struct NearestCell {
        double distance = NO_CELL_DISTANCE;
        Cell* cell = nullptr;
    };

    // Logs that only the mouse pointer is tracked. Called once by the game root.
    static void init();

    // Listens to the stage's pointer events until destroyed.
    InputManager(pf::Stage& stage, const pf::Clock& clock, BuildManager& build, RenderManager& render);
    ~InputManager() override;

    void setGUI(GUIManager* gui) { _gui = gui; }
    // Stops the camera; the keyboard zoom speed is kept.
    void reset();

    // More than two pointers down; only the mouse is tracked, so never.
    bool get_fastForward() const { return touchCount > 2; }
    // The camera's distance from its origin.
    double get_panDistance() const;
    // Moves the camera to distance d from its origin in the same direction; returns d.
    double set_panDistance(double d);

    // Asks for a quarter turn of the piece.
    void rotate();
    void handleRightClick(pf::Event& event);
    // Zooms by one notch about the pointer: the grid point under it stays under it.
    void handleMouseWheel(const pf::MouseEvent& event);
    // Over the grid's cells in order, the one nearest to the pointer (the first of equally near ones).
    NearestCell getNearestCellDistance(const Grid& grid);
    // The station room at the nearest cell of `grid` when that lies within 1.2 cells / zoom of the
    // pointer; else none.
    Room* getNearestRoom(const Grid& grid);
    double getBlockDistance(const Grid& grid);
    // A release that counted as a click: places the dragged piece, or selects the room near the
    // pointer (the same room again, or nothing, deselects).
    void click();
    // A release, or the pointer leaving the window.
    void handleMouseUp(pf::Event& event);
    // One frame of the logical inputs: axes -1, 0 or 1, presses true once per key press.
    void updateInputs(double panX, double panY, double moveX, double moveY, bool rotateRight, bool rotateLeft,
                      bool select, bool cancel, bool menu);
    // Drag, piece move, momentum, pan limit and zoom for one frame; dt in frame units (real time).
    void update(double dt);
    // Starts a drag at the pointer. Without a mode: a move drag when the pointer is within
    // 2.2 cells / zoom of the shown piece, else a pan. snap puts the piece's origin under the pointer.
    void startDrag(InputMode mode = InputMode::_null, bool snap = false);
    // A press on the play field (not on a button or picker) starts a drag.
    void handleMouseDown(pf::Event& event);

    InputMode mode = InputMode::_null;
    int touchCount = 0;  // additional pointers down; only the mouse is tracked
    pf::Point tmp;       // the latest pointer position in grid space

    const Touch& touch0() const { return _touch0; }
    double speedX() const { return _speedX; }
    double speedY() const { return _speedY; }
    double zoomSpeed() const { return _zoomSpeed; }

private:
    // Whether a press on `target` belongs to the play field.
    bool isPlayFieldTarget(const pf::EventDispatcher* target) const;
    // Drags the piece towards the pointer; false when the pointer left the play band (the piece is
    // dropped and the frame's update ends).
    bool dragPiece();
    void applyDeadZone();
    void pullBackPan(double dt);
    // Moves the camera by a stage-space displacement, undoing the view rotation and the zoom.
    void panCameraBy(double screenX, double screenY);
    void cancelPieceOffScreen();
    void dispatch(const char* type);

    pf::Stage& _stage;
    BuildManager& _build;
    RenderManager& _render;
    GUIManager* _gui = nullptr;
    Touch _touch0;
    Touch _touch1;  // a second pointer for two-pointer gestures: refreshed, never activated
    pf::Point _roomDragOffset;
    double _speedX = 0;  // logical stage pixels per update
    double _speedY = 0;
    double _zoomSpeed = 0;  // zoom change per frame unit
};

}  // namespace bh
