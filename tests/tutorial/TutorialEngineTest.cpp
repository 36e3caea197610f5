// The tutorial's engine on trees made for each case, with recorders in place of the message bar,
// the swipe hint and the room type picker: which step runs, what the bar shows and when, how long a
// message stays, and what a reset does.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "core/Settings.h"
#include "core/WorldArena.h"
#include "support/EconomyFixture.h"
#include "support/FakeTutorialPanels.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/requirements/Delay.h"
#include "tutorial/requirements/RequirementMaker.h"
#include "tutorial/requirements/WaitForSubsteps.h"
#include "world/grid/Room.h"

namespace bh {
namespace {

// Drives a TutorialManager frame by frame over step trees that each test builds by hand, while a
// fake panels object records what the bar, the swipe hint and the room type picker are told. The
// fixture owns a simulation harness and a manager built on its services. It hands the fake panels
// to the manager before the first reset, and run() swaps in a test's root and initialises it with
// the same services. Each frame ticks the panels' tweens before the tutorial update, so the
// tutorial reads the bar state left by this frame's slide. Tests then read step ages, current
// pointers and substep lists directly, next to the fake's counters.
constexpr double kFrame = 1.0 / 60;

// Holds while a flag of the test is set.
class Flag : public Requirement {
public:
    // Keeps only the pointer, so the bool must outlive the requirement; tests use locals that live
    // for the whole test.
    explicit Flag(const bool* value) : value_(value) {}
    // Reads the flag on every check, so flipping it mid-test takes effect at the tutorial's next
    // check.
    bool test() const override { return *value_; }

private:
    const bool* value_;
};

// Yields an empty list for a step that must get a given but empty completion list, which finishes
// it at once, rather than no list.
RequirementList list() { return {}; }

// Each argument is a callable that returns one requirement; the comma fold calls them left to
// right, so the list keeps argument order.
template <class... Maker>
RequirementList list(Maker... makers) {
    RequirementList made;
    (made.push_back(makers()), ...);
    return made;
}

// A step with a message, finishing when `done` is set (never without it), always ready.
std::unique_ptr<TutorialStep> until(const std::string& message, const bool* done = nullptr) {
    // Both branches give the step a completion list, so a message's reading time never decides
    // when these steps end.
    return std::make_unique<TutorialStep>(
        message, done != nullptr ? list(requirement<Flag>(done)) : list(requirement<Delay>(-1.0)));
}

class TutorialEngineTest : public ::testing::Test {
protected:
    // The panels go in before reset() because a reset empties the bar at once; panels_ is a
    // non-owning view kept for the checks, and reset() with no arguments starts the clock and the
    // rotation count at 0.
    TutorialEngineTest() {
        auto fake = std::make_unique<test::FakeTutorialPanels>();
        panels_ = fake.get();
        tutorial_.setPanels(std::move(fake));
        tutorial_.reset();
    }

    // Runs `root` in place of the script.
    TutorialStep& run(std::unique_ptr<TutorialStep> root) {
        // Assigning to the unique_ptr destroys the tree that reset() built; step is left unset
        // since the root has no parent.
        tutorial_.steps = std::move(root);
        tutorial_.steps->init({.tutorial = &tutorial_,
                               .build = &h_.build(),
                               .tasks = &h_.tasks(),
                               .resources = &h_.resources(),
                               .enemies = &h_.enemies()});
        // The reference stays valid while the manager holds this tree, so tests may keep it across
        // frames.
        return *tutorial_.steps;
    }
    // One frame as the game runs it: the bar's slide (tweens), then the tutorial.
    void frame(double dt = kFrame) {
        // Tweens first: a bar that comes to rest in this frame already counts as at rest for this
        // frame's update.
        panels_->tick(dt);
        tutorial_.update(dt);
    }
    void seconds(double s) {
        // Rounds to the nearest whole frame: seconds(0.5) is 30 frames and seconds(1.5) is 90.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) frame();
    }
    // Frames until the bar shows `text` at rest.
    bool untilShowing(const std::string& text, double maxSeconds = 30) {
        // Checks before each frame, so it returns at once without advancing when the text is
        // already at rest; the default allows 1800 frames and a limit of 3 allows 180.
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            if (panels_->bar == test::FakeTutorialPanels::Bar::showing && panels_->message == text) return true;
            frame();
        }
        return false;
    }
    TutorialStep& leaf() const {
        // Follows current pointers from the root down to the deepest running step.
        TutorialStep* step = tutorial_.steps.get();
        while (step->current != nullptr) step = step->current;
        return *step;
    }

