/*
 * Tests the touch record kept for a press: where it started, where it is now, its movement over
 * the last two full updates, how long it has been down and whether it still counts as a click.
 * Times come from a manual clock in milliseconds and positions are divided by the screen scaling
 * into stage units. In a window a coordinate of zero ends the touch, but not in full screen, which
 * is read from the window handed to Fullscreen.
 */
#include <gtest/gtest.h>

#include "core/Fullscreen.h"
#include "core/Settings.h"
#include "input/Touch.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/ManualClock.h"
#include "support/FreshServices.h"

namespace bh {
namespace {

class TouchTest : public ::testing::Test {
protected:
    TouchTest() {
        Fullscreen::setWindow(&window_);
        // Starting the clock at 10000 ms gives the press time a value other than zero.
        clock_.advance(10000);
    }

    test::FreshServices services_;
    pf::HeadlessWindow window_;
    pf::ManualClock clock_;
    Touch touch_{clock_};
};

TEST_F(TouchTest, APressIsAClickWithinFivePixelsAndOneHundredFiftyMilliseconds) {
    // Both limits are inclusive: (3, 4) is exactly 5 pixels and passes, while (3.06, 4.08) is 5.1
    // and fails.
    const struct {
        const char* what;
        double dx, dy;
        std::uint64_t ms;
        bool click;
    } cases[] = {
        {"still and quick", 0, 0, 0, true},
        {"exactly 5 pixels in exactly 150 ms", 3, 4, 150, true},
        {"held 151 ms without moving", 0, 0, 151, false},
        {"6 pixels within 100 ms", 6, 0, 100, false},
        {"5.1 pixels diagonally", 3.06, 4.08, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        touch_.activate(400, 300, 0);
        clock_.advance(c.ms);
        touch_.update(400 + c.dx, 300 + c.dy);
        EXPECT_EQ(touch_.get_isClick(), c.click);
        // Down time is the clock time since activate.
        EXPECT_EQ(touch_.get_downTime(), static_cast<double>(c.ms));
    }
}

TEST_F(TouchTest, AfterReleaseTheClickAnswerIsForTheLastPressUntilItGrowsOld) {
    touch_.activate(400, 300, 0);
    clock_.advance(40);
    touch_.deactivate();
    EXPECT_FALSE(touch_.isDown);
    EXPECT_TRUE(touch_.get_isClick());
    // 40 + 111 = 151 ms since the press began passes the 150 ms limit, though the release came at
    // 40.
    clock_.advance(111);
    EXPECT_FALSE(touch_.get_isClick()) << "151 ms since the press began";
}

TEST_F(TouchTest, ActivationStartsTheMeasurementAfresh) {
    touch_.activate(100, 100, 0);
    touch_.update(130, 140);
    // A new activation drops the earlier press's moved positions and delta and takes the clock's
    // current time.
    touch_.activate(500, 200, 3);
    EXPECT_EQ(touch_.id, 3);
    EXPECT_TRUE(touch_.isDown);
    EXPECT_EQ(touch_.downAtTime, 10000);
    for (const pf::Point& p : {touch_.start, touch_.last, touch_.current}) {
        EXPECT_EQ(p.x, 500);
        EXPECT_EQ(p.y, 200);
    }
    EXPECT_EQ(touch_.delta.x, 0);
    EXPECT_EQ(touch_.delta.y, 0);
}

TEST_F(TouchTest, DeltaIsTheMovementOverTheLastTwoFullUpdates) {
    touch_.activate(100, 100, 0);
    touch_.update(110, 100);
    EXPECT_EQ(touch_.delta.x, 10);
    // Delta is measured from the position two full updates back: 130 - 100 after the second
    // update.
    touch_.update(130, 105);
    EXPECT_EQ(touch_.delta.x, 30);
    EXPECT_EQ(touch_.delta.y, 5);
    touch_.update(160, 105);
    EXPECT_EQ(touch_.delta.x, 50) << "160 - 110";
    touch_.updatePartial(500, 500);
    EXPECT_EQ(touch_.current.x, 500);
    EXPECT_EQ(touch_.delta.x, 50) << "a partial update leaves the measurement alone";
    touch_.updateFull();
    EXPECT_EQ(touch_.delta.x, 370) << "500 - 130: closed without a new position";
    touch_.updateFull();
    EXPECT_EQ(touch_.delta.x, 0) << "still at 500 over the last two full updates";
    touch_.deactivate();
    EXPECT_EQ(touch_.delta.x, 0);
    EXPECT_EQ(touch_.current.x, 500) << "positions stay after a release";
}

TEST_F(TouchTest, PositionsAreLogicalStagePositions) {
    Settings::SCREEN_SCALING = 2;
    touch_.activate(200, 100, 0);
    // Window point (200, 100) at scaling 2 is stage point (100, 50).
    EXPECT_EQ(touch_.start.x, 100);
    EXPECT_EQ(touch_.start.y, 50);
    touch_.update(220, 100);
    EXPECT_EQ(touch_.current.x, 110);
    // Delta is in stage units too: (220 - 200) / 2 = 10.
    EXPECT_EQ(touch_.delta.x, 10);
    touch_.updatePartial(300, 60);
    EXPECT_EQ(touch_.current.x, 150);
    EXPECT_EQ(touch_.current.y, 30);
}

TEST_F(TouchTest, InAWindowAnEdgeCoordinateOfZeroEndsTheTouch) {
    for (const pf::Point edge : {pf::Point{0, 300}, pf::Point{400, 0}}) {
        touch_.activate(400, 300, 0);
        // A zero x or y stops the touch and keeps the position before it.
        touch_.update(edge.x, edge.y);
        EXPECT_FALSE(touch_.isDown);
        EXPECT_EQ(touch_.current.x, 400) << "the last position inside is kept";
    }

    window_.setFullScreen(true);
    touch_.activate(400, 300, 0);
    touch_.update(0, 300);
    EXPECT_TRUE(touch_.isDown) << "full screen has no window edge to leave by";
    EXPECT_EQ(touch_.current.x, 0);
}

}  // namespace
}  // namespace bh
