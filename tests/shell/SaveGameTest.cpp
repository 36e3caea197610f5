// Saving a whole game through the game root and resuming it in a new start of the program, and what
// a damaged store does at the next start: a log line naming the reason, a new game instead of a
// crash, and the damaged store kept as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "core/NullWorldEffects.h"
#include "core/ServiceRegistry.h"
#include "core/Settings.h"
#include "gui/GUIManager.h"
#include "gui/MainMenu.h"
#include "gui/MessageBar.h"
#include "gui/TutorialView.h"
#include "platform/JsonText.h"
#include "platform/KeyValueStore.h"
#include "platform/Stage.h"
#include "platform/headless/HeadlessPlatform.h"
#include "progression/MissionManager.h"
#include "progression/SaveManager.h"
#include "shell/Game.h"
#include "support/GameTestSupport.h"
#include "support/LogCapture.h"
#include "support/SimHarness.h"
#include "support/UpgradeFixture.h"
#include "tutorial/TutorialManager.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/actors/EnemyManager.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/LevelData.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Reads the whole file in binary, so the text compares byte for byte with what was written; a file
// that cannot be opened reads as an empty text.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Truncates and writes in binary, so a store planted here holds exactly `text` and nothing left
// over from a longer earlier file.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// What a resumed game must bring back, taken from a running game.
struct GameState {
    // Both sides of a comparison pass through SimHarness::withoutUnreadValues, so the snapshot
    // taken before a save and the one taken after a load are filtered alike.
    std::string station;  // the saved-object table's text
    std::string enemies;
    // The tutorial's counters come from the tutorial object, while the mode is read from the
    // static Settings::GAME_MODE, which a load can change.
    double tutorialTime = 0;
    int rotations = 0;
    int mode = 0;

    // Takes the snapshot straight from the live game, with no frame run, so a snapshot taken just
    // after a load shows what the load alone restored.
    static GameState of(Game& game) {
        return {SimHarness::withoutUnreadValues(game.build->station->saveToText()),
                pf::JsonText::write(game.enemies->serialize()), game.tutorial->time, game.tutorial->rotationCount,
                Settings::GAME_MODE};
    }
    // The defaulted comparison matches all five members, so a change in any one of them fails an
    // EXPECT_EQ on two snapshots.
    bool operator==(const GameState&) const = default;
    // gtest finds this printer through the friend declaration and uses it on a failed comparison;
    // it prints only the station text's length, because the text is long, and leaves the detail to
    // firstDifference.
    friend void PrintTo(const GameState& state, std::ostream* out) {
        *out << "station of " << state.station.size() << " characters, enemies " << state.enemies << ", tutorial "
             << state.tutorialTime << " s and " << state.rotations << " turns, mode " << state.mode;
    }
};

// Where two texts first differ, with some context.
std::string firstDifference(const std::string& a, const std::string& b) {
    // Stops at the first unequal character, or at the shorter text's end when one text begins the
    // other.
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    // Shows up to 240 characters starting 120 before the difference: at 50 the window starts at 0,
    // at 500 it covers 380 to 619; `from` never passes either text's size, so substr does not
    // throw.
    const std::size_t from = at > 120 ? at - 120 : 0;
    return "at " + std::to_string(at) + ":\n  " + a.substr(from, 240) + "\n  " + b.substr(from, 240);
}

// The program started and stopped on one player folder, as a player would run it twice.
class SaveGameTest : public ::testing::Test {
protected:
    // Also runs after a test's own stopProgram call; resetting pointers that are already empty
    // does nothing.
    ~SaveGameTest() override { stopProgram(); }

