#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "grid/BuildManager.h"
#include "platform/KeyValueStore.h"
#include "platform/headless/HeadlessPlatform.h"
#include "progression/SaveManager.h"
#include "support/GameTestSupport.h"
#include "support/LogCapture.h"

namespace bh {
namespace {

class SaveManagerTest : public ::testing::Test {
protected:
    SaveManagerTest() { SaveManager::init(headless.platform()); }
    ~SaveManagerTest() override { SaveManager::reset(); }

    pf::KeyValueStore& store() { return SaveManager::data(); }
    std::string storeFile() const { return folder.path + "/" + SaveManager::FILE_NAME; }

    test::CleanStatics statics;
    test::TemporaryFolder folder;
    test::LogCapture log;
    pf::HeadlessPlatform headless{test::headlessOptions(folder.path)};
};

TEST_F(SaveManagerTest, AnEmptyStoreKeepsEveryDefault) {
    Settings::resetToDefaults();
    SaveManager::loadSettings();
    EXPECT_EQ(test::onlyThese(log.messages, {"Loading settings...", "No settings to load!", "Failed"}),
              (std::vector<std::string>{"Loading settings...", "No settings to load!"}));
    EXPECT_TRUE(Settings::FULLSCREEN_ENABLED);
    EXPECT_TRUE(Settings::MUSIC_ENABLED);
    EXPECT_EQ(Settings::FORCE_SCREEN_SCALING, 0);
    EXPECT_FALSE(SaveManager::hasSave());
}

TEST_F(SaveManagerTest, StoredSettingsApplyAndAMissingTruthKeyReadsFalse) {
    store().set("force_screen_scaling", "1.5");
    store().set("tutorial_enabled", "true");
    store().set("colorblind_enabled", "true");
    store().set("music_enabled", "false");
    // achievements_enabled and fullscreen_enabled absent
    SaveManager::loadSettings();
    EXPECT_EQ(Settings::FORCE_SCREEN_SCALING, 1.5);
    EXPECT_TRUE(Settings::TUTORIAL_ENABLED);
    EXPECT_TRUE(Settings::COLORBLIND_ENABLED);
    EXPECT_FALSE(Settings::MUSIC_ENABLED);
    EXPECT_FALSE(Settings::ACHIEVEMENTS_ENABLED);
    EXPECT_FALSE(Settings::FULLSCREEN_ENABLED);
}

TEST_F(SaveManagerTest, AStoredScaleThatCannotScaleMeansAutomatic) {
    for (const char* stored : {"-2", "0", "1e400"}) {
        SCOPED_TRACE(stored);
        Settings::FORCE_SCREEN_SCALING = 2;
        store().set("force_screen_scaling", stored);
        SaveManager::loadSettings();
        EXPECT_EQ(Settings::FORCE_SCREEN_SCALING, 0);
    }
}

TEST_F(SaveManagerTest, AStoredScaleOutOfRangeIsRefusedWithAWarning) {
    const struct {
        const char* stored;
        double kept;
        const char* warning;  // nullptr: none
    } cases[] = {
        {"0.0000001", 0, "WARNING: failed to set FORCE_SCREEN_SCALING to 0.0000001 is incorrectly: 0"},
        {"1e308", 0, "WARNING: failed to set FORCE_SCREEN_SCALING to 1e308 is incorrectly: 0"},
        {"-2", 0, "WARNING: failed to set FORCE_SCREEN_SCALING to -2 is incorrectly: 0"},
        {"0.5", 0.5, nullptr},
        {"0", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        log.messages.clear();
        Settings::FORCE_SCREEN_SCALING = 0;
        store().set("force_screen_scaling", c.stored);
        SaveManager::loadSettings();
        EXPECT_EQ(Settings::FORCE_SCREEN_SCALING, c.kept);
        const std::vector<std::string> warnings = test::onlyThese(log.messages, {"WARNING"});
        EXPECT_EQ(warnings, c.warning != nullptr ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
    }
}

TEST_F(SaveManagerTest, AGameCountsOnlyWithVersion11AndAStation) {
    const struct {
        const char* version;
        const char* station;  // nullptr: absent
        bool expected;
    } cases[] = {
        {"11", "0", true},  {"11", nullptr, true}, {"11", "NULL", false}, {"10", "0", false},
        {"0xB", "0", true}, {"11abc", "0", true},  {"abc", "0", false},   {"", "0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " / " + (c.station != nullptr ? c.station : "(none)"));
        store().set("version", c.version);
        if (c.station != nullptr) {
            store().set("station", c.station);
        } else {
            store().remove("station");
        }
        EXPECT_EQ(SaveManager::hasSave(), c.expected);
    }
}

TEST_F(SaveManagerTest, LoadRestoresTheGameModeAndReadsAModeOutOfRangeAsNormal) {
    const struct {
        const char* stored;
        int mode;
        bool wrongLogged;
    } cases[] = {{"1", 1, false}, {"2", 2, false}, {"7", 0, true}, {"-1", 0, true}, {"zen", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        log.messages.clear();
        Settings::GAME_MODE = 1;
        store().set("game_mode", c.stored);
        EXPECT_FALSE(SaveManager::load()) << "no saved game can be restored yet";
        EXPECT_EQ(Settings::GAME_MODE, c.mode);
        EXPECT_EQ(test::onlyThese(log.messages, {"Game mode was wrong: "}).size(), c.wrongLogged ? 1u : 0u);
    }
}

TEST_F(SaveManagerTest, NothingIsWrittenBeforeTheGameRootHandsItsObjects) {
    SaveManager::save();
    EXPECT_EQ(test::onlyThese(log.messages, {"No data to save", "Save", "Couldn't write"}),
              std::vector<std::string>{"No data to save, run setObjects() first!"});
    EXPECT_FALSE(std::filesystem::exists(storeFile()));
}

TEST_F(SaveManagerTest, SavedSettingsComeBackAtTheNextStart) {
    BuildManager build;
    SaveManager::setObjects(&build, nullptr, nullptr, nullptr);
    Settings::MUSIC_ENABLED = false;
    Settings::FULLSCREEN_ENABLED = false;
    Settings::FORCE_SCREEN_SCALING = 1.5;
    SaveManager::save();
    ASSERT_TRUE(std::filesystem::exists(storeFile()));
    EXPECT_EQ(store().get("music_enabled"), "false");
    EXPECT_EQ(store().get("force_screen_scaling"), "1.5");

    Settings::resetToDefaults();
    SaveManager::reset();
    SaveManager::init(headless.platform());
    SaveManager::loadSettings();
    EXPECT_FALSE(Settings::MUSIC_ENABLED);
    EXPECT_FALSE(Settings::FULLSCREEN_ENABLED);
    EXPECT_TRUE(Settings::TUTORIAL_ENABLED);
    EXPECT_EQ(Settings::FORCE_SCREEN_SCALING, 1.5);
}

TEST_F(SaveManagerTest, SavesWhenTheWindowLosesFocusAndOnTheAutosaveTimer) {
    BuildManager build;
    SaveManager::setObjects(&build, nullptr, nullptr, nullptr);
    Settings::COLORBLIND_ENABLED = true;
    headless.window().focusLost();
    headless.stepFrame();
    ASSERT_TRUE(std::filesystem::exists(storeFile()));
    EXPECT_EQ(store().get("colorblind_enabled"), "true");

    Settings::COLORBLIND_ENABLED = false;
    headless.clock().advance(static_cast<std::uint64_t>(Settings::AUTOSAVE_FREQUENCY));
    headless.stepFrame();
    EXPECT_EQ(store().get("colorblind_enabled"), "false");
}

}  // namespace
}  // namespace bh
