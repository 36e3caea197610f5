/*
 * Tests CommandLine in three parts. parse turns an argument list into AppOptions or into an exact
 * error message. The usage text must name every flag and every input-script event form.
 * resolvePaths joins relative file paths to the start folder and returns an empty string on
 * success or an error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using app::CommandLine;

TEST(CommandLineTest, GoodArguments) {
    // Covers every value-taking flag, a user dir containing a space, and the largest 64-bit seed,
    // which must parse without overflow.
    const auto result = CommandLine::parse({"--fullscreen", "--user-dir", "/tmp/p l", "--seed", "18446744073709551615",
                                            "--headless", "--frames", "60", "--input", "in.txt", "--screenshot",
                                            "out.PNG", "--dump-state", "state.json"});
    ASSERT_TRUE(result.ok()) << result.error;
    const app::AppOptions& o = result.options;
    EXPECT_EQ(o.fullScreen, true);
    EXPECT_EQ(o.userDir, "/tmp/p l");
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 60);
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_EQ(o.screenshotFile, "out.PNG");
    EXPECT_EQ(o.dumpStateFile, "state.json");

    // With no arguments, every optional setting stays unset and headless stays off.
    const auto none = CommandLine::parse({});
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none.options.fullScreen.has_value());  // the saved option decides
    EXPECT_FALSE(none.options.headless);
    EXPECT_FALSE(none.options.seed.has_value());

    // Repeating the same window flag is allowed; only mixing the two is an error.
    EXPECT_EQ(CommandLine::parse({"--windowed", "--windowed"}).options.fullScreen, false);
    // Help is recorded even with other flags beside it.
    EXPECT_TRUE(CommandLine::parse({"--help", "--frames", "3"}).options.showHelp);
    EXPECT_TRUE(CommandLine::parse({"--version"}).options.showVersion);
}

TEST(CommandLineTest, BadArgumentsAreErrors) {
    // Each case holds the arguments and the whole expected error text. Values must be plain digits
    // within range: a sign, trailing letters, a seed past 2^64 − 1 or frames past 2^31 − 1 all
    // fail, and a following flag or an empty string counts as no value. Frames, input, screenshot
    // and dump-state require headless, and headless requires frames. The .png check ignores case,
    // since out.PNG parses in GoodArguments.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--bogus"}, "unknown argument --bogus"},
        {{"extra"}, "unknown argument extra"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed needs a whole number, not \"-1\""},
        {{"--seed", "12abc"}, "--seed needs a whole number, not \"12abc\""},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number, not \"18446744073709551616\""},
        {{"--headless", "--frames", "ten"}, "--frames needs a whole number, not \"ten\""},
        {{"--headless", "--frames", "0"}, "--frames needs a number of at least 1"},
        {{"--headless", "--frames", "2147483648"}, "--frames needs a whole number, not \"2147483648\""},
        {{"--headless", "--frames", "+5"}, "--frames needs a whole number, not \"+5\""},
        {{"--user-dir", "--headless"}, "--user-dir needs a value"},
        {{"--user-dir", ""}, "--user-dir needs a value"},
        {{"--windowed", "--fullscreen"}, "use only one of --windowed and --fullscreen"},
        {{"--headless", "--frames", "1", "--screenshot", "shot.bmp"}, "--screenshot needs a file name ending in .png"},
        {{"--frames", "5"}, "--frames, --input, --screenshot and --dump-state need --headless"},
        {{"--input", "in.txt"}, "--frames, --input, --screenshot and --dump-state need --headless"},
        {{"--dump-state", "a.json"}, "--frames, --input, --screenshot and --dump-state need --headless"},
        {{"--headless", "--frames", "1", "--dump-state"}, "--dump-state needs a value"},
        {{"--headless"}, "--headless needs --frames N"},
    };
    for (const auto& c : cases) {
        const auto result = CommandLine::parse(c.arguments);
        // The expected text is printed when a case wrongly parses.
        EXPECT_FALSE(result.ok()) << c.error;
        EXPECT_EQ(result.error, c.error);
    }
}

TEST(CommandLineTest, UsageNamesEveryFlag) {
    const std::string usage = CommandLine::usage();
    for (const char* flag : {"--windowed", "--fullscreen", "--user-dir", "--seed", "--headless", "--frames", "--input",
                             "--screenshot", "--dump-state", "--version", "--help"}) {
        // Each flag is looked up as a substring of the usage text.
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

TEST(CommandLineTest, UsageNamesEveryEventOfAnInputScript) {
    const std::string usage = CommandLine::usage();
    // The event forms are matched verbatim, placeholders included.
    for (const char* event : {"keydown|keyup CODE [CHAR]", "move|down|up|rightdown|rightup X Y", "wheel X Y DELTA",
                              "resize W H", "leave|focuslost|focusgained|close"}) {
        EXPECT_NE(usage.find(event), std::string::npos) << event;
    }
}

TEST(CommandLineTest, RelativePathsAreTakenFromTheStartFolder) {
    // Relative paths are joined with a slash and left unnormalised, so '..' and '.' survive;
    // absolute and empty paths stay unchanged. All four path fields get the same value.
    const struct {
        std::string given;
        std::string resolved;
    } cases[] = {
        {"user", "/home/p/start/user"},
        {"../shots/out.png", "/home/p/start/../shots/out.png"},
        {"./in.txt", "/home/p/start/./in.txt"},
        {"/abs/in.txt", "/abs/in.txt"},
        {"", ""},  // not given
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        app::AppOptions options;
        options.userDir = c.given;
        options.inputFile = c.given;
        options.screenshotFile = c.given;
        options.dumpStateFile = c.given;
        // An empty return means success.
        EXPECT_EQ(CommandLine::resolvePaths(options, "/home/p/start"), "");
        EXPECT_EQ(options.userDir, c.resolved);
        EXPECT_EQ(options.inputFile, c.resolved);
        EXPECT_EQ(options.screenshotFile, c.resolved);
        EXPECT_EQ(options.dumpStateFile, c.resolved);
    }
}

TEST(CommandLineTest, ARelativePathWithoutAStartFolderIsAnError) {
    app::AppOptions options;
    options.inputFile = "in.txt";
    // The error names the flag and its given value.
    EXPECT_EQ(CommandLine::resolvePaths(options, ""),
              "--input in.txt: the folder the program was started in is unknown");
    app::AppOptions absolute;
    absolute.userDir = "/tmp/p";
    // Absolute paths need no start folder.
    EXPECT_EQ(CommandLine::resolvePaths(absolute, ""), "");
}

}  // namespace