    // Members are built in declaration order, so the harness exists before the manager takes its
    // services.
    SimHarness h_{test::kEconomyStation};
    TutorialManager tutorial_{h_.build(), h_.tasks(), h_.resources(), h_.enemies()};
    test::FakeTutorialPanels* panels_ = nullptr;
};

TEST_F(TutorialEngineTest, AStepWithoutMessageOrListFinishesAtOnceAndTheNextRunsInTheSameFrame) {
    auto root = std::make_unique<TutorialStep>();
    root->add(std::make_unique<TutorialStep>());
    TutorialStep& next = root->add(until("next"));
    run(std::move(root));
    // One frame is enough: the empty first step is finished when checked and is dropped from the
    // root, and the next step starts and shows its text in that same frame.
    frame();
    EXPECT_EQ(tutorial_.steps->substeps.size(), 1u);
    EXPECT_EQ(tutorial_.steps->current, &next);
    EXPECT_EQ(panels_->shown, std::vector<std::string>{"next"});
}

TEST_F(TutorialEngineTest, AMessageWithoutCompletionListStaysForItsReadingTime) {
    // 40 characters: 0.1 s each, plus 1 s.
    TutorialStep reading(std::string(40, 'a'));
    // Checked outside any tree, so the step has no parent.
    reading.init({.step = nullptr, .tutorial = &tutorial_, .build = &h_.build()});
    // 40 × 0.1 + 1 = 5 s, and the test at exactly 5.0 fails, so the age must pass the reading time
    // strictly.
    reading.age = 5.0;
    EXPECT_FALSE(reading.checkCompleted());
    reading.age = 5.001;
    EXPECT_TRUE(reading.checkCompleted());

    // A given list, even empty, replaces the reading time.
    TutorialStep welcome("welcome.", list(requirement<Delay>(8.0, true)));
    welcome.init({.tutorial = &tutorial_});
    // A global delay runs on the tutorial's clock, which is still 0 after the fixture's reset with
    // no frames run, so even a huge step age leaves the 8 s wait unfinished.
    welcome.age = 1e6;
    EXPECT_FALSE(welcome.checkCompleted());
    TutorialStep empty("welcome.", list());
    // Finishes without init and without any age.
    EXPECT_TRUE(empty.checkCompleted());
}

TEST_F(TutorialEngineTest, AReadingTimeCountsOnlyWhileTheBarIsAtRest) {
    auto root = std::make_unique<TutorialStep>();
    TutorialStep& message = root->add(std::make_unique<TutorialStep>("0123456789"));  // 2 s
    root->add(until("after"));
    run(std::move(root));
    // 10 characters give 1 + 1 = 2 s of reading time.
    frame();  // shown: the bar slides in for a second
    seconds(0.5);
    // 31 frames have run, yet the step has aged only in the first one, because the bar was still
    // sliding in for the other 30.
    EXPECT_EQ(message.age, kFrame) << "only the frame that showed it";
    EXPECT_NEAR(tutorial_.time, 31 * kFrame, 1e-9) << "the clock runs on";

    ASSERT_TRUE(untilShowing("0123456789"));
    const double ageAtRest = message.age;
    int frames = 0;
    // Counts the frames the text stays at rest, until finishing starts the hide.
    while (panels_->bar == test::FakeTutorialPanels::Bar::showing && frames < 1000) {
        frame();
        ++frames;
    }
    EXPECT_GT(ageAtRest + frames * kFrame, 2.0);
    // Seen finished in the frame after the one that passed the time.
    EXPECT_LE(ageAtRest + frames * kFrame, 2.0 + 2 * kFrame + 1e-9);
    EXPECT_TRUE(untilShowing("after"));
}

TEST_F(TutorialEngineTest, AGlobalDelayCanRunOutWhileTheBarSlidesAStepAgeCannot) {
    auto root = std::make_unique<TutorialStep>();
    TutorialStep& step = root->add(until("slide"));
    run(std::move(root));
    // Both delays are initialised against the step: the global one reads the tutorial clock, the
    // other the step's age.
    Delay global(0.5, true);
    Delay own(0.5);
    global.init({.step = &step, .tutorial = &tutorial_});
    own.init({.step = &step, .tutorial = &tutorial_});
    frame();
    seconds(0.9);
    // 55 frames (about 0.92 s) have run, past 0.5 s on the clock, but the bar is still sliding in,
    // so the step has aged only one frame.
    ASSERT_TRUE(panels_->barInTransition());
    EXPECT_TRUE(global.test());
    EXPECT_FALSE(own.test());
}

TEST_F(TutorialEngineTest, AnEarlierSiblingTakesOverAndTheInterruptedStepResumesWithItsAgeAndSubsteps) {
    bool alarm = false;
    bool handled = false;
    auto root = std::make_unique<TutorialStep>();
    auto warning =
        std::make_unique<TutorialStep>("", list(requirement<WaitForSubsteps>()), list(requirement<Flag>(&alarm)));
    warning->add(until("alarm", &handled));
    TutorialStep& warningStep = root->add(std::move(warning));
    auto lesson = std::make_unique<TutorialStep>("", list(requirement<WaitForSubsteps>()));
    TutorialStep& first = lesson->add(until("first lesson"));
    lesson->add(until("second lesson"));
    TutorialStep& lessonStep = root->add(std::move(lesson));
    run(std::move(root));

    ASSERT_TRUE(untilShowing("first lesson"));
    seconds(2);
    const double firstAge = first.age;
    // Two seconds at rest after the text appeared, less rounding.
    EXPECT_GT(firstAge, 1.9);

    alarm = true;
    ASSERT_TRUE(untilShowing("alarm"));
    EXPECT_EQ(tutorial_.steps->current, &warningStep);
    EXPECT_EQ(lessonStep.current, &first) << "the lesson keeps its place";
    EXPECT_EQ(lessonStep.substeps.size(), 2u);
    seconds(3);
    // An interrupted step's age is frozen, not merely kept.
    EXPECT_EQ(first.age, firstAge) << "and its age, while it waits";

    // While its conditions lapse, the lesson (always ready) runs again; the warning keeps its place.
    alarm = false;
    ASSERT_TRUE(untilShowing("first lesson"));
    EXPECT_EQ(tutorial_.steps->current, &lessonStep);
    // The warning's substep is untouched because handled is still false.
    EXPECT_EQ(warningStep.substeps.size(), 1u);
    alarm = true;
    ASSERT_TRUE(untilShowing("alarm"));
    handled = true;
    ASSERT_TRUE(untilShowing("first lesson"));
    EXPECT_EQ(tutorial_.steps->current, &lessonStep);
    // Once handled, the warning finished and was dropped, leaving only the lesson under the root.
    EXPECT_EQ(tutorial_.steps->substeps.size(), 1u) << "the warning is done";
    const double resumedAt = first.age;
    frame();
    // Aging resumes from the frozen value, one frame per frame, without restarting.
    EXPECT_NEAR(first.age, resumedAt + kFrame, 1e-9);
    // Each takeover and each return is a fresh show, so five texts are recorded.
    EXPECT_EQ(panels_->shown,
              (std::vector<std::string>{"first lesson", "alarm", "first lesson", "alarm", "first lesson"}));
}

TEST_F(TutorialEngineTest, ANewMessageHidesTheBarFirstAndIsShownOnceTheBarIsHidden) {
    bool done = false;
    auto root = std::make_unique<TutorialStep>();
    root->add(until("one", &done));
    root->add(until("two"));
    run(std::move(root));
    ASSERT_TRUE(untilShowing("one"));
    const int hides = panels_->hides;

    done = true;
    frame();
    // Finishing "one" asks for exactly one hide in the same frame.
    EXPECT_EQ(panels_->hides, hides + 1);
    EXPECT_EQ(panels_->bar, test::FakeTutorialPanels::Bar::slidingOut);
    EXPECT_EQ(panels_->message, "one") << "the old text slides out";
    seconds(0.5);
    // The text changes only once the bar is fully hidden, and half a second is not enough for
    // that.
    EXPECT_EQ(panels_->message, "one");
    ASSERT_TRUE(untilShowing("two", 3));
    EXPECT_EQ(panels_->shown, (std::vector<std::string>{"one", "two"}));
}

TEST_F(TutorialEngineTest, TheSameTextAgainStaysUpWithoutHideAndShow) {
    bool done = false;
    auto root = std::make_unique<TutorialStep>();
    root->add(until("same", &done));
    TutorialStep& second = root->add(until("same"));
    run(std::move(root));
    ASSERT_TRUE(untilShowing("same"));
    const int hides = panels_->hides;
    done = true;
    // The next step with the same text keeps the bar at rest, so it ages from its first frame.
    seconds(1);
    EXPECT_EQ(tutorial_.steps->current, &second);
    EXPECT_EQ(panels_->hides, hides);
    EXPECT_EQ(panels_->shown.size(), 1u);
    EXPECT_GT(second.age, 0.9) << "the bar stayed at rest";
}

TEST_F(TutorialEngineTest, ANeverEndingStepStaysUntilItsContainerFinishes) {
    bool containerDone = false;
    auto root = std::make_unique<TutorialStep>();
    auto container = std::make_unique<TutorialStep>("", list(requirement<Flag>(&containerDone)));
    TutorialStep& waiting = container->add(std::make_unique<TutorialStep>("waits", list(requirement<Delay>(-1.0))));
    container->add(until("never shown"));
    root->add(std::move(container));
    root->add(until("after"));
    run(std::move(root));
    ASSERT_TRUE(untilShowing("waits"));
    // A minute is far beyond any reading time, yet the leaf stays because its own list never
    // finishes.
    seconds(60);
    EXPECT_EQ(&leaf(), &waiting);
    containerDone = true;
    ASSERT_TRUE(untilShowing("after", 3));
    // The container ended with "never shown" still queued, and only "after" remains under the
    // root.
    EXPECT_EQ(tutorial_.steps->substeps.size(), 1u) << "the container left with its unfinished substeps";
}

TEST_F(TutorialEngineTest, AStepWhoseConditionsLapseRunsOnWhileNoOtherIsReady) {
    bool ready = true;
    auto root = std::make_unique<TutorialStep>();
    TutorialStep& step = root->add(
        std::make_unique<TutorialStep>("runs", list(requirement<WaitForSubsteps>()), list(requirement<Flag>(&ready))));
    step.add(until("inner"));
    run(std::move(root));
    ASSERT_TRUE(untilShowing("inner"));
    ready = false;
    seconds(1);
    // The step stays current with its readiness false, since no sibling is ready to take over.
    EXPECT_EQ(tutorial_.steps->current, &step);
    EXPECT_EQ(panels_->message, "inner");
}

TEST_F(TutorialEngineTest, TheLeafsHintsReachThePanelsAndGoWithIt) {
    bool firstDone = false;
    bool secondDone = false;
    bool thirdDone = false;
    // Allocated through WorldArena, so the test does not free it.
    Room* room = WorldArena::make<Room>(CellType::floor, 3);
    auto root = std::make_unique<TutorialStep>();
    TutorialStep& first = root->add(until("first", &firstDone));
    first.setSwipe(TaskType::idle, TaskType::construction);
    first.highlightRoomType = CellType::floor;
    first.highlightRoom = room;
    TutorialStep& second = root->add(until("second", &secondDone));
    second.setSwipe(TaskType::idle, TaskType::construction);
    TutorialStep& third = root->add(until("third", &thirdDone));
    third.setSwipe(TaskType::construction, TaskType::supply);
    root->add(until("plain"));
    run(std::move(root));

    frame();
    EXPECT_EQ(panels_->swipeFrom, TaskType::idle);
    EXPECT_EQ(panels_->swipeTo, TaskType::construction);
    EXPECT_EQ(panels_->pickerType, CellType::floor);
    // The picker's pulse time equals the tutorial clock of the same frame.
    EXPECT_EQ(panels_->pickerTime, tutorial_.time) << "the pulse runs on the tutorial's clock";
    EXPECT_EQ(tutorial_.highlightRoom, room);

    firstDone = true;
    ASSERT_TRUE(untilShowing("second"));
    // The second step asks for the same pair of jobs, so the hint is not restarted; and since it
    // sets no room type or room, the picker and the highlight are cleared.
    EXPECT_EQ(panels_->swipeStarts, 1) << "the same jobs leave the running hint alone";
    EXPECT_EQ(panels_->pickerType, CellType::none);
    EXPECT_EQ(tutorial_.highlightRoom, nullptr);

    secondDone = true;
    ASSERT_TRUE(untilShowing("third"));
    // A different pair restarts the hint.
    EXPECT_EQ(panels_->swipeStarts, 2);
    EXPECT_EQ(panels_->swipeFrom, TaskType::construction);

    thirdDone = true;
    ASSERT_TRUE(untilShowing("plain"));
    EXPECT_FALSE(panels_->swipeRunning());
    // Several frames pass with no hint, yet the stop is counted only when the hint goes away.
    EXPECT_EQ(panels_->swipeStops, 1) << "stopped once, not every frame";
}

TEST_F(TutorialEngineTest, WithNoStepLeftTheRootsEmptyMessageHidesTheBarAndClearsEverything) {
    bool done = false;
    auto root = std::make_unique<TutorialStep>();
    TutorialStep& only = root->add(until("only", &done));
    only.setSwipe(TaskType::idle, TaskType::construction);
    only.highlightRoomType = CellType::reactor;
    run(std::move(root));
    ASSERT_TRUE(untilShowing("only"));
    done = true;
    // Gives time for the hide that follows "only" ending.
    seconds(1.5);
    EXPECT_EQ(tutorial_.steps->current, nullptr);
    EXPECT_EQ(panels_->bar, test::FakeTutorialPanels::Bar::hidden);
    EXPECT_EQ(panels_->message, "");
    EXPECT_FALSE(panels_->swipeRunning());
    EXPECT_EQ(panels_->pickerType, CellType::none);
    // The root's empty text reaches the panels but is not recorded as shown.
    EXPECT_EQ(panels_->shown.size(), 1u) << "an empty text is set, not shown";
}

TEST_F(TutorialEngineTest, TheTreeAgesTheWholeActiveChainAndNothingElse) {
    auto root = std::make_unique<TutorialStep>();
    auto container = std::make_unique<TutorialStep>("", list(requirement<WaitForSubsteps>()));
    TutorialStep& inner = container->add(until("inner"));
    TutorialStep& containerStep = root->add(std::move(container));
    TutorialStep& later = root->add(until("later"));
    run(std::move(root));
    ASSERT_TRUE(untilShowing("inner"));
    const double before = inner.age;
    seconds(1);
    // 60 frames at rest add exactly one second to the leaf.
    EXPECT_NEAR(inner.age - before, 1, 1e-9);
    EXPECT_NEAR(containerStep.age, inner.age, 1e-9);
    EXPECT_NEAR(tutorial_.steps->age, inner.age, 1e-9);
    // A sibling that has not started yet is never aged.
    EXPECT_EQ(later.age, 0);
}

TEST_F(TutorialEngineTest, AResetSetsTheCountersEmptiesTheBarAtOnceAndBuildsANewTree) {
    // The tree built by the fixture's reset begins with "welcome.".
    ASSERT_TRUE(untilShowing("welcome."));
    tutorial_.handleInputRotate();
    const TutorialStep* old = tutorial_.steps.get();

    tutorial_.reset(123.5, 4);
    EXPECT_EQ(tutorial_.time, 123.5);
    EXPECT_EQ(tutorial_.rotationCount, 4);
    // The bar is emptied and hidden within reset itself, with no frame run.
    EXPECT_EQ(panels_->message, "");
    EXPECT_EQ(panels_->bar, test::FakeTutorialPanels::Bar::hidden);
    EXPECT_NE(tutorial_.steps.get(), old);
    EXPECT_EQ(tutorial_.highlightRoom, nullptr);

    tutorial_.reset();
    // With no arguments, reset starts both counters at 0.
    EXPECT_EQ(tutorial_.time, 0);
    EXPECT_EQ(tutorial_.rotationCount, 0);
}

TEST_F(TutorialEngineTest, RotationsCountInEveryModeWhateverTheOption) {
    Settings::GAME_MODE = 1;
    Settings::TUTORIAL_ENABLED = false;
    tutorial_.reset();
    tutorial_.handleInputRotate();
    tutorial_.handleInputRotate();
    // Rotations are counted even with the tutorial option off and the mode changed.
    EXPECT_EQ(tutorial_.rotationCount, 2);
}

}  // namespace
}  // namespace bh
