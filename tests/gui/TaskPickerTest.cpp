// The task picker in the running game: the column under the pointer, what a press picks up, the
// drops it refuses, the minion icons, the lowered names of jobs that cannot be worked, and the
// layout of both stage sizes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Settings.h"
#include "gui/GUIManager.h"
#include "gui/TaskPicker.h"
#include "shell/Game.h"
#include "support/InterfaceHarness.h"
#include "world/actors/Minion.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Station.h"
#include "world/tasks/TaskManager.h"

namespace bh {
namespace {

using test::InterfaceHarness;
using test::StageSize;

// Each test starts with a new game plus 3 added crew, and recounts so that the task totals list
// those minions before the test acts.
class TaskPickerTest : public ::testing::TestWithParam<StageSize> {
protected:
    void SetUp() override {
        ui_.startNewGame();
        ui_.addCrew(3);
        recount();
    }

    TaskPicker& picker() { return *ui_.gui().taskpicker; }
    TaskManager& tasks() { return *ui_.game().tasks; }
    // The totals the picker draws and picks from change only through TaskManager::update, so tests
    // call this after changing crew or rooms.
    void recount() {
        tasks().update();
        tasks().update();  // idle counts as available once the last count found an idle minion
    }
    // The logical y of the band's middle, and the x of a column's middle.
    double bandY() { return Settings::STAGE_H - 40; }
    double columnX(TaskType type) { return TaskPicker::getSwipeX(type) + TaskPicker::ITEM_SIZE / 2.0; }
    // Counts both the inactive and the active minions in a job's record. The record is found by
    // the TaskType's value.
    std::size_t crewIn(TaskType type) {
        const TaskRecord& record = (*tasks().tasks())[static_cast<std::size_t>(type)];
        return record.inactive.size() + record.active.size();
    }
    // A press at x, a move to toX a frame later, and a release there.
    void dragAcross(double x, double toX) {
        ui_.move(x, bandY());
        ui_.press(x, bandY());
        ui_.move(toX, bandY());
        ui_.release(toX, bandY());
    }

