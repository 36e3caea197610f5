// Whole-game scenarios of the player's pointer and keys: input injected into the headless window
// goes through hit testing, the stage, the main sprite, the input manager and the game root to the
// build manager and the camera.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/BuildEvent.h"
#include "core/GameEvent.h"
#include "core/Settings.h"
#include "gui/GUIManager.h"
#include "input/InputEvent.h"
#include "input/InputManager.h"
#include "platform/InputEvents.h"
#include "renderers/RenderManager.h"
#include "shell/ApplicationMain.h"
#include "shell/Game.h"
#include "support/GameTestSupport.h"
#include "support/LogCapture.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

// The fixture runs the whole application, not just Game, with seed 7 in a window. It steps to the
// main menu and resumes, so every test starts in a running game. Build-manager and input-manager
// events go into one shared list, so their order across both sources can be checked.
class InputScenarioTest : public ::testing::Test {
protected:
    // The game exists 46 frames after start; the main menu opens 46 frames later.
    static constexpr int kFramesToMenu = 46 + 46;

    void SetUp() override {
        Main::StartOptions options;
        options.fullScreen = false;
        options.seed = 7;
        app_ = std::make_unique<ApplicationMain>(headless_.platform(), std::move(options));
        // Stepping the exact number of frames that the menu needs, so resumeFromMenu finds it
        // shown.
        headless_.stepFrame(kFramesToMenu);
        test::resumeFromMenu(headless_, *game().gui);
        for (const char* type : {BuildEvent::ROOM_CHANGE, BuildEvent::QUEUE_NEXT, BuildEvent::QUEUE_RESET,
                                 BuildEvent::SELECTED_CHANGE, BuildEvent::ROOM_MOVE}) {
            // The build manager's events are recorded at the default listener priority.
            game().build->addEventListener(type, [this](pf::Event& e) { events_.push_back(e.type()); });
        }
        // Before the game root's reactions, so that an event is recorded ahead of what it causes.
        for (const char* type : {InputEvent::BUILD, InputEvent::MOVE, InputEvent::ROTATE, InputEvent::MENU}) {
            game().input->addEventListener(
                type, [this](pf::Event& e) { events_.push_back(e.type()); }, 1);
        }
    }
    // Destroys the application, whose listeners capture this, before the fixture's members go.
    void TearDown() override { app_.reset(); }

    Game& game() { return *app_->main().game(); }
    Station& station() { return *game().build->station; }
    RenderManager& camera() { return *game().render; }
    pf::HeadlessWindow& window() { return headless_.window(); }
    void frames(int count = 1) { headless_.stepFrame(count); }
    // Window pixels of a grid point.
    pf::Point windowOf(double gridX, double gridY) {
        // gridToScreen gives logical stage coordinates. Multiplying by the screen scaling gives
        // window pixels: at scaling 2, a logical point (100, 50) is window pixel (200, 100).
        const pf::Point logical = camera().gridToScreen({gridX, gridY});
        return {logical.x * Settings::SCREEN_SCALING, logical.y * Settings::SCREEN_SCALING};
    }
    // Takes window pixels directly, the inverse of windowOf.
    pf::Point gridUnder(pf::Point windowPoint) { return camera().screenToGrid(windowPoint, true); }

    test::CleanStatics statics_;
    test::TemporaryFolder folder_;
    test::LogCapture log_;
    pf::HeadlessPlatform headless_{test::headlessOptions(folder_.path)};
    std::unique_ptr<ApplicationMain> app_;
    std::vector<std::string> events_;
};

