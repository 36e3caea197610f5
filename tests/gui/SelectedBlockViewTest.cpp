// The selected-room panel in the running game: which buttons and labels each state of the piece and
// the selection shows, what its buttons do, the description's precedence and colour, and how it
// makes room for the message bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Settings.h"
#include "core/WorldArena.h"
#include "gui/GUIManager.h"
#include "gui/MessageBar.h"
#include "gui/SelectedBlockView.h"
#include "shell/Game.h"
#include "support/InterfaceHarness.h"
#include "tutorial/TutorialManager.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/ModuleBase.h"

namespace bh {
namespace {

using test::InterfaceHarness;
using test::StageSize;

// Runs every test once per stage size named at the end of the file; the harness is built from that
// parameter before SetUp starts a new game, so each test reads the Settings layout values after
// the stage is in place.
class SelectedBlockViewTest : public ::testing::TestWithParam<StageSize> {
protected:
    void SetUp() override { ui_.startNewGame(); }

    SelectedBlockView& view() { return *ui_.gui().selectedview; }
    BuildManager& build() { return *ui_.game().build; }
    // Frames for the build update and the buttons' 0.1 s fades.
    void settle() { ui_.advance(0.2); }
    // A button counts as shown only when both its showing flag and its display visibility are
    // true; either one alone fails the check.
    bool shown(const TextButton& button) { return button.get_isShowing() && button.visible(); }

