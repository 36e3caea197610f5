/*
 * Checks pf::Tweener, driven by a manual clock: how eased values follow progress, when start
 * values are read, delays, repeats and reflected legs, overwriting of shared properties, automatic
 * visibility for alpha fades, stopping with or without completion, and errors from callbacks and
 * properties. Tweens are stopped and queried by their target pointer. stepTo sets the clock and
 * then steps with the same time. Tweens made inside callbacks, and zero-length ones, report only
 * at a later step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Tweener.h"
#include "support/ManualTestClock.h"

namespace {

using pf::Ease;
using pf::TweenProperty;

// A stand-in display object: a few numbers and a visibility flag.
struct Box {
    double x = 0;
    double y = 0;
    double alpha = 1;
    bool visible = true;

    // These visibility hooks are what let a tween show or hide the box.
    pf::TweenTarget target() {
        pf::TweenTarget t(this);
        t.isVisible = [this] { return visible; };
        t.setVisible = [this](bool on) { visible = on; };
        return t;
    }
    // The property names are what stopProperties matches.
    TweenProperty px() { return TweenProperty::field("x", x); }
    TweenProperty py() { return TweenProperty::field("y", y); }
    TweenProperty palpha() { return TweenProperty::field("alpha", alpha); }
};

class TweenerTest : public ::testing::Test {
protected:
    void stepTo(double seconds) {
        // The clock counts whole milliseconds, so seconds are rounded, for example 1.02 s becomes
        // 1020.
        clock_.now = static_cast<std::uint64_t>(std::llround(seconds * 1000));
        tweens_.step(seconds, [this](const std::exception& e) { errors_.push_back(e.what()); });
    }
    // Records a callback's name when it runs.
    std::function<void()> note(const std::string& what) {
        return [this, what] { log_.push_back(what); };
    }

    pftest::ManualTestClock clock_;
    pf::Tweener tweens_{clock_};
    Box box_;
    std::vector<std::string> log_;
    std::vector<std::string> errors_;
};

TEST_F(TweenerTest, ValueFollowsProgressThroughTheEaseWithExpoOutByDefault) {
    Box other;
    box_.x = 10;
    other.x = 10;
    // At 1 s of a 2-second tween progress is 0.5 for both tweens; only their eases differ.
    tweens_.to(&box_, 2, {{box_.px(), 20}}).ease(Ease::QuadIn);
    tweens_.to(&other, 2, {{other.px(), 20}});
    stepTo(1);
    EXPECT_DOUBLE_EQ(box_.x, 12.5);      // 10 + 10 * 0.5²
    EXPECT_DOUBLE_EQ(other.x, 19.6875);  // 10 + 10 * (1 − 2^−5)
    // Long past the end, both land exactly on 20.
    stepTo(5);
    EXPECT_EQ(box_.x, 20);
    EXPECT_EQ(other.x, 20);
}

TEST_F(TweenerTest, LegsEndExactlyOnTheirValues) {
    // 0.1 + (0.7 − 0.1) · 1 is not 0.7 in doubles; getters must read back exactly what ends.
    box_.x = 0.1;
    box_.y = 0.7;
    // A fourth argument of false turns overwriting off; reflect with repeat(1) adds a second leg
    // that runs back to the start value 0.7.
    tweens_.to(&box_, 1, {{box_.px(), 0.7}}).ease(Ease::BackIn);
    tweens_.to(&box_, 1, {{box_.py(), 0.1}}, false).ease(Ease::Linear).reflect().repeat(1);
    stepTo(1);
    EXPECT_EQ(box_.x, 0.7);
    EXPECT_EQ(box_.y, 0.1);
    // The reflected leg ends exactly on 0.7, the value read when the tween began.
    stepTo(2);
    EXPECT_EQ(box_.y, 0.7);
}

TEST_F(TweenerTest, StartValuesAreReadWhenTheDelayHasPassed) {
    tweens_.to(&box_, 1, {{box_.px(), 100}}).ease(Ease::Linear).delay(0.5);
    stepTo(0.25);
    EXPECT_EQ(box_.x, 0);
    box_.x = 50;  // moved while the tween waits
    stepTo(0.5);  // only strictly after the delay does the tween begin
    EXPECT_EQ(box_.x, 50);
    box_.x = 60;
    // The tween begins at this step with x = 60, but its progress counts from the delay's end at
    // 0.5: 60 + 40 x 0.25 = 70.
    stepTo(0.75);
    EXPECT_DOUBLE_EQ(box_.x, 70);  // from 60, the value when it began
    stepTo(1.5);
    EXPECT_EQ(box_.x, 100);
}

TEST_F(TweenerTest, ChainedTweenStartsWhereTheEarlierOneEnded) {
    // End values are fixed when a tween is made; the second tween reads its start value only once
    // its one-second delay has passed, when x is already 500.
    const double endFixedAtCreation = box_.x + 500;
    tweens_.to(&box_, 1, {{box_.px(), endFixedAtCreation}}).ease(Ease::Linear);
    tweens_.to(&box_, 1, {{box_.px(), 0}}, false).ease(Ease::Linear).delay(1);
    stepTo(1);
    EXPECT_EQ(box_.x, 500);
    stepTo(1.5);
    // Halfway through the second tween: 500 + (0 - 500) x 0.5 = 250.
    EXPECT_DOUBLE_EQ(box_.x, 250);
    stepTo(2);
    EXPECT_EQ(box_.x, 0);
}

TEST_F(TweenerTest, UpdateAfterEveryApplicationThenCompleteOnceAndRemoved) {
    tweens_.to(&box_, 1, {{box_.px(), 1}}).onUpdate(note("update")).onComplete(note("complete"));
    EXPECT_TRUE(tweens_.isTweening(&box_));
    stepTo(0);  // no time has passed: nothing applied
    stepTo(0.5);
    // This step applies the end value, calls update, then completes; the step to 2 finds the tween
    // already removed.
    stepTo(1);
    stepTo(2);
    EXPECT_EQ(log_, (std::vector<std::string>{"update", "update", "complete"}));
    EXPECT_FALSE(tweens_.isTweening(&box_));
}

TEST_F(TweenerTest, AutoVisible) {
    // Fading in an invisible target shows it at creation, even before the delay.
    box_.visible = false;
    box_.alpha = 0;
    tweens_.to(box_.target(), 1, {{box_.palpha(), 1}}).delay(3);
    EXPECT_TRUE(box_.visible);

    // Fading out hides it at completion, not before.
    Box fading;
    tweens_.to(fading.target(), 1, {{fading.palpha(), 0}});
    stepTo(0.5);
    EXPECT_TRUE(fading.visible);
    // Completion at 1 s hides the box because its alpha reached 0.
    stepTo(1);
    EXPECT_FALSE(fading.visible);

    // Switched off: the faded-out target stays visible.
    Box kept;
    tweens_.to(kept.target(), 1, {{kept.palpha(), 0}}).autoVisible(false);
    // Fading an invisible target to 0 leaves it invisible.
    Box hidden;
    hidden.visible = false;
    tweens_.to(hidden.target(), 1, {{hidden.palpha(), 0}});
    EXPECT_FALSE(hidden.visible);
    // Tweens of other properties never touch visibility.
    Box moved;
    moved.visible = false;
    tweens_.to(moved.target(), 1, {{moved.px(), 0}});
    // Step 3 completes all three tweens, and the kept and moved boxes keep their visibility.
    stepTo(3);
    EXPECT_TRUE(kept.visible);
    EXPECT_FALSE(moved.visible);
}

TEST_F(TweenerTest, OverwriteTakesOverOnlySharedProperties) {
    tweens_.to(&box_, 1, {{box_.px(), 100}, {box_.palpha(), 0}}).ease(Ease::Linear).onComplete(note("first"));
    stepTo(0.5);
    // Overwriting is on by default, so this tween takes alpha from the first one, which keeps only
    // x; alpha starts from 0.5, its value halfway through the first tween.
    tweens_.to(&box_, 1, {{box_.palpha(), 1}}).ease(Ease::Linear).onComplete(note("second"));
    stepTo(1);  // the first tween still moves x but no longer writes alpha
    EXPECT_EQ(box_.x, 100);
    EXPECT_DOUBLE_EQ(box_.alpha, 0.75);  // 0.5 → 1, halfway
    // The first tween still completes because x was left to it.
    EXPECT_EQ(log_, std::vector<std::string>{"first"});
    stepTo(1.5);
    EXPECT_EQ(box_.alpha, 1);
    EXPECT_EQ(log_, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TweenerTest, TweenLeftWithNothingStopsWithoutCompletion) {
    // Hide, then show within the hide's duration: only the show completes (panels end in the
    // state of the last call).
    tweens_.to(box_.target(), 1, {{box_.palpha(), 0}}).onComplete(note("hide"));
    stepTo(0.5);
    // The show takes alpha, the hide's only property, so the hide is left with nothing and never
    // calls its completion.
    tweens_.to(box_.target(), 1, {{box_.palpha(), 1}}).onComplete(note("show"));
    stepTo(2);
    EXPECT_EQ(log_, std::vector<std::string>{"show"});
    EXPECT_TRUE(box_.visible);

    // The same within one frame: a tween without delay counts as running from its creation.
    log_.clear();
    tweens_.to(box_.target(), 1, {{box_.palpha(), 1}}).onComplete(note("show"));
    // No step has run, yet the show counts as running and loses alpha to this hide; only the hide
    // completes, and because it fades to 0 the box is hidden at step 3.
    tweens_.to(box_.target(), 0.01, {{box_.palpha(), 0}}).onComplete(note("hide"));
    stepTo(3);
    EXPECT_EQ(log_, std::vector<std::string>{"hide"});
    EXPECT_FALSE(box_.visible);
}

TEST_F(TweenerTest, OverwriteLeavesDelayedTweensAndOtherTargetsAlone) {
    Box other;
    tweens_.to(&box_, 1, {{box_.px(), 10}}).ease(Ease::Linear).delay(1).onComplete(note("delayed"));
    // The x tween below shares no target with this box, so it leaves this tween alone.
    tweens_.to(&other, 1, {{other.px(), 10}}).onComplete(note("other"));
    tweens_.to(&box_, 0.5, {{box_.px(), 5}}).ease(Ease::Linear).onComplete(note("now"));
    stepTo(0.5);
    EXPECT_EQ(box_.x, 5);
    // The delayed tween starts from 5 at this step with progress (1.5 - 1) / 1 = 0.5, giving 5 + 5
    // x 0.5.
    stepTo(1.5);
    EXPECT_DOUBLE_EQ(box_.x, 7.5);  // the delayed tween began from 5
    stepTo(2);
    EXPECT_EQ(box_.x, 10);
    EXPECT_EQ(log_, (std::vector<std::string>{"now", "other", "delayed"}));
}

TEST_F(TweenerTest, WithoutOverwriteTweensRunSideBySide) {
    tweens_.to(&box_, 1, {{box_.px(), 10}}).onComplete(note("a"));
    // With overwriting off, the later x tween to 20 leaves the x tween to 10 running; all three
    // complete at step 3 in creation order.
    tweens_.to(&box_, 2, {{box_.py(), 10}}, false).onComplete(note("b"));
    tweens_.to(&box_, 2, {{box_.px(), 20}}, false).onComplete(note("c"));
    stepTo(3);
    EXPECT_EQ(log_, (std::vector<std::string>{"a", "b", "c"}));
}

struct LegCase {
    double time;
    double value;
};

TEST_F(TweenerTest, ReflectRepeatRunsLegsUpAndDownWithMirroredEase) {
    double intensity = 0;
    int completions = 0;
    tweens_.to(&intensity, 0.5, {{TweenProperty::field("intensity", intensity), 1}})
        .ease(Ease::QuadIn)
        .reflect()
        .repeat(3)
        .onComplete([&] { ++completions; });
    // Odd legs use ease(1 − p): at p = 0.25 that is 0.5625, not 1 − ease(0.25) = 0.9375.
    const LegCase legs[] = {
        {0.125, 0.0625}, {0.5, 1},  // up
        {0.625, 0.5625}, {1.0, 0},  // down
        {1.125, 0.0625}, {1.5, 1},  // up
        {1.625, 0.5625}, {2.0, 0},  // down, then done
    };
    // repeat(3) gives four legs of 0.5 s. At 0.125 s into an up leg progress is 0.25, and QuadIn
    // gives 0.0625. The completion comes once, after the fourth leg at 2 s.
    for (const auto& leg : legs) {
        stepTo(leg.time);
        EXPECT_DOUBLE_EQ(intensity, leg.value) << "at " << leg.time;
        EXPECT_EQ(completions, leg.time == 2.0 ? 1 : 0) << "at " << leg.time;
    }
    // Past the last leg the value stays at the down leg's end, and the tween is gone.
    stepTo(2.5);
    EXPECT_EQ(intensity, 0);
    EXPECT_FALSE(tweens_.isTweening(&intensity));
}

TEST_F(TweenerTest, RepeatRestartsFromTheStartValuesAtTheFrameTimeAfterTheDelay) {
    double progress = 0;
    tweens_.to(&progress, 1, {{TweenProperty::field("progress", progress), 1}})
        .ease(Ease::Linear)
        .delay(0.5)
        .repeat(1)
        .onComplete(note("done"));
    // Progress counts from the delay's end: (1.25 - 0.5) / 1 = 0.75.
    stepTo(1.25);
    EXPECT_DOUBLE_EQ(progress, 0.75);
    stepTo(1.6);  // late frame ends the first leg; the second starts now, delay included
    EXPECT_EQ(progress, 1);
    stepTo(2.1);
    EXPECT_EQ(progress, 1);  // still in the second leg's delay
    stepTo(2.35);
    EXPECT_DOUBLE_EQ(progress, 0.25);  // again from 0: (2.35 − 1.6 − 0.5) / 1
    stepTo(3.1);
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(log_, std::vector<std::string>{"done"});
}

TEST_F(TweenerTest, EndlessRepeatNeverCompletes) {
    double y = 16;
    // repeat() with no count never ends, and reflect runs each leg back the other way.
    tweens_.to(&y, 0.7, {{TweenProperty::field("y", y), 26}}).repeat().reflect().onComplete(note("done"));
    // 600 steps of 1/60 s cover 10 s, about fourteen legs of 0.7 s; the final value must still lie
    // between the start 16 and the end 26.
    for (int frame = 1; frame <= 600; ++frame) stepTo(frame / 60.0);
    EXPECT_TRUE(tweens_.isTweening(&y));
    EXPECT_TRUE(log_.empty());
    EXPECT_GE(y, 16);
    EXPECT_LE(y, 26);
}

TEST_F(TweenerTest, ZeroLengthAppliesAtOnceAndCompletesAtTheNextStep) {
    box_.x = 3;
    tweens_.to(&box_, 0, {{box_.px(), 7}}).onUpdate(note("update")).onComplete(note("complete"));
    // A zero-length tween writes its end value at creation but reports update and completion only
    // at the next step.
    EXPECT_EQ(box_.x, 7);
    EXPECT_TRUE(log_.empty());
    box_.x = 1;  // a write after the tween is not undone by its completion
    stepTo(0);
    EXPECT_EQ(log_, (std::vector<std::string>{"update", "complete"}));
    EXPECT_EQ(box_.x, 1);
    stepTo(1);
    // Once removed, it reports nothing more.
    EXPECT_EQ(log_.size(), 2u);
}

TEST_F(TweenerTest, ZeroLengthRepeatingTweenFinishesAtOnce) {
    double progress = 0.5;
    int updates = 0;
    // Each repeat of a zero-length tween ends at once, so the 999 repeats collapse into a single
    // update and a single completion at the first step.
    tweens_.to(&progress, 0, {{TweenProperty::field("progress", progress), 1}})
        .repeat(999)
        .onUpdate([&] { ++updates; })
        .onComplete(note("done"));
    EXPECT_EQ(progress, 1);
    stepTo(0.1);
    stepTo(0.2);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(log_, std::vector<std::string>{"done"});
    EXPECT_FALSE(tweens_.isTweening(&progress));
}

TEST_F(TweenerTest, ZeroLengthTakesOverARunningTween) {
    // A hold timer tweened to 2, reset to 0 when the pointer is released.
    double progress = 0;
    tweens_.to(&progress, 2, {{TweenProperty::field("progress", progress), 2}}, false).onComplete(note("hold"));
    stepTo(1);
    // With overwriting on by default, this tween takes progress from the hold tween, which is left
    // with nothing and stops without calling its completion.
    tweens_.to(&progress, 0, {{TweenProperty::field("progress", progress), 0}});
    EXPECT_EQ(progress, 0);
    stepTo(3);
    // The hold tween never writes again.
    EXPECT_EQ(progress, 0);
    EXPECT_TRUE(log_.empty());
}

TEST_F(TweenerTest, TweensCreatedInCallbacksStartWithTheNextStep) {
    tweens_.to(&box_, 1, {{box_.px(), 1}}).onComplete([this] {
        log_.push_back("first");
        // These are made during step 1's completion callback: the zero-length tween writes y = 5
        // at once, but it and the zero timer report only at the next step.
        tweens_.to(&box_, 0, {{box_.py(), 5}}).onComplete(note("second"));
        tweens_.timer(0).onComplete(note("timer"));
    });
    stepTo(1);
    EXPECT_EQ(box_.y, 5);  // applied at creation
    EXPECT_EQ(log_, std::vector<std::string>{"first"});
    stepTo(1.02);
    EXPECT_EQ(log_, (std::vector<std::string>{"first", "second", "timer"}));
}

TEST_F(TweenerTest, StopWithAndWithoutCompletion) {
    struct Case {
        bool complete;
        bool fireComplete;
        double expectedX;
        bool expectCompletion;
    };
    // complete jumps every tween of the target to its end values, delayed ones included;
    // fireComplete then also calls their completions.
    const Case cases[] = {
        {false, false, 50, false},
        {true, false, 100, false},
        {true, true, 100, true},
    };
    for (const auto& c : cases) {
        Box b;
        bool completed = false;
        // Resetting the clock makes each case's tweens start at 0, so the step to 0.5 lands
        // halfway through the linear x tween, at x = 50.
        clock_.now = 0;
        tweens_.to(b.target(), 1, {{b.px(), 100}}).ease(Ease::Linear).onComplete([&] { completed = true; });
        tweens_.to(b.target(), 1, {{b.py(), 100}}, false).delay(5);  // delayed ones stop too
        stepTo(0.5);
        tweens_.stop(&b, c.complete, c.fireComplete);
        EXPECT_FALSE(tweens_.isTweening(&b));
        EXPECT_EQ(b.x, c.expectedX);
        EXPECT_EQ(b.y, c.complete ? 100 : 0);
        EXPECT_EQ(completed, c.expectCompletion);
        stepTo(10);
        EXPECT_EQ(b.x, c.expectedX) << "a stopped tween never writes again";
        EXPECT_EQ(completed, c.expectCompletion);
    }
}

TEST_F(TweenerTest, StopLeavesNothingRunningEvenWhenACompletionThrows) {
    tweens_.to(&box_, 1, {{box_.px(), 1}}).onComplete([] { throw std::runtime_error("first"); });
    tweens_.to(&box_, 1, {{box_.py(), 1}}, false).onComplete(note("second"));
    // A completion that throws inside stop propagates out of stop instead of reaching a step's
    // error handler, yet afterwards neither tween remains.
    EXPECT_THROW(tweens_.stop(&box_, false, true), std::runtime_error);
    EXPECT_FALSE(tweens_.isTweening(&box_));
    stepTo(2);
    // The second tween was removed too, so y never moves.
    EXPECT_EQ(box_.y, 0);
}

TEST_F(TweenerTest, StopCompleteHidesAFadedOutTarget) {
    tweens_.to(box_.target(), 1, {{box_.palpha(), 0}});
    // Completing jumps alpha to 0, and automatic visibility then hides the box.
    tweens_.stop(&box_, true);
    EXPECT_EQ(box_.alpha, 0);
    EXPECT_FALSE(box_.visible);
}

TEST_F(TweenerTest, StopNamedPropertiesKeepsTheRest) {
    tweens_.to(&box_, 1, {{box_.px(), 10}, {box_.palpha(), 0}}).onComplete(note("both"));
    Box other;
    tweens_.to(&other, 1, {{other.px(), 10}}).onComplete(note("other"));
    tweens_.to(&box_, 1, {{box_.py(), 10}}, false).onComplete(note("y"));
    stepTo(0.5);
    const double xWhenStopped = box_.x;
    // Stopping x and y leaves the first tween its alpha, so it still completes; the y tween has
    // nothing left and ends without completion, and the other box is untouched.
    tweens_.stopProperties(&box_, {"x", "y"});
    stepTo(1);
    EXPECT_EQ(box_.x, xWhenStopped);
    EXPECT_EQ(box_.alpha, 0);
    EXPECT_EQ(other.x, 10);
    EXPECT_EQ(log_, (std::vector<std::string>{"both", "other"}));  // "y" lost everything
}

TEST_F(TweenerTest, CallbacksMayStopTheirOwnTween) {
    int updates = 0;
    tweens_.to(&box_, 1, {{box_.px(), 1}})
        .onUpdate([&] {
            ++updates;
            // Stopping inside the first update ends the tween without completing it, so there is
            // no second update and no completion.
            tweens_.stop(&box_);
        })
        .onComplete(note("complete"));
    stepTo(0.5);
    stepTo(1);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(log_.empty());
}

TEST_F(TweenerTest, TimerCompletesAfterItsTimeAndCanBeStopped) {
    // A timer is a tween with only a duration; it completes at the first step past 0.75 s.
    tweens_.timer(0.75).onComplete(note("init"));
    pf::Tween& cancelled = tweens_.timer(0.5).onComplete(note("cancelled"));
    // The tween that timer returns serves as its own key for stop.
    tweens_.stop(&cancelled);
    stepTo(0.7);
    EXPECT_TRUE(log_.empty());
    stepTo(0.8);
    EXPECT_EQ(log_, std::vector<std::string>{"init"});
}

TEST_F(TweenerTest, CallbackExceptionsAreReportedAndEverythingElseGoesOn) {
    tweens_.to(&box_, 1, {{box_.px(), 1}})
        .onUpdate([&] { throw std::runtime_error("update broke"); })
        .onComplete(note("complete despite update"));
    Box other;
    tweens_.to(&other, 1, {{other.px(), 1}}).onComplete([] { throw std::runtime_error("complete broke"); });
    Box third;
    tweens_.to(&third, 1, {{third.px(), 1}}).onComplete(note("third"));
    // Each error goes to the handler and the step goes on: a throwing update does not block its
    // tween's completion, and a throwing completion still removes its tween.
    stepTo(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"complete despite update", "third"}));
    EXPECT_EQ(errors_, (std::vector<std::string>{"update broke", "complete broke"}));
    EXPECT_FALSE(tweens_.isTweening(&box_));
    EXPECT_FALSE(tweens_.isTweening(&other));
}

TEST_F(TweenerTest, TweenWithAFailingPropertyIsStoppedAndTheOthersGoOn) {
    // The setter throws on every write, starting with the first step.
    const TweenProperty broken{"broken", [] { return 0.0; }, [](double) { throw std::runtime_error("no"); }};
    tweens_.to(&box_, 1, {{broken, 1}}).onComplete(note("broken"));
    Box other;
    tweens_.to(&other, 1, {{other.px(), 1}}).onComplete(note("other"));
    // The failure at 0.5 s is reported once and the tween is stopped without completion, so the
    // step to 1 writes nothing more for it.
    stepTo(0.5);
    stepTo(1);
    EXPECT_EQ(errors_, std::vector<std::string>{"no"});
    EXPECT_EQ(log_, std::vector<std::string>{"other"});
    EXPECT_FALSE(tweens_.isTweening(&box_));
}

TEST_F(TweenerTest, NonFiniteOrNegativeTimesCountAsZero) {
    // A NaN duration counts as zero, so the value is written at once and the completion waits for
    // the next step.
    tweens_.to(&box_, std::nan(""), {{box_.px(), 4}}).onComplete(note("nan"));
    EXPECT_EQ(box_.x, 4);
    tweens_.to(&box_, 1, {{box_.py(), 4}}).ease(Ease::Linear).delay(-3);
    stepTo(0.5);
    // The delay of -3 counts as none, so 0.5 s is halfway through a linear one-second tween from 0
    // to 4.
    EXPECT_DOUBLE_EQ(box_.y, 2);
    EXPECT_EQ(log_, std::vector<std::string>{"nan"});
}

}  // namespace
