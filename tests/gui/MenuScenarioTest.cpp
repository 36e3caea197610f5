// The main menu played through by a committed input script, once, through the whole game in the
// harness as the program's --input plays it: the menu opens in time, a new game starts and runs,
// Escape and the home button bring the menu back, resume goes on, and quit asks the program to end
// with status 0. Each step is checked in its frame: the log so far and the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gui/GUIManager.h"
#include "gui/MainMenu.h"
#include "platform/Bitmap.h"
#include "support/GameTestSupport.h"
#include "support/InterfaceHarness.h"

namespace bh {
namespace {

const std::string kScript = std::string(BRENHAVLIN_SOURCE_DIR) + "/tests/gui/scripts/menu-flow.txt";

// Pixels of the image in the rectangle within 40 of the colour on every channel.
int menuPixelsNear(const pf::Bitmap& image, double x, double y, double w, double h, std::uint32_t rgb) {
    int found = 0;
    for (int py = static_cast<int>(y); py < static_cast<int>(y + h); ++py) {
        for (int px = static_cast<int>(x); px < static_cast<int>(x + w); ++px) {
            const std::uint32_t p = image.getPixel(px, py);
            bool near = true;
            for (int shift : {16, 8, 0}) {
                near = near &&
                       std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) <= 40;
            }
            found += near ? 1 : 0;
        }
    }
    return found;
}

// In the small layout at scale 1: the logo's first letter, the home button, the time display.
int logoPixels(const pf::Bitmap& image) { return menuPixelsNear(image, 340, 208, 60, 105, 0xD36B25); }
int homePixels(const pf::Bitmap& image) { return menuPixelsNear(image, 0, 0, 48, 48, 0xD1DADD); }
int timePixels(const pf::Bitmap& image) { return menuPixelsNear(image, 20, 15, 230, 25, 0x898A8C); }

long resets(const test::InterfaceHarness& ui) {
    return std::count(ui.log.messages.begin(), ui.log.messages.end(), "Reset game...");
}

TEST(MenuScenario, TheScriptsPointsLieOnTheButtonsTheyMean) {
    test::InterfaceHarness ui(test::kSmallStage);
    ui.untilMenuShows();
    const auto on = [&](const std::string& path, double x, double y) {
        const pf::Rect box = ui.hitBoxOf(path);
        EXPECT_TRUE(x > box.x && x < box.x + box.width && y > box.y && y < box.y + box.height) << path;
    };
    on("menu/menu/new game", 410, 366);
    on("menu/menu/resume game", 576, 366);
    on("menu/menu/quit", 909, 366);
    ui.clickOn("menu/menu/new game");
    ui.advance(1.6);
    on("menu/pickGameType/normal", 403, 436);
    ui.clickOn("menu/pickGameType/normal");
    ui.untilInGame();
    on("home", 40, 30);
}

TEST(MenuScenario, APlayerStartsAGameLeavesItResumesItAndQuits) {
    struct Step {
        const char* what;
        int frames;
        bool menu;    // the logo shows
        bool game;    // the home button shows
        long resets;  // "Reset game..." so far
    };
    const Step steps[] = {
        {"before the menu's time", 85, false, false, 1}, {"the menu is up", 160, true, false, 1},
        {"a new normal game runs", 340, false, true, 2}, {"Escape brought the menu back", 540, true, false, 2},
        {"resume went on", 650, false, true, 2},         {"the home button brought the menu back", 760, true, false, 2},
    };
    test::InterfaceHarness ui({.width = 1280, .height = 720, .seed = 7, .shippedLevels = true, .script = kScript});
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ui.runUntilFrame(step.frames);
        ASSERT_FALSE(ui.quitRequested());
        const pf::Bitmap image = ui.screenshot();
        EXPECT_EQ(logoPixels(image) > 100, step.menu);
        EXPECT_EQ(homePixels(image) > 30, step.game);
        EXPECT_EQ(resets(ui), step.resets);
        if (step.resets == 2 && step.menu) {
            EXPECT_GT(timePixels(image), 20) << "the menu tells the time played";
        }
    }

    // The script runs to frame 1100; the program stops at the first frame that asks it to.
    ASSERT_TRUE(ui.until([&] { return ui.quitRequested(); }, (1100 - 760) / 60.0));
    EXPECT_EQ(ui.exitCode(), 0);
    EXPECT_EQ(resets(ui), 2) << "the program ended before the script's last new game";
    EXPECT_GT(logoPixels(ui.screenshot()), 100) << "it ended in the menu";
}

}  // namespace
}  // namespace bh
