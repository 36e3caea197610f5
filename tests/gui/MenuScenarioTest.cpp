// The real program, headless, played through the main menu by a committed input script: the menu
// opens in time, a new game starts and runs, Escape and the home button bring the menu back,
// resume goes on, and quit ends the program with status 0. Each step is checked in the frame the
// run stops at: its log and its screenshot.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "gui/GUIManager.h"
#include "gui/MainMenu.h"
#include "platform/sdl/PngFile.h"
#include "support/GameTestSupport.h"
#include "support/InterfaceHarness.h"

namespace bh {
namespace {

const std::string kScript = std::string(BRENHAVLIN_SOURCE_DIR) + "/tests/gui/scripts/menu-flow.txt";

struct ProgramRun {
    int status = -1;
    std::vector<std::string> log;
    std::optional<pf::Bitmap> screenshot;

    long count(const std::string& message) const {
        return std::count_if(log.begin(), log.end(),
                             [&](const std::string& line) { return line.find(": " + message) != std::string::npos; });
    }
};

// The program for `frames` frames of the script, in a player folder of its own.
ProgramRun play(int frames) {
    test::TemporaryFolder folder;
    const std::string shot = folder.path + "/last.png";
    std::ostringstream command;
    command << "'" << BRENHAVLIN_BINARY_DIR << "/brenhavlin' --headless --seed 7 --frames " << frames << " --input '"
            << kScript << "' --user-dir '" << folder.path << "/user' --screenshot '" << shot << "' 2>&1";
    ProgramRun run;
    FILE* output = popen(command.str().c_str(), "r");
    if (output == nullptr) return run;
    char line[4096];
    while (std::fgets(line, sizeof line, output) != nullptr) run.log.emplace_back(line);
    const int status = pclose(output);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.screenshot = pf::readPngFile(shot);
    return run;
}

// Pixels of the screenshot in the rectangle within 40 of the colour on every channel.
int pixelsNear(const ProgramRun& run, double x, double y, double w, double h, std::uint32_t rgb) {
    if (!run.screenshot) return -1;
    int found = 0;
    for (int py = static_cast<int>(y); py < static_cast<int>(y + h); ++py) {
        for (int px = static_cast<int>(x); px < static_cast<int>(x + w); ++px) {
            const std::uint32_t p = run.screenshot->getPixel(px, py);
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
int logoPixels(const ProgramRun& run) { return pixelsNear(run, 340, 208, 60, 105, 0xD36B25); }
int homePixels(const ProgramRun& run) { return pixelsNear(run, 0, 0, 48, 48, 0xD1DADD); }
int timePixels(const ProgramRun& run) { return pixelsNear(run, 20, 15, 230, 25, 0x898A8C); }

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
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const ProgramRun run = play(step.frames);
        ASSERT_EQ(run.status, 0);
        ASSERT_TRUE(run.screenshot.has_value());
        EXPECT_EQ(logoPixels(run) > 100, step.menu);
        EXPECT_EQ(homePixels(run) > 30, step.game);
        EXPECT_EQ(run.count("Reset game..."), step.resets);
        if (step.resets == 2 && step.menu) {
            EXPECT_GT(timePixels(run), 20) << "the menu tells the time played";
        }
    }

    const ProgramRun quit = play(1100);
    EXPECT_EQ(quit.status, 0);
    EXPECT_EQ(quit.count("Reset game..."), 2) << "the program ended before the script's last new game";
    EXPECT_GT(logoPixels(quit), 100) << "it ended in the menu";
}

}  // namespace
}  // namespace bh