TEST_F(InputScenarioTest, DragRotateAndClickPlaceARoomInTheStation) {
    BuildManager& build = *game().build;
    build.showRoom(CellType::floor);  // the room type picker's choice
    ASSERT_NE(build.room, nullptr);
    Room* piece = build.room;
    ASSERT_EQ(piece->offsetX, 0);
    ASSERT_EQ(piece->offsetY, 0);
    // Kept so the test can later check that the queue advanced by exactly one piece.
    const std::vector<int> queueBefore = build.queue.shapes;

    // Press on the piece's first cell and drag it three cells: north, north, east.
    window().mouseDown(windowOf(0, 0).x, windowOf(0, 0).y);
    frames();
    for (const pf::Point cell : {pf::Point{0, -1}, pf::Point{0, -2}, pf::Point{1, -2}}) {
        const pf::Point to = windowOf(cell.x, cell.y);
        window().mouseMove(to.x, to.y);
        frames();
    }
    // Three drag steps of one cell each: north, north, east leaves the piece at offset (1, -2).
    EXPECT_EQ(piece->offsetX, 1);
    EXPECT_EQ(piece->offsetY, -2);
    window().mouseUp(windowOf(1, -2).x, windowOf(1, -2).y);
    frames();
    // A release after a drag is no click, so the piece is not added to the station's rooms.
    EXPECT_EQ(station().rooms.end(), std::find(station().rooms.begin(), station().rooms.end(), piece))
        << "a long drag is no click: nothing is built";

    // A right click well away from the piece rotates it without moving the piece under the
    // pointer.
    window().mouseDown(700, 300, pf::MouseButton::Right);
    window().mouseUp(700, 300, pf::MouseButton::Right);
    frames();
    ASSERT_EQ(build.room, piece);
    EXPECT_TRUE(build.canBuild()) << "rotated, the piece fits against the corridors";

    // A quick click on the piece places it.
    const Cell* gripCell = piece->cellsOrdered().front();
    // A cell's own coordinates plus the room's offset give its place on the grid while it is being
    // placed.
    const pf::Point onPiece = windowOf(gripCell->x + piece->offsetX, gripCell->y + piece->offsetY);
    window().mouseDown(onPiece.x, onPiece.y);
    window().mouseUp(onPiece.x, onPiece.y);
    frames();

    ASSERT_NE(std::find(station().rooms.begin(), station().rooms.end(), piece), station().rooms.end());
    EXPECT_EQ(build.room, nullptr);
    EXPECT_EQ(piece->station, &station());
    for (const Cell* cell : piece->cellsOrdered()) {
        EXPECT_EQ(station().get(cell->x, cell->y), cell) << "the station holds the room's own cells";
    }
    ASSERT_NE(piece->entrance, nullptr);
    ASSERT_NE(piece->doorstep, nullptr);
    // The entrance is the first cell in the room's order.
    EXPECT_EQ(piece->cellsOrdered().front(), piece->entrance);
    const int toDoorstepX = piece->doorstep->x - piece->entrance->x;
    const int toDoorstepY = piece->doorstep->y - piece->entrance->y;
    ASSERT_EQ(std::abs(toDoorstepX) + std::abs(toDoorstepY), 1) << "the doorstep is beside the entrance";
    // The unit step from entrance to doorstep picks the door direction. For example, an entrance
    // at (3, 4) with a doorstep at (4, 4) gives a step of (1, 0), so the door faces east.
    const Direction door = toDoorstepY == -1 ? kNorth : toDoorstepX == 1 ? kEast : toDoorstepY == 1 ? kSouth : kWest;
    EXPECT_TRUE(piece->entrance->links[door]);
    EXPECT_TRUE(piece->doorstep->links[door.opposite()]) << "links are set on both cells";
    // This placed floor piece costs one energy, one material and no food.
    EXPECT_EQ(piece->price, (Price{.energy = 1, .material = 1, .food = 0}));
    EXPECT_EQ(piece->constructionProgress, 0);
    ASSERT_EQ(build.queue.shapes.size(), queueBefore.size());
    // The new queue has the same length. Its first n-1 shapes are the old queue without its head,
    // and one new shape is appended at the end.
    EXPECT_TRUE(std::equal(queueBefore.begin() + 1, queueBefore.end(), build.queue.shapes.begin()))
        << "the queue moved on by one piece";

    // Each drag step gives a ROOM_MOVE followed by an input MOVE. The right click gives ROTATE and
    // then a ROOM_MOVE. The click gives BUILD, the queue's advance and the next piece being
    // offered. The release that ended the drag adds nothing.
    const std::vector<std::string> expected = {
        BuildEvent::ROOM_CHANGE,                    // the piece is offered
        BuildEvent::ROOM_MOVE,   InputEvent::MOVE,  // three cells
        BuildEvent::ROOM_MOVE,   InputEvent::MOVE,       BuildEvent::ROOM_MOVE,
        InputEvent::MOVE,        InputEvent::ROTATE,     BuildEvent::ROOM_MOVE,  // the right button
        InputEvent::BUILD,       BuildEvent::QUEUE_NEXT, BuildEvent::ROOM_CHANGE,
    };
    EXPECT_EQ(events_, expected);
}

