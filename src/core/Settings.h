#pragma once
// The game's tuning values. Run-time settings are plain static variables that the program changes
// while it runs and that can also be read and written by name (by assets/values.cfg, the options
// and the save store); every other value is a compile-time constant.
//
// Nothing restores a run-time setting by itself. The settings are a registered service
// (ServiceRegistry): resetAll() calls resetToDefaults(), and every game reset calls
// restoreUpgradeDefaults() through resetForNewGame() before re-applying values.cfg, so what an
// upgrade changed in one game does not carry over into the next.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/CellType.h"
#include "core/MissionType.h"
#include "core/Price.h"
#include "core/Resource.h"
#include "core/TaskType.h"
#include "core/Upgrade.h"

namespace pf {
class Random;
}

namespace bh {

// The value of a run-time setting read by name, in the setting's own type.
using SettingValue = std::variant<int, double, bool, std::string>;
enum class SettingType { Int, Float, Bool, String };

class Settings {
public:
    // --- Run-time settings (defaults in Settings.cpp) ---

    // Display and window; the resize handler writes all but ZOOM_DEFAULT.
    static int STAGE_W;
    static int STAGE_H;
    static bool SCREEN_SMALL;
    static double SCREEN_SCALING;
    static double ZOOM_DEFAULT;

    // Player options and game mode (0 normal, 1 plus, 2 zen).
    static bool TUTORIAL_ENABLED;
    static bool MUSIC_ENABLED;
    static bool COLORBLIND_ENABLED;
    static bool FULLSCREEN_ENABLED;
    static bool ACHIEVEMENTS_ENABLED;
    static double FORCE_SCREEN_SCALING;  // 0 = automatic
    // The forced scales the stage size can use: far smaller ones make a stage of millions of units
    // (or one beyond int), far larger ones a stage of a few units.
    static constexpr double kMinForcedScaling = 0.25;
    static constexpr double kMaxForcedScaling = 8.0;
    static int GAME_MODE;

    // Build information, filled at start.
    static std::string BUILD_VERSION;
    static std::string BUILD_TIMESTAMP;
    static std::string BUILD_EDITION;

    static int AUTOSAVE_FREQUENCY;  // milliseconds

    static int GUI_TOP_END;
    static int GUI_BOTTOM_HEIGHT;

    // Changed by upgrades (see restoreUpgradeDefaults).
    static double HARVESTER_SPEED;
    static double HARVESTER_CONSUME_MULTIPLIER;
    static double MINION_MOVE_SPEED;
    static bool MINION_BOOST_ENABLE;
    static double WEAPON_RANGE;
    static double ENEMY_SPAWN_DELAY;

    static int MINION_BOOST_MIN_DIST;
    static int MINION_BOOST_AMOUNT;
    static double MINION_BOOST_FALLOFF;
    static double MINION_BOOST_COOLDOWN_MIN;
    static double MINION_BOOST_COOLDOWN_MAX;
    static int WEAPON_MAX_MINIONS;

    // --- Fixed values ---

    static constexpr double ZOOM_MIN = 0.5;
    static constexpr double ZOOM_MAX = 4.0;

    static constexpr int SAVE_VERSION = 11;
    static constexpr bool COMPRESS_SAVE = false;

    static constexpr double DEFAULT_GAME_SPEED = 1.0 / 60.0;
    static constexpr double SOUND_MUSIC_FADEIN_DURATION = 2.0;
    static constexpr double SOUND_MUSIC_FADEOUT_DURATION = 2.0;

    static constexpr int OFFSCREEN_ENEMY_PAD = 30;
    static constexpr int CELL_SIZE = 45;
    static constexpr int GRID_SIZE = 50;
    static constexpr int CELL_LINK_W = 45;
    static constexpr int CELL_LINK_H = 4;
    static constexpr int CELL_OUTLINE_W = 54;
    static constexpr int CELL_OUTLINE_H = 3;
    static constexpr int CELL_UNCONSTRUCTED_W = 36;
    static constexpr int CELL_UNCONSTRUCTED_H = 3;
    static constexpr int CELL_UNCONSTRUCTED_O = -5;
    static constexpr int CELL_DOOR_W = 40;
    static constexpr int CELL_DOOR_H = 5;
    static constexpr int DOOR_MARKER_INNER_SIZE = 16;
    static constexpr int DOOR_MARKER_OUTER_SIZE = 28;

