// A new player follows the tutorial, played by the committed input scripts, one per layout, through
// the whole game in the harness as the program's --input plays them: every step of the lessons is
// checked as it comes, and the screen at three moments.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/MessageBarEvent.h"
#include "core/Settings.h"
#include "gui/GUIManager.h"
#include "platform/Bitmap.h"
#include "shell/Game.h"
#include "support/GameTestSupport.h"
#include "support/InterfaceHarness.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialTexts.h"
#include "world/grid/BuildManager.h"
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
    return std::string(BRENHAVLIN_SOURCE_DIR) + "/tests/tutorial/scripts/" + flow.script;
}

// Every message of the run, in the order the script shows them.
const std::vector<std::string> kLessons = test::tutorialTexts({
    "W1",    "T10.1", "T10.2", "T10.3",   "T10.4",   "T10.5",   "T11.1",   "T11.2",
    "T11.3", "T11.4", "T12",   "T13.2",   "T13.3",   "T13.4",   "T13.5.1", "T13.5.2",
    "T13.6", "T13.7", "T14.2", "T14.3.1", "T14.3.2", "T14.3.3", "T16.1",
});

constexpr int kLastFrame = 10760;

// Pixels within `tolerance` of a colour on every channel, in a rectangle of a screenshot.
struct Match {
    int count = 0;
    int left = 1 << 20;
    int right = -1;
};

Match matching(const pf::Bitmap& image, int x0, int y0, int w, int h, std::uint32_t rgb, int tolerance = 40) {
    Match match;
    for (int y = std::max(0, y0); y < std::min(image.height(), y0 + h); ++y) {
        for (int x = std::max(0, x0); x < std::min(image.width(), x0 + w); ++x) {
            const std::uint32_t p = image.getPixel(x, y);
            bool close = true;
            for (int shift : {16, 8, 0}) {
                close = close && std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                          static_cast<int>((rgb >> shift) & 0xFF)) <= tolerance;
            }
            if (!close) continue;
            ++match.count;
            match.left = std::min(match.left, x);
            match.right = std::max(match.right, x);
        }
    }
    return match;
}