    InterfaceHarness ui_{GetParam()};
};

// A room of one monolith cell, as a map holds it.
Room* monolithRoom() {
    // The room and its cell come from WorldArena::make and are never added to the station, so the
    // selection set from this function is the only thing that points at them.
    Room* room = WorldArena::make<Room>(CellType::monolith, 0);
    Cell* cell = WorldArena::make<Cell>(CellType::monolith);
    room->set(0, 0, cell);
    room->entrance = cell;
    return room;
}

// Table-driven: each row clears the piece and the selection, arranges one state, lets the view
// settle, then checks all four buttons, the cancel label, and the description's text and colour.
TEST_P(SelectedBlockViewTest, EachStateShowsItsButtonsLabelAndDescription) {
    struct Row {
        const char* state;
        std::function<void(InterfaceHarness&)> arrange;
        // Expected visibility of the cancel, confirm, rotate and priority buttons, in that order.
        bool cancel, confirm, rotate, priority;
        std::string cancelText;  // as the button shows it
        std::string description;
        // Compared only when the expected description is non-empty, so the zero in the last row is
        // never checked.
        std::uint32_t color;
    };
    // The trailing spaces in the cancel labels and the status after "\n" are part of the expected
    // text. Confirm shows only for a piece in a buildable place, and priority only for an
    // unprioritised room under construction. A monolith shows no buttons at all but still has a
    // description.
    const Row rows[] = {
        {"a piece that may be built here",
         [](InterfaceHarness& h) { ASSERT_TRUE(h.movePieceToBuildablePlace(CellType::reactor)); }, true, true, true,
         false, "cancel ", Settings::getRoomDescription(CellType::reactor), Settings::COLOR_ROOM_REACTOR},
        {"a piece over the station",
         [](InterfaceHarness& h) {
             h.game().build->showRoom(CellType::kitchen);
             // Moving the piece this way puts it over the station, and this row expects confirm to
             // be hidden while cancel and rotate stay.
             h.game().build->moveRoom(-1, -1);
         },
         true, false, true, false, "cancel ", Settings::getRoomDescription(CellType::kitchen),
         Settings::COLOR_ROOM_KITCHEN},
        {"a placed room being built",
         [](InterfaceHarness& h) { h.game().build->set_selected(h.placeRoom(CellType::garden)); }, true, false, false,
         true, "cancel (no cost)  ", Settings::getRoomDescription(CellType::garden), Settings::COLOR_ROOM_GARDEN},
        {"a prioritised room being built",
         [](InterfaceHarness& h) {
             Room* room = h.placeRoom(CellType::garden);
             h.game().build->prioritize(room);
             h.game().build->set_selected(room);
         },
         true, false, false, false, "cancel (no cost)  ", Settings::getRoomDescription(CellType::garden),
         Settings::COLOR_ROOM_GARDEN},
        {"a finished room: its status below its description",
         [](InterfaceHarness& h) {
             Room* room = h.placeRoom(CellType::weapon);
             // Completing construction is what turns the cancel label into the disassemble label
             // and adds the status line in the expected description.
             room->completeConstruction();
             h.game().build->set_selected(room);
         },
         true, false, false, false, "disassemble room (returns 75% of value)  ",
         Settings::getRoomDescription(CellType::weapon) + "\nnot manned (0 of " +
             std::to_string(Settings::WEAPON_MAX_MINIONS) + ") ",
         Settings::COLOR_ROOM_WEAPON},
        {"a finished kitchen without sludge",
         [](InterfaceHarness& h) {
             Room* room = h.placeRoom(CellType::kitchen);
             room->completeConstruction();
             h.game().build->set_selected(room);
         },
         true, false, false, false, "disassemble room (returns 75% of value)  ",
         Settings::getRoomDescription(CellType::kitchen) + "\nneeds sludge from garden", Settings::COLOR_ROOM_KITCHEN},
        {"a monolith", [](InterfaceHarness& h) { h.game().build->set_selected(monolithRoom()); }, false, false, false,
         false, "cancel ", Settings::getRoomDescription(CellType::monolith),
         SelectedBlockView::DESCRIPTION_PLAIN_COLOR},
        {"a corridor piece", [](InterfaceHarness& h) { ASSERT_TRUE(h.movePieceToBuildablePlace(CellType::floor)); },
         true, true, true, false, "cancel ", Settings::getRoomDescription(CellType::floor),
         SelectedBlockView::DESCRIPTION_PLAIN_COLOR},
        {"nothing", [](InterfaceHarness&) {}, false, false, false, false, "cancel ", "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        // Both are cleared before every row: the selection outranks the piece in the description,
        // so a leftover from the previous row would hide the state under test.
        build().cancelRoom();
        build().set_selected(nullptr);
        // The first settle lets the previous row's fades finish. The second, after arranging, lets
        // the build update reach the view before anything is read.
        settle();
        row.arrange(ui_);
        settle();
        EXPECT_EQ(shown(*view()._cancel), row.cancel);
        EXPECT_EQ(shown(*view()._confirm), row.confirm);
        EXPECT_EQ(shown(*view()._rotate), row.rotate);
        EXPECT_EQ(shown(*view()._priority), row.priority);
        // The cancel label is compared only while cancel is shown, so the "cancel " in the nothing
        // row is never checked.
        if (row.cancel) {
            EXPECT_EQ(view()._cancel->get_text(), row.cancelText);
        }
        EXPECT_EQ(view()._description->get_text(), row.description);
        if (!row.description.empty()) {
            EXPECT_EQ(view()._description->get_textColor(), row.color);
        }
    }
}

TEST_P(SelectedBlockViewTest, TheButtonsActOnThePieceAndTheSelection) {
    ASSERT_TRUE(ui_.movePieceToBuildablePlace(CellType::reactor));
    settle();
    // The piece pointer and a copy of the queue are taken before confirming. After the click, the
    // new first shape can then be compared with the old second one.
    Room* piece = build().room;
    const std::vector<int> queue = build().queue.shapes;
    // Records the cell coordinates in cellsOrdered order, so any change of shape or order after
    // the rotate click compares unequal.
    auto cellsOf = [](const Room& room) {
        std::vector<std::pair<int, int>> cells;
        for (const Cell* cell : room.cellsOrdered()) cells.emplace_back(cell->x, cell->y);
        return cells;
    };
    const auto before = cellsOf(*piece);
    ui_.clickOn("selectedview/rotate");
    EXPECT_NE(cellsOf(*piece), before) << "a quarter turn";
    // Rotated in place it may no longer fit; bring it back to a good place and build it.
    ASSERT_TRUE(ui_.movePieceToBuildablePlace(CellType::reactor));
    settle();
    ui_.clickOn("selectedview/confirm");
    // Confirm consumes the piece: nothing is out afterwards.
    EXPECT_EQ(build().room, nullptr);
    EXPECT_EQ(build().queue.shapes[0], queue[1]) << "the queue advanced";

    // The confirmed room is taken to be the last one in the station's room list.
    Room* placed = build().station->rooms.back();
    build().set_selected(placed);
    settle();
    ui_.clickOn("selectedview/priority");
    // The priority button writes BuildManager::kPriority into the selected room's
    // constructionPriority.
    EXPECT_EQ(placed->constructionPriority, BuildManager::kPriority);
    settle();
    EXPECT_FALSE(shown(*view()._priority)) << "a prioritised room cannot be prioritised again";
    // Cancel on a room that is still being built removes it from the station and also clears the
    // selection.
    ui_.clickOn("selectedview/cancel");
    EXPECT_EQ(build().selected(), nullptr);
    EXPECT_EQ(std::find(build().station->rooms.begin(), build().station->rooms.end(), placed),
              build().station->rooms.end())
        << "cancelled at no cost";

    ASSERT_TRUE(ui_.movePieceToBuildablePlace(CellType::floor));
    settle();
    // Cancel on a piece that is out only withdraws the piece.
    ui_.clickOn("selectedview/cancel");
    EXPECT_EQ(build().room, nullptr);
    view().handleClickCancel(nullptr);  // nothing out, nothing selected: nothing happens
    EXPECT_EQ(build().room, nullptr);
}

TEST_P(SelectedBlockViewTest, APressInThePickerShowsItsTypeUntilTheNextUpdate) {
    // A point 60 units into the picker's fourth slot, which is the garden slot here.
    const double gardens = ui_.gui().roomtype->slotLeft(3) + 60;
    ui_.move(gardens, 40);
    // The description changes on the press itself, before any frame runs.
    ui_.press(gardens, 40);
    EXPECT_EQ(view()._description->get_text(), Settings::getRoomDescription(CellType::garden));
    EXPECT_EQ(view()._description->get_textColor(), Settings::COLOR_ROOM_GARDEN);
    ui_.release(gardens, 40);
    EXPECT_EQ(view()._description->get_text(), Settings::getRoomDescription(CellType::garden)) << "kept";
    build().station->invalidate(false);  // anything that sends the build update
    // After one frame the picker's preview is gone. Nothing is out or selected, so the description
    // is empty.
    ui_.frame();
    EXPECT_EQ(view()._description->get_text(), "");

    // The piece outranks the picker, the selection outranks the piece.
    Room* placed = ui_.placeRoom(CellType::barrack);
    ASSERT_NE(placed, nullptr);
    ASSERT_TRUE(ui_.movePieceToBuildablePlace(CellType::kitchen));
    ui_.frame();
    // With a piece out and no selection, the piece's type replaces the picker's.
    EXPECT_EQ(view()._description->get_text(), Settings::getRoomDescription(CellType::kitchen));
    build().cancelRoom();
    build().set_selected(placed);
    ui_.frame();
    // The selection wins even though the barrack room was placed before the kitchen piece came
    // out.
    EXPECT_EQ(view()._description->get_text(), Settings::getRoomDescription(CellType::barrack));
    // It ends 20 units from the right edge.
    const pf::Rect box = ui_.boundsOf("selectedview/description");
    EXPECT_NEAR(box.x + box.width, Settings::STAGE_W - SelectedBlockView::DESCRIPTION_MARGIN_R + 4, 0.5);
}

TEST_P(SelectedBlockViewTest, TheStatusLineFollowsTheSelectedRoomOnceASecond) {
    Room* room = ui_.placeRoom(CellType::weapon);
    ASSERT_NE(room, nullptr);
    room->completeConstruction();
    build().set_selected(room);
    settle();
    // The text taken here holds the "not manned" status of a finished, unmanned weapon room.
    const std::string unmanned = view()._description->get_text();
    room->module->progress = 0.5;  // manned since
    ui_.frame();
    // One frame is not enough: the status is not refreshed on every frame.
    EXPECT_EQ(view()._description->get_text(), unmanned) << "nothing announced the change";
    // Polls for up to 1.2 s, a little over the one-second refresh in the test's name.
    EXPECT_TRUE(ui_.until([&] { return view()._description->get_text() != unmanned; }, 1.2));
    // After the refresh the status line after the newline reads manned.
    EXPECT_NE(view()._description->get_text().find("\nmanned ("), std::string::npos);
}

TEST_P(SelectedBlockViewTest, TheCancelButtonOrTheDescriptionMakesRoomForTheMessageBar) {
    // On the small stage the description slides down 35 units; otherwise the cancel button slides
    // from CANCEL_Y to y 219.
    const bool small = Settings::SCREEN_SMALL;
    pf::DisplayObject& moved = small ? static_cast<pf::DisplayObject&>(*view()._description) : *view()._cancel;
    const double home = small ? SelectedBlockView::DESCRIPTION_Y_SMALL : SelectedBlockView::CANCEL_Y;
    const double away = small ? home + 35 : 219;
    // Precondition: the element starts at its home position.
    ASSERT_EQ(moved.y(), home);
    ui_.game().tutorial->setGUI(nullptr);  // the bar is driven by hand here: the tutorial lets go of it
    MessageBar& bar = *ui_.gui().tutorial->bar;
    bar.show();
    // The slide is under way at 0.25 s and complete by 0.55 s after the bar shows.
    ui_.advance(0.25);
    EXPECT_GT(moved.y(), home);
    EXPECT_LT(moved.y(), away);
    ui_.advance(0.3);
    EXPECT_EQ(moved.y(), away);

    bar.hide();
    // After the hide it stays put for 1.4 s. At 1.75 s it is moving, and at 2.25 s it is back
    // home.
    ui_.advance(1.4);
    EXPECT_EQ(moved.y(), away) << "it waits 1.5 s";
    ui_.advance(0.35);
    EXPECT_GT(moved.y(), home);
    EXPECT_LT(moved.y(), away);
    ui_.advance(0.5);
    EXPECT_EQ(moved.y(), home);

    // Shown again while the return still waits: the return never comes.
    bar.show();
    ui_.advance(0.6);
    bar.hide();
    ui_.advance(1.0);
    bar.show();
    ui_.advance(3);
    EXPECT_EQ(moved.y(), away);
}

TEST_P(SelectedBlockViewTest, TheButtonsStandAtTheirPlacesInTheLayout) {
    // On the small stage the right-hand buttons sit 15 units lower relative to the bottom edge.
    const double s = Settings::SCREEN_SMALL ? 15 : 0;
    const double w = Settings::STAGE_W;
    const double h = Settings::STAGE_H;
    struct Row {
        const TextButton* button;
        double x, y;
    };
    // Cancel has a fixed x of 20 and a y that depends on the stage. The other three are placed
    // from the right and bottom edges.
    const Row rows[] = {
        {view()._cancel.get(), 20, Settings::SCREEN_SMALL ? 134.0 : 154.0},
        {view()._confirm.get(), w - 122, h + s - 188},
        {view()._rotate.get(), w - 129, h + s - 148},
        {view()._priority.get(), w - 93, h + s - 148},
    };
    for (const Row& row : rows) {
        // A label that would reach the stage's edge from there moves left to end 12 units from it.
        const double labelEnd = row.button->textfield->x() + row.button->textfield->get_textWidth();
        const double x = row.x == 20 ? 20 : std::min(row.x, w - SelectedBlockView::RIGHT_MARGIN - labelEnd);
        EXPECT_EQ(row.button->x(), x) << row.button->name();
        EXPECT_EQ(row.button->y(), row.y) << row.button->name();
        // Whatever x is chosen, no label may pass the right margin.
        EXPECT_LE(row.button->x() + labelEnd, w - SelectedBlockView::RIGHT_MARGIN) << row.button->name();
    }
    // The description's y depends on the stage size.
    EXPECT_EQ(view()._description->y(), Settings::SCREEN_SMALL ? 85 : 110);
}

// The name generator uses each parameter's name, so the stage appears in every test name.
INSTANTIATE_TEST_SUITE_P(Stages, SelectedBlockViewTest, ::testing::Values(test::kNormalStage, test::kSmallStage),
                         [](const ::testing::TestParamInfo<StageSize>& stage) {
                             return std::string(stage.param.name);
                         });

}  // namespace
}  // namespace bh
