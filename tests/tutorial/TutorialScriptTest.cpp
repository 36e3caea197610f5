// The tutorial's script: which steps the root holds for every game mode and tutorial option, the
// build-time rules, a few texts that need care, and the lessons followed on a small station as a
// player would follow them, with a warning taking over midway (recorders stand in for the panels).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/EnemyManager.h"
#include "core/Settings.h"
#include "grid/BuildManager.h"
#include "grid/Room.h"
#include "grid/Station.h"
#include "gui/MessageBar.h"
#include "support/EconomyFixture.h"
#include "support/FakeTutorialPanels.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/requirements/HasRoom.h"

namespace bh {
namespace {

using test::FakeTutorialPanels;

constexpr double kScriptFrame = 1.0 / 60;

std::vector<std::string> namesOf(const TutorialStep& parent) {
    std::vector<std::string> names;
    for (const auto& step : parent.substeps) names.push_back(step->name);
    return names;
}

std::vector<std::string> lessonNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= 21; ++i) names.push_back("T" + std::to_string(i));
    return names;
}

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const TutorialStep* find(const TutorialStep& parent, const std::string& name) {
    if (parent.name == name) return &parent;
    for (const auto& step : parent.substeps) {
        if (const TutorialStep* found = find(*step, name)) return found;
    }
    return nullptr;
}

// A small station on which the tutorial runs as in the game, frame by frame.
class TutorialScriptTest : public ::testing::Test {
protected:
    TutorialScriptTest() {
        auto fake = std::make_unique<FakeTutorialPanels>();
        panels_ = fake.get();
        tutorial_.setPanels(std::move(fake));
        tutorial_.reset();
    }

    // One frame: the bar's slide, the tutorial, then the world.
    void frame() {
        panels_->tick(kScriptFrame);
        tutorial_.update(kScriptFrame);
        h_.frame();
    }
    // Frames until the bar shows `text` at rest; false after maxSeconds.
    bool untilShowing(const std::string& text, double maxSeconds = 60) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            if (panels_->bar == FakeTutorialPanels::Bar::showing && panels_->message == text) return true;
            frame();
        }
        ADD_FAILURE() << "not shown: \"" << text << "\"; the bar reads \"" << panels_->message << "\"";
        return false;
    }
    const TutorialStep& step(const std::string& name) const {
        const TutorialStep* found = find(*tutorial_.steps, name);
        if (found == nullptr) throw std::runtime_error("no step " + name);
        return *found;
    }

    SimHarness h_{test::kEconomyStation, {.waves = false}};
    TutorialManager tutorial_{h_.build(), h_.tasks(), h_.resources(), h_.enemies()};
    FakeTutorialPanels* panels_ = nullptr;
};

struct RootCase {
    int mode;
    bool option;
    std::vector<std::string> names;
};

const std::vector<std::string> kUpgrades = {"U1", "U2", "U3", "U4"};

TEST_F(TutorialScriptTest, TheRootHoldsTheStepsOfEveryModeAndOption) {
    const RootCase cases[] = {
        {0, true, join({{"R1", "W1", "R2"}, kUpgrades, lessonNames(), {"M1", "T22"}})},
        {0, false, join({{"R1", "W0", "R2"}, kUpgrades, {"M1"}})},
        {1, true, join({{"R1", "P1", "P2", "R2"}, kUpgrades, {"M1"}})},
        {1, false, join({{"R1", "P1", "R2"}, kUpgrades, {"M1"}})},
        {2, true, join({{"R1", "Z1", "Z2", "Z3", "R2"}, kUpgrades, lessonNames(), {"M1", "T22"}})},
        {2, false, join({{"R1", "Z1", "Z2", "Z3", "R2"}, kUpgrades, {"M1"}})},
        // A mode number the game does not know is played as normal.
        {5, true, join({{"R1", "W1", "R2"}, kUpgrades, lessonNames(), {"M1", "T22"}})},
        {5, false, join({{"R1", "W0", "R2"}, kUpgrades, {"M1"}})},
    };
    for (const RootCase& c : cases) {
        Settings::GAME_MODE = c.mode;
        Settings::TUTORIAL_ENABLED = c.option;
        tutorial_.reset();
        EXPECT_EQ(namesOf(*tutorial_.steps), c.names) << "mode " << c.mode << ", tutorial " << c.option;
    }
}

TEST_F(TutorialScriptTest, AnUncoveredMonolithLeavesTheMonolithHintOut) {
    HasRoom uncovered(CellType::monolith, false);
    uncovered.init({.build = &h_.build()});
    ASSERT_FALSE(uncovered.test());
    EXPECT_NE(find(*tutorial_.steps, "M1"), nullptr);

    h_.runSeconds(8);  // the finished core reaches the monolith
    ASSERT_TRUE(uncovered.test());
    tutorial_.reset();
    EXPECT_EQ(find(*tutorial_.steps, "M1"), nullptr);
}