    static constexpr std::uint32_t COLOR_ROOM_BARRACK = 0xD36B25;
    static constexpr std::uint32_t COLOR_ROOM_HARVESTER = 0xB55383;
    static constexpr std::uint32_t COLOR_ROOM_REACTOR = 0x4EA9A0;
    static constexpr std::uint32_t COLOR_ROOM_GARDEN = 0x7CA82E;
    static constexpr std::uint32_t COLOR_ROOM_KITCHEN = 0xE0A11C;
    static constexpr std::uint32_t COLOR_ROOM_WEAPON = 0x2C76B4;
    static constexpr std::uint32_t COLOR_ROOM_CORE = 0x434242;
    static constexpr std::uint32_t COLOR_FLOOR = 0x81655B;
    static constexpr std::uint32_t COLOR_BACKGROUND = 0x0E1117;
    static constexpr std::uint32_t COLOR_DOOR = 0xB7BFC2;
    static constexpr std::uint32_t COLOR_OUTLINE = 0xD1DADD;
    static constexpr std::uint32_t COLOR_OVERLAP = 0xD32525;
    static constexpr std::uint32_t COLOR_MATERIAL = 0x914266;
    static constexpr std::uint32_t COLOR_ENERGY = 0x59C2B5;
    static constexpr std::uint32_t COLOR_RAW_FOOD = 0x7FED1E;
    static constexpr std::uint32_t COLOR_FOOD = 0xEDA81E;
    static constexpr std::uint32_t COLOR_ENEMY = 0xD11C1C;
    static constexpr std::uint32_t COLOR_ENEMY_LASER = 0x790000;
    static constexpr std::uint32_t COLOR_WEAPON_LASER = 0x94C9F5;
    static constexpr std::uint32_t COLOR_PRIORITY = 0xD6B24D;
    static constexpr std::uint32_t COLOR_BRIGHT_FLOOR = 0xC6B3AB;

    static constexpr int CLICK_TIME_THRESHOLD = 150;  // milliseconds
    static constexpr double CLICK_DISTANCE_THRESHOLD = 5.0;
    static constexpr double CLICK_BLOCK_DISTANCE_THRESHOLD = 1.2;
    static constexpr double DRAG_BLOCK_DISTANCE_THRESHOLD = 2.2;

    static constexpr double REACTOR_SPEED = 0.025;
    static constexpr double GARDEN_SPEED = 0.05;
    static constexpr double KITCHEN_SPEED = 0.1;
    static constexpr double BARRACK_SPEED = 0.25;
    static constexpr double WEAPON_SPEED = -0.3;
    static constexpr double RESEARCH_SPEED = 0.0;

    static constexpr double MINION_MOVE_SPEED_VARIANCE = 0.1;
    static constexpr double MINION_TASK_UPDATE_FREQ = 2.0;
    static constexpr double MINION_HEAL_SPEED = 0.05;

    static constexpr int MAX_FOOD = 4;
    static constexpr int MAX_RAWFOOD = 4;
    static constexpr int MAX_ENERGY = 4;
    static constexpr int MAX_MATERIAL = 4;
    static constexpr int START_ENERGY = 15;
    static constexpr int START_MATERIAL = 10;
    static constexpr int START_FOOD = 8;
    static constexpr int START_MINIONS = 2;
    static constexpr int MINIONS_PER_BARRACK = 2;
    static constexpr int MINION_FOOD_COST = 2;

    static constexpr double WEAPON_SCAN_DELAY = 0.5;
    static constexpr double WEAPON_RELOAD_DURATION = 0.1;
    static constexpr double WEAPON_SHOOT_DURATION = 0.2;
    static constexpr double WEAPON_DAMAGE = 0.2;
    static constexpr int RESEARCH_MAX_MINIONS = 3;

    static constexpr double ENEMY_SCAN_DELAY = 1.0;
    static constexpr double ENEMY_RANGE = 3.0;
    static constexpr double ENEMY_WORM_MOVE_SPEED = 2.0;
    static constexpr double ENEMY_WORM_MOVE_SPEED_VARIANCE = 1.0;
    static constexpr double ENEMY_WORM_RELOAD_DURATION = 0.6;
    static constexpr double ENEMY_WORM_SHOOT_DURATION = 0.2;
    static constexpr double ENEMY_WORM_DAMAGE = 0.25;
    static constexpr double ENEMY_WORM_ALTITUDE = 60.0;
    static constexpr double ENEMY_PYRAMID_MOVE_SPEED = 1.7;
    static constexpr double ENEMY_PYRAMID_MOVE_SPEED_VARIANCE = 0.1;
    static constexpr double ENEMY_PYRAMID_DAMAGE = 0.0;
    static constexpr double ENEMY_PYRAMID_ALTITUDE = 60.0;
    static constexpr double ENEMY_PYRAMID_RANGE = 0.3;
    static constexpr double ENEMY_SCOUT_MOVE_SPEED = 2.0;
    static constexpr double ENEMY_SCOUT_MOVE_SPEED_VARIANCE = 0.2;
    static constexpr double ENEMY_SCOUT_RELOAD_DURATION = 1.5;
    static constexpr double ENEMY_SCOUT_SHOOT_DURATION = 0.05;
    static constexpr double ENEMY_SCOUT_DAMAGE = 0.0;
    static constexpr double ENEMY_SCOUT_ALTITUDE = 60.0;

