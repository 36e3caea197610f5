// The tutorial view and its swipe hint, driven through the calls the tutorial makes: a pass from
// one job column to another, its length and fades, restarts only when the jobs change or a restart
// is forced, stopping, and following the columns across a resize.

#include <gtest/gtest.h>

#include <cmath>

#include "core/Settings.h"
#include "gui/TaskPicker.h"
#include "gui/TutorialView.h"
#include "support/PanelTestSupport.h"

namespace bh {
namespace {

class TutorialViewTest : public test::PanelTest {
protected:
    // The 1280 by 800 stage and a column width of 185 make every expected position below a plain
    // sum; the view joins the stage so that a resize walk reaches it.
    void SetUp() override {
        useStage(1280, 800);
        TaskPicker::ITEM_SIZE = 185;
        stage().addChild(view_);
    }
    TutorialSwipe& swipe() { return *view_.swipe; }

    TutorialView view_{context_, nullptr};
};

TEST_F(TutorialViewTest, TheViewHoldsTheBarUnderTheHintAndTakesNoPointer) {
    ASSERT_EQ(view_.numChildren(), 2);
    EXPECT_EQ(&view_.getChildAt(0), view_.bar.get());
    EXPECT_EQ(&view_.getChildAt(1), view_.swipe.get());
    EXPECT_FALSE(view_.mouseEnabled());
    EXPECT_FALSE(view_.mouseChildren());
    EXPECT_FALSE(swipe().visible());
    EXPECT_FALSE(swipe().get_hasSwipe());
    // Either a hidden bar or one still in its hide transition passes.
    EXPECT_TRUE(view_.bar->get_isHidden() || view_.bar->state == GUIBase::HIDETRANSITION);
}

TEST_F(TutorialViewTest, APassRunsFromColumnToColumnAtAHundredUnitsASecond) {
    swipe().swipe(TaskType::idle, TaskType::construction);
    EXPECT_TRUE(swipe().visible());
    EXPECT_TRUE(swipe().get_hasSwipe());
    // idle sits in the first column at x 35 and construction three columns on, 35 + 555 = 590; the
    // pass runs 57 above the bottom of the 800-high stage and lasts 555 / 100 = 5.55 seconds.
    EXPECT_EQ(swipe().fromX, 35);
    EXPECT_EQ(swipe().toX, 35 + 3 * 185);
    EXPECT_EQ(swipe().fromY, 800 - 57);
    EXPECT_DOUBLE_EQ(swipe().duration, 3 * 185 / 100.0);
    EXPECT_EQ(swipe().trail->scaleX(), 1) << "left to right";
    advance(swipe().duration / 2);
    EXPECT_NEAR(swipe().x(), 35 + 1.5 * 185, 10) << "halfway, eased in and out";
    // Running 0.2 seconds past the full length wraps the pass, so progress is back near zero
    // rather than held at one.
    advance(swipe().duration / 2 + 0.2);
    EXPECT_LT(swipe().progress, 0.1) << "the next pass starts again from the start";

    swipe().swipe(TaskType::research, TaskType::reactor);
    EXPECT_EQ(swipe().trail->scaleX(), -1) << "mirrored right to left";
    // On a 720-high stage the line sits 42 above the bottom, at 678.
    useStage(1280, 720);
    EXPECT_EQ(TaskPicker::getSwipeY(), 720 - 42);
}

TEST_F(TutorialViewTest, TheMarkAndTheTrailFadeOverEachPass) {
    struct Row {
        double p;
        double center;
        double trail;
    };
    // The trail rises evenly to full at the middle and falls back to zero at the end; the mark is
    // full from a quarter through three quarters and half faded at 0.125 and 0.9375.
    const Row rows[] = {{0, 0, 0},      {0.125, 0.5, 0.25},   {0.25, 1, 0.5}, {0.5, 1, 1},
                        {0.75, 1, 0.5}, {0.9375, 0.5, 0.125}, {1, 0, 0}};
    // Fixed end points at one height make x a straight function of progress, 100 + 200 p, with
    // update() called directly and no time advanced.
    swipe().fromX = 100;
    swipe().toX = 300;
    swipe().fromY = swipe().toY = 700;
    for (const Row& row : rows) {
        swipe().progress = row.p;
        swipe().update();
        EXPECT_DOUBLE_EQ(swipe().center->alpha(), row.center) << row.p;
        EXPECT_DOUBLE_EQ(swipe().trail->alpha(), row.trail) << row.p;
        EXPECT_DOUBLE_EQ(swipe().x(), 100 + 200 * row.p);
    }
}

TEST_F(TutorialViewTest, TheSameJobsLeaveAPassAloneUnlessARestartIsForced) {
    swipe().swipe(TaskType::idle, TaskType::weapons);
    advance(2);
    const double along = swipe().progress;
    // Progress must be clearly off zero, or the unchanged value after the repeated call would
    // prove nothing.
    ASSERT_GT(along, 0.1);
    swipe().swipe(TaskType::idle, TaskType::weapons);
    EXPECT_EQ(swipe().progress, along);
    advance(0.1);
    EXPECT_GT(swipe().progress, along) << "still running";
    swipe().swipe(TaskType::idle, TaskType::weapons, true);
    EXPECT_EQ(swipe().progress, 0);
    advance(0.5);
    swipe().swipe(TaskType::idle, TaskType::supply);
    EXPECT_EQ(swipe().progress, 0);
    EXPECT_EQ(swipe().to, TaskType::supply);
}

TEST_F(TutorialViewTest, AResizeMovesARunningHintAndLeavesAStoppedOneStopped) {
    swipe().swipe(TaskType::idle, TaskType::research);
    advance(0.5);
    // Wider columns and a resize walk move research, five columns from idle, to 35 + 5 * 214 =
    // 1105.
    TaskPicker::ITEM_SIZE = 214;
    stage().walkResize();
    EXPECT_TRUE(swipe().visible());
    EXPECT_EQ(swipe().toX, 35 + 5 * 214);
    EXPECT_EQ(swipe().progress, 0) << "started again at the new columns";
    advance(0.5);
    EXPECT_GT(swipe().progress, 0);

    swipe().stop();
    EXPECT_FALSE(swipe().get_hasSwipe());
    EXPECT_FALSE(swipe().visible());
    // After stop, neither a resize nor more time brings the hint back.
    stage().walkResize();
    advance(0.1);
    EXPECT_FALSE(swipe().get_hasSwipe());
    EXPECT_FALSE(swipe().visible());
    EXPECT_EQ(swipe().from, TaskType::none);
}

TEST_F(TutorialViewTest, AHintWithinOneColumnHasNoLengthAndDoesNotSpin) {
    swipe().swipe(TaskType::supply, TaskType::supply);
    // From and to share a column, so the pass has zero length and advancing time keeps the mark at
    // fromX.
    EXPECT_EQ(swipe().duration, 0);
    advance(0.1);
    EXPECT_TRUE(swipe().visible());
    EXPECT_EQ(swipe().x(), swipe().fromX);
}

}  // namespace
}  // namespace bh