    // By the time this returns the store has been read, since the tests check the log and the
    // resumed state straight after it.
    void startProgram() {
        LevelData::resetLoader();  // the shipped maps
        headless_ = std::make_unique<pf::HeadlessPlatform>(test::headlessOptions(folder_.path));
        SaveManager::init(headless_->platform());
        SaveManager::loadSettings();
        game_ = std::make_unique<Game>(headless_->platform(), 7);
        game_->init();
    }
    // Everything a process keeps goes with it.
    void stopProgram() {
        // The game goes before SaveManager and the platform it was made on, the reverse of
        // startProgram's order.
        game_.reset();
        SaveManager::reset();
        headless_.reset();
        ServiceRegistry::resetAll();
    }
    // Each frame steps the platform first, then updates the game, matching one frame of the
    // running program.
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            headless_->stepFrame();
            game_->update();
        }
    }
    // The guard gives up after 600 frames; a fatal assertion inside a helper returns only from the
    // helper, so the calling test goes on after it fails.
    void untilMenuShows() {
        for (int guard = 0; !game_->gui->menu->get_isShowing() && guard < 600; ++guard) frame();
        ASSERT_TRUE(game_->gui->menu->get_isShowing());
    }
    // Waits, with the same 600-frame guard, for the menu's fade-out to finish and hand control
    // back to the game.
    void untilMenuIsGone() {
        for (int guard = 0; game_->gui->get_inMenu() && guard < 600; ++guard) frame();
        ASSERT_FALSE(game_->gui->get_inMenu());
    }
    // A new normal game played until its crew works, then at fast forward with a wave about the
    // station; the way back to the menu saves it.
    void playAndSave(int fastFrames) {
        startProgram();
        untilMenuShows();
        // The new game is started through the menu's event, as the menu button would start it.
        game_->gui->menuEvent(GameEvent::NEW_GAME);
        untilMenuIsGone();
        // 600 frames, ten seconds at the 60 frames a second the random input test counts with, so
        // the crew has begun to work before fast forward.
        frame(600);
        game_->fastforward = true;
        frame(fastFrames);
        // Forces a wave out of schedule, so the save holds enemies as well as minions.
        game_->enemies->spawn(true);
        frame(120);
        game_->fastforward = false;
        game_->gui->showMenu();
        // These checks make sure the saved game holds minions and enemies, so every test that
        // loads it exercises both.
        ASSERT_FALSE(game_->build->station->minions.empty());
        ASSERT_FALSE(game_->build->station->enemies.empty());
    }
    // The store lives inside the test's temporary folder, so each test starts from its own files.
    fs::path storeFile() const { return fs::path(folder_.path) / SaveManager::FILE_NAME; }
    // Matches a part of a line, anywhere in any line captured since the log was last cleared.
    bool logged(const std::string& part) const {
        for (const std::string& line : log_.messages) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    // The first copy set aside by a failed load ends in "1"; a second failure in the same start is
    // kept with "2".
    std::string failedLoadCopy() const { return storeFile().string() + SaveManager::FAILED_LOAD_SUFFIX + "1"; }

    // Members are destroyed in reverse order: the log capture outlives the program, the folder
    // outlives everything written into it, and the statics are dealt with last.
    test::CleanStatics statics_;
    test::TemporaryFolder folder_;
    test::LogCapture log_;
    std::unique_ptr<pf::HeadlessPlatform> headless_;
    std::unique_ptr<Game> game_;
};

TEST_F(SaveGameTest, AResumedGameIsTheGameThatWasSaved) {
    playAndSave(900);
    // Taken after showMenu, which saved the game, so this snapshot is the saved game.
    const GameState saved = GameState::of(*game_);
    game_->tutorial->rotationCount = 3;  // after the save: not part of it
    // The process ends here; everything the next start sees must come from the store on disk.
    stopProgram();

    startProgram();
    EXPECT_TRUE(logged("Loading..."));
    EXPECT_FALSE(logged("Failed"));
    // Compared before any frame runs, so the state comes from the load and not from play.
    EXPECT_EQ(GameState::of(*game_), saved)
        << "at once after the load; " << firstDifference(GameState::of(*game_).station, saved.station);
    untilMenuShows();
    game_->gui->menuEvent(GameEvent::RESUME_GAME);
    frame(5);  // the menu is still fading out: the game has not moved
    EXPECT_EQ(GameState::of(*game_), saved);
    untilMenuIsGone();
    frame(60);
    // After 60 frames of play the station's saved text differs, which shows the resumed game runs
    // and is not frozen.
    EXPECT_NE(GameState::of(*game_).station, saved.station) << "the resumed game goes on";
}

