// The headless back end: frame clock, injected input through real dispatch, window state, recorders.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/KeyboardEvent.h"
#include "platform/MouseEvent.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// Shared options for a 200x100 window with a 640x480 full-screen size, fixed font metrics and a
// user directory under the system temp path. Each call returns a fresh copy, so tests can call it
// again to compare against the configured values.
pf::HeadlessOptions smallWindow() {
    pf::HeadlessOptions options;
    options.width = 200;
    options.height = 100;
    options.fullScreenWidth = 640;
    options.fullScreenHeight = 480;
    options.font = pf::HeadlessOptions::Font::FixedMetrics;
    options.userDir = (std::filesystem::temp_directory_path() / "brenhavlin-headless-test").string();
    return options;
}

// Every block of 60 frames must add exactly 1000 ms using steps of 16 or 17 ms. Since 60 * 16 =
// 960, exactly 40 of every 60 steps must be 17 ms. Drift never accumulates, because the total is
// checked at each whole second.
TEST(ManualClockTest, FramesAdvanceSixteenOrSeventeenMillisecondsAndKeepTime) {
    pf::ManualClock clock;
    for (int frame = 1; frame <= 600; ++frame) {
        const auto step = clock.advanceFrame();
        ASSERT_TRUE(step == 16 || step == 17) << "frame " << frame;
        if (frame % 60 == 0) {
            ASSERT_EQ(clock.ms(), static_cast<std::uint64_t>(frame / 60) * 1000) << "frame " << frame;
        }
    }
    // 600 frames make exactly 10000 ms, so five more give 10005.
    clock.advance(5);
    EXPECT_EQ(clock.ms(), 10005u);
    // A newly made clock's wallMs serves as the origin, so the difference shows that wall time
    // advanced by the same 10005 ms as ms().
    EXPECT_DOUBLE_EQ(clock.wallMs() - pf::ManualClock().wallMs(), 10005);
}

// The third argument of keyDown adds that many repeats after the initial press, giving three
// KeyDown events followed by one KeyUp. The key code 52 is the character code of '4'.
TEST(HeadlessPlatformTest, KeysReachTheStageWithTheirCharacterAndRepeats) {
    pf::HeadlessPlatform headless(smallWindow());
    std::vector<std::string> seen;
    // The outer lambda returns a listener per kind. The kind pointer is captured by value, because
    // the outer call's parameter is gone by the time the listener runs.
    const auto record = [&](const char* kind) {
        return [&seen, kind](pf::Event& event) {
            const auto& key = static_cast<pf::KeyboardEvent&>(event);
            seen.push_back(std::string(kind) + " " + std::to_string(key.keyCode) + " " +
                           std::string(1, static_cast<char>(key.charCode)));
        };
    };
    headless.platform().stage().addEventListener(pf::EventType::KeyDown, record("down"));
    headless.platform().stage().addEventListener(pf::EventType::KeyUp, record("up"));

    headless.window().keyDown(pf::Key::Digit4, '4', 2);
    EXPECT_TRUE(seen.empty());  // nothing happens before the frame polls
    // Queued window input reaches the stage only when a frame is stepped.
    headless.stepFrame();
    headless.window().keyUp(pf::Key::Digit4, '4');
    headless.stepFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"down 52 4", "down 52 4", "down 52 4", "up 52 4"}));
}

// All input is queued and dispatched in order at one frame, through hit testing. The press at (20,
// 20) falls in the button's rectangle (x 10..40, y 10..30), while (100, 80) hits nothing and
// targets the stage. The right press fires only RightMouseDown, so targets holds two entries. The
// wheel event leaves the window's mouse position at (60, 70).
TEST(HeadlessPlatformTest, PointerInputGoesThroughHitTesting) {
    pf::HeadlessPlatform headless(smallWindow());
    pf::Stage& stage = headless.platform().stage();
    pf::Sprite button;
    button.graphics().beginFill(0xFF0000);
    button.graphics().drawRect(10, 10, 30, 20);
    button.graphics().endFill();
    stage.addChild(button);

    std::vector<std::string> targets;
    stage.addEventListener(pf::EventType::MouseDown, [&](pf::Event& event) {
        targets.push_back(event.target() == &button ? "button" : event.target() == &stage ? "stage" : "other");
    });
    int wheelDelta = 0;
    stage.addEventListener(pf::EventType::MouseWheel,
                           [&](pf::Event& event) { wheelDelta = static_cast<pf::MouseEvent&>(event).delta; });
    bool rightPressed = false;
    stage.addEventListener(pf::EventType::RightMouseDown, [&](pf::Event&) { rightPressed = true; });

    headless.window().mouseDown(20, 20);
    headless.window().mouseUp(20, 20);
    headless.window().mouseDown(100, 80);
    headless.window().mouseUp(100, 80);
    headless.window().mouseDown(25, 15, pf::MouseButton::Right);
    headless.window().wheel(60, 70, -3);
    headless.stepFrame();

    EXPECT_EQ(targets, (std::vector<std::string>{"button", "stage"}));
    EXPECT_TRUE(rightPressed);
    EXPECT_EQ(wheelDelta, -3);
    EXPECT_DOUBLE_EQ(headless.window().mouseX(), 60);
    EXPECT_DOUBLE_EQ(headless.window().mouseY(), 70);
}