TEST_F(InputScenarioTest, APressAwayFromThePiecePansWithMomentum) {
    game().build->showRoom(CellType::floor);
    const Room* piece = game().build->room;
    const pf::Point start = windowOf(4, -3);  // several cells from the piece, clear of the panels
    // The grid point under the press, which a pan must carry along with the pointer.
    const pf::Point grabbed = gridUnder(start);
    window().mouseDown(start.x, start.y);
    frames();
    for (int step = 1; step <= 6; ++step) {
        // Six steps of (-12, +5) pixels, a total of (-72, +30), where the button is released
        // below.
        window().mouseMove(start.x - 12 * step, start.y + 5 * step);
        frames();
    }
    EXPECT_EQ(game().input->mode, InputMode::pan);
    EXPECT_EQ(piece->offsetX, 0) << "the piece stays where it was";
    window().mouseUp(start.x - 72, start.y + 30);
    frames();

    const pf::Point released = windowOf(grabbed.x, grabbed.y);
    EXPECT_LT(released.x, start.x - 50) << "the grabbed point went along with the pointer";
    EXPECT_GT(released.y, start.y + 20);
    frames(10);
    const pf::Point glided = windowOf(grabbed.x, grabbed.y);
    // Ten frames after the release the point has moved more than 20 pixels further, so the pan
    // keeps momentum.
    EXPECT_LT(glided.x, released.x - 20) << "the camera glides on after the release";
    EXPECT_GT(glided.y, released.y + 8);
    // After 120 more frames the glide has ended, and the next 10 frames show no further change.
    frames(120);
    const pf::Point stopped = windowOf(grabbed.x, grabbed.y);
    frames(10);
    EXPECT_EQ(windowOf(grabbed.x, grabbed.y).x, stopped.x) << "and comes to rest";
    // A pan sends no MOVE event, since the piece does not move.
    EXPECT_TRUE(std::find(events_.begin(), events_.end(), InputEvent::MOVE) == events_.end());
}

TEST_F(InputScenarioTest, TheWheelZoomsAboutThePointer) {
    const pf::Point at = {1000, 250};
    const pf::Point grid = gridUnder(at);
    const double zoom = camera().get_zoom();
    window().wheel(at.x, at.y, 1);
    window().wheel(at.x, at.y, 1);
    frames();
    // Each notch up multiplies the zoom by 1.05, so two notches give 1.1025 times the zoom.
    EXPECT_DOUBLE_EQ(camera().get_zoom(), zoom * 1.05 * 1.05);
    // The grid point under the pointer stays under it, to within 1e-9 pixels.
    EXPECT_NEAR(windowOf(grid.x, grid.y).x, at.x, 1e-9);
    EXPECT_NEAR(windowOf(grid.x, grid.y).y, at.y, 1e-9);
    window().wheel(at.x, at.y, -1);
    frames(3);
    // A notch down multiplies by 0.95 rather than dividing by 1.05, so 1 becomes 1.1025 and then
    // 1.047375, not the starting zoom.
    EXPECT_DOUBLE_EQ(camera().get_zoom(), zoom * 1.05 * 1.05 * 0.95);
    EXPECT_NEAR(windowOf(grid.x, grid.y).x, at.x, 1e-9);
}

TEST_F(InputScenarioTest, KeysPanZoomRotateAndOpenTheMenu) {
    game().build->showRoom(CellType::floor);
    const pf::Point grid = gridUnder({640, 400});
    window().keyDown(pf::Key::A);
    // A held key pans each frame; thirty frames move the content more than 100 pixels.
    frames(30);
    window().keyUp(pf::Key::A);
    frames();
    EXPECT_GT(windowOf(grid.x, grid.y).x, 640 + 100) << "A moves the view's content to the right";

    const double zoom = camera().get_zoom();
    window().keyDown(pf::Key::Q);
    frames(5);
    window().keyUp(pf::Key::Q);
    frames();
    EXPECT_GT(camera().get_zoom(), zoom * 1.08);

    // The auto-repeats are ignored: one press gives one rotation.
    window().keyDown(pf::Key::Space, ' ', 2);  // held: two auto-repeats arrive before the next frame
    frames();
    window().keyUp(pf::Key::Space, ' ');
    frames();
    EXPECT_EQ(std::count(events_.begin(), events_.end(), std::string(InputEvent::ROTATE)), 1);

    // Escape works here because the game is running, so the home button is shown.
    window().keyDown(pf::Key::Escape);
    frames();
    EXPECT_TRUE(game().gui->get_inMenu());
    EXPECT_EQ(std::count(events_.begin(), events_.end(), std::string(InputEvent::MENU)), 1);
}

}  // namespace
}  // namespace bh