TEST_F(SaveGameTest, SavingASavedGameWritesTheSameStore) {
    playAndSave(300);
    // The store's values as SaveManager holds them after the save on the way back to the menu.
    const Json first = SaveManager::data().values();
    EXPECT_TRUE(pf::JsonText::write(game_->build->station->saveToTable()) == first["objects"])
        << "the table written straight to text is the table written whole";
    stopProgram();
    startProgram();
    // Without the advance the second save could carry the first one's timestamp second.
    headless_->clock().advance(2000);  // past the second of the last save
    SaveManager::save();
    Json second = SaveManager::data().values();
    // The timestamp is the one value expected to differ, so it is copied over before comparing.
    second["timestamp"] = first["timestamp"];
    // Both object tables are filtered the same way before the two stores are compared whole.
    second["objects"] = SimHarness::withoutUnreadValues(second["objects"].get<std::string>());
    Json expected = first;
    expected["objects"] = SimHarness::withoutUnreadValues(first["objects"].get<std::string>());
    EXPECT_TRUE(second == expected) << "save, load, save gives the same store; "
                                    << firstDifference(pf::JsonText::write(second), pf::JsonText::write(expected));
}

TEST_F(SaveGameTest, TheTutorialCountersOfAResumedGameCarryOn) {
    // No fast-forwarded frames: the counters are set by hand below, then saved.
    playAndSave(0);
    game_->tutorial->rotationCount = 4;
    game_->tutorial->time = 321.5;
    // Moves the clock on, as in the test above, so this save gets a new timestamp second.
    headless_->clock().advance(2000);
    SaveManager::save();
    stopProgram();
    startProgram();
    // The counters come back at start, before the menu shows.
    EXPECT_EQ(game_->tutorial->rotationCount, 4);
    EXPECT_EQ(game_->tutorial->time, 321.5);
    untilMenuShows();
    // Starting a new game from the menu must clear the counters the load brought back.
    game_->gui->menuEvent(GameEvent::NEW_GAME);
    EXPECT_EQ(game_->tutorial->rotationCount, 0) << "a new game starts them from 0";
    EXPECT_EQ(game_->tutorial->time, 0);
}

// An early game (no extractor yet, its start stock at the core) saved after the tutorial's 30 s,
// after which it warns of a resource that ran out: resumed, the counters show the stock at once and
// no warning of a shortage comes while the stock stands.
TEST_F(SaveGameTest, AResumedEarlyGameShowsItsStockAtOnceAndWarnsOfNoShortage) {
    startProgram();
    untilMenuShows();
    game_->gui->menuEvent(GameEvent::NEW_GAME);
    untilMenuIsGone();
    // 2400 frames, 40 seconds at 60 frames a second, which is past the tutorial's 30 seconds.
    frame(2400);
    game_->gui->showMenu();
    stopProgram();

    startProgram();
    ASSERT_FALSE(logged("Failed"));
    // The premises of the test: the tutorial clock is past 30 s and no harvester room stands.
    ASSERT_GT(game_->tutorial->time, 30.0);
    const Station& station = *game_->build->station;
    for (const Room* room : station.rooms) ASSERT_NE(room->type(), CellType::harvester);
    const Inventory& stock = *station.core->inventory;
    ASSERT_GT(stock.get(Resource::material), 0);
    // The displayed counters must equal the core's stock as soon as the load ends, with no frame
    // run.
    EXPECT_EQ(game_->resources->material, stock.get(Resource::material));
    EXPECT_EQ(game_->resources->energy, stock.get(Resource::energy));
    EXPECT_EQ(game_->resources->food, stock.get(Resource::food));

    untilMenuShows();
    game_->gui->menuEvent(GameEvent::RESUME_GAME);
    const MessageBar& bar = *game_->gui->tutorial->bar;
    // Five seconds of frames, in each of which the bar must not warn that a resource ran out.
    for (int shown = 0; shown < 300; ++shown) {
        frame();
        ASSERT_EQ(bar.get_message().find("run out of"), std::string::npos)
            << "frame " << shown << " after resuming: " << bar.get_message();
    }
    EXPECT_GT(game_->resources->material, 0);
}

