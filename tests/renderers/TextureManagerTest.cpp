/*
 * Checks how TextureManager turns a sheet description into sprite records looked up by file name
 * without its extension. The description is JSON with a frames list and a meta size. The fixture
 * routes log lines into logLines_ for each test and puts the previous sink back afterwards.
 * Loading goes through loadDescription, or through init, which reads the description file by path
 * and throws SheetLoadError when the file is missing or malformed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "renderers/SheetLoadError.h"
#include "renderers/TextureManager.h"
#include "support/FreshServices.h"

namespace bh {
namespace {

using nlohmann::json;

json entry(const std::string& fileName, int x, int y, int w, int h) {
    return {{"filename", fileName}, {"frame", {{"x", x}, {"y", y}, {"w", w}, {"h", h}}}};
}

// Wraps the entries with a meta size of 1024 by 512 unless another is given; the loader needs this
// size before it defines any entry.
json description(std::vector<json> frames, int sheetW = 1024, int sheetH = 512) {
    return {{"frames", frames}, {"meta", {{"size", {{"w", sheetW}, {"h", sheetH}}}}}};
}

class TextureManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // setLogSink hands back the sink it replaces, so TearDown can restore it.
        previousSink_ = pf::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    }
    void TearDown() override { pf::setLogSink(previousSink_); }

    test::FreshServices services_;
    std::vector<std::string> logLines_;
    pf::LogSink previousSink_;
};

TEST_F(TextureManagerTest, EntriesGetTheirNamesMetricsAndRectangles) {
    TextureManager::loadDescription(description({
        entry("minions.png", 1, 2, 144, 11),
        entry("resource-energy.png", 10, 20, 400, 56),
        entry("resource-food.png", 10, 80, 400, 56),
        entry("monolith-fade.png", 500, 0, 28, 102),
        entry("home.png", 600, 0, 48, 48),
        entry("gametype-1.png", 650, 0, 24, 24),
    }));
    struct Case {
        const char* name;
        SpriteRecord record;
    };
    // Records read as rectangle x, y, w, h, then frame width and height, anchor offsets and the
    // doubled flag. Rectangles come from the description; the rest comes from metricsFor for the
    // name.
    const Case cases[] = {
        {"minions", {1, 2, 144, 11, 12, 11, -6, -6, false}},
        {"resource-energy", {10, 20, 400, 56, 20, 28, -10, -20, true}},
        {"resource-food", {10, 80, 400, 56, 20, 28, -10, -20, true}},
        {"monolith-fade", {500, 0, 28, 102, 28, 102, -13, -127, false}},
        // Interface icons have no metrics: drawn whole at their rectangle's size.
        {"home", {600, 0, 48, 48, -1, -1, 0, 0, false}},
        {"gametype-1", {650, 0, 24, 24, -1, -1, 0, 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpriteRecord* record = TextureManager::find(c.name);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(*record, c.record);
    }
    EXPECT_EQ(TextureManager::sprites().size(), 6u);
    // Lookups use the name without .png; the full file name is not a key.
    EXPECT_EQ(TextureManager::find("minions.png"), nullptr);
    EXPECT_EQ(TextureManager::find("missing"), nullptr);
    EXPECT_EQ(TextureManager::sheetW(), 1024);
    EXPECT_EQ(TextureManager::sheetH(), 512);
    EXPECT_TRUE(logLines_.empty());
}

TEST_F(TextureManagerTest, MetricsCompareTheWholeName) {
    // Matching is exact and case-sensitive. A longer name that begins with a known one has its own
    // entry, while a prefix, an upper-case name and the empty name all get default metrics.
    EXPECT_EQ(TextureManager::metricsFor("enemy-scout"), (SpriteMetrics{8, 9, -4, -5, false}));
    EXPECT_EQ(TextureManager::metricsFor("enemy-scout-shadow"), (SpriteMetrics{8, 5, -4, -2, false}));
    EXPECT_EQ(TextureManager::metricsFor("enemy-scou"), SpriteMetrics{});
    EXPECT_EQ(TextureManager::metricsFor("MINIONS"), SpriteMetrics{});
    EXPECT_EQ(TextureManager::metricsFor(""), SpriteMetrics{});
}

TEST_F(TextureManagerTest, LaterEntryOfTheSameNameWins) {
    TextureManager::loadDescription(description({
        entry("radio-ping.png", 0, 0, 280, 31),
        entry("cross.png", 300, 0, 20, 20),
        entry("radio-ping.png", 10, 40, 280, 31),
    }));
    ASSERT_NE(TextureManager::find("radio-ping"), nullptr);
    // The third entry replaces the first instead of adding a record, so the count stays at two.
    EXPECT_EQ(*TextureManager::find("radio-ping"), (SpriteRecord{10, 40, 280, 31, 28, 31, -14, -18, false}));
    EXPECT_EQ(TextureManager::sprites().size(), 2u);
}

TEST_F(TextureManagerTest, BadEntriesAreSkippedWithALogLineAndTheRestLoads) {
    json bad = json::array();
    bad.push_back(entry("abcd", 0, 0, 1, 1));                                  // nothing left after the extension
    bad.push_back(json{{"frame", {{"x", 0}, {"y", 0}, {"w", 1}, {"h", 1}}}});  // no file name
    bad.push_back(json{{"filename", 42}, {"frame", {{"x", 0}, {"y", 0}, {"w", 1}, {"h", 1}}}});
    bad.push_back(json{{"filename", "nofr.png"}});
    bad.push_back(json{{"filename", "text.png"}, {"frame", {{"x", "3"}, {"y", 0}, {"w", 1}, {"h", 1}}}});
    bad.push_back(json{{"filename", "noh.png"}, {"frame", {{"x", 0}, {"y", 0}, {"w", 1}}}});
    bad.push_back(json{{"filename", "huge.png"}, {"frame", {{"x", 0}, {"y", 1e12}, {"w", 1}, {"h", 1}}}});
    bad.push_back(json{{"filename", "null.png"}, {"frame", {{"x", nullptr}, {"y", 0}, {"w", 1}, {"h", 1}}}});
    bad.push_back("not an object");
    std::vector<json> frames{entry("cross.png", 4, 5, 20, 20)};
    // The bad entries sit between two good ones, at positions 1 to 9 of the frames list counting
    // cross.png as 0. Each log line names the position of the entry it skips, and loading carries
    // on past every one.
    frames.insert(frames.end(), bad.begin(), bad.end());
    frames.push_back(entry("a.png", 7, 8, 9, 10));
    TextureManager::loadDescription(description(frames));

    EXPECT_EQ(TextureManager::sprites().size(), 2u);
    EXPECT_NE(TextureManager::find("cross"), nullptr);
    ASSERT_NE(TextureManager::find("a"), nullptr);
    // a.png has no metrics, so it gets -1 frame sizes, zero offsets and no doubling.
    EXPECT_EQ(*TextureManager::find("a"), (SpriteRecord{7, 8, 9, 10, -1, -1, 0, 0, false}));
    ASSERT_EQ(logLines_.size(), bad.size());
    for (std::size_t i = 0; i < logLines_.size(); ++i) {
        EXPECT_NE(logLines_[i].find("Skipping sprite sheet entry " + std::to_string(i + 1)), std::string::npos)
            << logLines_[i];
    }
}

TEST_F(TextureManagerTest, FractionalNumbersAreTruncated) {
    json frames =
        json::array({json{{"filename", "cross.png"}, {"frame", {{"x", 3.9}, {"y", 4.2}, {"w", 20}, {"h", 20}}}}});
    TextureManager::loadDescription(description(frames));
    ASSERT_NE(TextureManager::find("cross"), nullptr);
    // 3.9 becomes 3, not 4: fractions are cut off, not rounded.
    EXPECT_EQ(TextureManager::find("cross")->x, 3);
    EXPECT_EQ(TextureManager::find("cross")->y, 4);
}

TEST_F(TextureManagerTest, WithoutASheetSizeNoEntryIsDefined) {
    const json noSize = {{"frames", {entry("cross.png", 0, 0, 20, 20), entry("home.png", 0, 0, 48, 48)}},
                         {"meta", {{"size", {{"w", 1024}}}}}};
    // meta.size lacks h, so every entry is skipped with its own log line instead of the
    // description failing as a whole.
    TextureManager::loadDescription(noSize);
    EXPECT_TRUE(TextureManager::sprites().empty());
    EXPECT_EQ(logLines_.size(), 2u);
}

TEST_F(TextureManagerTest, DescriptionsWithoutFramesDefineNothing) {
    // None of these records a sheet size either, not even the first, whose meta gives 1024 by 512
    // but whose list is empty.
    const json cases[] = {
        description({}),
        json{{"meta", {{"size", {{"w", 8}, {"h", 8}}}}}},
        json{{"frames", "none"}, {"meta", {{"size", {{"w", 8}, {"h", 8}}}}}},
    };
    for (const json& c : cases) {
        SCOPED_TRACE(c.dump());
        TextureManager::reset();
        TextureManager::loadDescription(c);
        EXPECT_TRUE(TextureManager::sprites().empty());
        EXPECT_EQ(TextureManager::sheetW(), 0);
        EXPECT_EQ(TextureManager::sheetH(), 0);
    }
}

TEST_F(TextureManagerTest, InitReadsTheDescriptionFile) {
    std::string requested;
    TextureManager::init([&](const std::string& path) -> std::optional<std::string> {
        requested = path;
        return description({entry("minions.png", 0, 0, 144, 11)}, 64, 32).dump();
    });
    EXPECT_EQ(requested, "assets/brenhavlin.json");
    EXPECT_NE(TextureManager::find("minions"), nullptr);
    EXPECT_EQ(TextureManager::sheetW(), 64);
}

TEST_F(TextureManagerTest, AMissingOrMalformedDescriptionIsAFatalErrorNamingThePath) {
    // No file, a cut-off document, a top-level array and empty text all end in the same error
    // naming the path.
    const std::optional<std::string> cases[] = {std::nullopt, std::string("{\"frames\": ["), std::string("[1, 2]"),
                                                std::string("")};
    for (const auto& text : cases) {
        SCOPED_TRACE(text.value_or("<missing>"));
        try {
            TextureManager::init([&](const std::string&) { return text; });
            FAIL() << "no error";
        } catch (const SheetLoadError& error) {
            EXPECT_NE(std::string(error.what()).find("assets/brenhavlin.json"), std::string::npos) << error.what();
        }
    }
}

TEST_F(TextureManagerTest, InitThroughTheAssetFolder) {
    const auto root = std::filesystem::temp_directory_path() / "brenhavlin_texture_manager_test";
    // Removes any leftover folder first, so the first init is sure to find no file.
    std::filesystem::remove_all(root);
    pf::Assets assets(root.string(), nullptr);
    try {
        TextureManager::init(assets);
        FAIL() << "no error";
    } catch (const SheetLoadError& error) {
        EXPECT_NE(std::string(error.what()).find(assets.fullPath("assets/brenhavlin.json")), std::string::npos)
            << error.what();
    }
    std::filesystem::create_directories(root / "assets");
    // The file goes in the assets subfolder because init asks for assets/brenhavlin.json under the
    // root.
    std::ofstream(root / "assets" / "brenhavlin.json") << description({entry("cross.png", 1, 1, 20, 20)}).dump();
    TextureManager::init(assets);
    EXPECT_NE(TextureManager::find("cross"), nullptr);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace bh
