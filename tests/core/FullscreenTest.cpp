/*
 * Checks Fullscreen, which is pointed at a window by setWindow and switches it on request.
 * FakeWindow records the current mode and counts setFullScreen calls. The cases cover toggling,
 * switching the window only when the state actually changes, leaving Settings::FULLSCREEN_ENABLED
 * untouched, and doing nothing when no window is set.
 */
#include <gtest/gtest.h>

#include "core/Fullscreen.h"
#include "core/Settings.h"
#include "platform/Backend.h"
#include "support/FreshServices.h"

namespace bh {
namespace {

// Size, dpi and mouse position are fixed; only the fullscreen state and the switch count change.
class FakeWindow : public pf::Window {
public:
    void pollInput(std::vector<pf::RawInput>&) override {}
    int width() const override { return 1280; }
    int height() const override { return 720; }
    bool fullScreen() const override { return full; }
    void setFullScreen(bool on) override {
        full = on;
        ++switches;
    }
    double screenDpi() const override { return 96; }
    double mouseX() const override { return 0; }
    double mouseY() const override { return 0; }
    void waitForNextFrame() override {}

    bool full = false;
    int switches = 0;
};

class FullscreenTest : public ::testing::Test {
protected:
    // Each test binds this fixture's fresh window, so switch counts start at zero.
    void SetUp() override { Fullscreen::setWindow(&window_); }
    test::FreshServices services_;
    FakeWindow window_;
};

TEST_F(FullscreenTest, ToggleTwiceReturnsToTheFirstState) {
    Fullscreen::toggle();
    EXPECT_TRUE(Fullscreen::enabled());
    Fullscreen::toggle();
    EXPECT_FALSE(Fullscreen::enabled());
    EXPECT_EQ(window_.switches, 2);
}

TEST_F(FullscreenTest, SwitchesOnlyWhenTheStateChanges) {
    Fullscreen::enable();
    Fullscreen::enable();
    Fullscreen::set(true);
    // Enabling twice and then set(true) must reach the window only once.
    EXPECT_EQ(window_.switches, 1);
    Fullscreen::set(false);
    Fullscreen::disable();
    EXPECT_EQ(window_.switches, 2);
    EXPECT_FALSE(window_.full);
}

TEST_F(FullscreenTest, NeverChangesThePlayersOption) {
    Settings::FULLSCREEN_ENABLED = true;
    Fullscreen::disable();
    Fullscreen::toggle();
    Fullscreen::toggle();
    EXPECT_TRUE(Settings::FULLSCREEN_ENABLED);
}

TEST(FullscreenWithoutWindowTest, DoesNothing) {
    // Passing nullptr removes any window bound earlier, after which calls change nothing and
    // enabled() reports false.
    Fullscreen::setWindow(nullptr);
    Fullscreen::toggle();
    Fullscreen::enable();
    EXPECT_FALSE(Fullscreen::enabled());
}

}  // namespace
}  // namespace bh