TEST_F(SaveGameTest, TheCloseRequestSavesBeforeTheProgramEnds) {
    playAndSave(0);
    untilMenuShows();
    game_->gui->menuEvent(GameEvent::RESUME_GAME);
    untilMenuIsGone();
    // Two seconds of play after the resume, so the station differs from the store on disk.
    frame(120);
    const std::string before = readFile(storeFile());
    // Closing the window is the close request; stepping the platform once lets the save happen and
    // the program stop.
    headless_->window().close();
    headless_->stepFrame();  // the close request ends the frame: the game does not move after the save
    EXPECT_FALSE(headless_->running());
    // The store on disk changed, so the close request wrote a save.
    EXPECT_NE(readFile(storeFile()), before);
    // The saved objects equal the station's text now, so the game did not move after the save.
    EXPECT_EQ(SaveManager::data().get("objects"), game_->build->station->saveToText());
}

// Every way a damaged store could be met at start: each ends in a log line naming the reason and a
// game that runs; a store the game cannot use is never written over.
struct DamagedStore {
    // The name is given to SCOPED_TRACE, so a failure names its row.
    const char* name;
    std::function<void(Json& store, Json& table)> damage;  // the store's values and its parsed table
    const char* reason;                                    // logged (a part of the line)
    bool resumes;                                          // the saved game is still taken
};

// The first entry of the table whose class path ends with `suffix`.
std::size_t entryOf(const Json& table, const std::string& suffix) {
    // A linear scan over the table's entries; the first entry whose "t" ends with the suffix wins.
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string path = table[i]["t"].get<std::string>();
        // The size check comes first, since compare would throw when the class path is shorter
        // than the suffix.
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return i;
        }
    }
    // A non-fatal failure: the row then damages entry 0 instead, and its own checks fail as well.
    ADD_FAILURE() << "no " << suffix << " in the saved table";
    return 0;
}
// Returns a reference, so a row's damage edits the parsed table in place.
Json& dataOf(Json& table, const std::string& suffix) { return table[entryOf(table, suffix)]["data"]; }

