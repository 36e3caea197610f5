/*
 * Checks SaveManager, a static store that keeps the settings and the saved game in one key-value
 * file inside a temporary folder served by a headless platform. Each test brackets its work with
 * init and reset, captures the log, and compares filtered log lines, store values and file text.
 * loadSettings reads options into Settings, hasSave decides whether a game exists, load restores
 * the world's station, and save writes every key and then the file, but only once setObjects has
 * handed it a world. Timing runs on the platform clock and frames, or, in SavingTest, on a clock
 * the test sets.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/NullWorldEffects.h"
#include "core/Settings.h"
#include "platform/JsonText.h"
#include "platform/KeyValueStore.h"
#include "platform/headless/HeadlessPlatform.h"
#include "progression/SaveManager.h"
#include "support/GameTestSupport.h"
#include "support/LogCapture.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

class SaveManagerTest : public ::testing::Test {
protected:
    // init in the constructor and reset in the destructor bracket every test, so the static
    // SaveManager never carries a store, objects or a queued save into the next test.
    SaveManagerTest() { SaveManager::init(headless_.platform()); }
    ~SaveManagerTest() override { SaveManager::reset(); }

    // The store belongs to SaveManager, so the reference is only used between init and reset.
    pf::KeyValueStore& store() { return SaveManager::data(); }
    std::string storeFile() const { return folder_.path + "/" + SaveManager::FILE_NAME; }
    // Matches a substring of any captured line, so a message can be checked by its start without
    // the path or reason that follows it.
    bool logged(const std::string& part) const {
        for (const std::string& line : log_.messages) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    // Reads the file byte for byte; a missing file gives an empty string because the stream fails
    // at once.
    static std::string textOfFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    test::CleanStatics statics_;
    test::TemporaryFolder folder_;
    test::LogCapture log_;
    // Members are built in declaration order, so the folder exists before the platform that keeps
    // its files there, and the world clock takes the tweens of a platform that is already built.
    pf::HeadlessPlatform headless_{test::headlessOptions(folder_.path)};
    // A world of its own empty station, for the store to save.
    WorldClock worldClock_{headless_.platform().tweens()};
    World world_{NullWorldEffects::instance(), worldClock_};
};

// With nothing stored, loadSettings logs that there is nothing and leaves each default alone; the
// filter also takes in any Failed line, so an error would show as an extra entry.
TEST_F(SaveManagerTest, AnEmptyStoreKeepsEveryDefault) {
    Settings::resetToDefaults();
    SaveManager::loadSettings();
    EXPECT_EQ(test::onlyThese(log_.messages, {"Loading settings...", "No settings to load!", "Failed"}),
              (std::vector<std::string>{"Loading settings...", "No settings to load!"}));
    EXPECT_TRUE(Settings::FULLSCREEN_ENABLED);
    EXPECT_TRUE(Settings::MUSIC_ENABLED);
    EXPECT_EQ(Settings::FORCE_SCREEN_SCALING, 0);
    EXPECT_FALSE(SaveManager::hasSave());
}

// Once the store holds some settings, a truth key it lacks reads false even where the default is
// true: FULLSCREEN_ENABLED starts true in the empty-store test but ends false here.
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
    // -2 and 0 cannot scale, and 1e400 lies past the range of a double; each of them ends at 0,
    // the automatic value.
    for (const char* stored : {"-2", "0", "1e400"}) {
        SCOPED_TRACE(stored);
        // Starting at 2 in each round shows that the load overwrote the value rather than leaving
        // it.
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
        // The log is cleared in each round so only this value's warning is compared; a refused
        // value gives exactly one warning line, an accepted one none.
        log_.messages.clear();
        Settings::FORCE_SCREEN_SCALING = 0;
        store().set("force_screen_scaling", c.stored);
        SaveManager::loadSettings();
        EXPECT_EQ(Settings::FORCE_SCREEN_SCALING, c.kept);
        const std::vector<std::string> warnings = test::onlyThese(log_.messages, {"WARNING"});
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
    // The version is read as a number from its leading characters: "0xB" is hexadecimal 11 and
    // "11abc" stops after 11, so both count, while "abc" and "" give no number. A missing station
    // counts; the text "NULL" does not.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " / " + (c.station != nullptr ? c.station : "(none)"));
        store().set("version", c.version);
        if (c.station != nullptr) {
            store().set("station", c.station);
        } else {
            // The key is removed rather than left over from the previous case, so the absent case
            // really has no station.
            store().remove("station");
        }
        EXPECT_EQ(SaveManager::hasSave(), c.expected);
    }
}

TEST_F(SaveManagerTest, AFailedLoadKeepsTheMissionsAndTheModeOfTheCall) {
    // setObjects hands over the world whose station load fills; the two other objects are null.
    SaveManager::setObjects(&world_, nullptr, nullptr);
    const struct {
        const char* stored;
        bool wrongLogged;
    } cases[] = {{"0", false}, {"1", false}, {"2", false}, {"3", true}, {"7", true}, {"-1", true}, {"zen", false}};
    // Game modes 0 to 2 and the non-number "zen" log nothing about the mode; 3, 7 and -1 log it
    // with the stored text, before the station failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        log_.messages.clear();
        // GAME_MODE is set to 2 before each load, so a mode taken over from the failed store would
        // show.
        Settings::GAME_MODE = 2;
        store().set("version", "11");
        store().set("game_mode", c.stored);
        // Truncated JSON for the station, so every load here fails after the mode has been read.
        store().set("objects", "[{\"t\":");
        EXPECT_FALSE(SaveManager::load());
        EXPECT_EQ(Settings::GAME_MODE, 2) << "the mode of the call";
        EXPECT_EQ(test::onlyThese(log_.messages, {"Loading...", "Failed to load", "Game mode was wrong: "}),
                  c.wrongLogged
                      ? (std::vector<std::string>{"Loading...", std::string("Game mode was wrong: ") + c.stored,
                                                  "Failed to load station"})
                      : (std::vector<std::string>{"Loading...", "Failed to load station"}));
    }
}

TEST_F(SaveManagerTest, NothingIsWrittenBeforeTheGameRootHandsItsObjects) {
    // Called before setObjects: the save stops at its first check, logs it, and creates no file.
    SaveManager::save();
    EXPECT_EQ(test::onlyThese(log_.messages, {"No data to save", "Save", "Couldn't write"}),
              std::vector<std::string>{"No data to save, run setObjects() first!"});
    EXPECT_FALSE(std::filesystem::exists(storeFile()));
}

TEST_F(SaveManagerTest, SavedSettingsComeBackAtTheNextStart) {
    SaveManager::setObjects(&world_, nullptr, nullptr);
    SaveManager::startSaving();
    Settings::MUSIC_ENABLED = false;
    Settings::FULLSCREEN_ENABLED = false;
    Settings::FORCE_SCREEN_SCALING = 1.5;
    SaveManager::save();
    // ASSERT, because without the file the reload below would only see an empty store.
    ASSERT_TRUE(std::filesystem::exists(storeFile()));
    EXPECT_EQ(store().get("music_enabled"), "false");
    EXPECT_EQ(store().get("force_screen_scaling"), "1.5");

    Settings::resetToDefaults();
    // reset and a new init drop the in-memory store, so the values checked below can only come
    // from the file that save wrote.
    SaveManager::reset();
    SaveManager::init(headless_.platform());
    SaveManager::loadSettings();
    EXPECT_FALSE(Settings::MUSIC_ENABLED);
    EXPECT_FALSE(Settings::FULLSCREEN_ENABLED);
    EXPECT_TRUE(Settings::TUTORIAL_ENABLED);
    EXPECT_EQ(Settings::FORCE_SCREEN_SCALING, 1.5);
}

// Each option the player can change, away from its default, is stored in its form and comes back at
// the next start.
TEST_F(SaveManagerTest, EveryOptionAwayFromItsDefaultComesBack) {
    SaveManager::setObjects(&world_, nullptr, nullptr);
    SaveManager::startSaving();
    // Each row names the store key, the setting's name for Settings::get and set, a value away
    // from the default, and the text that value is stored as.
    const struct {
        const char* key;
        const char* setting;
        SettingValue changed;
        const char* stored;
    } cases[] = {
        {"tutorial_enabled", "TUTORIAL_ENABLED", false, "false"},
        {"music_enabled", "MUSIC_ENABLED", false, "false"},
        {"colorblind_enabled", "COLORBLIND_ENABLED", true, "true"},
        {"achievements_enabled", "ACHIEVEMENTS_ENABLED", false, "false"},
        {"fullscreen_enabled", "FULLSCREEN_ENABLED", false, "false"},
        {"force_screen_scaling", "FORCE_SCREEN_SCALING", 0.5, "0.5"},
    };
    for (const auto& c : cases) {
        // A value equal to its default would pass the round trip even if nothing were stored, so
        // each row must start somewhere else.
        ASSERT_NE(Settings::get(c.setting), c.changed) << c.setting << " starts at its default";
        ASSERT_TRUE(Settings::set(c.setting, c.changed)) << c.setting;
    }
    SaveManager::save();
    for (const auto& c : cases) EXPECT_EQ(store().get(c.key), c.stored) << c.key;

    Settings::resetToDefaults();
    SaveManager::reset();
    SaveManager::init(headless_.platform());
    SaveManager::loadSettings();
    for (const auto& c : cases) EXPECT_EQ(Settings::get(c.setting), c.changed) << c.setting;
}

TEST_F(SaveManagerTest, SavesWhenTheWindowLosesFocusAndOnTheAutosaveTimer) {
    SaveManager::setObjects(&world_, nullptr, nullptr);
    SaveManager::startSaving();
    Settings::COLORBLIND_ENABLED = true;
    // Losing focus asks for a save; by the time one frame has run, the file exists with the
    // changed setting.
    headless_.window().focusLost();
    headless_.stepFrame();
    ASSERT_TRUE(std::filesystem::exists(storeFile()));
    EXPECT_EQ(store().get("colorblind_enabled"), "true");

    Settings::COLORBLIND_ENABLED = false;
    // Moving the platform clock on by one autosave period and running a frame writes again,
    // picking up the value changed since the last save.
    headless_.clock().advance(static_cast<std::uint64_t>(Settings::AUTOSAVE_FREQUENCY));
    headless_.stepFrame();
    EXPECT_EQ(store().get("colorblind_enabled"), "false");
}

// The name the copy of a store that failed to load would take may be held by anything: what is not a
// file is never read (a pipe would block, an endless device would fill the memory), the copy takes
// the next free name, and the same store failing again is kept once.
TEST_F(SaveManagerTest, AFailedStoreIsCopiedPastANameHeldByAnything) {
    SaveManager::setObjects(&world_, nullptr, nullptr);
    // copy is the store path with the failed-load suffix; a number is appended to it, starting at
    // 1.
    const std::string copy = storeFile() + SaveManager::FAILED_LOAD_SUFFIX;
    const std::string first = copy + "1";
    const struct {
        const char* name;
        std::function<void()> hold;
    } cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(first); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(first.c_str(), 0600), 0); }},
        {"a link to an endless device", [&] { std::filesystem::create_symlink("/dev/zero", first); }},
        {"the copy of another store", [&] { std::ofstream(first, std::ios::binary) << R"({"version":"10"})"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all clears folders and removes a link without touching its target, so each case
        // starts with only its own holder in place.
        for (const char* n : {"1", "2", "3"}) std::filesystem::remove_all(copy + n);
        c.hold();
        // A version-11 store whose objects do not load; kept is its text as JsonText writes it,
        // which is the form the copy must have.
        store().assign(nlohmann::ordered_json::parse(R"({"version":"11","objects":"[]"})"));
        const std::string kept = pf::JsonText::write(store().values());
        EXPECT_FALSE(SaveManager::load());
        // Name 1 is held in every case, even by a file with other contents, so the copy goes to
        // name 2.
        EXPECT_EQ(textOfFile(copy + "2"), kept);
        EXPECT_FALSE(SaveManager::load());
        EXPECT_FALSE(std::filesystem::exists(copy + "3")) << "the same store failing again is kept once";
    }
}

// A full disk while the copy is written: the store stays the only place its contents are, so no save
// may replace it.
TEST_F(SaveManagerTest, AStoreWhoseFailedGameCouldNotBeCopiedIsNeverWrittenOver) {
    SaveManager::setObjects(&world_, nullptr, nullptr);
    SaveManager::startSaving();
    store().assign(nlohmann::ordered_json::parse(R"({"version":"11","objects":"[]"})"));
    // flush writes the store first, so text is the file as it stands before the size limit.
    ASSERT_TRUE(store().flush());
    const std::string text = textOfFile(storeFile());

    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    // A file-size limit of 4 bytes, with the hard limit kept, makes writing the copy fail.
    const rlimit tiny{4, limit.rlim_max};
    // SIGXFSZ is ignored so that a write past the limit fails with an error instead of ending the
    // test process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // Only the load runs while writes are capped, and the limit and signal are restored before any
    // check, so no ASSERT can return early and leave them in force.
    const bool loaded = SaveManager::load();
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(logged("Couldn't keep a copy of the store that failed to load"));

    // The save is refused with a log line, and the file keeps the text it had before the load.
    SaveManager::save();
    EXPECT_TRUE(logged("Not writing the store " + storeFile()));
    EXPECT_EQ(textOfFile(storeFile()), text);
}

TEST_F(SaveManagerTest, ASaveRefusedForTheSameSecondRunsOnceThatSecondHasPassed) {
    SaveManager::setObjects(&world_, nullptr, nullptr);
    SaveManager::startSaving();
    Settings::COLORBLIND_ENABLED = false;
    SaveManager::save();
    // Filters the log, in order, to refusals, completed saves and missing-data lines.
    const auto saves = [this] {
        return test::onlyThese(log_.messages, {"already saved", "Save completed", "No data"});
    };
    const std::string refused = "already saved less than 500ms seconds ago, bailing";
    const std::string written = "Save completed, no further save queued";

    // Asked three times in the second of the stored save: it runs once, when that second has passed.
    Settings::COLORBLIND_ENABLED = true;
    log_.messages.clear();
    // All three fall within the second of the save above, so each is refused and the file still
    // holds false.
    for (int i = 0; i < 3; ++i) SaveManager::save();
    EXPECT_EQ(store().get("colorblind_enabled"), "false");
    headless_.stepFrame(62);  // a little over a second
    // The three refusals leave one queued save, which runs once frames carry the clock past that
    // second.
    EXPECT_EQ(saves(), (std::vector<std::string>{refused, refused, refused, written}));
    EXPECT_EQ(store().get("colorblind_enabled"), "true");
    EXPECT_NE(textOfFile(storeFile()).find(R"("colorblind_enabled":"true")"), std::string::npos);
    // 180 more frames write nothing, so the three refusals were folded into one save.
    headless_.stepFrame(180);
    EXPECT_EQ(saves().size(), 4u) << "nothing else waits";

    // A save that writes in the meantime takes its place.
    headless_.clock().advance(1000);
    SaveManager::save();
    log_.messages.clear();
    SaveManager::save();
    headless_.clock().advance(1000);
    // A second later this save writes at once, and the save queued by the refusal above does not
    // run after it: one written line, not two.
    SaveManager::save();
    headless_.stepFrame(120);
    EXPECT_EQ(saves(), (std::vector<std::string>{refused, written}));

    // So does the end of the store.
    headless_.clock().advance(1000);
    SaveManager::save();
    log_.messages.clear();
    SaveManager::save();
    // reset drops the queued save, so the frames after it write nothing.
    SaveManager::reset();
    headless_.stepFrame(120);
    EXPECT_EQ(saves(), (std::vector<std::string>{refused}));
}

// A store armed for saving over the world's own empty station, on a clock the test sets.
class SavingTest : public SaveManagerTest {
protected:
    // Every SavingTest starts armed, with objects set, saving started and SaveManager's clock
    // reading nowMs_, so a test moves time by changing that field instead of stepping frames.
    SavingTest() {
        SaveManager::setObjects(&world_, nullptr, nullptr);
        SaveManager::startSaving();
        // The lambda reads nowMs_ on each call, so later changes to the field are seen.
        SaveManager::setClock([this] { return nowMs_; });
    }
    std::vector<std::string> saveLog() const {
        return test::onlyThese(log_.messages,
                               {"No data", "No game", "New save", "already saved", "Save completed", "Couldn't"});
    }
    std::string fileText() const {
        std::ifstream in(storeFile(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Milliseconds; tests only shift this fixed starting point by a few milliseconds, whole
    // seconds or a day.
    double nowMs_ = 1734567890000;
};

TEST_F(SavingTest, EverySaveWritesEveryKeyInItsOrderAndForm) {
    // save does not write this key, and the key list below lacks it, so a save replaces the whole
    // store.
    store().set("an old key", "dropped");
    Settings::GAME_MODE = 2;
    Settings::FORCE_SCREEN_SCALING = 1.5;
    SaveManager::save();
    std::vector<std::string> keys;
    for (const auto& [key, value] : store().values().items()) {
        keys.push_back(key);
        // station is the one key held as a number; every other value is text.
        if (key != "station") {
            EXPECT_TRUE(value.is_string()) << key << " is text";
        }
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"station", "timestamp", "version", "enemies", "missions", "tutorial_time",
                                              "tutorial_rotations", "tutorial_enabled", "music_enabled",
                                              "colorblind_enabled", "achievements_enabled", "fullscreen_enabled",
                                              "force_screen_scaling", "game_mode", "objects"}));
    EXPECT_EQ(store().get("station"), 0);
    // The timestamp is nowMs_ as text in exponent form: 1734567890000 is stored as
    // "1.73456789e+12".
    EXPECT_EQ(store().get("timestamp"), "1.73456789e+12");
    EXPECT_EQ(store().get("version"), "11");
    EXPECT_EQ(store().get("missions"), R"({"missions":{}})");
    EXPECT_EQ(store().get("force_screen_scaling"), "1.5");
    EXPECT_EQ(store().get("game_mode"), "2");
    // objects holds the station's own text, unchanged.
    EXPECT_EQ(store().get("objects"), world_.station().saveToText());
    EXPECT_TRUE(SaveManager::hasSave());
    EXPECT_EQ(saveLog(), std::vector<std::string>{"Save completed, no further save queued"});
}

TEST_F(SavingTest, ASaveInTheSameSecondIsSkippedAndOneASecondLaterRuns) {
    const struct {
        const char* name;
        double secondSaveAfterMs;
        bool written;
    } cases[] = {
        {"the same second", 0, false},
        {"499 ms later", 499, false},
        {"one second later", 1000, true},
        {"a clock set back a day", -86400000, true},  // the stored time lies ahead: saving goes on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty store and the same time, so its first save always writes
        // and only the delay differs.
        store().assign(nlohmann::ordered_json::object());
        nowMs_ = 1734567890000;
        SaveManager::save();
        const std::string first = fileText();
        log_.messages.clear();
        nowMs_ += c.secondSaveAfterMs;
        SaveManager::save();
        if (c.written) {
            EXPECT_EQ(saveLog(), std::vector<std::string>{"Save completed, no further save queued"});
            EXPECT_NE(fileText(), first);
        } else {
            EXPECT_EQ(saveLog(), std::vector<std::string>{"already saved less than 500ms seconds ago, bailing"});
            EXPECT_EQ(fileText(), first);
        }
    }
}

TEST_F(SavingTest, ASaveAskedForDuringASaveRunsOnceAfterIt) {
    int asked = 0;
    // The observer is called for each key as the save writes it; here it acts only on the objects
    // key.
    SaveManager::setKeyObserver([&](std::string_view key) {
        // asked++ > 1 lets the first two objects writes through: asked goes from 0 to 1, then from
        // 1 to 2, and the third write finds 2 and returns.
        if (key != "objects" || asked++ > 1) return;
        nowMs_ += 1000;  // the queued save comes a second later
        // Two requests during one save give two queue lines but one follow-up save, so three saves
        // run in all: the first, and one after each of the first two.
        SaveManager::save();
        SaveManager::save();
    });
    SaveManager::save();
    EXPECT_EQ(saveLog(),
              (std::vector<std::string>{"New save requested while saving in progress, queuing save",
                                        "New save requested while saving in progress, queuing save",
                                        "Save completed with save queued.",
                                        "New save requested while saving in progress, queuing save",
                                        "New save requested while saving in progress, queuing save",
                                        "Save completed with save queued.", "Save completed, no further save queued"}));
}

TEST_F(SavingTest, ASaveThatFailsPartWayLeavesTheStoreAsItWasAndLaterSavesRun) {
    SaveManager::save();
    const nlohmann::ordered_json before = store().values();
    const std::string file = fileText();
    // A second on, so the failing save is not refused for falling in the same second.
    nowMs_ += 1000;
    SaveManager::setKeyObserver([](std::string_view key) {
        // Throws while the missions key is being written, partway through the save.
        if (key == "missions") throw std::runtime_error("no room left");
    });
    SaveManager::save();
    EXPECT_EQ(test::onlyThese(log_.messages, {"Couldn't save: "}),
              std::vector<std::string>{"Couldn't save: no room left"});
    // The keys written before the throw are undone in memory, and the file is untouched.
    EXPECT_EQ(store().values(), before) << "in memory";
    EXPECT_EQ(fileText(), file) << "on disk";

    SaveManager::setKeyObserver(nullptr);
    log_.messages.clear();
    // Same clock as the failed save, yet this one writes: the failed save did not count for the
    // same-second rule, and it did not leave a save marked as in progress.
    SaveManager::save();
    EXPECT_EQ(saveLog(), std::vector<std::string>{"Save completed, no further save queued"}) << "not stuck saving";
    EXPECT_NE(fileText(), file);
}

}  // namespace
}  // namespace bh
