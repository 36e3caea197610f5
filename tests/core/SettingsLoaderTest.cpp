/*
 * Checks the line format the settings loader parses and how reload obtains its text.
 * RecordingLoader overrides setValue to record each key and value in the order parsing reports
 * them, so the tests compare the pairs a text yields. The loader is given a text source that maps
 * a path to optional text; reload asks that source for the configured path each time and parses
 * what comes back, and a missing text applies nothing. fileTextSource reads a real file and logs a
 * warning when it cannot.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/SettingsLoader.h"
#include "support/LogCapture.h"

namespace bh {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Records instead of applying, so a test sees every pair, including duplicates and empty values.
class RecordingLoader : public SettingsLoader {
public:
    // Every read by this loader asks for "assets/test.cfg", as ReloadReadsTheFileAgainEachTime
    // checks.
    explicit RecordingLoader(TextSource source) : SettingsLoader("assets/test.cfg", std::move(source)) {}
    void setValue(const std::string& key, const std::string& value) override { pairs.emplace_back(key, value); }
    Pairs pairs;
};

// The source returns nothing because parse is given the text directly and never reads a file here.
Pairs parsed(const std::string& text) {
    RecordingLoader loader([](const std::string&) { return std::nullopt; });
    loader.parse(text);
    return loader.pairs;
}

struct FormatCase {
    const char* what;
    const char* text;
    Pairs expected;
};

TEST(SettingsLoaderTest, LineFormat) {
    // Worked cases: "KEY\ta b  c \t" gives "a b  c", because a tab separates the key, inner blanks
    // stay and trailing blanks go. A key alone on its line takes the next non-blank line, trimmed
    // and with its comment removed, or "" if that line is a comment or the text ends after a
    // newline. "B 1\nA" drops the final A entirely. Lines starting with a blank or "#" are
    // skipped, and "WEAPON_RANGE=9" lacks the blank a key needs.
    const FormatCase cases[] = {
        {"plain", "WEAPON_RANGE 3.5", {{"WEAPON_RANGE", "3.5"}}},
        {"blanks and a comment", "ENEMY_SPAWN_DELAY   200   # two hundred", {{"ENEMY_SPAWN_DELAY", "200"}}},
        {"comment right after the value", "ENEMY_SPAWN_DELAY 200#x", {{"ENEMY_SPAWN_DELAY", "200"}}},
        {"tab and inner blanks", "KEY\ta b  c \t", {{"KEY", "a b  c"}}},
        {"commented line", "#WEAPON_RANGE 9", {}},
        {"indented line", "  WEAPON_RANGE 9", {}},
        {"no blank after the key", "WEAPON_RANGE=9\nX:1", {}},
        {"blank lines and comments between", "\n# head\nA 1\n\n   \n# B 2\nC 3\n", {{"A", "1"}, {"C", "3"}}},
        {"carriage returns", "A 1\r\nB 2 # c\r\n", {{"A", "1"}, {"B", "2"}}},
        {"duplicate keys in file order", "A 1\nA 2", {{"A", "1"}, {"A", "2"}}},
        {"key alone takes the next line",
         "WEAPON_RANGE\nZOOM_DEFAULT 3\nB 1",
         {{"WEAPON_RANGE", "ZOOM_DEFAULT 3"}, {"B", "1"}}},
        {"key alone skips blank lines and indentation",
         "A  \r\n\n   next value # c\nB 1",
         {{"A", "next value"}, {"B", "1"}}},
        {"key alone before a comment line gets nothing", "A\n# comment\nB 1", {{"A", ""}, {"B", "1"}}},
        {"key alone on the last line", "B 1\nA\n", {{"B", "1"}, {"A", ""}}},
        {"key at the very end without a blank", "B 1\nA", {{"B", "1"}}},
        {"a following comment line is only a comment", "A 1\n# B 2\nC 3", {{"A", "1"}, {"C", "3"}}},
        {"empty text", "", {}},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(parsed(c.text), c.expected) << c.what;
}

// The source captures `content` by reference, so the second reload sees the new text, proving
// reload asks the source again rather than caching.
TEST(SettingsLoaderTest, ReloadReadsTheFileAgainEachTime) {
    std::vector<std::string> asked;
    std::string content = "A 1";
    RecordingLoader loader([&](const std::string& path) -> std::optional<std::string> {
        asked.push_back(path);
        return content;
    });
    EXPECT_TRUE(loader.pairs.empty()) << "the base constructor reads nothing";
    loader.reload();
    content = "A 2";
    loader.reload();
    // Two reloads make two requests, each for the loader's own path.
    EXPECT_EQ(asked, (std::vector<std::string>{"assets/test.cfg", "assets/test.cfg"}));
    EXPECT_EQ(loader.pairs, (Pairs{{"A", "1"}, {"A", "2"}}));
}

TEST(SettingsLoaderTest, MissingFileAppliesNothing) {
    RecordingLoader loader([](const std::string&) { return std::nullopt; });
    loader.reload();
    EXPECT_TRUE(loader.pairs.empty());

    test::LogCapture log;
    // A missing file yields no text and exactly one log line, starting with "WARNING: could not
    // read " and containing the path.
    EXPECT_FALSE(SettingsLoader::fileTextSource()("assets/no-such-file.cfg").has_value());
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].rfind("WARNING: could not read ", 0), 0u) << log.messages[0];
    EXPECT_NE(log.messages[0].find("assets/no-such-file.cfg"), std::string::npos);
}

}  // namespace
}  // namespace bh
