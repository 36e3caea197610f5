#pragma once
// The save store: one local key-value store named "quadrevault" in the player's folder, holding the
// player's settings, the record of completed missions and one saved game.
//
// Every save rewrites the whole store, its keys always in this order: "station" (the station's
// index in the saved-object table, a number: always 0), "timestamp", "version", "enemies",
// "missions", "tutorial_time", "tutorial_rotations", the player's options in the order of
// core/PersistedOption.h (five truths, then "force_screen_scaling"), "game_mode" and last "objects"
// (the saved-object table as JSON text).
// Every value but "station" is text.
//
// Saves come from the autosave timer, the window's focus loss and close request, the way back to
// the menu and the options. None runs before the game root's first reset completed (until then
// there is no game worth writing over the one stored), a save asked for during a save runs once
// afterwards, and a save in the same second as the stored one is skipped.
//
// A save refused for the same second runs once that second has passed (one such save waits at a
// time), so what it would have written (a mission just completed) is not left to the next autosave.
//
// A load restores the missions, then the game mode, then the station with everything on it, the
// waves and the tutorial's counters. A station that cannot be read back whole (a broken, foreign or
// hostile table) fails the load with a log line naming the reason: the game mode and the tuning
// values go back to what they were, a copy of the store is kept beside it as evidence, and the game
// of the store's backup (the save before) is tried in its place, keeping the store's options and
// its missions when they read. The store whose game failed never becomes the backup. When the
// backup's game fails too (a copy of it is kept as well), the game root starts a new game.

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "save/JsonTree.h"

namespace pf {
class KeyValueStore;
class Platform;
}  // namespace pf

namespace bh {

class MenuProgress;
class MissionManager;
class TutorialManager;
class World;

class SaveManager {
public:
    SaveManager() = delete;

    static constexpr const char* STORE_NAME = "quadrevault";
    static constexpr const char* FILE_NAME = "quadrevault.json";
    // A copy of a store whose game failed to load is kept as "<store>.failed-load-<n>".
    static constexpr const char* FAILED_LOAD_SUFFIX = ".failed-load-";
    // Two saves less than this far apart (by the stored timestamp) are one.
    static constexpr double MIN_SAVE_INTERVAL_MS = 500;
    // Far beyond the largest station; a longer saved-object table is refused unread.
    static constexpr std::size_t kMaxSavedObjects = 200000;
    // The texts of the waves' and the missions' records are a few hundred bytes; a longer one is
    // refused unread.
    static constexpr std::size_t kMaxRecordBytes = 64 * 1024;

    // Opens the store and saves every AUTOSAVE_FREQUENCY milliseconds and whenever the stage loses
    // focus or closes. The platform must stay alive until reset().
    static void init(pf::Platform& platform);
    // False when the store's lock was not taken at init (another copy of the game holds it, or it
    // could not be taken at all): this one then only reads it and must not run, or two copies could
    // overwrite each other's saves.
    static bool ownsStore();
    // What the player is told then, with the reason (init also logs it).
    static std::string storeUnavailableMessage();
    // Reads the saved options into Settings; without them every option keeps its default.
    static void loadSettings();
    // The objects whose state a save writes and a load restores: the world (its station and waves),
    // the tutorial's counters and the missions.
    static void setObjects(World* world, TutorialManager* tutorial, MissionManager* missions);
    // The game root's first reset completed: from now on saves write the game.
    static void startSaving();
    // Whether the store holds a game of the current save version with a station.
    static bool hasSave();
    // Restores the saved game; true when the station was restored.
    static bool load();
    // Restores which missions were ever completed from the "missions" record whenever it parses,
    // whether or not the store holds a game that can be resumed.
    static void loadMissions();
    // Writes everything and flushes, subject to the guards above.
    static void save();
    // The store as the main menu sees it: saving on the way back to the menu.
    static MenuProgress& menuProgress();

    // The store's values as a save at `nowMs` writes them (before the flush), for the benchmarks.
    static nlohmann::ordered_json storeValues(double nowMs);

    // The open store (init must have run).
    static pf::KeyValueStore& data();

    // Whole seconds since 1970 in milliseconds, as saves stamp them; replaced by tests.
    using Clock = std::function<double()>;
    static void setClock(Clock clock);
    // Called after each key of a save is set, with the key (tests make a save fail part-way).
    using KeyObserver = std::function<void(std::string_view key)>;
    static void setKeyObserver(KeyObserver observer);

    // Forgets the platform, the objects and the store (tests; and before the platform goes).
    static void reset();

private:
    // A stored value as text: texts as they are, numbers as "%.10g", nothing as "".
    static std::string textOf(const std::string& key);
    static double now();
    static bool sameSecondAsStored(double nowMs);
    static void saveOnceTheSecondHasPassed();
    static void cancelWaitingSave();
    static void write(double nowMs);
    static void handleSaveCompleted();
    // The missions of these store values; false when they hold no record that reads.
    static bool loadMissionsFrom(const nlohmann::ordered_json& values);
    // After the store's game failed: the backup's game, with `undo` run if it fails as well.
    static bool loadBackup(bool missionsLoaded, const std::function<void()>& undo);
    static void restoreStation(const nlohmann::ordered_json& values);
    // The saved-object table of these store values parsed; nothing when it is not JSON text.
    static std::optional<JsonTree> parseTable(const nlohmann::ordered_json& values);
    // Keeps a copy of store values whose game failed to load; false when no copy could be kept.
    static bool keepFailedStore(const nlohmann::ordered_json& values);
};

}  // namespace bh
