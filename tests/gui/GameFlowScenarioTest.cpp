// The in-game interface played from start to the menu and back by the committed input scripts, one
// per layout, through the whole game in the harness as the program's --input plays them: each
// step is checked in the frame after it, the tutorial's messages as they come, and the screen
// mid-game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "gui/GUIManager.h"
#include "gui/TimeDisplay.h"
#include "input/InputManager.h"
#include "platform/Bitmap.h"
#include "shell/Game.h"
#include "shell/Timestep.h"
#include "support/GameTestSupport.h"
#include "support/InterfaceHarness.h"
#include "world/actors/EnemyManager.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/ResourceManager.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/tasks/TaskManager.h"

namespace bh {
namespace {

using test::InterfaceHarness;

struct Flow {
    const char* name;
    const char* script;
    bool small;
};

std::string scriptPath(const Flow& flow) {
    return std::string(BRENHAVLIN_SOURCE_DIR) + "/tests/gui/scripts/" + flow.script;
}

// Pixels within 40 of a colour on every channel, in a rectangle of the image.
int flowPixelsNear(const pf::Bitmap& image, int x0, int y0, int w, int h, std::uint32_t rgb) {
    int found = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const std::uint32_t p = image.getPixel(x, y);
            bool close = true;
            for (int shift : {16, 8, 0}) {
                close = close &&
                        std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) <= 40;
            }
            found += close ? 1 : 0;
        }
    }
    return found;
}

class GameFlowScenarioTest : public ::testing::TestWithParam<Flow> {
protected:
    BuildManager& build() { return *ui_.game().build; }
    GUIManager& gui() { return ui_.gui(); }
    std::vector<std::pair<int, int>> cellsOf(const Room& room) {
        std::vector<std::pair<int, int>> cells;
        for (const Cell* cell : room.cellsOrdered()) cells.emplace_back(cell->x, cell->y);
        return cells;
    }
    bool showing(const TextButton& button) { return button.get_isShowing(); }

    InterfaceHarness ui_{
        {.width = 1280, .height = 720, .seed = 7, .shippedLevels = true, .script = scriptPath(GetParam())}};
};