// Depth 3 gives "[[[]]]": `depth` opening brackets, then as many closing ones.
std::string nestedLists(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

const DamagedStore kDamagedStores[] = {
    {"a version written as a number and a station as text",
     [](Json& s, Json&) {
         // A number stored where text is kept, and a station index written as text; the row
         // expects the saved game to be taken anyway.
         s["version"] = 11;
         s["station"] = "0";
     },
     "Loading...", true},
    {"a game mode out of range", [](Json& s, Json&) { s["game_mode"] = "7"; }, "Game mode was wrong: 7", true},
    {"a game mode beyond any integer", [](Json& s, Json&) { s["game_mode"] = "99999999999999999999"; }, "Loading...",
     true},
    {"missions that are not JSON", [](Json& s, Json&) { s["missions"] = "{missions"; }, "Failed to load missions",
     true},
    // A record of many tiny lists would take dozens of times its text's size as a tree.
    {"missions longer than any record",
     [](Json& s, Json&) { s["missions"] = R"({"missions":{}, "x":[)" + std::string(70000, '[') + "]}"; },
     "Failed to load missions", true},
    {"a tutorial clock that is no number",
     [](Json& s, Json&) {
         // A clock that is not a number and a rotation count past the 32-bit range still let the
         // saved game resume.
         s["tutorial_time"] = "nan";
         s["tutorial_rotations"] = "99999999999";
     },
     "Loading...", true},
    {"objects that are not JSON", [](Json& s, Json&) { s["objects"] = "[{\"t\":"; },
     "\"objects\" is not valid JSON text", false},
    {"objects nested beyond any save", [](Json& s, Json&) { s["objects"] = nestedLists(100000); },
     "\"objects\" is not valid JSON text", false},
    {"objects that are not a list", [](Json& s, Json&) { s["objects"] = "{}"; }, "the saved-object table is not a list",
     false},
    {"a table longer than any station",
     [](Json& s, Json&) {
         // Writes kMaxSavedObjects + 1 empty records: i runs from 0 up to the limit itself, one
         // entry more than the limit allows.
         std::string text = "[";
         for (std::size_t i = 0; i <= SaveManager::kMaxSavedObjects; ++i) text += i == 0 ? "{}" : ",{}";
         s["objects"] = text + "]";
     },
     "over the limit of", false},
    {"an entry that is not a record", [](Json&, Json& t) { t[1] = 5; }, "is not a record", false},
    {"an entry without its class", [](Json&, Json& t) { t[1].erase("t"); }, "lacks its \"t\" or \"data\"", false},
    {"an entry of an unknown class", [](Json&, Json& t) { t[1]["t"] = "com.example.Evil"; }, "unknown saved class",
     false},
    {"an entry whose data is not a record", [](Json&, Json& t) { t[1]["data"] = Json::array(); },
     "\"data\" is not a record", false},
    {"a reference beyond the table", [](Json&, Json& t) { dataOf(t, ".Station")["core"] = 1000000; }, "out of range",
     false},
    {"a reference below none", [](Json&, Json& t) { dataOf(t, ".Station")["core"] = -2; }, "out of range", false},
    {"a fractional reference", [](Json&, Json& t) { dataOf(t, ".Station")["core"] = 1.5; }, "not a whole number",
     false},
    {"a reference written as text", [](Json&, Json& t) { dataOf(t, ".Station")["core"] = "1"; }, "not a number", false},
    {"a reference written as a truth value", [](Json&, Json& t) { dataOf(t, ".Station")["core"] = true; },
     "not a number", false},
    {"a station index of none", [](Json& s, Json&) { s["station"] = -1; },
     "the saved station index -1 is not in the table", false},
    {"a station index that names a cell", [](Json& s, Json& t) { s["station"] = entryOf(t, ".Cell"); },
     "of the wrong class", false},
    {"a room's inventory that is a minion",
     [](Json&, Json& t) { dataOf(t, ".Core")["inventory"] = entryOf(t, ".Minion"); }, "of the wrong class", false},
    {"a station without its core", [](Json&, Json& t) { dataOf(t, ".Station")["core"] = -1; },
     "the saved station has no core", false},
    {"a room without its inventory", [](Json&, Json& t) { dataOf(t, ".Core")["inventory"] = -1; }, "no inventory",
     false},
    {"a minion without a job", [](Json&, Json& t) { dataOf(t, ".Minion")["task"] = -1; },
     "a saved minion has no job of its own", false},
    {"a room listed twice",
     [](Json&, Json& t) {
         // The first room's entry is appended again, so one room is listed twice.
         Json& rooms = dataOf(t, ".Station")["rooms"];
         rooms.push_back(rooms[0]);
     },
     "a saved room is listed twice", false},
    {"an enemy listed twice",
     [](Json&, Json& t) {
         // The same for the enemies; playAndSave asserted there are some, so enemies[0] exists.
         Json& enemies = dataOf(t, ".Station")["enemies"];
         enemies.push_back(enemies[0]);
     },
     "a saved enemy is listed twice", false},
    {"a cell type out of range", [](Json&, Json& t) { dataOf(t, ".Cell")["type"] = 99; },
     "99 is not a valid enum constructor index", false},
    {"a cell with three links",
     [](Json&, Json& t) {
         // Three flags where the cell's links need four.
         dataOf(t, ".Cell")["links"] = Json::array({1, 0, 1});
     },
     "must be a list of 4 flags", false},
    {"a cell far out of any grid", [](Json&, Json& t) { dataOf(t, ".Cell")["x"] = 1e300; }, "\"x\" is out of range",
     false},
    {"a wave beyond any game",
     [](Json& s, Json&) { s["enemies"] = R"({"wave":2000000000,"cooldown":10,"enabled":true,"warned":false})"; },
     "the saved wave 2000000000 is out of range", false},
    {"a countdown of ages",
     [](Json& s, Json&) { s["enemies"] = R"({"wave":1,"cooldown":1e308,"enabled":true,"warned":false})"; },
     "the saved countdown to the next wave is out of range", false},
    {"waves of the wrong kinds",
     [](Json& s, Json&) { s["enemies"] = R"({"wave":"one","cooldown":10,"enabled":true,"warned":false})"; },
     "\"wave\" is not a number", false},
    {"waves that are not JSON", [](Json& s, Json&) { s["enemies"] = "{"; }, "\"enemies\" is not valid JSON text",
     false},
    {"waves longer than any record",
     [](Json& s, Json&) {
         // 70000 spaces inside one string push the record well past the 65536 bytes named in the
         // expected log line.
         s["enemies"] =
             R"({"wave":1,"cooldown":10,"enabled":true,"warned":false,"x":")" + std::string(70000, ' ') + "\"}";
     },
     "\"enemies\" is longer than 65536 bytes", false},
};

