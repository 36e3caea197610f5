// The tutorial's script: which steps the root holds for every game mode and tutorial option, the
// build-time rules, a few texts that need care, and the lessons followed on a small station as a
// player would follow them, with a warning taking over midway (recorders stand in for the panels).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "gui/MessageBar.h"
#include "support/EconomyFixture.h"
#include "support/FakeTutorialPanels.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialTexts.h"
#include "tutorial/requirements/HasRoom.h"
#include "world/actors/EnemyManager.h"
#include "world/grid/BuildManager.h"
#include "world/grid/ResourceCell.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/HarvesterModule.h"

namespace bh {
namespace {

using test::FakeTutorialPanels;
using test::tutorialText;
using test::tutorialTexts;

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

// The materials warning comes once no finished extractor's field holds more than 5 material; the
// construction lesson only while the station has at most 2 minions.
TEST_F(TutorialScriptTest, TheMaterialsWarningAndTheConstructionLessonAreReadyWithinTheirBounds) {
    h_.runSeconds(8);  // the core is finished and its crew of two is in
    Room* extractor = test::buildRoom(h_, CellType::harvester, 7, 7);
    ASSERT_NE(extractor, nullptr);
    ResourceCell* field = dynamic_cast<HarvesterModule&>(*extractor->module).source;
    ASSERT_NE(field, nullptr);
    h_.tasks().update();
    tutorial_.reset();

    const struct {
        double material;
        bool ready;
    } fields[] = {{6, false}, {5, true}, {0, true}};
    for (const auto& c : fields) {
        field->_value = c.material;
        EXPECT_EQ(step("T2").checkReady(), c.ready) << c.material << " material left";
    }

    const struct {
        std::size_t minions;
        bool ready;
    } crews[] = {{2, true}, {3, false}};
    for (const auto& c : crews) {
        while (h_.station().minions.size() < c.minions) h_.addMinion(h_.cellAt(4, 6));
        h_.tasks().update();
        ASSERT_EQ(h_.station().minions.size(), c.minions);
        EXPECT_EQ(step("T11").checkReady(), c.ready) << c.minions << " minions";
    }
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
    ASSERT_TRUE(untilShowing(tutorialText("W1")));
    EXPECT_GT(tutorial_.time, 1.0) << "after the pause";
    ASSERT_TRUE(untilShowing(tutorialText("T10.1")));
    EXPECT_GT(tutorial_.time, 8.0) << "the welcome stays for 8 s of play";
    EXPECT_EQ(panels_->pickerType, CellType::floor);
    ASSERT_TRUE(untilShowing(tutorialText("T10.2")));
    ASSERT_TRUE(untilShowing(tutorialText("T10.3")));
    EXPECT_NE(tutorial_.highlightRoom, nullptr);
    frame();
    frame();
    EXPECT_EQ(panels_->message, tutorialText("T10.3")) << "it waits for the drag";

    h_.build().showRoom(CellType::floor);
    ASSERT_TRUE(untilShowing(tutorialText("T10.4")));
    EXPECT_EQ(tutorial_.highlightRoom, step("T10.4").highlightRoom);
    ASSERT_TRUE(untilShowing(tutorialText("T10.5")));
    EXPECT_EQ(tutorial_.highlightRoom, nullptr);

    ASSERT_NE(test::placeRoom(h_, CellType::floor, 7, 6), nullptr);
    ASSERT_TRUE(untilShowing(tutorialText("T11.1")));
    EXPECT_EQ(panels_->swipeFrom, TaskType::idle);
    EXPECT_EQ(panels_->swipeTo, TaskType::construction);
    ASSERT_TRUE(untilShowing(tutorialText("T11.2")));
    ASSERT_TRUE(untilShowing(tutorialText("T11.3")));
    ASSERT_TRUE(h_.assign(TaskType::construction, TaskType::idle));
    h_.tasks().update();
    ASSERT_TRUE(untilShowing(tutorialText("T11.4")));
    ASSERT_TRUE(h_.assign(TaskType::construction, TaskType::idle));
    h_.tasks().update();

    ASSERT_TRUE(untilShowing(tutorialText("T12")));
    EXPECT_FALSE(panels_->swipeRunning());
    ASSERT_TRUE(untilShowing(tutorialText("T13.2")));
    ASSERT_TRUE(untilShowing(tutorialText("T13.3")));
    ASSERT_TRUE(untilShowing(tutorialText("T13.4")));
    ASSERT_TRUE(untilShowing(tutorialText("T13.5.1")));
    h_.build().showRoom(CellType::reactor);
    ASSERT_TRUE(untilShowing(tutorialText("T13.5.2")));
    Room* reactor = test::placeRoom(h_, CellType::reactor, 5, 3);
    ASSERT_NE(reactor, nullptr);
    // Placed but not built: the lesson goes on about the building.
    ASSERT_TRUE(untilShowing(tutorialText("T13.6")));
    EXPECT_FALSE(reactor->constructed());
    ASSERT_TRUE(untilShowing(tutorialText("T13.7")));

    EXPECT_EQ(panels_->shown,
              tutorialTexts({"W1", "T10.1", "T10.2", "T10.3", "T10.4", "T10.5", "T11.1", "T11.2", "T11.3", "T11.4",
                             "T12", "T13.2", "T13.3", "T13.4", "T13.5.1", "T13.5.2", "T13.6", "T13.7"}));
}

// The attack warning takes over a running lesson; once the player has a finished weapons room with a
// defender and no enemy is about, the lesson goes on where it stopped.
TEST_F(TutorialScriptTest, TheAttackWarningTakesOverALessonWhichResumesAfterwards) {
    ASSERT_TRUE(untilShowing(tutorialText("T10.3")));
    ASSERT_NE(test::placeRoom(h_, CellType::floor, 7, 6), nullptr);
    frame();  // construction becomes a job
    ASSERT_TRUE(h_.assign(TaskType::construction, TaskType::idle));
    ASSERT_TRUE(h_.assign(TaskType::construction, TaskType::idle));
    h_.tasks().update();
    const std::string lessonText = tutorialText("T13.2");
    ASSERT_TRUE(untilShowing(lessonText));
    const TutorialStep& lesson = step("T13");
    const TutorialStep& reading = step("T13.2");
    for (int i = 0; i < 60; ++i) frame();
    const double readFor = reading.age;

    h_.enemies().state->enabled = true;
    h_.enemies().state->cooldown = 17;  // the warning sounded two seconds ago
    ASSERT_TRUE(untilShowing(tutorialText("T1.1")));
    EXPECT_EQ(lesson.current, &reading) << "the lesson keeps its place";
    ASSERT_TRUE(untilShowing(tutorialText("T1.2")));
    ASSERT_NE(test::buildRoom(h_, CellType::weapon, 5, 3), nullptr);
    ASSERT_TRUE(untilShowing(tutorialText("T1.3")));
    ASSERT_TRUE(h_.assign(TaskType::weapons, TaskType::construction));
    h_.tasks().update();

    ASSERT_TRUE(untilShowing(lessonText));
    EXPECT_EQ(find(*tutorial_.steps, "T1"), nullptr) << "the warning is done";
    EXPECT_EQ(lesson.current, &reading);
    EXPECT_LT(reading.age - readFor, 0.1) << "it aged only while it ran";
    ASSERT_TRUE(untilShowing(tutorialText("T13.3")));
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
