// The options through the real program, headless, played by committed input scripts: colour-blind
// mode switched on over a running game redraws the station's rooms, the screen scaling lays the
// stage out again at once, and options changed right before quitting are there after a restart.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/PngFile.h"
#include "support/GameTestSupport.h"

namespace bh {
namespace {

std::string script(const std::string& name) {
    return std::string(BRENHAVLIN_SOURCE_DIR) + "/tests/gui/scripts/" + name;
}

struct ProgramRun {
    int status = -1;
    std::vector<std::string> log;
    std::optional<pf::Bitmap> screenshot;

    long count(const std::string& message) const {
        return std::count_if(log.begin(), log.end(),
                             [&](const std::string& line) { return line.find(": " + message) != std::string::npos; });
    }
};

// The program for `frames` frames of the script, with the player's files in `userDir`.
ProgramRun play(const std::string& input, int frames, const std::string& userDir, const std::string& shot) {
    std::ostringstream command;
    command << "'" << BRENHAVLIN_BINARY_DIR << "/brenhavlin' --headless --seed 7 --frames " << frames << " --input '"
            << input << "' --user-dir '" << userDir << "' --screenshot '" << shot << "' 2>&1";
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

// Pixels of the screenshot in the rectangle within `tolerance` of the colour on every channel.
int optionsPixelsNear(const pf::Bitmap& image, int x, int y, int w, int h, std::uint32_t rgb, int tolerance) {
    int found = 0;
    for (int py = y; py < y + h; ++py) {
        for (int px = x; px < x + w; ++px) {
            const std::uint32_t p = image.getPixel(px, py);
            bool near = true;
            for (int shift : {16, 8, 0}) {
                const int channel = static_cast<int>((p >> shift) & 0xFF);
                near = near && std::abs(channel - static_cast<int>((rgb >> shift) & 0xFF)) <= tolerance;
            }
            found += near ? 1 : 0;
        }
    }
    return found;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OptionsScenario, ColourBlindModeFromTheMenuMarksTheRoomsOfTheRunningGame) {
    // The reactor stands below the core; with the mode on, its cells carry the darker reactor mark.
    constexpr std::uint32_t kReactorMark = 0x326E68;
    const auto marks = [&](const pf::Bitmap& image) {
        return optionsPixelsNear(image, 440, 470, 340, 100, kReactorMark, 6);
    };
    test::TemporaryFolder folder;
    const std::string input = script("options-colorblind-small.txt");

    const ProgramRun before = play(input, 8940, folder.path + "/before", folder.path + "/before.png");
    ASSERT_EQ(before.status, 0);
    ASSERT_TRUE(before.screenshot.has_value());
    EXPECT_LT(marks(*before.screenshot), 50) << "the reactor is plain before";

    const ProgramRun after = play(input, 9500, folder.path + "/after", folder.path + "/after.png");
    ASSERT_EQ(after.status, 0);
    ASSERT_TRUE(after.screenshot.has_value());
    EXPECT_GT(marks(*after.screenshot), 600) << "the reactor is marked once the game resumes";
    EXPECT_NE(fileText(folder.path + "/after/quadrevault.json").find("\"colorblind_enabled\":\"true\""),
              std::string::npos)
        << "the change is saved at once";
}

TEST(OptionsScenario, OptionsChangedRightBeforeQuittingAreKeptAfterARestart) {
    test::TemporaryFolder folder;
    const std::string userDir = folder.path + "/user";

    // Colour-blind mode on, the scaling to big, then quit at once from the grown menu.
    const ProgramRun first = play(script("options-restart-normal.txt"), 800, userDir, folder.path + "/first.png");
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.count("stage size: 1280 x 800"), 2) << "the normal layout at scale 1 first";
    EXPECT_EQ(first.count("stage size: 853 x 533"), 1) << "the scaling change lays the stage out at 1.5 at once";
    EXPECT_EQ(first.count("Reset game..."), 1) << "quit ended the program before the script's new game";
    const std::string store = fileText(userDir + "/quadrevault.json");
    EXPECT_NE(store.find("\"colorblind_enabled\":\"true\""), std::string::npos) << store;
    EXPECT_NE(store.find("\"force_screen_scaling\":\"1.5\""), std::string::npos) << store;

    // The next start lays the same window out at 1.5 from the first resize on, and the options show
    // colour-blind mode on.
    const ProgramRun second = play(script("options-reopen-big.txt"), 420, userDir, folder.path + "/second.png");
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(second.count("stage size: 1280 x 800"), 0);
    EXPECT_GE(second.count("stage size: 853 x 533"), 1);
    ASSERT_TRUE(second.screenshot.has_value());
    // The colour-blind row's value, "on " in the bright value colour (window pixels at scale 1.5); a
    // dim "off " has no pixel that near the bright colour.
    EXPECT_GT(optionsPixelsNear(*second.screenshot, 535, 466, 45, 30, 0xA1B3CA, 20), 40);
}

}  // namespace
}  // namespace bh
