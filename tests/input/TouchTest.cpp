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
        Fullscreen::setWindow(&window);
        clock.advance(10000);
    }

    test::FreshServices services;
    pf::HeadlessWindow window;
    pf::ManualClock clock;
    Touch touch{clock};
};

TEST_F(TouchTest, APressIsAClickWithinFivePixelsAndOneHundredFiftyMilliseconds) {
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
        touch.activate(400, 300, 0);
        clock.advance(c.ms);
        touch.update(400 + c.dx, 300 + c.dy);
        EXPECT_EQ(touch.get_isClick(), c.click);
        EXPECT_EQ(touch.get_downTime(), static_cast<double>(c.ms));
    }
}

TEST_F(TouchTest, AfterReleaseTheClickAnswerIsForTheLastPressUntilItGrowsOld) {
    touch.activate(400, 300, 0);
    clock.advance(40);
    touch.deactivate();
    EXPECT_FALSE(touch.isDown);
    EXPECT_TRUE(touch.get_isClick());
    clock.advance(111);
    EXPECT_FALSE(touch.get_isClick()) << "151 ms since the press began";
}

TEST_F(TouchTest, ActivationStartsTheMeasurementAfresh) {
    touch.activate(100, 100, 0);
    touch.update(130, 140);
    touch.activate(500, 200, 3);
    EXPECT_EQ(touch.id, 3);
    EXPECT_TRUE(touch.isDown);
    EXPECT_EQ(touch.downAtTime, 10000);
    for (const pf::Point& p : {touch.start, touch.last, touch.current}) {
        EXPECT_EQ(p.x, 500);
        EXPECT_EQ(p.y, 200);
    }
    EXPECT_EQ(touch.delta.x, 0);
    EXPECT_EQ(touch.delta.y, 0);
}

TEST_F(TouchTest, DeltaIsTheMovementOverTheLastTwoFullUpdates) {
    touch.activate(100, 100, 0);
    touch.update(110, 100);
    EXPECT_EQ(touch.delta.x, 10);
    touch.update(130, 105);
    EXPECT_EQ(touch.delta.x, 30);
    EXPECT_EQ(touch.delta.y, 5);
    touch.update(160, 105);
    EXPECT_EQ(touch.delta.x, 50) << "160 - 110";
    touch.updatePartial(500, 500);
    EXPECT_EQ(touch.current.x, 500);
    EXPECT_EQ(touch.delta.x, 50) << "a partial update leaves the measurement alone";
    touch.updateFull();
    EXPECT_EQ(touch.delta.x, 370) << "500 - 130: closed without a new position";
    touch.updateFull();
    EXPECT_EQ(touch.delta.x, 0) << "still at 500 over the last two full updates";
    touch.deactivate();
    EXPECT_EQ(touch.delta.x, 0);
    EXPECT_EQ(touch.current.x, 500) << "positions stay after a release";
}

TEST_F(TouchTest, PositionsAreLogicalStagePositions) {
    Settings::SCREEN_SCALING = 2;
    touch.activate(200, 100, 0);
    EXPECT_EQ(touch.start.x, 100);
    EXPECT_EQ(touch.start.y, 50);
    touch.update(220, 100);
    EXPECT_EQ(touch.current.x, 110);
    EXPECT_EQ(touch.delta.x, 10);
    touch.updatePartial(300, 60);
    EXPECT_EQ(touch.current.x, 150);
    EXPECT_EQ(touch.current.y, 30);
}

TEST_F(TouchTest, InAWindowAnEdgeCoordinateOfZeroEndsTheTouch) {
    for (const pf::Point edge : {pf::Point{0, 300}, pf::Point{400, 0}}) {
        touch.activate(400, 300, 0);
        touch.update(edge.x, edge.y);
        EXPECT_FALSE(touch.isDown);
        EXPECT_EQ(touch.current.x, 400) << "the last position inside is kept";
    }

    window.setFullScreen(true);
    touch.activate(400, 300, 0);
    touch.update(0, 300);
    EXPECT_TRUE(touch.isDown) << "full screen has no window edge to leave by";
    EXPECT_EQ(touch.current.x, 0);
}

}  // namespace
}  // namespace bh