// Pixels of a rectangle that differ by more than 8 on some channel between two screenshots.
int changed(const pf::Bitmap& before, const pf::Bitmap& after, int x0, int y0, int w, int h) {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const std::uint32_t a = before.getPixel(x, y);
            const std::uint32_t b = after.getPixel(x, y);
            for (int shift : {16, 8, 0}) {
                if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

// The welcome, the corridor lesson with its pulse and outline, and the swipe hint on screen: the
// message's letters in the bar, in the bar's text colour and in the colours of their keywords.
void expectTheMessagesOnScreen(const Flow& flow, const pf::Bitmap& welcome, const pf::Bitmap& corridor,
                               const pf::Bitmap& swipe) {
    const bool small = flow.small;
    // The bar: the whole width in the normal layout, right of its slanted end in the small one.
    const int barLeft = small ? 160 : 0;
    const int barTop = small ? 76 : 140;
    const int barWidth = 1280 - barLeft;
    const int barHeight = small ? 37 : 60;
    const int centre = 640 + (small ? 70 : 0);
    const std::uint32_t text = MessageBar::PLAIN_COLOR;

    const Match welcomeText = matching(welcome, barLeft, barTop, barWidth, barHeight, text);
    EXPECT_GT(welcomeText.count, 60) << "\"welcome.\"";
    EXPECT_GT(welcomeText.left, centre - 80) << "a short word, centred";
    EXPECT_LT(welcomeText.right, centre + 80);

    const Match corridorText = matching(corridor, barLeft, barTop, barWidth, barHeight, text);
    EXPECT_GT(corridorText.count, 300);
    EXPECT_LT(corridorText.left, centre - 250) << "a whole line";
    EXPECT_GT(corridorText.right, centre + 250);
    EXPECT_GT(matching(corridor, centre - 300, barTop, 300, barHeight, Settings::COLOR_FLOOR).count, 40)
        << "\"corridor\" in its colour";

    // The corridor's slot in the band pulses, and the place for the corridor is outlined in its colour.
    const int lift = small ? 40 : 0;
    const int slotHeight = small ? 76 : 96;
    EXPECT_GT(changed(welcome, corridor, 150, 0, 180, slotHeight), 2000) << "the pulse";
    const int outlineBefore = matching(welcome, 640, 190 - lift, 210, 170, Settings::COLOR_FLOOR).count;
    const int outlineAfter = matching(corridor, 640, 190 - lift, 210, 170, Settings::COLOR_FLOOR).count;
    EXPECT_GT(outlineAfter, outlineBefore + 300) << "the outline";

    const Match swipeText = matching(swipe, barLeft, barTop, barWidth, barHeight, text);
    EXPECT_GT(swipeText.count, 300);
    EXPECT_GT(matching(swipe, centre, barTop, 400, barHeight, Settings::getTaskColor(TaskType::construction)).count, 40)
        << "\"construction\" in its colour";
}

class TutorialFlowTest : public ::testing::TestWithParam<Flow> {
protected:
    TutorialFlowTest() {
        bar().addEventListener(MessageBarEvent::SHOW, [this](pf::Event&) { shown_.push_back(bar().get_message()); });
    }

    BuildManager& build() { return *ui_.game().build; }
    GUIManager& gui() { return ui_.gui(); }
    TutorialManager& tutorial() { return *ui_.game().tutorial; }
    MessageBar& bar() { return *ui_.gui().tutorial->bar; }
    // The bar at rest with this text.
    bool reads(const std::string& text) { return bar().get_isShowing() && bar().get_message() == text; }
    int crewIn(TaskType type) {
        const TaskRecord& record = (*ui_.game().tasks->tasks())[static_cast<std::size_t>(type)];
        return static_cast<int>(record.inactive.size() + record.active.size());
    }
    Room* roomOfType(CellType type) {
        for (Room* room : build().station->rooms) {
            if (room->type() == type) return room;
        }
        return nullptr;
    }

    InterfaceHarness ui_{
        {.width = 1280, .height = 720, .seed = 7, .shippedLevels = true, .script = scriptPath(GetParam())}};
    std::vector<std::string> shown_;
};

TEST_P(TutorialFlowTest, ANewPlayerIsLedFromTheWelcomeToTheExtractor) {
    ASSERT_EQ(Settings::TUTORIAL_ENABLED, true) << "a first start has the tutorial on";
    ui_.runUntilFrame(600);
    ASSERT_EQ(Settings::SCREEN_SMALL, GetParam().small);
    EXPECT_TRUE(reads(test::tutorialText("W1")));
    const pf::Bitmap welcome = ui_.screenshot();

    // The corridor lesson: the corridor pulses in the band, and its place is outlined.
    ui_.runUntilFrame(2000);
    EXPECT_TRUE(reads(test::tutorialText("T10.3")));
    const pf::Bitmap corridorLesson = ui_.screenshot();
    EXPECT_FALSE(gui().roomtype->highlight->graphics().fills().empty()) << "the pulse";
    const Room* outlined = tutorial().highlightRoom;
    ASSERT_NE(outlined, nullptr);

    // Dragged out of the band right onto the outline, then tapped.
    ui_.runUntilFrame(2100);
    ASSERT_NE(build().room, nullptr);
    EXPECT_EQ(build().room->shape, outlined->shape);
    EXPECT_EQ(build().room->offsetX, outlined->offsetX);
    EXPECT_EQ(build().room->offsetY, outlined->offsetY);
    EXPECT_TRUE(build().canBuild());
    ui_.runUntilFrame(3110);
    const Room* corridor = roomOfType(CellType::floor);
    ASSERT_NE(corridor, nullptr) << "built where the outline was";
    EXPECT_EQ(corridor->shape, outlined->shape);
    EXPECT_EQ(tutorial().highlightRoom, nullptr);

    // The swipe hint shows the drag; both minions go to construction when told.
    ui_.runUntilFrame(3400);
    EXPECT_TRUE(reads(test::tutorialText("T11.1")));
    expectTheMessagesOnScreen(GetParam(), welcome, corridorLesson, ui_.screenshot());
    EXPECT_EQ(gui().tutorial->swipe->from, TaskType::idle);
    EXPECT_EQ(gui().tutorial->swipe->to, TaskType::construction);
    ui_.runUntilFrame(4450);
    EXPECT_EQ(crewIn(TaskType::construction), 1);
    ui_.runUntilFrame(4750);
    EXPECT_EQ(crewIn(TaskType::construction), 2);
    EXPECT_FALSE(gui().tutorial->swipe->get_hasSwipe()) << "the hint goes with its lesson";

    // The reactor asked for, placed, built under fast forward.
    ui_.runUntilFrame(7430);
    Room* reactor = roomOfType(CellType::reactor);
    ASSERT_NE(reactor, nullptr);
    EXPECT_FALSE(reactor->constructed());
    ui_.runUntilFrame(8900);
    EXPECT_TRUE(reactor->constructed());

    // The extractor by the field, turned with the right button first.
    ui_.runUntilFrame(10300);
    EXPECT_EQ(tutorial().rotationCount, 0);
    EXPECT_TRUE(reads(test::tutorialText("T14.3.3")));
    ui_.runUntilFrame(10330);
    EXPECT_EQ(tutorial().rotationCount, 1);
    ui_.runUntilFrame(10430);
    Room* extractor = roomOfType(CellType::harvester);
    ASSERT_NE(extractor, nullptr);
    ui_.runUntilFrame(kLastFrame);
    EXPECT_TRUE(extractor->constructed());

    EXPECT_EQ(shown_, kLessons);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TutorialFlowTest,
                         ::testing::Values(Flow{"normal", "tutorial-flow-normal.txt", false},
                                           Flow{"small", "tutorial-flow-small.txt", true}),
                         [](const ::testing::TestParamInfo<Flow>& flow) { return std::string(flow.param.name); });

}  // namespace
}  // namespace bh
