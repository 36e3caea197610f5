#pragma once
// The save store: one local key-value store named "quadrevault" in the player's folder, holding the
// player's settings and one saved game.
//
// This is its least form: it opens the store, reads and writes the settings keys, the enemy waves'
// record and the missions' record, and answers whether the store holds a saved game. Writing and
// restoring the game itself (the saved-object table, the tutorial counters) joins with the saving
// work; until then `load` restores only the game mode and reports that no game was restored.

#include <memory>
#include <string>

namespace pf {
class KeyValueStore;
class Platform;
}  // namespace pf

namespace bh {

class BuildManager;
class EnemyManager;
class MenuProgress;
class MissionManager;
class TutorialManager;

class SaveManager {
public:
    SaveManager() = delete;

    static constexpr const char* STORE_NAME = "quadrevault";
    static constexpr const char* FILE_NAME = "quadrevault.json";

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
    // The objects whose state a save writes and a load restores.
    static void setObjects(BuildManager* build, EnemyManager* enemies, TutorialManager* tutorial,
                           MissionManager* missions);
    // Whether the store holds a game of the current save version with a station.
    static bool hasSave();
    // Restores the saved game; true when the station was restored. A stored game mode outside
    // 0..2 reads as 0.
    static bool load();
    // Restores which missions were ever completed from the "missions" record whenever it parses,
    // whether or not the store holds a game that can be resumed: the player's progress must not be
    // lost with a game that cannot be loaded.
    static void loadMissions();
    // Writes the settings keys, the enemy waves' record and the missions' record (as JSON text
    // under "enemies" and "missions") and flushes; nothing before setObjects.
    static void save();
    // The store as the main menu sees it: saving on the way back to the menu.
    static MenuProgress& menuProgress();

    // The open store (init must have run).
    static pf::KeyValueStore& data();

    // Forgets the platform, the objects and the store (tests; and before the platform goes).
    static void reset();

private:
    // A stored value as text: texts as they are, numbers as "%.10g", nothing as "".
    static std::string textOf(const std::string& key);
};

}  // namespace bh