TEST_F(TutorialScriptTest, AnUpgradeUnlockedBeforeTheTreeIsBuiltNeverShowsItsMessage) {
    std::vector<bool>& researched = h_.station().upgrades;
    researched[static_cast<std::size_t>(Upgrade::minionSpeed)] = true;
    tutorial_.reset();
    EXPECT_FALSE(step("U2").checkReady());
    researched[static_cast<std::size_t>(Upgrade::weaponRange)] = true;
    EXPECT_TRUE(step("U1").checkReady());
}

TEST_F(TutorialScriptTest, TheCorridorLessonMarksBrownInTheCorridorColourAndOutlinesOneRoom) {
    const TutorialStep& marked = step("T10.4");
    const std::string plain = "place it adjacent to the brown tile. the outline turns white when in a valid position.";
    EXPECT_EQ(marked._message, MessageBar::colorize(plain, "brown", Settings::COLOR_FLOOR));
    EXPECT_NE(marked._message.find("<font color=\"08480091\">brown</font>"), std::string::npos);

    // Its reading time counts the marks too.
    TutorialStep& reading = const_cast<TutorialStep&>(marked);
    reading.age = marked._message.size() * 0.1 + 1.0;
    EXPECT_FALSE(reading.checkCompleted());
    reading.age += 0.001;
    EXPECT_TRUE(reading.checkCompleted());

    // The piece to drag is outlined where the first piece fits: shape 3, two cells left and four up.
    const Room* outlined = step("T10.3").highlightRoom;
    ASSERT_NE(outlined, nullptr);
    EXPECT_EQ(marked.highlightRoom, outlined);
    EXPECT_EQ(outlined->shape, 3);
    EXPECT_EQ(outlined->offsetX, -2);
    EXPECT_EQ(outlined->offsetY, -4);
    for (const char* name : {"T10.1", "T10.2", "T10.3", "T10.4"}) {
        EXPECT_EQ(step(name).highlightRoomType, CellType::floor) << name;
    }
    EXPECT_EQ(step("T10.5").highlightRoomType, CellType::none);
    EXPECT_EQ(step("T10.5").highlightRoom, nullptr);
}

TEST_F(TutorialScriptTest, TheSwipeLessonsShowTheirDrag) {
    for (const char* name : {"T11.1", "T11.2", "T11.3", "T11.4"}) {
        EXPECT_EQ(step(name).swipeFromTask, TaskType::idle) << name;
        EXPECT_EQ(step(name).swipeToTask, TaskType::construction) << name;
    }
    for (const char* name : {"T18.2", "T18.3", "T18.4"}) {
        EXPECT_EQ(step(name).swipeFromTask, TaskType::construction) << name;
        EXPECT_EQ(step(name).swipeToTask, TaskType::supply) << name;
    }
    EXPECT_FALSE(step("T18.1").get_hasSwipe());
}

