/*
 * Tests the input manager's handling of presses, drags, pans, keys and the wheel against a real
 * camera and build manager on the station built from the test map. The fixture resets the shared
 * settings, arena and random seed, builds the station, centers the camera and records every BUILD,
 * MOVE, ROTATE and MENU event the input manager sends. Pointer input is queued on the headless
 * window and handed over one frame at a time by frame(): the platform delivers the events, the
 * input manager updates by one frame unit, then the camera renders. Some tests call updateInputs
 * and update directly, as a frame driver feeds keys. WheelTest adds a check that the grid point
 * under the pointer stays put while the zoom changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/RecordingWorldEffects.h"
#include "core/Settings.h"
#include "core/WorldArena.h"
#include "core/WorldRandom.h"
#include "gui/GUIManager.h"
#include "input/InputEvent.h"
#include "input/InputManager.h"
#include "platform/Platform.h"
#include "platform/Stage.h"
#include "progression/MissionManager.h"
#include "renderers/RenderManager.h"
#include "renderers/Renderable.h"
#include "support/GameTestSupport.h"
#include "support/LogCapture.h"
#include "world/actors/EnemyManager.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Core.h"
#include "world/grid/GridManager.h"
#include "world/grid/ResourceManager.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/tasks/TaskManager.h"

namespace bh {
namespace {

// The input manager with the real camera and build manager on the small test level (a core with
// corridors around it), driven by pointer input injected into a headless window.
class InputManagerTest : public ::testing::Test {
protected:
    InputManagerTest() {
        Settings::STAGE_W = 1280;
        Settings::STAGE_H = 720;
        Settings::GUI_TOP_END = 76;
        headless_.clock().advance(1000);  // a process older than one click
        // A fresh arena generation and a fixed seed make the station built from the map the same
        // in every test.
        WorldArena::nextGeneration();
        WorldRandom::seed(7);
        build_.reset(nullptr);
        GridManager::createStation(*build_.station, "map");
        // The camera is sized to the stage and centered before any screen and grid positions are
        // converted.
        render_.handleStageResize();
        render_.center();
        // Each listener appends the event type, so tests can check both which events came and in
        // what order.
        for (const char* type : {InputEvent::BUILD, InputEvent::MOVE, InputEvent::ROTATE, InputEvent::MENU}) {
            input_.addEventListener(type, [this](pf::Event& e) { events_.push_back(e.type()); });
        }
    }

    pf::HeadlessWindow& window() { return headless_.window(); }
    // One frame: the queued input is delivered, then the input manager and the camera update.
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            headless_.stepFrame();
            // One frame unit per update; the pan speeds and the momentum decay checked below are
            // measured per such unit.
            input_.update(1);
            render_.render(0);
        }
    }
    pf::Point screenOf(double gridX, double gridY) { return render_.gridToScreen({gridX, gridY}); }
    // The head piece as a corridor, at station cell (x, y).
    Room& showPiece(int x, int y) {
        build_.showRoom(CellType::floor);
        build_.moveRoom(x, y);
        return *build_.room;
    }
    // Places the head piece at the first position where it may be built, searching outwards.
    Room* placeRoom() {
        build_.showRoom(CellType::floor);
        // Rings of radius 1 to 5 are scanned as full squares, so inner positions are tried again;
        // nullptr comes back only if no position within five cells can be built.
        for (int r = 1; r < 6; ++r) {
            for (int y = -r; y <= r; ++y) {
                for (int x = -r; x <= r; ++x) {
                    build_.moveRoom(x, y);
                    if (!build_.canBuild()) continue;
                    // The room is taken before buildRoom so the test gets the room that was
                    // placed.
                    Room* room = build_.room;
                    build_.buildRoom();
                    return room;
                }
            }
        }
        return nullptr;
    }
    void press(pf::Point at) { window().mouseDown(at.x, at.y); }
    void release(pf::Point at) { window().mouseUp(at.x, at.y); }
    void moveTo(pf::Point at) { window().mouseMove(at.x, at.y); }
    // A press and release within one frame: a click.
    void clickAt(pf::Point at) {
        // Both are queued before the single frame, so the input manager sees a press with no time
        // held and no movement.
        press(at);
        release(at);
        frame();
    }
    test::CleanStatics statics_;
    test::TemporaryFolder folder_;
    test::LogCapture log_;
    // Members are built in declaration order: the platform comes before the camera and the input
    // manager, which take its stage, tweens and clock, and the build manager comes before both of
    // those that hold it.
    pf::HeadlessPlatform headless_{test::headlessOptions(folder_.path)};
    Renderable root_;
    RecordingWorldEffects effects_;
    BuildManager build_{effects_};
    RenderManager render_{headless_.platform().stage(), headless_.platform().tweens(), root_, build_};
    InputManager input_{headless_.platform().stage(), headless_.platform().clock(), build_, render_};
    std::vector<std::string> events_;
};

TEST_F(InputManagerTest, APressNearThePieceDragsItAndOneFartherAwayPans) {
    // Each pair brackets the distance where a press stops dragging: about 2.2 cells at zoom 1, 2.2
    // / 2 = 1.1 at zoom 2 and 2.2 / 0.5 = 4.4 at zoom 0.5.
    const struct {
        double zoom;
        double distance;  // cells from the piece's nearest cell
        InputMode mode;
    } cases[] = {
        {1, 2.15, InputMode::move}, {1, 2.25, InputMode::pan},    {2, 1.05, InputMode::move},
        {2, 1.15, InputMode::pan},  {0.5, 4.35, InputMode::move}, {0.5, 4.45, InputMode::pan},
    };
    showPiece(1, -5);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "zoom " << c.zoom << ", " << c.distance << " cells");
        render_.set_zoom(c.zoom);
        // West of the piece's first cell (1, -5); its other cells are farther.
        const pf::Point at = screenOf(1 - c.distance, -5);
        press(at);
        frame();
        EXPECT_EQ(input_.mode, c.mode);
        release(at);
        // Ten frames after the release let the drag end, so each case starts with no mode.
        frame(10);
        EXPECT_EQ(input_.mode, InputMode::_null);
    }
}

TEST_F(InputManagerTest, WithoutAPieceEveryPressPans) {
    press(screenOf(0, 0));
    frame();
    EXPECT_EQ(input_.mode, InputMode::pan);
}

TEST_F(InputManagerTest, DraggingThePieceMovesItCellByCellAfterTheClickTimeIsOver) {
    Room& piece = showPiece(1, -5);
    press(screenOf(1.2, -4.9));  // gripped 0.2 and 0.1 cells from the origin
    frame();
    moveTo(screenOf(1.25, -4.85));  // a few pixels: still a click, nothing moves
    frame();
    frame(9);  // 150 ms have passed
    EXPECT_EQ(piece.offsetX, 1) << "the pointer still lies over the piece's origin cell";
    EXPECT_EQ(piece.offsetY, -5);
    EXPECT_TRUE(events_.empty());

    // Each step goes one cell south and 0.6 cells east: the nearest whole cell for the origin
    // changes in y every step and in x at the first and the third.
    for (int step = 1; step <= 3; ++step) {
        moveTo(screenOf(1.2 + step * 0.6, -4.9 + step));
        frame();
    }
    // With the 0.2 and 0.1 grip taken off, the third step's pointer at (3.0, -1.9) puts the origin
    // at (2.8, -2), which rounds to (3, -2); each of the three cell changes sent one MOVE.
    EXPECT_EQ(piece.offsetX, 3);
    EXPECT_EQ(piece.offsetY, -2);
    EXPECT_EQ(events_, (std::vector<std::string>{InputEvent::MOVE, InputEvent::MOVE, InputEvent::MOVE}));
    EXPECT_EQ(input_.speedX(), 0) << "a piece drag never pans";
    EXPECT_EQ(build_.room, &piece);
}

TEST_F(InputManagerTest, DraggingThePieceOverThePanelsDropsItAndBackBringsItAgain) {
    showPiece(1, -5);
    press(screenOf(1, -5));
    frame();
    moveTo({640, 60});  // over the top band (76 high)
    frame();
    // The piece goes while the pointer is over the panels, yet the mode stays move so the same
    // drag can bring it back.
    EXPECT_EQ(build_.room, nullptr);
    EXPECT_EQ(effects_.sounds().back(), Sfx::room_place_cancel) << "through the build manager, as every sound";
    EXPECT_EQ(input_.mode, InputMode::move);

    moveTo({640, 720 - 74});  // 74 pixels above the bottom edge: still outside
    frame();
    EXPECT_EQ(build_.room, nullptr);

    // 646 still counts as panel and 645 as play field, so the boundary falls between 74 and 75
    // pixels above the bottom edge.
    const pf::Point back = {640, 720 - 75};
    moveTo(back);
    frame();
    ASSERT_NE(build_.room, nullptr) << "the queue's head piece comes back";
    EXPECT_EQ(build_.room->type(), CellType::floor);
    const pf::Point grid = render_.screenToGrid(back);
    // The origin goes to the nearest whole cell, halves rounding up through floor(v + 0.5).
    EXPECT_EQ(build_.room->offsetX, static_cast<int>(std::floor(grid.x + 0.5)));
    EXPECT_EQ(build_.room->offsetY, static_cast<int>(std::floor(grid.y + 0.5)));
}

TEST_F(InputManagerTest, APointerFarBeyondTheWindowHoldsThePieceWithinTheFarthestCell) {
    // Coordinates up to the largest doubles check that the clamp holds however far beyond any cell
    // the pointer lies.
    const double far[] = {1e308, -1e308, 1e12, -3e9};
    for (const double x : far) {
        SCOPED_TRACE(x);
        Room& piece = showPiece(1, -5);
        press(screenOf(1, -5));
        frame();
        moveTo({x, 400});  // inside the play band, far along it
        frame(12);
        EXPECT_LE(std::abs(piece.offsetX), InputManager::kFarthestCell);
        EXPECT_LE(std::abs(piece.offsetY), InputManager::kFarthestCell);
        release({x, 400});
        frame();

        // A piece brought out under the pointer puts its origin there.
        moveTo({x, x});
        frame();
        ASSERT_EQ(build_.room, &piece);
        input_.startDrag(InputMode::move, true);
        EXPECT_LE(std::abs(piece.offsetX), InputManager::kFarthestCell);
        EXPECT_LE(std::abs(piece.offsetY), InputManager::kFarthestCell);
        release({x, x});
        frame();
        // The piece is cancelled so the next value starts from a freshly shown piece.
        build_.cancelRoom();
    }
}

TEST_F(InputManagerTest, AQuickClickOnThePiecePlacesItThroughTheBuildEvent) {
    showPiece(1, -5);
    // A quick click on the piece only raises BUILD; placing is left to whoever listens, here the
    // recording listener.
    clickAt(screenOf(1, -4));
    EXPECT_EQ(events_, std::vector<std::string>{InputEvent::BUILD});

    events_.clear();
    const pf::Point slow = screenOf(1, -4);
    press(slow);
    frame(10);
    release(slow);
    frame();
    EXPECT_TRUE(events_.empty()) << "a press held past 150 ms is no click";
}

TEST_F(InputManagerTest, AClickSelectsTheRoomNearThePointerAndAgainDeselectsIt) {
    Room* placed = placeRoom();
    ASSERT_NE(placed, nullptr);
    // The room's first ordered cell, shifted by the room's offset, gives a grid point on the room.
    const Cell* cell = placed->cellsOrdered().front();
    const pf::Point onRoom = screenOf(cell->x + placed->offsetX, cell->y + placed->offsetY);

    clickAt(onRoom);
    EXPECT_EQ(build_.selected(), placed);
    clickAt(onRoom);
    EXPECT_EQ(build_.selected(), nullptr) << "the selected room clicked again";

    clickAt(onRoom);
    clickAt(screenOf(40, 40));
    EXPECT_EQ(build_.selected(), nullptr) << "empty space deselects";

    clickAt(screenOf(build_.station->core->cellsOrdered().front()->x, build_.station->core->cellsOrdered().front()->y));
    EXPECT_EQ(build_.selected(), nullptr) << "the core cannot be selected";

    // A finished corridor is refused; progress goes back to zero so the room can be selected again
    // below.
    placed->constructionProgress = 1;  // a finished corridor
    clickAt(onRoom);
    EXPECT_EQ(build_.selected(), nullptr) << "a finished corridor cannot be selected";
    placed->constructionProgress = 0;

    // The room is selected first, then a piece is shown; the same click that toggled the selection
    // before now leaves it as it was.
    clickAt(onRoom);
    showPiece(1, -5);
    const Room* before = build_.selected();
    clickAt(onRoom);
    EXPECT_EQ(build_.selected(), before) << "while a piece is shown a click away from it does nothing";
}

TEST_F(InputManagerTest, ARoomIsFoundWithinOnePointTwoCellsDividedByTheZoom) {
    Room* placed = placeRoom();
    ASSERT_NE(placed, nullptr);
    const Station& station = *build_.station;
    // A side of the room that faces no station cell: along it, the room's cell is the nearest one.
    const Cell* edge = nullptr;
    CellPos away{};
    for (const Cell* cell : placed->cellsOrdered()) {
        for (const Direction d : kDirections) {
            if (edge == nullptr && station.get(d.from(cell->getPosition())) == nullptr) {
                edge = cell;
                away = d.step();
            }
        }
    }
    ASSERT_NE(edge, nullptr);
    // Probe points lie straight out from that edge cell, converted from station cells by the
    // station offset.
    const auto probe = [&](double distance) {
        return screenOf(edge->x + station.offsetX + away.x * distance, edge->y + station.offsetY + away.y * distance);
    };
    render_.set_zoom(2);  // within 0.6 cells
    // The reach is 1.2 / zoom cells, so 0.55 falls inside at zoom 2 and 0.65 outside; at zoom 4,
    // 0.25 falls inside and 0.35 outside.
    clickAt(probe(0.55));
    EXPECT_EQ(build_.selected(), placed);
    clickAt(probe(0.65));
    EXPECT_EQ(build_.selected(), nullptr) << "nothing near enough: deselects";
    render_.set_zoom(4);  // within 0.3 cells
    clickAt(probe(0.35));
    EXPECT_EQ(build_.selected(), nullptr);
    clickAt(probe(0.25));
    EXPECT_EQ(build_.selected(), placed);
}

TEST_F(InputManagerTest, APanDragMovesTheCameraWithThePointerAndGlidesOnAfterRelease) {
    const pf::Point start = {600, 400};
    const pf::Point grabbed = render_.screenToGrid(start);
    press(start);
    frame();
    // Eight steps of 10 pixels, one per frame, move the pointer 80 pixels right.
    for (int step = 1; step <= 8; ++step) {
        moveTo({start.x + 10 * step, start.y});
        frame();
    }
    // The speed is half the pointer's movement over the last two full touch updates: 20 pixels, so
    // 10.
    EXPECT_EQ(input_.mode, InputMode::pan);
    EXPECT_DOUBLE_EQ(input_.speedX(), 10) << "half the movement over two updates";
    EXPECT_DOUBLE_EQ(input_.speedY(), 0);
    const pf::Point followed = screenOf(grabbed.x, grabbed.y);
    EXPECT_NEAR(followed.x, start.x + 80, 10) << "the grabbed point follows the pointer";
    EXPECT_NEAR(followed.y, start.y, 1e-9);

    release({start.x + 80, start.y});
    frame();
    EXPECT_EQ(input_.mode, InputMode::_null);
    // The release keeps the last drag speed and one update multiplies it by 0.9: 10 becomes 9.
    EXPECT_DOUBLE_EQ(input_.speedX(), 9) << "momentum loses 10 percent per frame unit";
    // 10 * 0.9^50 is the last speed of at least 0.05.
    double lastX = screenOf(grabbed.x, grabbed.y).x;
    // 0.9^50 gives about 0.052 of the starting 10 and 0.9^51 about 0.046, so frame 51 is the first
    // to find the speed under the stop.
    for (int glide = 2; glide <= 50; ++glide) {
        frame();
        const double x = screenOf(grabbed.x, grabbed.y).x;
        EXPECT_GT(x, lastX) << "frame " << glide << " after the release";
        lastX = x;
    }
    EXPECT_GT(input_.speedX(), 0);
    frame();
    EXPECT_EQ(input_.speedX(), 0) << "under 0.05: stopped";
    frame(5);
    EXPECT_EQ(screenOf(grabbed.x, grabbed.y).x, lastX) << "stopped";
}

TEST_F(InputManagerTest, PanningThePieceFarOffTheScreenDropsIt) {
    showPiece(2, -3);
    const pf::Point start = {200, 300};
    press(start);
    frame();
    ASSERT_EQ(input_.mode, InputMode::pan);
    // The pointer moves down 10 pixels per frame, panning the piece toward the bottom; the loop
    // ends once the piece is dropped, after at most 80 steps.
    for (int step = 1; step <= 80 && build_.room != nullptr; ++step) {
        moveTo({start.x, start.y + 10 * step});
        frame();
        if (build_.room == nullptr) break;
        const pf::Point at = screenOf(build_.room->offsetX, build_.room->offsetY);
        // The margin past the 720 edge is 100 pixels times the zoom, with 30 pixels of slack for
        // one step's movement.
        EXPECT_LE(at.y, 720 + 100 * render_.get_zoom() + 30) << "dropped soon after it leaves the margin";
    }
    EXPECT_EQ(build_.room, nullptr);
}

TEST_F(InputManagerTest, HeldPanKeysSettleAtNineAndTheSpeedNeverExceedsTen) {
    for (int i = 0; i < 200; ++i) {
        // With only the first axis held for 200 updates, speedX settles at 9 rather than climbing
        // on.
        input_.updateInputs(-1, 0, 0, 0, false, false, false, false, false);
        input_.update(1);
    }
    EXPECT_NEAR(input_.speedX(), 9, 1e-6);
    EXPECT_EQ(input_.speedY(), 0);

    for (int i = 0; i < 200; ++i) {
        // With both axes held the combined speed is checked before every update: it stays within
        // 10 and settles at 9, split equally between the axes with opposite signs.
        input_.updateInputs(-1, 1, 0, 0, false, false, false, false, false);
        EXPECT_LE(std::hypot(input_.speedX(), input_.speedY()), 10 + 1e-9);
        input_.update(1);
    }
    EXPECT_NEAR(std::hypot(input_.speedX(), input_.speedY()), 9, 1e-6);
    EXPECT_NEAR(input_.speedX(), -input_.speedY(), 1e-9);

    render_.panX = 0;  // back within the pan limit, which would pull the camera too
    render_.panY = 0;
    input_.reset();
    input_.update(1);
    EXPECT_EQ(render_.panX, 0) << "a reset stops the camera";
    EXPECT_EQ(render_.panY, 0);
}

TEST_F(InputManagerTest, KeyboardPanIsIgnoredDuringADrag) {
    press({600, 400});
    frame(12);
    ASSERT_EQ(input_.mode, InputMode::pan);
    // Keys read while the pointer drags leave both speeds at zero.
    input_.updateInputs(-1, -1, 0, 0, false, false, false, false, false);
    EXPECT_EQ(input_.speedX(), 0);
    EXPECT_EQ(input_.speedY(), 0);
}

TEST_F(InputManagerTest, QAndEZoomByTwoPercentOfTheZoomPerFrame) {
    input_.updateInputs(0, 0, 0, -1, false, false, false, false, false);  // Q
    input_.update(1);
    // The zoom starts at 2, so Q adds 2 * 0.02 = 0.04 in one unit, and E over half a unit takes
    // off 2.04 * 0.02 * 0.5 = 0.0204.
    EXPECT_DOUBLE_EQ(render_.get_zoom(), 2.04);
    input_.updateInputs(0, 0, 0, 1, false, false, false, false, false);  // E
    input_.update(0.5);
    EXPECT_DOUBLE_EQ(render_.get_zoom(), 2.04 - 2.04 * 0.02 * 0.5);
    input_.updateInputs(0, 0, 0, 0, false, false, false, false, false);
    const double zoom = render_.get_zoom();
    input_.update(1);
    EXPECT_EQ(render_.get_zoom(), zoom);
}

TEST_F(InputManagerTest, RotationAndMenuPressesBecomeEvents) {
    // The two set flags raise ROTATE and MENU in that order during the next frame's update, and
    // the right-button press adds a second ROTATE.
    input_.updateInputs(0, 0, 0, 0, false, true, false, false, true);
    window().mouseDown(300, 300, pf::MouseButton::Right);
    frame();
    EXPECT_EQ(events_, (std::vector<std::string>{InputEvent::ROTATE, InputEvent::MENU, InputEvent::ROTATE}));
    EXPECT_EQ(input_.mode, InputMode::_null) << "the right button starts no drag";
}

TEST_F(InputManagerTest, TheCameraIsPulledBackWhenPannedBeyondItsLimit) {
    render_.panX = 1600;
    render_.panY = -1200;  // 2000 from the origin
    input_.update(1);
    // The camera is 900 past the limit of 1100; one update removes 5 percent of that, 45, leaving
    // 1955.
    EXPECT_NEAR(input_.get_panDistance(), 2000 - 900 * 0.05, 1e-9);
    EXPECT_NEAR(render_.panX / render_.panY, -4.0 / 3, 1e-12) << "the direction is kept";

    render_.panX = 1100;
    render_.panY = 0;
    input_.update(1);
    EXPECT_EQ(render_.panX, 1100) << "the limit itself is allowed";
}

TEST_F(InputManagerTest, LeavingTheWindowEndsThePressLikeARelease) {
    press({600, 400});
    frame(12);
    // Twelve frames hold the press past the click time, so a pan drag is running when the pointer
    // leaves.
    ASSERT_TRUE(input_.touch0().isDown);
    window().mouseLeave();
    frame();
    EXPECT_FALSE(input_.touch0().isDown);
    EXPECT_EQ(input_.mode, InputMode::_null);
}

TEST_F(InputManagerTest, PressesOnInterfaceElementsLeaveThePlayFieldAlone) {
    pf::Sprite button;
    button.graphics().beginFill(0xFFFFFF, 1);
    button.graphics().drawRect(0, 0, 100, 50);
    button.graphics().endFill();
    // A press on the filled rectangle never reaches the touch, so no drag starts.
    headless_.platform().stage().addChild(button);
    press({50, 25});
    frame();
    EXPECT_FALSE(input_.touch0().isDown);
    EXPECT_EQ(input_.mode, InputMode::_null);
    // The button is taken off the stage before it goes out of scope.
    headless_.platform().stage().removeChild(button);
}

// --- The wheel ---

class WheelTest : public InputManagerTest {
protected:
    // The grid point under a window position, before and after the wheel turns.
    void expectAnchored(pf::Point window, const pf::Point& grid) {
        // Window pixels are divided by the screen scaling before they are compared with the
        // camera's screen positions.
        const pf::Point now = screenOf(grid.x, grid.y);
        EXPECT_NEAR(now.x, window.x / Settings::SCREEN_SCALING, 1e-9);
        EXPECT_NEAR(now.y, window.y / Settings::SCREEN_SCALING, 1e-9);
    }
};

TEST_F(WheelTest, ANotchZoomsByFivePercentAboutThePointer) {
    const pf::Point at = {900, 200};
    const pf::Point grid = render_.screenToGrid(at);
    window().wheel(at.x, at.y, 1);
    frame();
    // A notch scales the zoom by 5 percent of its current value: 2 * 1.05 = 2.1, then 2.1 - 2.1 *
    // 0.05 = 1.995.
    EXPECT_DOUBLE_EQ(render_.get_zoom(), 2.1);
    expectAnchored(at, grid);

    window().wheel(at.x, at.y, -3);  // only the sign counts
    frame();
    EXPECT_DOUBLE_EQ(render_.get_zoom(), 2.1 - 0.105);
    expectAnchored(at, grid);
}

TEST_F(WheelTest, SeveralNotchesBetweenTwoFramesKeepThePointAnchored) {
    // A rotated camera, applied by one render, checks that anchoring holds when screen and grid
    // axes are not aligned.
    render_.rotation = 30;
    render_.render(0);
    const pf::Point at = {300, 650};
    const pf::Point grid = render_.screenToGrid(at);
    for (int i = 0; i < 4; ++i) window().wheel(at.x, at.y, 1);
    headless_.stepFrame();  // all four arrive before the camera is placed again
    // Four notches multiply, 2 * 1.05^4 ≈ 2.431, rather than adding 0.4.
    EXPECT_NEAR(render_.get_zoom(), 2 * std::pow(1.05, 4), 1e-12);
    expectAnchored(at, grid);
}

TEST_F(WheelTest, OnAScaledScreenThePointerIsInWindowPixels) {
    // Scaling 2 with the root scaled to match puts window pixel (1500, 900) over screen point
    // (750, 450).
    Settings::SCREEN_SCALING = 2;
    root_.setScaleX(2);
    root_.setScaleY(2);
    const pf::Point at = {1500, 900};
    const pf::Point grid = render_.screenToGrid(at, true);
    window().wheel(at.x, at.y, 1);
    frame();
    expectAnchored(at, grid);
}

TEST_F(WheelTest, TheZoomStopsAtItsLimits) {
    // The zoom is held within 0.5 to 4: a notch past either end leaves it unchanged.
    render_.set_zoom(4);
    window().wheel(500, 500, 1);
    frame();
    EXPECT_EQ(render_.get_zoom(), 4);
    render_.set_zoom(0.5);
    window().wheel(500, 500, -1);
    frame();
    EXPECT_EQ(render_.get_zoom(), 0.5);
}

TEST_F(WheelTest, IsIgnoredWhileTheMenuIsUp) {
    TaskManager tasks(build_);
    ResourceManager resources(build_);
    EnemyManager waves(build_, headless_.platform().tweens());
    MissionManager missions(build_, tasks, resources, waves);
    // The GUI manager starts in its menu, which the assertion below checks.
    GUIManager gui(GUIContext{headless_.platform().tweens(), headless_.platform().fonts(), {}, {}}, build_, tasks,
                   resources, waves, {}, nullptr, missions);
    input_.setGUI(&gui);
    ASSERT_TRUE(gui.get_inMenu());
    window().wheel(500, 500, 1);
    frame();
    EXPECT_EQ(render_.get_zoom(), 2);
    // The input manager is detached before the local GUI manager is destroyed at the end of the
    // test.
    input_.setGUI(nullptr);
}

}  // namespace
}  // namespace bh
