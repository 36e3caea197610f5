/*
 * Drives pf::Timers with a manual clock and checks when one-shot and repeating timers fire, their
 * order within a step, cancelling from outside and from inside callbacks, and how thrown
 * exceptions are reported. stepTo sets the clock and then steps with that same time, collecting
 * each reported error message.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Timers.h"
#include "support/ManualTestClock.h"

namespace {

class TimersTest : public ::testing::Test {
protected:
    // Moves the clock and steps, collecting reported errors.
    void stepTo(std::uint64_t ms) {
        clock_.now = ms;
        timers_.step(ms, [this](const std::exception& e) { errors_.push_back(e.what()); });
    }

    pftest::ManualTestClock clock_;
    pf::Timers timers_{clock_};
    std::vector<std::string> fired_;
    std::vector<std::string> errors_;
};

TEST_F(TimersTest, OneShotFiresOnceWhenElapsedReachesDelay) {
    // The delay counts from the clock at creation, so this timer is due at 100 + 750 = 850.
    clock_.now = 100;
    timers_.once(750, [&] { fired_.push_back("a"); });
    stepTo(849);
    EXPECT_TRUE(fired_.empty());
    stepTo(850);  // elapsed == delay counts
    stepTo(2000);
    EXPECT_EQ(fired_, std::vector<std::string>{"a"});
}

TEST_F(TimersTest, DueTimersFireEarliestDueFirstThenInCreationOrder) {
    timers_.once(300, [&] { fired_.push_back("300"); });
    timers_.once(100, [&] { fired_.push_back("100"); });
    timers_.once(200, [&] { fired_.push_back("200-first"); });
    timers_.once(200, [&] { fired_.push_back("200-second"); });
    // All four are due by 1000; the two due at 200 keep their creation order.
    stepTo(1000);
    EXPECT_EQ(fired_, (std::vector<std::string>{"100", "200-first", "200-second", "300"}));
}

TEST_F(TimersTest, RepeatingFiresAtMostOncePerStepAndKeepsTime) {
    int ticks = 0;
    timers_.every(100, [&] { ++ticks; });
    stepTo(99);
    EXPECT_EQ(ticks, 0);
    stepTo(130);  // late frame: the next tick is still due at 200, not 230
    EXPECT_EQ(ticks, 1);
    stepTo(200);
    EXPECT_EQ(ticks, 2);
    stepTo(650);  // a stalled frame fires one tick and skips the missed ones
    EXPECT_EQ(ticks, 3);
    // After the stall the next tick is due a full period after that step, at 750, not at 700.
    stepTo(700);
    EXPECT_EQ(ticks, 3);
    stepTo(750);
    EXPECT_EQ(ticks, 4);
}

TEST_F(TimersTest, CancelBeforeOrDuringAStep) {
    const pf::TimerId early = timers_.once(10, [&] { fired_.push_back("early"); });
    pf::TimerId victim = 0;
    pf::TimerId repeating = 0;
    timers_.once(20, [&] {
        fired_.push_back("canceller");
        timers_.cancel(victim);     // due in this same step, must not fire
        timers_.cancel(repeating);  // cancelling another timer from inside a callback
    });
    victim = timers_.once(30, [&] { fired_.push_back("victim"); });
    repeating = timers_.every(5, [&] { fired_.push_back("repeating"); });
    timers_.cancel(early);
    EXPECT_FALSE(timers_.isActive(early));
    // The repeating timer, due at 5, fires first; the canceller then fires at 20 and cancels the
    // victim, which is due at 30 in this same step.
    stepTo(40);
    // Nothing is left to fire at 80, and the repeating timer has fired only once.
    stepTo(80);
    EXPECT_EQ(fired_, (std::vector<std::string>{"repeating", "canceller"}));
    EXPECT_FALSE(timers_.isActive(victim));
    EXPECT_FALSE(timers_.isActive(repeating));
    timers_.cancel(12345);  // unknown ids are ignored
}

TEST_F(TimersTest, RepeatingTimerCanCancelItself) {
    int ticks = 0;
    pf::TimerId id = 0;
    id = timers_.every(10, [&] {
        // The cancel runs inside the timer's own callback on the second tick, so ticks 3 to 10
        // never come.
        if (++ticks == 2) timers_.cancel(id);
    });
    for (std::uint64_t t = 10; t <= 100; t += 10) stepTo(t);
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimersTest, TimersAddedByCallbacksWaitForALaterStep) {
    timers_.once(10, [&] {
        fired_.push_back("outer");
        timers_.once(0, [&] { fired_.push_back("inner"); });
    });
    // The inner timer is due at once, but because it was added during this step it first fires at
    // 11.
    stepTo(10);
    EXPECT_EQ(fired_, std::vector<std::string>{"outer"});
    stepTo(11);
    EXPECT_EQ(fired_, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(TimersTest, ExceptionsAreReportedAndTheOtherTimersStillFire) {
    timers_.once(10, [&] { throw std::runtime_error("first broke"); });
    timers_.once(10, [&] { fired_.push_back("second"); });
    int ticks = 0;
    timers_.every(10, [&] {
        ++ticks;
        throw 42;  // not a std::exception
    });
    stepTo(10);
    stepTo(20);
    EXPECT_EQ(fired_, std::vector<std::string>{"second"});
    EXPECT_EQ(ticks, 2);  // a throwing repeating timer keeps repeating
    // The repeating timer's throw of 42 is reported at both 10 and 20 although it is not a
    // std::exception, which gives three errors; only the first message is checked.
    ASSERT_EQ(errors_.size(), 3u);
    EXPECT_EQ(errors_[0], "first broke");
}

}  // namespace