// A new player on the small station: welcome, the corridor, the crew to construction, the reactor.
TEST_F(TutorialScriptTest, ANewPlayerIsLedFromTheCorridorToTheReactor) {
    const std::string brownTile = step("T10.4")._message;
    ASSERT_TRUE(untilShowing("welcome."));
    EXPECT_GT(tutorial_.time, 1.0) << "after the pause";
    ASSERT_TRUE(untilShowing("a good corridor network is the backbone of every station."));
    EXPECT_GT(tutorial_.time, 8.0) << "the welcome stays for 8 s of play";
    EXPECT_EQ(panels_->pickerType, CellType::floor);
    ASSERT_TRUE(untilShowing("rooms can only connect to corridors, not other rooms."));
    ASSERT_TRUE(untilShowing("drag a corridor from the menu above onto your station."));
    EXPECT_NE(tutorial_.highlightRoom, nullptr);
    frame();
    frame();
    EXPECT_EQ(panels_->message, "drag a corridor from the menu above onto your station.") << "it waits for the drag";

    h_.build().showRoom(CellType::floor);
    ASSERT_TRUE(untilShowing(brownTile));
    EXPECT_EQ(tutorial_.highlightRoom, step("T10.4").highlightRoom);
    ASSERT_TRUE(untilShowing("once you are satisfied, tap the room to confirm."));
    EXPECT_EQ(tutorial_.highlightRoom, nullptr);

    ASSERT_NE(test::placeRoom(h_, CellType::floor, 7, 6), nullptr);
    ASSERT_TRUE(untilShowing("to start building, assign some minions to do construction."));
    EXPECT_EQ(panels_->swipeFrom, TaskType::idle);
    EXPECT_EQ(panels_->swipeTo, TaskType::construction);
    ASSERT_TRUE(untilShowing("your minions are the white things jumping around on your station."));
    ASSERT_TRUE(untilShowing("drag them from their current idle task to construction at the bottom of the screen."));
    ASSERT_TRUE(h_.assign(TaskType::construction, TaskType::idle));
    h_.tasks().update();
    ASSERT_TRUE(untilShowing("good job, now do the same for the remaining minion."));
    ASSERT_TRUE(h_.assign(TaskType::construction, TaskType::idle));
    h_.tasks().update();

    ASSERT_TRUE(untilShowing("remember: if you start feeling cramped, expand your station with more corridors."));
    EXPECT_FALSE(panels_->swipeRunning());
    ASSERT_TRUE(untilShowing("your station will need a steady supply of resources."));
    ASSERT_TRUE(untilShowing("we have some emergency rations, but these won't last long."));
    ASSERT_TRUE(untilShowing("start by building a reactor to generate energy."));
    ASSERT_TRUE(untilShowing("drag a reactor from the menu above and connect it to your station."));
    h_.build().showRoom(CellType::reactor);
    ASSERT_TRUE(untilShowing("place the reactor adjacent but not overlapping. tap it to confirm."));
    Room* reactor = test::placeRoom(h_, CellType::reactor, 5, 3);
    ASSERT_NE(reactor, nullptr);
    // Placed but not built: the lesson goes on about the building.
    ASSERT_TRUE(untilShowing("your minions will carry resources to rooms to build them."));
    EXPECT_FALSE(reactor->constructed());
    ASSERT_TRUE(untilShowing("the counters in the lower right decrease as things are used for the build."));

    const std::vector<std::string> expected = {
        "welcome.",
        "a good corridor network is the backbone of every station.",
        "rooms can only connect to corridors, not other rooms.",
        "drag a corridor from the menu above onto your station.",
        brownTile,
        "once you are satisfied, tap the room to confirm.",
        "to start building, assign some minions to do construction.",
        "your minions are the white things jumping around on your station.",
        "drag them from their current idle task to construction at the bottom of the screen.",
        "good job, now do the same for the remaining minion.",
        "remember: if you start feeling cramped, expand your station with more corridors.",
        "your station will need a steady supply of resources.",
        "we have some emergency rations, but these won't last long.",
        "start by building a reactor to generate energy.",
        "drag a reactor from the menu above and connect it to your station.",
        "place the reactor adjacent but not overlapping. tap it to confirm.",
        "your minions will carry resources to rooms to build them.",
        "the counters in the lower right decrease as things are used for the build.",
    };
    EXPECT_EQ(panels_->shown, expected);
}

// The attack warning takes over a running lesson; once the player has a finished weapons room with a
// defender and no enemy is about, the lesson goes on where it stopped.
TEST_F(TutorialScriptTest, TheAttackWarningTakesOverALessonWhichResumesAfterwards) {
    ASSERT_TRUE(untilShowing("drag a corridor from the menu above onto your station."));
    ASSERT_NE(test::placeRoom(h_, CellType::floor, 7, 6), nullptr);
    frame();  // construction becomes a job
    ASSERT_TRUE(h_.assign(TaskType::construction, TaskType::idle));
    ASSERT_TRUE(h_.assign(TaskType::construction, TaskType::idle));
    h_.tasks().update();
    const std::string lessonText = "your station will need a steady supply of resources.";
    ASSERT_TRUE(untilShowing(lessonText));
    const TutorialStep& lesson = step("T13");
    const TutorialStep& reading = step("T13.2");
    for (int i = 0; i < 60; ++i) frame();
    const double readFor = reading.age;

    h_.enemies().state->enabled = true;
    h_.enemies().state->cooldown = 17;  // the warning sounded two seconds ago
    ASSERT_TRUE(untilShowing("that sound means attack is imminent."));
    EXPECT_EQ(lesson.current, &reading) << "the lesson keeps its place";
    ASSERT_TRUE(untilShowing("hurry up and build a weapons room to defend yourself."));
    ASSERT_NE(test::buildRoom(h_, CellType::weapon, 5, 3), nullptr);
    ASSERT_TRUE(untilShowing("drag minions from their current tasks to defense to protect yourself."));
    ASSERT_TRUE(h_.assign(TaskType::weapons, TaskType::construction));
    h_.tasks().update();

    ASSERT_TRUE(untilShowing(lessonText));
    EXPECT_EQ(find(*tutorial_.steps, "T1"), nullptr) << "the warning is done";
    EXPECT_EQ(lesson.current, &reading);
    EXPECT_LT(reading.age - readFor, 0.1) << "it aged only while it ran";
    ASSERT_TRUE(untilShowing("we have some emergency rations, but these won't last long."));
}

// The clock and the rotations a resumed game brings: the last reminder to rotate, due after four
// minutes of play unless the player has rotated twice, does not come back.
TEST_F(TutorialScriptTest, RestoredCountersKeepTheRotateReminderAway) {
    tutorial_.reset(300, 2);
    EXPECT_TRUE(step("T22").checkReady());
    EXPECT_TRUE(step("T22").checkCompleted());
    tutorial_.reset(300, 1);
    EXPECT_FALSE(step("T22").checkCompleted());
    tutorial_.reset();
    EXPECT_FALSE(step("T22").checkReady());
}

}  // namespace
}  // namespace bh