TEST_F(SaveGameTest, ADamagedStoreIsKeptAndANewGameStarts) {
    playAndSave(300);
    // The good store every row starts from, copied afresh for each row.
    const Json good = SaveManager::data().values();
    stopProgram();

    for (const DamagedStore& row : kDamagedStores) {
        SCOPED_TRACE(row.name);
        // A fresh folder per row, so no backup or failed-load copy from an earlier row is seen.
        fs::remove_all(folder_.path);
        fs::create_directories(folder_.path);
        Json store = good;
        // Parsed as ordered JSON, so writing the table back keeps the keys in their saved order.
        Json table = *pf::JsonText::parseOrdered(store["objects"].get<std::string>());
        row.damage(store, table);
        // Only rows that damaged the parsed table get it written back; rows that replaced
        // "objects" themselves keep their own text.
        if (store["objects"] == good["objects"]) store["objects"] = pf::JsonText::write(table);
        const std::string text = pf::JsonText::write(store);
        writeFile(storeFile(), text);
        // Cleared so the reason must be logged by this row's start and not an earlier one.
        log_.messages.clear();

        startProgram();
        EXPECT_TRUE(logged(row.reason)) << "no line naming the reason";
        Station& station = *game_->build->station;
        ASSERT_NE(station.core, nullptr);
        if (row.resumes) {
            EXPECT_FALSE(logged("Failed to load station"));
            // A core age above 0 shows the saved game was taken; a new game's core has age 0.
            EXPECT_GT(station.core->age, 0) << "the saved game was taken";
        } else {
            EXPECT_TRUE(logged("Failed to load station"));
            EXPECT_EQ(station.core->age, 0) << "a new game";
            // A failed load leaves the mode at 0, not at the store's mode.
            EXPECT_EQ(Settings::GAME_MODE, 0);
            // The failed-load copy must hold the damaged text byte for byte.
            EXPECT_TRUE(readFile(failedLoadCopy()) == text) << "the damaged store is kept";
        }
        EXPECT_TRUE(readFile(storeFile()) == text) << "nothing written over the store at start";
        // Whatever the row, resuming from the menu must lead to a game that runs for 30 frames.
        untilMenuShows();
        game_->gui->menuEvent(GameEvent::RESUME_GAME);
        untilMenuIsGone();
        frame(30);  // the game runs
        stopProgram();
    }
}

TEST_F(SaveGameTest, AStoreFileThatIsNotAStoreIsSetAsideAndTheGameStartsAfresh) {
    // Files that cannot be read as a store at all, in contrast to the damaged stores above.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"garbage", "\x01\x02garbage{"},
        {"a foreign file", "<?xml version=\"1.0\"?><save/>"},
        {"a list", "[1,2,3]"},
        {"nested beyond any store", nestedLists(200000)},
    };
    // Each case starts from a fresh folder and a cleared log.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_.path);
        fs::create_directories(folder_.path);
        writeFile(storeFile(), c.text);
        log_.messages.clear();
        startProgram();
        EXPECT_TRUE(logged("is unreadable or corrupt"));
        // An unreadable file counts as no save, and a new game with its core starts.
        EXPECT_FALSE(SaveManager::hasSave());
        ASSERT_NE(game_->build->station->core, nullptr);
        // The unreadable file is kept beside the store with the suffix ".corrupt-1", unchanged.
        EXPECT_EQ(readFile(storeFile().string() + ".corrupt-1"), c.text) << "kept aside as it was";
        stopProgram();
    }
}

TEST_F(SaveGameTest, AStoreCutShortFallsBackToItsBackup) {
    playAndSave(300);
    headless_->clock().advance(2000);
    // The first save, written on the way back to the menu, is moved to the backup by this second
    // save.
    SaveManager::save();  // the first save's file becomes the backup
    const Json saved = SaveManager::data().values();
    stopProgram();
    const std::string whole = readFile(storeFile());
    // Keeps only the first half of the store, which leaves it unreadable.
    writeFile(storeFile(), whole.substr(0, whole.size() / 2));
    startProgram();
    EXPECT_TRUE(logged("Using the store's backup"));
    EXPECT_FALSE(logged("Failed to load station"));
    EXPECT_GT(game_->build->station->core->age, 0) << "the backup's game resumed";
    // A different timestamp shows the game came from the backup, not from the last save.
    EXPECT_NE(SaveManager::data().values()["timestamp"], saved["timestamp"]) << "the save before the last one";
}

