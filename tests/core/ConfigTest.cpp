/*
 * Checks Config, which reads text through an injected TextSource and applies each "KEY value" line
 * to Settings. It logs a warning when a key is not a setting or when the value read back differs
 * from the text. The fixture's log_ collects messages, and expectCases resets Settings before
 * building a Config per case. Other tests cover reload, a missing file, the shipped values.cfg
 * undoing every upgrade, and the default source reading below the working directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/Settings.h"
#include "core/WorldArena.h"
#include "platform/Assets.h"
#include "support/FreshServices.h"
#include "support/LogCapture.h"
#include "support/UpgradeFixture.h"

namespace bh {
namespace {

// Returns the captured text for any path, so the Config under test reads the case's string
// whatever it asks for.
SettingsLoader::TextSource fixedText(std::string text) {
    return [text](const std::string&) -> std::optional<std::string> { return text; };
}

struct ConfigCase {
    const char* text;
    std::function<void()> check;  // the settings after the file is applied
    // The exact log messages expected, in order; empty when the case must stay silent.
    std::vector<std::string> warnings;
};

class ConfigTest : public ::testing::Test {
protected:
    test::FreshServices services_;
    test::LogCapture log_;

    // Applies each case's file to fresh settings and checks the settings and the warnings.
    template <std::size_t N>
    void expectCases(const ConfigCase (&cases)[N]) {
        // Each case builds its own Config, which applies the text at construction; resetting first
        // keeps one case's values from leaking into the next.
        for (const ConfigCase& c : cases) {
            Settings::resetToDefaults();
            log_.messages.clear();
            Config config(fixedText(c.text));
            // Labels any failure inside check() or the warning comparison with the case text.
            SCOPED_TRACE(c.text);
            c.check();
            EXPECT_EQ(log_.messages, c.warnings);
        }
    }
};

TEST_F(ConfigTest, AppliesEachLineAndWarnsAboutWhatItCannotSet) {
    // The warning format is "failed to set KEY to TEXT is incorrectly: READBACK", issued when the
    // stored value no longer matches the text. For example 20.7 into an integer reads back 20, and
    // 0.5 into a boolean reads back false. A string setting keeps "7" but reads back "" for
    // "steam". Unknown keys get the "not available on target class" form instead.
    const ConfigCase cases[] = {
        {"WEAPON_RANGE 3", [] { EXPECT_EQ(Settings::get("WEAPON_RANGE"), SettingValue(3.0)); }, {}},
        {"WEAPON_MAX_MINIONS 3", [] { EXPECT_EQ(Settings::WEAPON_MAX_MINIONS, 3); }, {}},
        {"MINION_BOOST_AMOUNT 20.7",
         [] { EXPECT_EQ(Settings::MINION_BOOST_AMOUNT, 20); },
         {"WARNING: failed to set MINION_BOOST_AMOUNT to 20.7 is incorrectly: 20"}},
        {"HARVESTER_SPEED .05", [] { EXPECT_DOUBLE_EQ(Settings::HARVESTER_SPEED, 0.05); }, {}},
        {"AUTOSAVE_FREQUENCY 1e5", [] { EXPECT_EQ(Settings::AUTOSAVE_FREQUENCY, 100000); }, {}},
        {"ENEMY_SPAWN_DELAY 200 # shorter", [] { EXPECT_DOUBLE_EQ(Settings::ENEMY_SPAWN_DELAY, 200); }, {}},
        {"ENEMY_SPAWN_DELAY 200#shorter", [] { EXPECT_DOUBLE_EQ(Settings::ENEMY_SPAWN_DELAY, 200); }, {}},
        {"ENEMY_SPAWN_DELAY 240", [] { EXPECT_DOUBLE_EQ(Settings::ENEMY_SPAWN_DELAY, 240); }, {}},
        {"WEAPON_MAX_MINIONS 2.5",
         [] { EXPECT_EQ(Settings::WEAPON_MAX_MINIONS, 2); },
         {"WARNING: failed to set WEAPON_MAX_MINIONS to 2.5 is incorrectly: 2"}},
        {"WEAPON_DAMAGE 0.3",
         [] { EXPECT_DOUBLE_EQ(Settings::WEAPON_DAMAGE, 0.2); },
         {"WARNING: failed to set WEAPON_DAMAGE, not available on target class"}},
        {"getRoomName 1\nWEAPON_RANGE 4",
         [] { EXPECT_DOUBLE_EQ(Settings::WEAPON_RANGE, 4); },
         {"WARNING: failed to set getRoomName, not available on target class"}},
        // A hexadecimal value reads as 0 (the float reading stops at the "x"), which is also what
        // the read-back expects, so nothing is reported.
        {"WEAPON_MAX_MINIONS 0x10", [] { EXPECT_EQ(Settings::WEAPON_MAX_MINIONS, 0); }, {}},
        {"WEAPON_RANGE 0x10", [] { EXPECT_DOUBLE_EQ(Settings::WEAPON_RANGE, 0); }, {}},
        // A key alone swallows the next line, which is not a number: refused, kept, reported.
        {"WEAPON_RANGE\nZOOM_DEFAULT 3\n",
         [] {
             EXPECT_DOUBLE_EQ(Settings::WEAPON_RANGE, 3);
             // The ZOOM_DEFAULT line was consumed as WEAPON_RANGE's value, so ZOOM_DEFAULT keeps
             // its default of 2.
             EXPECT_DOUBLE_EQ(Settings::ZOOM_DEFAULT, 2);
         },
         {"WARNING: failed to set WEAPON_RANGE to ZOOM_DEFAULT 3 is incorrectly: 3"}},
        {"WEAPON_RANGE\n# range\nZOOM_DEFAULT 3",
         [] {
             // Here the swallowed line is a comment, which leaves an empty value (nothing between
             // "to" and "is" in the warning), and the ZOOM_DEFAULT line after it still applies.
             EXPECT_DOUBLE_EQ(Settings::WEAPON_RANGE, 3);
             EXPECT_DOUBLE_EQ(Settings::ZOOM_DEFAULT, 3);
         },
         {"WARNING: failed to set WEAPON_RANGE to  is incorrectly: 3"}},
        {"WEAPON_RANGE 3.5\r\nZOOM_DEFAULT 3\r\n",
         [] {
             // CRLF line endings must parse like plain newlines, with no warning.
             EXPECT_DOUBLE_EQ(Settings::WEAPON_RANGE, 3.5);
             EXPECT_DOUBLE_EQ(Settings::ZOOM_DEFAULT, 3);
         },
         {}},
        {"GAME_MODE 1\nGAME_MODE 2", [] { EXPECT_EQ(Settings::GAME_MODE, 2); }, {}},
        {"TUTORIAL_ENABLED 0", [] { EXPECT_FALSE(Settings::TUTORIAL_ENABLED); }, {}},
        {"COLORBLIND_ENABLED 1", [] { EXPECT_TRUE(Settings::COLORBLIND_ENABLED); }, {}},
        {"MUSIC_ENABLED 0.5",
         [] { EXPECT_FALSE(Settings::MUSIC_ENABLED); },
         {"WARNING: failed to set MUSIC_ENABLED to 0.5 is incorrectly: false"}},
        {"BUILD_EDITION 7", [] { EXPECT_EQ(Settings::BUILD_EDITION, "7"); }, {}},
        {"BUILD_EDITION steam",
         [] { EXPECT_EQ(Settings::BUILD_EDITION, ""); },
         {"WARNING: failed to set BUILD_EDITION to steam is incorrectly: "}},
    };
    expectCases(cases);
}

TEST_F(ConfigTest, RefusesValuesThatCannotBeStoredSafely) {
    // Each refused value leaves the setting at its default, and the warning reports that unchanged
    // value. These are NaN, 1e12 beyond an integer setting, -1e400 and 1e999 overflowing to
    // infinity, a non-number, a negative or tiny FORCE_SCREEN_SCALING (1.5 is accepted), and an
    // AUTOSAVE_FREQUENCY of zero or below.
    const ConfigCase cases[] = {
        {"GAME_MODE nan",
         [] { EXPECT_EQ(Settings::GAME_MODE, 0); },
         {"WARNING: failed to set GAME_MODE to nan is incorrectly: 0"}},
        {"GAME_MODE 1e12",
         [] { EXPECT_EQ(Settings::GAME_MODE, 0); },
         {"WARNING: failed to set GAME_MODE to 1e12 is incorrectly: 0"}},
        {"STAGE_H -1e400",
         [] { EXPECT_EQ(Settings::STAGE_H, 720); },
         {"WARNING: failed to set STAGE_H to -1e400 is incorrectly: 720"}},
        {"TUTORIAL_ENABLED 1e999",
         [] { EXPECT_TRUE(Settings::TUTORIAL_ENABLED); },
         {"WARNING: failed to set TUTORIAL_ENABLED to 1e999 is incorrectly: true"}},
        {"WEAPON_RANGE far",
         [] { EXPECT_DOUBLE_EQ(Settings::WEAPON_RANGE, 3); },
         {"WARNING: failed to set WEAPON_RANGE to far is incorrectly: 3"}},
        {"FORCE_SCREEN_SCALING -2",
         [] { EXPECT_DOUBLE_EQ(Settings::FORCE_SCREEN_SCALING, 0); },
         {"WARNING: failed to set FORCE_SCREEN_SCALING to -2 is incorrectly: 0"}},
        {"FORCE_SCREEN_SCALING 1.5", [] { EXPECT_DOUBLE_EQ(Settings::FORCE_SCREEN_SCALING, 1.5); }, {}},
        {"FORCE_SCREEN_SCALING 0.0000001",
         [] { EXPECT_DOUBLE_EQ(Settings::FORCE_SCREEN_SCALING, 0); },
         {"WARNING: failed to set FORCE_SCREEN_SCALING to 0.0000001 is incorrectly: 0"}},
        {"AUTOSAVE_FREQUENCY 0",
         [] { EXPECT_EQ(Settings::AUTOSAVE_FREQUENCY, 180000); },
         {"WARNING: failed to set AUTOSAVE_FREQUENCY to 0 is incorrectly: 180000"}},
        {"AUTOSAVE_FREQUENCY -5",
         [] { EXPECT_EQ(Settings::AUTOSAVE_FREQUENCY, 180000); },
         {"WARNING: failed to set AUTOSAVE_FREQUENCY to -5 is incorrectly: 180000"}},
    };
    expectCases(cases);
}

TEST_F(ConfigTest, AppliedAtConstructionAndAgainAtEveryReload) {
    // Counts calls to the source, so each application of the file shows up.
    int reads = 0;
    Config config([&](const std::string& path) -> std::optional<std::string> {
        // The default path requested is assets/values.cfg.
        EXPECT_EQ(path, "assets/values.cfg");
        ++reads;
        return "WEAPON_RANGE 4\nWEAPON_DAMAGE 1";
    });
    EXPECT_EQ(reads, 1);
    EXPECT_DOUBLE_EQ(Settings::WEAPON_RANGE, 4);

    // Two settings change between loads, so reload must restore only the one the file names.
    Settings::WEAPON_RANGE = Settings::WEAPON_RANGE_UPGRADE;
    Settings::ZOOM_DEFAULT = 3;
    config.reload();
    EXPECT_EQ(reads, 2);
    EXPECT_DOUBLE_EQ(Settings::WEAPON_RANGE, 4);
    EXPECT_DOUBLE_EQ(Settings::ZOOM_DEFAULT, 3) << "keys the file does not name keep their value";
    const std::string warning = "WARNING: failed to set WEAPON_DAMAGE, not available on target class";
    // The unknown WEAPON_DAMAGE key warns on each application, so construction plus one reload
    // gives the same warning twice.
    EXPECT_EQ(log_.messages, (std::vector<std::string>{warning, warning}));
}

TEST_F(ConfigTest, MissingFileKeepsEverySetting) {
    Settings::GAME_MODE = 2;
    // The source finds nothing, so neither construction nor reload may change any setting;
    // WEAPON_RANGE stays at its default of 3.
    Config config([](const std::string&) { return std::nullopt; });
    config.reload();
    EXPECT_EQ(Settings::GAME_MODE, 2);
    EXPECT_DOUBLE_EQ(Settings::WEAPON_RANGE, 3);
}

TEST_F(ConfigTest, ShippedFileUndoesEveryUpgradeWithoutWarnings) {
    // Assets rooted at the source directory makes Config read the real shipped file.
    const pf::Assets assets(std::string(BRENHAVLIN_SOURCE_DIR) + "/", nullptr);
    Config config([&](const std::string& path) { return assets.text(path); });
    ASSERT_TRUE(assets.text("assets/values.cfg").has_value());
    // The streamed front() is only evaluated when the expectation fails, that is, when messages is
    // not empty.
    EXPECT_TRUE(log_.messages.empty()) << log_.messages.front();
    const auto configured = test::runtimeSettings();

    // Unlocking every upgrade on a Station made in WorldArena changes the settings; the ASSERT
    // makes sure the later equality really tests reload.
    test::unlockEveryUpgrade(*WorldArena::make<Station>());
    ASSERT_NE(test::runtimeSettings(), configured);
    config.reload();

    EXPECT_EQ(test::runtimeSettings(), configured);
    EXPECT_TRUE(log_.messages.empty());
}

TEST_F(ConfigTest, ByDefaultReadsTheFileBelowTheWorkingDirectory) {
    // A Config with no arguments reads relative to the working directory at construction, so the
    // directory is switched only around that line and then restored.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(BRENHAVLIN_SOURCE_DIR);
    Settings::ENEMY_SPAWN_DELAY = Settings::ENEMY_SPAWN_DELAY_UPGRADE;
    Config config;
    std::filesystem::current_path(previous);
    // Expects 240 after loading, not the upgrade value set just before construction.
    EXPECT_DOUBLE_EQ(Settings::ENEMY_SPAWN_DELAY, 240.0);
    EXPECT_TRUE(log_.messages.empty());
}

}  // namespace
}  // namespace bh