TEST_P(GameFlowScenarioTest, APlayerBuildsAssignsSelectsReadsAndGoesToTheMenuAndBack) {
    ui_.runUntilFrame(340);
    ASSERT_FALSE(gui().get_inMenu()) << "a new game runs";
    ASSERT_EQ(Settings::SCREEN_SMALL, GetParam().small);
    for (GUIBase* panel : std::vector<GUIBase*>{gui().roomtype.get(), gui()._queuepreview.get(), gui().taskpicker.get(),
                                                gui()._resourceview.get(), gui().selectedview.get(),
                                                gui()._timeline.get(), gui().tutorial.get()}) {
        EXPECT_TRUE(panel->get_isShowing()) << panel->name();
    }
    const std::size_t roomsAtStart = build().station->rooms.size();
    const std::vector<int> queueAtStart = build().queue.shapes;

    // Picked and dragged out of the band.
    ui_.runUntilFrame(420);
    ASSERT_NE(build().room, nullptr);
    EXPECT_EQ(build().room->type(), CellType::floor);
    EXPECT_EQ(build().room->shape, queueAtStart[0]);
    EXPECT_EQ(ui_.game().input->mode, InputMode::move);
    EXPECT_EQ(gui().selectedview->_description->get_text(), Settings::getRoomDescription(CellType::floor));
    EXPECT_TRUE(showing(*gui().selectedview->_rotate));
    EXPECT_TRUE(showing(*gui().selectedview->_cancel));
    const auto unturned = cellsOf(*build().room);

    // Turned with its button, dragged to a place where it may stand, built with its button.
    ui_.runUntilFrame(450);
    EXPECT_NE(cellsOf(*build().room), unturned);
    ui_.runUntilFrame(510);
    EXPECT_TRUE(build().canBuild());
    EXPECT_TRUE(showing(*gui().selectedview->_confirm));
    ui_.runUntilFrame(525);
    EXPECT_EQ(build().room, nullptr);
    ASSERT_EQ(build().station->rooms.size(), roomsAtStart + 1);
    Room* placed = build().station->rooms.back();
    EXPECT_EQ(build().queue.shapes[0], queueAtStart[1]);
    EXPECT_EQ(gui()._queuepreview->_offset, 1) << "the preview moves up";
    ui_.runUntilFrame(620);
    EXPECT_EQ(gui()._queuepreview->_offset, 0);

    // The crew has come: a minion taken from idle and dropped on construction.
    ui_.runUntilFrame(700);
    ASSERT_EQ(build().station->minions.size(), 2u);
    // Each recount replaces the records.
    auto crewIn = [&](TaskType type) {
        const TaskRecord& record = (*ui_.game().tasks->tasks())[static_cast<std::size_t>(type)];
        return record.inactive.size() + record.active.size();
    };
    EXPECT_EQ(crewIn(TaskType::idle), 2u);
    ui_.sounds.clear();
    ui_.runUntilFrame(745);
    EXPECT_NE(std::find(ui_.sounds.begin(), ui_.sounds.end(), Sfx::minion_task_assign), ui_.sounds.end())
        << "construction takes the minion";
    EXPECT_EQ(crewIn(TaskType::construction), 1u);
    EXPECT_EQ(crewIn(TaskType::idle), 1u);
    EXPECT_EQ(gui().taskpicker->_options[3]->graphics().fills().size(), 1u) << "its icon moved along";
    EXPECT_EQ(gui().taskpicker->_options[0]->graphics().fills().size(), 1u);

    // The tutorial has seen the corridor placed and the crew come: its message asks for the drag to
    // construction, with the job's name in its colour, the swipe hint shows the drag, and the cancel
    // button (on small screens the description) makes room for the bar.
    ui_.runUntilFrame(770);
    const MessageBar& bar = *gui().tutorial->bar;
    EXPECT_TRUE(bar.get_isShowing());
    EXPECT_EQ(bar.get_message(), "to start building, assign some minions to do construction.");
    ASSERT_EQ(bar.labels_.size(), 2u);
    EXPECT_EQ(bar.labels_[1]->get_textColor(), Settings::getTaskColor(TaskType::construction));
    EXPECT_TRUE(gui().tutorial->swipe->get_hasSwipe());
    if (GetParam().small) {
        EXPECT_EQ(gui().selectedview->_description->y(), SelectedBlockView::DESCRIPTION_Y_SMALL + 35);
    } else {
        EXPECT_EQ(gui().selectedview->_cancel->y(), SelectedBlockView::CANCEL_AVOID_Y);
    }

    // The new room selected and prioritised.
    ui_.runUntilFrame(790);
    EXPECT_EQ(build().selected(), placed);
    EXPECT_EQ(gui().selectedview->_cancel->get_text(), "cancel (no cost)  ");
    EXPECT_TRUE(showing(*gui().selectedview->_priority));
    ui_.runUntilFrame(830);
    EXPECT_EQ(placed->constructionPriority, BuildManager::kPriority);
    EXPECT_FALSE(showing(*gui().selectedview->_priority));

    // The stock has been counted.
    const char* totals[] = {"15 ", "10 ", "8 "};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(gui()._resourceview->_fields[i]->get_text(), totals[i]);

    // A reactor piece out: the panels on screen tell about it. Then cancelled.
    ui_.runUntilFrame(875);
    {
        const pf::Bitmap image = ui_.screenshot();
        const int height = GetParam().small ? 720 : 800;
        ASSERT_EQ(image.height(), height);
        const int s = GetParam().small ? 15 : 0;
        EXPECT_GT(flowPixelsNear(image, 1130, height + s - 195, 150, 30, 0x14D900), 30) << "\"build room\"";
        EXPECT_GT(flowPixelsNear(image, 700, 60, 580, 80, Settings::COLOR_ROOM_REACTOR), 50)
            << "the reactor's description";
        EXPECT_GT(flowPixelsNear(image, 200, 0, 140, 45, Settings::COLOR_FLOOR), 30) << "\"corridor\" in the band";
        EXPECT_GT(flowPixelsNear(image, 1150, height - 100, 130, 100, Settings::COLOR_ENERGY), 10)
            << "the energy total";
        EXPECT_GT(flowPixelsNear(image, 20, height - 80, 120, 40, 0xBDC9A5), 10) << "\"idle\" in the bottom band";
    }
    ui_.runUntilFrame(890);
    ASSERT_NE(build().room, nullptr);
    EXPECT_EQ(build().room->type(), CellType::reactor);
    EXPECT_EQ(gui().selectedview->_description->get_text(), Settings::getRoomDescription(CellType::reactor));
    ui_.runUntilFrame(910);
    EXPECT_EQ(build().room, nullptr);

    // Escape, the menu, and back to the same station.
    ui_.runUntilFrame(965);
    EXPECT_TRUE(gui().get_inMenu());
    ui_.runUntilFrame(1200);
    EXPECT_FALSE(gui().get_inMenu());
    EXPECT_EQ(build().station->rooms.size(), roomsAtStart + 1);
    EXPECT_TRUE(gui().roomtype->get_isShowing());

    // The builder completes the room.
    EXPECT_FALSE(placed->constructed());
    ui_.runUntilFrame(1800);
    EXPECT_TRUE(placed->constructed());

    // Both minions build; six corridors pressed out of the band and placed by their release.
    ui_.runUntilFrame(1850);
    EXPECT_EQ(crewIn(TaskType::construction), 2u);
    ui_.runUntilFrame(2128);
    EXPECT_EQ(build().station->rooms.size(), roomsAtStart + 7);
    EXPECT_EQ(build().room, nullptr);

    // Fast forward until every new room stands.
    ui_.runUntilFrame(2650);
    EXPECT_GT(ui_.game().timestep->gameSpeed, Settings::DEFAULT_GAME_SPEED);
    EXPECT_TRUE(std::all_of(build().station->rooms.begin(), build().station->rooms.end(),
                            [](const Room* room) { return room->constructed(); }));

    // Seven new rooms start the waves: the countdown fills the bar, red up to its elapsed share.
    EnemyManager& enemies = *ui_.game().enemies;
    EnemySpawnTimeline& timeline = *gui()._timeline;
    ui_.runUntilFrame(3000);
    ASSERT_TRUE(enemies.get_enabled());
    const double elapsed = enemies.get_progress();
    EXPECT_GT(elapsed, 0.3);
    const auto& countdown = timeline.graphics();
    ASSERT_EQ(countdown.fills().size(), 2u);
    double reach = 0;
    for (std::size_t v = countdown.fills()[0].firstVertex; v < countdown.fills()[0].endVertex; ++v) {
        reach = std::max(reach, countdown.vertices()[v].x);
    }
    EXPECT_NEAR(reach, elapsed * timeline._bar_w, timeline._bar_w * 0.01);

    // The first wave: its banner fades in and stands.
    EXPECT_DOUBLE_EQ(timeline._text->alpha(), 0);
    ui_.runUntilFrame(3460);
    EXPECT_EQ(enemies.get_wave(), 0);
    EXPECT_EQ(timeline._text->get_text(), "wave 1  (2 enemies) ");
    EXPECT_GT(timeline._text->alpha(), 0);
    ui_.runUntilFrame(3600);
    EXPECT_DOUBLE_EQ(timeline._text->alpha(), 1);
    EXPECT_LT(enemies.get_progress(), 0.2) << "the next countdown has begun";

    // Escape and back once more; the menu's time display counts the wave.
    ui_.runUntilFrame(3630);
    EXPECT_TRUE(gui().get_inMenu());
    EXPECT_NE(gui().menu->time->textfield->get_text().find("(wave: 1) "), std::string::npos);
    ui_.runUntilFrame(3900);
    EXPECT_FALSE(gui().get_inMenu());
}

INSTANTIATE_TEST_SUITE_P(Layouts, GameFlowScenarioTest,
                         ::testing::Values(Flow{"normal", "game-flow-normal.txt", false},
                                           Flow{"small", "game-flow-small.txt", true}),
                         [](const ::testing::TestParamInfo<Flow>& flow) { return std::string(flow.param.name); });

}  // namespace
}  // namespace bh