TEST_F(SaveGameTest, AFailedLoadUndoesTheSavedModeAndUpgradesAndItsStoreOutlivesTheNextSave) {
    playAndSave(0);
    // The runtime settings as they stand before any upgrade is loaded, for comparing after the
    // failed load.
    const auto defaults = test::runtimeSettings();
    Json store = SaveManager::data().values();
    stopProgram();
    Json table = *pf::JsonText::parseOrdered(store["objects"].get<std::string>());
    Json& upgrades = dataOf(table, ".Station")["upgrades"];
    // Every upgrade flag set to 1, so a leak into the new game would change the settings.
    for (Json& flag : upgrades) flag = 1;
    dataOf(table, ".Minion")["task"] = -1;  // fails after the upgrades applied
    store["objects"] = pf::JsonText::write(table);
    // A saved mode of 1, which the failed load must not keep.
    store["game_mode"] = "1";
    const std::string text = pf::JsonText::write(store);
    writeFile(storeFile(), text);

    startProgram();
    EXPECT_TRUE(logged("Failed to load station"));
    EXPECT_EQ(Settings::GAME_MODE, 0) << "the mode of the call, not the saved one";
    EXPECT_EQ(test::runtimeSettings(), defaults) << "the saved upgrades do not reach the new game";
    // A focus loss followed by one frame saves the game, as the next checks show.
    headless_->window().focusLost();
    frame();
    EXPECT_NE(readFile(storeFile()), text) << "the new game was saved";
    EXPECT_EQ(readFile(failedLoadCopy()), text) << "the unloadable store is still there";
    stopProgram();
    log_.messages.clear();
    // The store written by the new game now loads without failing.
    startProgram();
    EXPECT_FALSE(logged("Failed to load station"));
}

// A store that reads but whose game does not: the save before it, in the backup, is resumed with
// the backup's game mode, while the options and (when they read) the missions stay the store's.
TEST_F(SaveGameTest, AStoreWhoseGameFailsGivesWayToTheGameOfItsBackup) {
    playAndSave(300);
    const GameState saved = GameState::of(*game_);
    Json backup = SaveManager::data().values();
    stopProgram();
    // The backup differs from the store in its options and missions, so the checks can tell which
    // record each value came from.
    backup["music_enabled"] = "true";
    backup["missions"] = R"({"missions":{"lastManyWaves":1}})";
    const std::string backupText = pf::JsonText::write(backup);

    const struct {
        const char* name;
        const char* storedMissions;
        bool backupsMissions;  // the backup's record is read in place of the store's
    } cases[] = {
        {"the store's missions read", R"({"missions":{"researchAnyMonolith":1}})", false},
        {"the store's missions do not", "{missions", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_.path);
        fs::create_directories(folder_.path);
        Json store = backup;
        // An empty object table makes the store's game fail to load while the rest of the store
        // reads.
        store["objects"] = "[]";
        // The store's mode 2 must give way to the backup's mode.
        store["game_mode"] = "2";
        store["music_enabled"] = "false";
        store["missions"] = c.storedMissions;
        const std::string storeText = pf::JsonText::write(store);
        writeFile(storeFile(), storeText);
        writeFile(storeFile().string() + ".bak", backupText);
        log_.messages.clear();

        startProgram();
        EXPECT_TRUE(logged("Failed to load station"));
        EXPECT_TRUE(logged("Resumed the game of the backup " + storeFile().string() + ".bak"));
        // The backup holds the game saved by playAndSave, so the resumed game equals that
        // snapshot.
        EXPECT_EQ(GameState::of(*game_), saved) << "the backup's game in the backup's mode";
        EXPECT_FALSE(Settings::MUSIC_ENABLED) << "the store's options";
        // The store's missions are used when they read, the backup's when they do not.
        EXPECT_EQ(game_->missions->isCompletedPreviously(MissionType::researchAnyMonolith), !c.backupsMissions);
        EXPECT_EQ(game_->missions->isCompletedPreviously(MissionType::lastManyWaves), c.backupsMissions);
        EXPECT_TRUE(readFile(failedLoadCopy()) == storeText) << "the failed store is kept";

        // The next save keeps the store's options and leaves the backup as it was.
        headless_->window().focusLost();
        frame();
        EXPECT_EQ(SaveManager::data().get("music_enabled"), "false");
        EXPECT_TRUE(readFile(storeFile().string() + ".bak") == backupText)
            << "the failed store never becomes the backup";
        stopProgram();

        log_.messages.clear();
        startProgram();
        // The game resumed from the backup was saved into the store, so the next start loads it
        // cleanly.
        EXPECT_FALSE(logged("Failed to load station")) << "the resumed game was saved";
        EXPECT_EQ(GameState::of(*game_).station, saved.station);
        stopProgram();
    }
}