// A Resize event is dispatched only when the size actually changes. Entering full screen gives
// 640x480, repeating setFullScreen(true) adds nothing, leaving restores 200x100, and resize gives
// 300x150. The renderer's next frame already uses the new width.
TEST(HeadlessPlatformTest, FullScreenSwitchesResizeTheStage) {
    pf::HeadlessPlatform headless(smallWindow());
    pf::Stage& stage = headless.platform().stage();
    std::vector<std::string> resizes;
    stage.addEventListener(pf::EventType::Resize, [&](pf::Event&) {
        resizes.push_back(std::to_string(stage.stageWidth()) + "x" + std::to_string(stage.stageHeight()));
    });

    headless.window().setFullScreen(true);
    EXPECT_TRUE(headless.window().fullScreen());
    headless.window().setFullScreen(true);  // already on: no second resize
    headless.stepFrame();
    headless.window().setFullScreen(false);
    headless.stepFrame();
    headless.window().resize(300, 150);
    headless.stepFrame();

    EXPECT_EQ(resizes, (std::vector<std::string>{"640x480", "200x100", "300x150"}));
    EXPECT_FALSE(headless.window().fullScreen());
    EXPECT_EQ(headless.renderer().lastFrame().width, 300);
}

// Window focus, leave and close events become stage events in the order they were queued. Close
// also stops the run, but only once the frame that delivers it has been stepped.
TEST(HeadlessPlatformTest, StageEventsForFocusLeaveAndClose) {
    pf::HeadlessPlatform headless(smallWindow());
    std::vector<std::string> seen;
    for (const char* type :
         {pf::EventType::Deactivate, pf::EventType::Activate, pf::EventType::MouseLeave, pf::EventType::Close}) {
        headless.platform().stage().addEventListener(type, [&seen, type](pf::Event&) { seen.push_back(type); });
    }
    headless.window().focusLost();
    headless.window().focusGained();
    headless.window().mouseLeave();
    headless.stepFrame();
    EXPECT_TRUE(headless.running());
    headless.window().close();
    headless.stepFrame();
    EXPECT_FALSE(headless.running());
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate", "mouseLeave", "close"}));
}

// requestExit ends the run immediately, without waiting for another frame.
TEST(HeadlessPlatformTest, ExitRequestStopsTheRun) {
    pf::HeadlessPlatform headless(smallWindow());
    headless.stepFrame();
    EXPECT_TRUE(headless.running());
    headless.platform().requestExit(0);
    EXPECT_FALSE(headless.running());
}

// Here the https address is accepted and the plain http one refused. Only the accepted address
// appears in openedUrls(), and every error box text is recorded. The user data path is the
// configured directory with a trailing slash, and it already exists as a directory.
TEST(HeadlessPlatformTest, SystemRecordsAddressesAndErrorBoxes) {
    pf::HeadlessPlatform headless(smallWindow());
    pf::SystemServices& system = headless.platform().system();
    EXPECT_TRUE(system.openUrl("https://example.org/credits"));
    EXPECT_FALSE(system.openUrl("http://example.org/"));
    system.showErrorBox("no sheet");
    EXPECT_EQ(headless.system().openedUrls(), std::vector<std::string>{"https://example.org/credits"});
    EXPECT_EQ(headless.system().errorBoxes(), std::vector<std::string>{"no sheet"});
    EXPECT_EQ(system.userDataPath(), smallWindow().userDir + "/");
    EXPECT_TRUE(std::filesystem::is_directory(system.userDataPath()));
}

// frameHistory caps the stored frames, not the count. After five steps framesDrawn() is 5, but
// frames() keeps only 3.
TEST(HeadlessPlatformTest, RendererKeepsItsFrameHistoryLimit) {
    pf::HeadlessOptions options = smallWindow();
    options.frameHistory = 3;
    pf::HeadlessPlatform headless(options);
    headless.stepFrame(5);
    EXPECT_EQ(headless.renderer().framesDrawn(), 5u);
    EXPECT_EQ(headless.renderer().frames().size(), 3u);
    EXPECT_EQ(headless.renderer().lastFrame().background, 0x0E1117u);
}

}  // namespace
