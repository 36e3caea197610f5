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
        clock.now = ms;
        timers.step(ms, [this](const std::exception& e) { errors.push_back(e.what()); });
    }

    pftest::ManualTestClock clock;
    pf::Timers timers{clock};
    std::vector<std::string> fired;
    std::vector<std::string> errors;
};

TEST_F(TimersTest, OneShotFiresOnceWhenElapsedReachesDelay) {
    clock.now = 100;
    timers.once(750, [&] { fired.push_back("a"); });
    stepTo(849);
    EXPECT_TRUE(fired.empty());
    stepTo(850);  // elapsed == delay counts
    stepTo(2000);
    EXPECT_EQ(fired, std::vector<std::string>{"a"});
}

TEST_F(TimersTest, DueTimersFireEarliestDueFirstThenInCreationOrder) {
    timers.once(300, [&] { fired.push_back("300"); });
    timers.once(100, [&] { fired.push_back("100"); });
    timers.once(200, [&] { fired.push_back("200-first"); });
    timers.once(200, [&] { fired.push_back("200-second"); });
    stepTo(1000);
    EXPECT_EQ(fired, (std::vector<std::string>{"100", "200-first", "200-second", "300"}));
}

TEST_F(TimersTest, RepeatingFiresAtMostOncePerStepAndKeepsTime) {
    int ticks = 0;
    timers.every(100, [&] { ++ticks; });
    stepTo(99);
    EXPECT_EQ(ticks, 0);
    stepTo(130);  // late frame: the next tick is still due at 200, not 230
    EXPECT_EQ(ticks, 1);
    stepTo(200);
    EXPECT_EQ(ticks, 2);
    stepTo(650);  // a stalled frame fires one tick and skips the missed ones
    EXPECT_EQ(ticks, 3);
    stepTo(700);
    EXPECT_EQ(ticks, 3);
    stepTo(750);
    EXPECT_EQ(ticks, 4);
}

TEST_F(TimersTest, CancelBeforeOrDuringAStep) {
    const pf::TimerId early = timers.once(10, [&] { fired.push_back("early"); });
    pf::TimerId victim = 0;
    pf::TimerId repeating = 0;
    timers.once(20, [&] {
        fired.push_back("canceller");
        timers.cancel(victim);     // due in this same step, must not fire
        timers.cancel(repeating);  // cancelling another timer from inside a callback
    });
    victim = timers.once(30, [&] { fired.push_back("victim"); });
    repeating = timers.every(5, [&] { fired.push_back("repeating"); });
    timers.cancel(early);
    EXPECT_FALSE(timers.isActive(early));
    stepTo(40);
    stepTo(80);
    EXPECT_EQ(fired, (std::vector<std::string>{"repeating", "canceller"}));
    EXPECT_FALSE(timers.isActive(victim));
    EXPECT_FALSE(timers.isActive(repeating));
    timers.cancel(12345);  // unknown ids are ignored
}

TEST_F(TimersTest, RepeatingTimerCanCancelItself) {
    int ticks = 0;
    pf::TimerId id = 0;
    id = timers.every(10, [&] {
        if (++ticks == 2) timers.cancel(id);
    });
    for (std::uint64_t t = 10; t <= 100; t += 10) stepTo(t);
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimersTest, TimersAddedByCallbacksWaitForALaterStep) {
    timers.once(10, [&] {
        fired.push_back("outer");
        timers.once(0, [&] { fired.push_back("inner"); });
    });
    stepTo(10);
    EXPECT_EQ(fired, std::vector<std::string>{"outer"});
    stepTo(11);
    EXPECT_EQ(fired, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(TimersTest, ExceptionsAreReportedAndTheOtherTimersStillFire) {
    timers.once(10, [&] { throw std::runtime_error("first broke"); });
    timers.once(10, [&] { fired.push_back("second"); });
    int ticks = 0;
    timers.every(10, [&] {
        ++ticks;
        throw 42;  // not a std::exception
    });
    stepTo(10);
    stepTo(20);
    EXPECT_EQ(fired, std::vector<std::string>{"second"});
    EXPECT_EQ(ticks, 2);  // a throwing repeating timer keeps repeating
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "first broke");
}

}  // namespace