TEST_F(SaveGameTest, WhenTheBackupsGameFailsTooANewGameStartsAndNeitherStoreIsLost) {
    playAndSave(0);
    Json backup = SaveManager::data().values();
    stopProgram();
    Json table = *pf::JsonText::parseOrdered(backup["objects"].get<std::string>());
    // A minion without a job makes the backup's game fail too.
    dataOf(table, ".Minion")["task"] = -1;
    backup["objects"] = pf::JsonText::write(table);
    const std::string backupText = pf::JsonText::write(backup);
    Json store = backup;
    // An empty table makes the store's game fail first, so the backup is tried.
    store["objects"] = "[]";
    const std::string storeText = pf::JsonText::write(store);
    writeFile(storeFile(), storeText);
    writeFile(storeFile().string() + ".bak", backupText);

    startProgram();
    EXPECT_TRUE(logged("The backup's game could not be read back either: a saved minion has no job of its own"));
    EXPECT_EQ(game_->build->station->core->age, 0) << "a new game";
    // The store's copy ends in "1" and the backup's in "2".
    const std::string secondCopy = storeFile().string() + SaveManager::FAILED_LOAD_SUFFIX + "2";
    EXPECT_TRUE(readFile(failedLoadCopy()) == storeText);
    EXPECT_TRUE(readFile(secondCopy) == backupText);

    headless_->window().focusLost();
    frame();
    // The save on focus loss does not move the failed store over the backup.
    EXPECT_TRUE(readFile(storeFile().string() + ".bak") == backupText) << "not replaced by the failed store";
    // A second save, a timestamp second later, moves the new game's first store into the backup.
    headless_->clock().advance(2000);
    SaveManager::save();
    EXPECT_FALSE(readFile(storeFile().string() + ".bak") == backupText) << "the new game's first save is the backup";
    // Both failed-load copies outlive the saves.
    EXPECT_TRUE(readFile(failedLoadCopy()) == storeText);
    EXPECT_TRUE(readFile(secondCopy) == backupText);
}

TEST_F(SaveGameTest, ASaveBeforeTheFirstResetWritesNothing) {
    playAndSave(0);
    stopProgram();
    const std::string text = readFile(storeFile());
    // The steps of startProgram by hand, without loadSettings and without game_->init().
    LevelData::resetLoader();
    headless_ = std::make_unique<pf::HeadlessPlatform>(test::headlessOptions(folder_.path));
    SaveManager::init(headless_->platform());
    game_ = std::make_unique<Game>(headless_->platform(), 7);
    // The game root's objects are handed over, but the game is not made yet (as when its
    // initialisation fails half-way): a focus loss must not write the empty station.
    WorldClock clock(headless_->platform().tweens());
    // A world on its own clock, handed to SaveManager with no station or enemies behind it.
    World world(NullWorldEffects::instance(), clock);
    SaveManager::setObjects(&world, nullptr, nullptr);
    log_.messages.clear();
    // Only the platform steps; the game is not updated, so only SaveManager reacts to the focus
    // loss.
    headless_->window().focusLost();
    headless_->stepFrame();
    EXPECT_TRUE(logged("No game to save before the first reset"));
    // The store on disk is left as the earlier run wrote it.
    EXPECT_EQ(readFile(storeFile()), text);
    // SaveManager is reset while the local world it was handed still exists, before the end of the
    // test destroys it.
    SaveManager::reset();
}

}  // namespace
}  // namespace bh