    static constexpr double TASK_REACTOR_BOOST = 0.2;
    static constexpr double TASK_WEAPON_BOOST = 1.0;
    static constexpr double TASK_RESEARCH_BOOST = 0.0056;
    static constexpr double SELL_ROOM_RETURN_RATIO = 0.75;
    static constexpr double ROOM_ACTIVITY_DECREASE = 0.05;
    static constexpr double ROOM_ACTIVITY_MAX = 0.3;
    static constexpr double ROOM_ACTIVITY_ADD_HOME = 0.06;
    static constexpr double ROOM_ACTIVITY_ADD_SOURCE = 0.0075;

    static constexpr double ENEMY_SPAWN_DELAY_UPGRADE = 270.0;
    static constexpr double HARVESTER_CONSUME_MULTIPLIER_UPGRADE = 0.8;
    static constexpr double MINION_MOVE_SPEED_UPGRADE = 1.1;
    static constexpr double WEAPON_RANGE_UPGRADE = 3.3;
    static constexpr double HARVESTER_SPEED_UPGRADE = 0.02;
    static constexpr int INSTANT_CREW_COUNT = 6;
    static constexpr int INSTABUILDER_COUNT = 4;
    static constexpr double HASTE_GAME_SPEED = 0.025;
    static constexpr double SPAWN_WARNING_TIME = 20.0;
    static constexpr double SPAWN_SOUND_DELAY = 0.35;
    static constexpr int SPAWN_AT_ROOM_COUNT = 6;

    static constexpr double MAX_PAN = 1100.0;
    static constexpr double MAX_SCROLL_SPEED = 10.0;

    static constexpr int MISSION_WAVES_TO_SURVIVE = 28;
    static constexpr int MISSION_TIME_TO_RESEARCH = 2700;       // seconds
    static constexpr int MISSION_TIME_TO_RESEARCH_PLUS = 1920;  // seconds
    static constexpr int MISSION_MATERIAL_TO_EXTRACT = 140;
    static constexpr int MISSION_WAVES_TO_SURVIVE_NO_BARRACKS = 10;
    static constexpr int TUTORIAL_ROOM_HIGHLIGHT_FADEIN = 1;

    static constexpr int PATHFINDER_DISTANCE_CACHE_EXPIRY = 30000;  // milliseconds
    static constexpr int PATHFINDER_DISTANCE_CACHE_PURGE_SIZE = 256;
    static constexpr int PATHFINDER_DISTANCE_CACHE_PURGE_DELAY = 10000;  // milliseconds

    // --- Access by name (run-time settings only) ---

    static bool isRuntime(std::string_view name);
    static std::optional<SettingType> typeOf(std::string_view name);
    // The setting's current value; nothing for any name that is not a run-time setting.
    static std::optional<SettingValue> get(std::string_view name);
    // Writes a value converted to the setting's type: Int cuts the fraction off toward zero, Float
    // takes the number, Bool is true when the number without its fraction is not 0, String takes
    // the value's text (numbers as "%.10g"). Returns false and changes nothing when the name is not
    // a run-time setting or the value is refused: a non-finite number for a numeric setting, a
    // number beyond the int range for an Int setting, a text for a numeric setting, an autosave
    // period <= 0, a FORCE_SCREEN_SCALING above 0 outside kMinForcedScaling..kMaxForcedScaling.
    // FORCE_SCREEN_SCALING stores 0 (automatic) for anything not finite and > 0.
    static bool set(std::string_view name, const SettingValue& value);
    // The names of the run-time settings, in declaration order.
    static std::vector<std::string_view> runtimeNames();
    // A value as text, the way warnings and options show it (numbers as "%.10g").
    static std::string toText(const SettingValue& value);

    // Every run-time setting back to its compiled default.
    static void resetToDefaults();
    // The six settings that upgrades change back to their compiled defaults.
    static void restoreUpgradeDefaults();

    // --- Lookups ---

    static std::string getRoomName(CellType type);
    // The fill colour of a cell type; `_null` and `resourceMaterial` draw a new random colour.
    static std::uint32_t getCellColor(CellType type, pf::Random& random);
    static std::string getRoomDescription(CellType type);
    static std::uint32_t getResourceColor(Resource resource);
    static Price getRoomPrice(CellType type);
    // The job's name as the player reads it ("engineering" for reactor); "unknown" for none.
    static std::string getTaskName(TaskType type);
    // By the job's index; 0 (black) for none.
    static std::uint32_t getTaskColor(TaskType type);
    // The job's one line of explanation; empty for idle and none.
    static std::string getTaskDescription(TaskType type);
    // Nothing for a value that is not an upgrade.
    static std::optional<std::string> getUpgradeDescription(Upgrade upgrade);
    static std::string getGameModeName(int gameMode);
    // The mission as the missions list reads it, built from the mission constants.
    static std::string getMissionDescription(MissionType type);
    // The game speed ceiling of fast forward: ten times the normal speed.
    static double getFastForwardSpeed();
};

}  // namespace bh