    InterfaceHarness ui_{GetParam()};
};

TEST_P(TaskPickerTest, ColumnsSpanTheirWidthStrictlyAndTheIdleColumnReachesTheLeftEdge) {
    const bool small = Settings::SCREEN_SMALL;
    // Integer division: (1280 + 5) / 6 is 214 on the small stage, against 185 on the normal one.
    EXPECT_EQ(TaskPicker::ITEM_SIZE, small ? (1280 + 5) / 6 : 185);
    EXPECT_EQ(TaskPicker::MARGIN_R, small ? 200 : 130);
    const int w = TaskPicker::ITEM_SIZE;
    struct Row {
        double x;
        int column;
    };
    // Columns start at x 35 and are strictly open at both edges. With w = 185, x 220 gives -1 and
    // 220.5 gives column 1. Points below 35 give column 0, and points past the sixth column give
    // -1.
    const Row rows[] = {
        {0, 0},
        {30, 0},
        {35, -1},  // left of the first column counts as idle
        {35.5, 0},
        {35.0 + w, -1},
        {35.5 + w, 1},
        {35.0 + 3 * w + 1, 3},
        {35.0 + 6 * w - 1, 5},
        {35.0 + 6 * w, -1},
        {35.0 + 6 * w + 40, -1},
    };
    for (const Row& row : rows) EXPECT_EQ(TaskPicker::getTaskIndex(row.x), row.column) << "x " << row.x;
    // Each option's x is 35 plus w for each column before it.
    for (std::size_t i = 0; i < picker()._options.size(); ++i) {
        EXPECT_EQ(picker()._options[i]->x(), 35.0 + w * static_cast<double>(i));
    }
    // The picker's y is measured up from the stage's bottom, by an amount that depends on the
    // stage.
    EXPECT_EQ(picker().y(), Settings::STAGE_H - (small ? 97 : 112));
}

TEST_P(TaskPickerTest, EveryRefusedDropOnlyPlaysTheCancelSound) {
    // Preconditions: all three crew are idle, and the reactor job is unavailable.
    ASSERT_EQ(crewIn(TaskType::idle), 3u);
    ASSERT_FALSE((*tasks().tasks())[static_cast<std::size_t>(TaskType::reactor)].available);
    const double boundary = 35.0 + TaskPicker::ITEM_SIZE;  // between idle and engineering
    struct Row {
        const char* what;
        double from;
        double to;
        std::vector<Sfx> sounds;
    };
    // The toggle sound appears only in rows where the pointer is released on a different column or
    // on a gap from where it was pressed. Cancel appears in every row except the release on no
    // column.
    const std::vector<Sfx> cancel{Sfx::minion_task_cancel};
    const std::vector<Sfx> toggleThenCancel{Sfx::minion_task_toggle, Sfx::minion_task_cancel};
    const Row rows[] = {
        {"back on the source", columnX(TaskType::idle), columnX(TaskType::idle), cancel},
        {"on a job without its room", columnX(TaskType::idle), columnX(TaskType::reactor), toggleThenCancel},
        {"on the idle column", columnX(TaskType::idle) + 20, columnX(TaskType::idle) - 20, cancel},
        {"on no column", columnX(TaskType::idle), boundary, {Sfx::minion_task_toggle}},
        {"from an empty column",
         columnX(TaskType::research),
         columnX(TaskType::idle),
         {Sfx::minion_task_cancel, Sfx::minion_task_toggle}},
        {"from a boundary", boundary, columnX(TaskType::idle), {Sfx::minion_task_cancel, Sfx::minion_task_toggle}},
    };
    for (const Row& row : rows) {
        // The sounds are cleared per row, so each row compares only its own sounds.
        ui_.sounds.clear();
        ui_.advance(0.3);  // no click: presses last long enough
        ui_.move(row.from, bandY());
        ui_.press(row.from, bandY());
        // Held for 0.2 s, longer than the 150 ms click window, so every release here is a drop
        // rather than a click.
        ui_.advance(0.2);
        ui_.move(row.to, bandY());
        ui_.release(row.to, bandY());
        EXPECT_EQ(ui_.sounds, row.sounds) << row.what;
        EXPECT_EQ(crewIn(TaskType::idle), 3u) << row.what;
        // Every drop, refused or not, resets both drag indices to -1.
        EXPECT_EQ(picker()._dragStart, -1) << row.what;
        EXPECT_EQ(picker()._dragLast, -1) << row.what;
    }
}

TEST_P(TaskPickerTest, ADropOnAnOpenJobMovesOneMinionAndAClickMovesAnotherFromTheLastSource) {
    ASSERT_NE(ui_.placeRoom(CellType::floor), nullptr) << "a room to build opens construction";
    // The recount makes construction available before the drop.
    recount();
    ui_.sounds.clear();
    ui_.advance(0.3);
    ui_.move(columnX(TaskType::idle), bandY());
    ui_.press(columnX(TaskType::idle), bandY());
    ui_.advance(0.2);
    ui_.move(columnX(TaskType::construction), bandY());
    ui_.release(columnX(TaskType::construction), bandY());
    // Toggle sounds when the pointer reaches construction, and assign sounds on the drop.
    EXPECT_EQ(ui_.sounds, (std::vector<Sfx>{Sfx::minion_task_toggle, Sfx::minion_task_assign}));
    EXPECT_EQ(crewIn(TaskType::construction), 1u) << "the job system's recount moved the icon at once";
    EXPECT_EQ(crewIn(TaskType::idle), 2u);
    // Option 3 draws exactly one fill, the icon of its single minion.
    EXPECT_EQ(picker()._options[3]->graphics().fills().size(), 1u);
    // Idle, column 0, is remembered as the last source; the click that follows takes from it.
    EXPECT_EQ(picker()._lastSource, 0);

    // A click on construction (press and release within 150 ms) takes from idle again.
    ui_.sounds.clear();
    // No time passes between press and release, so this counts as a click rather than a drop.
    ui_.move(columnX(TaskType::construction), bandY());
    ui_.press(columnX(TaskType::construction), bandY());
    ui_.release(columnX(TaskType::construction), bandY());
    EXPECT_EQ(ui_.sounds, std::vector<Sfx>{Sfx::minion_task_assign});
    EXPECT_EQ(crewIn(TaskType::construction), 2u);
    EXPECT_EQ(crewIn(TaskType::idle), 1u);

    // The same click on a column without a minion picks up nothing.
    ui_.sounds.clear();
    ui_.move(columnX(TaskType::research), bandY());
    ui_.press(columnX(TaskType::research), bandY());
    ui_.release(columnX(TaskType::research), bandY());
    // Research has no minion, so the click plays cancel and the counts stay as they were.
    EXPECT_EQ(ui_.sounds, std::vector<Sfx>{Sfx::minion_task_cancel});
    EXPECT_EQ(crewIn(TaskType::construction), 2u);
}

TEST_P(TaskPickerTest, AMinionThatDiedSinceTheLastCountIsNeverPickedUp) {
    const TaskRecord& idle = (*tasks().tasks())[static_cast<std::size_t>(TaskType::idle)];
    // The idle minions from the last count are gathered, inactive first, then active.
    std::vector<Minion*> listed = idle.inactive;
    listed.insert(listed.end(), idle.active.begin(), idle.active.end());
    ASSERT_EQ(listed.size(), 3u);
    listed[0]->hp = 0;
    // With the first dead and no recount, getMinion(0) passes over it and returns a living one.
    EXPECT_NE(picker().getMinion(0), listed[0]);
    EXPECT_TRUE(picker().getMinion(0)->isAlive());
    listed[1]->hp = 0;
    listed[2]->hp = 0;
    // Once all three are dead, column 0 yields nullptr, still without a recount.
    EXPECT_EQ(picker().getMinion(0), nullptr) << "a column of the dead gives nobody";
}

// The totals are recounted in frames only. Two new games with no frame between them free the first
// game's world: the totals must not name its crew any more when the picker draws or picks.
TEST_P(TaskPickerTest, TwoNewGamesWithoutAFrameLeaveTheTotalsNamingNoMinionOfAFreedWorld) {
    ASSERT_EQ(crewIn(TaskType::idle), 3u);
    // Two resets with no frame in between.
    ui_.game().reset(false, 0);
    ui_.game().reset(false, 0);
    // The totals are already empty before any frame.
    for (const TaskType type : kTaskTypes) EXPECT_EQ(crewIn(type), 0u) << taskTypeName(type);
    // Rendering now draws no icons, and picking yields nobody.
    picker().render();
    for (const auto& column : picker()._options) EXPECT_TRUE(column->graphics().fills().empty()) << "no icons";
    EXPECT_EQ(picker().getMinion(0), nullptr);
    ui_.frame();
    EXPECT_EQ(crewIn(TaskType::idle), 0u) << "the new game's first count: no crew has arrived yet";
}

TEST_P(TaskPickerTest, APressLightsItsColumnAndTheLineExplainsTheJobUnderThePointer) {
    ui_.move(columnX(TaskType::idle), bandY());
    ui_.press(columnX(TaskType::idle), bandY());
    // The press records idle, column 0, as the drag start.
    EXPECT_EQ(picker()._dragStart, 0);
    const auto& idleFills = picker()._options[0]->graphics().fills();
    ASSERT_FALSE(idleFills.empty());
    // The pressed column's first fill is its highlight, in this colour at alpha 0.3.
    EXPECT_EQ(idleFills.front().rgb, 0xBDC9A5u);
    EXPECT_DOUBLE_EQ(idleFills.front().alpha, 0.3);
    EXPECT_EQ(picker()._description->get_text(), "") << "idle has no description";

    ui_.move(columnX(TaskType::weapons), bandY());
    // Moving onto weapons updates the last column to 4 while the press is still held.
    EXPECT_EQ(picker()._dragLast, 4);
    EXPECT_EQ(picker()._description->get_text(), "(task currently unavailable)");
    // An unavailable job shows the fixed notice in UNAVAILABLE_COLOR, and its highlight is fainter
    // at alpha 0.1.
    EXPECT_EQ(picker()._description->get_textColor(), TaskPicker::UNAVAILABLE_COLOR);
    EXPECT_DOUBLE_EQ(picker()._options[4]->graphics().fills().front().alpha, 0.1) << "an unavailable job";
    EXPECT_FALSE(picker()._options[0]->graphics().fills().empty()) << "the source stays lit";

    ui_.release(columnX(TaskType::weapons), bandY());
    EXPECT_EQ(picker()._description->get_text(), "");
    for (const auto& column : picker()._options) {
        // After the release every remaining fill has a bitmap, so no highlight fill is left.
        for (const auto& fill : column->graphics().fills()) EXPECT_EQ(fill.bitmap != nullptr, true) << "icons only";
    }
}

TEST_P(TaskPickerTest, MinionIconsFillTheirRowThenStepDownAndLeft) {
    // Icons per row are (column width - 45) / 10 in integer division: 16 on the small stage and 14
    // on the normal one.
    const std::size_t perRow = Settings::SCREEN_SMALL ? (214 - 45) / 10 : (185 - 45) / 10;
    // SetUp added 3 crew, so perRow - 1 more gives perRow + 2 idle minions.
    ui_.addCrew(static_cast<int>(perRow) - 1);  // two more than a row holds
    recount();
    const auto& vertices = picker()._options[0]->graphics().vertices();
    const auto& fills = picker()._options[0]->graphics().fills();
    ASSERT_EQ(fills.size(), perRow + 2);
    // The corner of the k-th fill is its first vertex.
    auto corner = [&](std::size_t k) { return vertices[fills[k].firstVertex]; };
    EXPECT_NEAR(corner(1).x - corner(0).x, 10, 1e-9) << "10 apart in a row";
    // Fill number perRow is the first icon of the second row.
    EXPECT_NEAR(corner(perRow).x - corner(0).x, -13, 1e-9) << "the second row starts 13 further left";
    EXPECT_NEAR(corner(perRow).y - corner(0).y, 13, 2) << "and 13 lower (idle minions bob by a unit)";
}

TEST_P(TaskPickerTest, UnavailableJobsLowerTheirNamesAndRaiseThemWhenTheyOpen) {
    // The first child of a job's option is taken as its name label.
    auto nameOf = [&](TaskType type) -> const pf::DisplayObject& {
        return picker()._options[static_cast<std::size_t>(type)]->getChildAt(0);
    };
    // 0.7 s lets every name reach its resting place.
    ui_.advance(0.7);
    EXPECT_EQ(nameOf(TaskType::idle).y(), TaskPicker::Y_VISIBLE);
    EXPECT_EQ(nameOf(TaskType::reactor).y(), TaskPicker::Y_HIDDEN);
    EXPECT_EQ(nameOf(TaskType::reactor).x(), TaskPicker::Y_VISIBLE - TaskPicker::Y_HIDDEN);

    ASSERT_NE(ui_.placeRoom(CellType::floor), nullptr) << "a placed room opens construction";
    recount();
    ui_.advance(0.3);
    // 0.3 s after the job opens, the name is partway between the two heights.
    const double halfway = nameOf(TaskType::construction).y();
    EXPECT_GT(halfway, TaskPicker::Y_VISIBLE);
    EXPECT_LT(halfway, TaskPicker::Y_HIDDEN);
    // Every recount while it moves starts the slide again from where it is.
    EXPECT_TRUE(ui_.until([&] { return nameOf(TaskType::construction).y() == TaskPicker::Y_VISIBLE; }, 3));
    EXPECT_EQ(nameOf(TaskType::construction).x(), 0);
}

TEST_P(TaskPickerTest, TheSmallLayoutKeepsItsWideRightMarginForGood) {
    // A height of 720 makes the stage small, and 800 makes it normal again.
    ui_.headless().window().resize(1280, 720);
    ui_.frame(2);
    ASSERT_TRUE(Settings::SCREEN_SMALL);
    ui_.headless().window().resize(1280, 800);
    ui_.frame(2);
    ASSERT_FALSE(Settings::SCREEN_SMALL);
    // The margin stays at the small stage's 200 after the return. The column width, (1280 - 200 -
    // 35) / 6 = 174, and the timeline bar width, 1070, are both derived from it.
    EXPECT_EQ(TaskPicker::MARGIN_R, 200);
    EXPECT_EQ(TaskPicker::ITEM_SIZE, (1280 - 200 - 35) / 6);
    EXPECT_EQ(ui_.gui()._timeline->_bar_w, 1280 - 200 - 10);
}

// The name generator uses each parameter's name, so the stage appears in every test name.
INSTANTIATE_TEST_SUITE_P(Stages, TaskPickerTest, ::testing::Values(test::kNormalStage, test::kSmallStage),
                         [](const ::testing::TestParamInfo<StageSize>& stage) {
                             return std::string(stage.param.name);
                         });

}  // namespace
}  // namespace bh
