/*
 * Defines the storage of the run-time settings and names each one through a table of typed
 * pointers, so settings can be read, written and reset by name. Defaults are taken from the
 * variables themselves once, during static initialisation; the full reset and the upgrade restore
 * both copy back from that snapshot. set() converts an incoming value to the target's type and
 * refuses non-finite, out-of-range or mistyped values. Fixed look-ups from cell, task, upgrade,
 * game mode and mission to their names, colours, prices and texts sit alongside.
 */
#include "core/Settings.h"

#include <array>
#include <cmath>
#include <limits>

#include "core/ServiceRegistry.h"
#include "platform/NumberFormat.h"
#include "platform/Random.h"

namespace bh {

// Compiled defaults of the run-time settings: the one place they are written down.
int Settings::STAGE_W = 1280;
int Settings::STAGE_H = 720;
bool Settings::SCREEN_SMALL = false;
double Settings::SCREEN_SCALING = 1.0;
double Settings::ZOOM_DEFAULT = 2.0;
bool Settings::TUTORIAL_ENABLED = true;
bool Settings::MUSIC_ENABLED = true;
bool Settings::COLORBLIND_ENABLED = false;
bool Settings::FULLSCREEN_ENABLED = true;
bool Settings::ACHIEVEMENTS_ENABLED = true;
double Settings::FORCE_SCREEN_SCALING = 0.0;
int Settings::GAME_MODE = 0;
std::string Settings::BUILD_VERSION;
std::string Settings::BUILD_TIMESTAMP;
std::string Settings::BUILD_EDITION;
int Settings::AUTOSAVE_FREQUENCY = 180000;
int Settings::GUI_TOP_END = 96;
int Settings::GUI_BOTTOM_HEIGHT = 112;
double Settings::HARVESTER_SPEED = 0.04;
double Settings::HARVESTER_CONSUME_MULTIPLIER = 1.0;
double Settings::MINION_MOVE_SPEED = 1.0;
bool Settings::MINION_BOOST_ENABLE = false;
double Settings::WEAPON_RANGE = 3.0;
double Settings::ENEMY_SPAWN_DELAY = 240.0;
int Settings::MINION_BOOST_MIN_DIST = 5;
int Settings::MINION_BOOST_AMOUNT = 20;
double Settings::MINION_BOOST_FALLOFF = 6.5;
double Settings::MINION_BOOST_COOLDOWN_MIN = 2.0;
double Settings::MINION_BOOST_COOLDOWN_MAX = 3.0;
int Settings::WEAPON_MAX_MINIONS = 2;

namespace {

using Target = std::variant<int*, double*, bool*, std::string*>;

// Pairs a setting's name with a pointer to its variable; the pointer's type decides how values are
// converted and stored.
struct Entry {
    std::string_view name;
    Target target;
};

// Declaration order of the run-time settings.
const std::array<Entry, 30> kEntries = {{
    {"STAGE_W", &Settings::STAGE_W},
    {"STAGE_H", &Settings::STAGE_H},
    {"SCREEN_SMALL", &Settings::SCREEN_SMALL},
    {"SCREEN_SCALING", &Settings::SCREEN_SCALING},
    {"ZOOM_DEFAULT", &Settings::ZOOM_DEFAULT},
    {"TUTORIAL_ENABLED", &Settings::TUTORIAL_ENABLED},
    {"MUSIC_ENABLED", &Settings::MUSIC_ENABLED},
    {"COLORBLIND_ENABLED", &Settings::COLORBLIND_ENABLED},
    {"FULLSCREEN_ENABLED", &Settings::FULLSCREEN_ENABLED},
    {"ACHIEVEMENTS_ENABLED", &Settings::ACHIEVEMENTS_ENABLED},
    {"FORCE_SCREEN_SCALING", &Settings::FORCE_SCREEN_SCALING},
    {"GAME_MODE", &Settings::GAME_MODE},
    {"BUILD_VERSION", &Settings::BUILD_VERSION},
    {"BUILD_TIMESTAMP", &Settings::BUILD_TIMESTAMP},
    {"BUILD_EDITION", &Settings::BUILD_EDITION},
    {"AUTOSAVE_FREQUENCY", &Settings::AUTOSAVE_FREQUENCY},
    {"GUI_TOP_END", &Settings::GUI_TOP_END},
    {"GUI_BOTTOM_HEIGHT", &Settings::GUI_BOTTOM_HEIGHT},
    {"HARVESTER_SPEED", &Settings::HARVESTER_SPEED},
    {"HARVESTER_CONSUME_MULTIPLIER", &Settings::HARVESTER_CONSUME_MULTIPLIER},
    {"MINION_MOVE_SPEED", &Settings::MINION_MOVE_SPEED},
    {"MINION_BOOST_ENABLE", &Settings::MINION_BOOST_ENABLE},
    {"MINION_BOOST_MIN_DIST", &Settings::MINION_BOOST_MIN_DIST},
    {"MINION_BOOST_AMOUNT", &Settings::MINION_BOOST_AMOUNT},
    {"MINION_BOOST_FALLOFF", &Settings::MINION_BOOST_FALLOFF},
    {"MINION_BOOST_COOLDOWN_MIN", &Settings::MINION_BOOST_COOLDOWN_MIN},
    {"MINION_BOOST_COOLDOWN_MAX", &Settings::MINION_BOOST_COOLDOWN_MAX},
    {"WEAPON_RANGE", &Settings::WEAPON_RANGE},
    {"WEAPON_MAX_MINIONS", &Settings::WEAPON_MAX_MINIONS},
    {"ENEMY_SPAWN_DELAY", &Settings::ENEMY_SPAWN_DELAY},
}};

// The settings that upgrades change, which restoreUpgradeDefaults sets back. Each must be a name
// in kEntries, because restore passes over any other name without a word.
const std::array<std::string_view, 6> kUpgradeSettings = {
    "WEAPON_RANGE",    "MINION_MOVE_SPEED", "HARVESTER_CONSUME_MULTIPLIER",
    "HARVESTER_SPEED", "ENEMY_SPAWN_DELAY", "MINION_BOOST_ENABLE"};

// An exact, case-sensitive linear search; null for an unknown name, which isRuntime, typeOf, get
// and set all treat as not a setting.
const Entry* findEntry(std::string_view name) {
    for (const Entry& entry : kEntries) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

SettingValue read(const Target& target) {
    // The lambda is instantiated for each pointer type and returns the pointed-to value as the
    // matching SettingValue alternative.
    return std::visit([](auto* variable) -> SettingValue { return *variable; }, target);
}

void write(const Target& target, const SettingValue& value) {
    // std::get throws std::bad_variant_access when the value's alternative differs from the
    // target's type; both callers pass defaults read from the same target, so the types agree.
    std::visit([&](auto* variable) { *variable = std::get<std::decay_t<decltype(*variable)>>(value); }, target);
}

std::vector<SettingValue> currentValues() {
    std::vector<SettingValue> values;
    // Values follow kEntries order, so position i always belongs to kEntries[i].
    for (const Entry& entry : kEntries) values.push_back(read(entry.target));
    return values;
}

// Taken during static initialisation, after the definitions above in this file and before any
// code can change a setting.
const std::vector<SettingValue> kDefaults = currentValues();

void restore(std::string_view name) {
    // Scans the whole table rather than stopping at the first match; kDefaults[i] is the default
    // of kEntries[i] by their shared order.
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        if (kEntries[i].name == name) write(kEntries[i].target, kDefaults[i]);
    }
}

std::optional<double> asNumber(const SettingValue& value) {
    // Ints and bools become doubles so that one set of checks serves every numeric target: true
    // gives 1.0 and false gives 0.0, while a string gives no number.
    if (const int* i = std::get_if<int>(&value)) return *i;
    if (const double* d = std::get_if<double>(&value)) return *d;
    if (const bool* b = std::get_if<bool>(&value)) return *b ? 1.0 : 0.0;
    return std::nullopt;
}

// Stores the value converted to the setting's type; false when the value is refused.
bool store(std::string_view name, const Target& target, const SettingValue& value) {
    // The target's type picks the route: string first, then double, then bool, then int.
    const std::optional<double> number = asNumber(value);
    // A string target accepts any value, stored as its text, except an infinite or NaN number.
    if (std::string* const* text = std::get_if<std::string*>(&target)) {
        if (number && !std::isfinite(*number)) return false;
        **text = Settings::toText(value);
        return true;
    }
    // Numeric targets refuse a string value; text is never parsed into a number.
    if (!number) return false;
    const bool finite = std::isfinite(*number);
    if (double* const* real = std::get_if<double*>(&target)) {
        // For FORCE_SCREEN_SCALING, zero, negative and non-finite values all mean off: -3 stores
        // 0.0 and set returns true.
        if (name == "FORCE_SCREEN_SCALING") {
            if (!finite || *number <= 0) {
                **real = 0.0;
                return true;
            }
            // A positive value outside kMinForcedScaling to kMaxForcedScaling is refused and the
            // old value stays.
            if (*number < Settings::kMinForcedScaling || *number > Settings::kMaxForcedScaling) return false;
            **real = *number;
            return true;
        }
        // Other double settings take any finite number; NaN or infinity leaves the variable
        // unchanged and returns false.
        if (finite) **real = *number;
        return finite;
    }
    if (!finite) return false;
    // Truncates toward zero: 2.9 stores 2 and -2.9 stores -2 in an int setting, and 0.5 truncates
    // to 0, so a bool setting stores false.
    const double whole = std::trunc(*number);
    if (bool* const* flag = std::get_if<bool*>(&target)) {
        **flag = whole != 0;
        return true;
    }
    // The range is checked on the truncated double before the cast, because converting an
    // out-of-range double to int is undefined.
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) return false;
    // The autosave interval must stay positive, so 0 or any negative number is refused.
    if (name == "AUTOSAVE_FREQUENCY" && whole <= 0) return false;
    *std::get<int*>(target) = static_cast<int>(whole);
    return true;
}

}  // namespace

bool Settings::isRuntime(std::string_view name) { return findEntry(name) != nullptr; }

std::optional<SettingType> Settings::typeOf(std::string_view name) {
    const Entry* entry = findEntry(name);
    if (entry == nullptr) return std::nullopt;
    // Returns the variant's alternative index as the type, in the order int, double, bool, string:
    // a double setting gives index 1.
    return static_cast<SettingType>(entry->target.index());
}

std::optional<SettingValue> Settings::get(std::string_view name) {
    const Entry* entry = findEntry(name);
    if (entry == nullptr) return std::nullopt;
    return read(entry->target);
}

bool Settings::set(std::string_view name, const SettingValue& value) {
    const Entry* entry = findEntry(name);
    // An unknown name gives false and changes nothing, the same answer as a refused value.
    if (entry == nullptr) return false;
    return store(name, entry->target, value);
}

std::vector<std::string_view> Settings::runtimeNames() {
    std::vector<std::string_view> names;
    // Names come out in kEntries order.
    for (const Entry& entry : kEntries) names.push_back(entry.name);
    return names;
}

std::string Settings::toText(const SettingValue& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) return *text;
    if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    // Strings and bools have returned above, so the value is an int or a double here and *asNumber
    // always has a value.
    return pf::formatNumber(*asNumber(value));
}

void Settings::resetToDefaults() {
    // Writes every entry back, changed or not, so atStart's comparison with kDefaults holds
    // afterwards.
    for (std::size_t i = 0; i < kEntries.size(); ++i) write(kEntries[i].target, kDefaults[i]);
}

void Settings::restoreUpgradeDefaults() {
    for (std::string_view name : kUpgradeSettings) restore(name);
}

namespace {

// A new game undoes what upgrades changed; the player's options and the window's values stay.
const ServiceRegistration kRegistration({
    .name = "Settings",
    .reset = &Settings::resetToDefaults,
    .atStart = [] { return currentValues() == kDefaults; },
    .newGame = &Settings::restoreUpgradeDefaults,
});

}  // namespace

// "unknown" for every type outside the seven built room types, core and monolith included.
std::string Settings::getRoomName(CellType type) {
    switch (type) {
        case CellType::weapon: return "weapons";
        case CellType::barrack: return "quarters";
        case CellType::harvester: return "extractor";
        case CellType::reactor: return "reactor";
        case CellType::garden: return "gardens";
        case CellType::kitchen: return "kitchen";
        case CellType::floor: return "corridor";
        default: return "unknown";
    }
}

// Listed types get a fixed colour and leave random untouched; any other type calls random.next()
// once and scales the result by 0xFFFFFF, so the caller's random stream advances only in that
// case.
std::uint32_t Settings::getCellColor(CellType type, pf::Random& random) {
    switch (type) {
        case CellType::weapon: return COLOR_ROOM_WEAPON;
        case CellType::barrack: return COLOR_ROOM_BARRACK;
        case CellType::harvester: return COLOR_ROOM_HARVESTER;
        case CellType::reactor: return COLOR_ROOM_REACTOR;
        case CellType::garden: return COLOR_ROOM_GARDEN;
        case CellType::kitchen: return COLOR_ROOM_KITCHEN;
        case CellType::floor: return COLOR_FLOOR;
        case CellType::core: return COLOR_ROOM_CORE;
        case CellType::enemy: return 0x3B3E43;  // its own shade, not COLOR_ENEMY
        case CellType::monolith: return COLOR_FLOOR;
        default: return static_cast<std::uint32_t>(random.next() * 0xFFFFFF);
    }
}

// Empty for core, enemy and every type not listed.
std::string Settings::getRoomDescription(CellType type) {
    switch (type) {
        case CellType::weapon: return "lets your minions defend against attackers.";
        case CellType::barrack: return "each quarter houses two additional minions.";
        case CellType::harvester: return "extracts materials from particle fields.";
        case CellType::reactor: return "harnesses the power of the sun to produce energy.";
        case CellType::garden: return "grows sludge that needs processing before eating.";
        case CellType::kitchen: return "processes sludge from the gardens into edible form.";
        case CellType::floor: return "connects the rooms of your station. cannot be removed once built.";
        case CellType::monolith: return "a monolith left behind by a previous presence.";
        default: return "";
    }
}

// Resources without a colour of their own, such as weapon, empty and none, get COLOR_OUTLINE.
std::uint32_t Settings::getResourceColor(Resource resource) {
    switch (resource) {
        case Resource::material: return COLOR_MATERIAL;
        case Resource::energy: return COLOR_ENERGY;
        case Resource::rawfood: return COLOR_RAW_FOOD;
        case Resource::food: return COLOR_FOOD;
        default: return COLOR_OUTLINE;
    }
}

// The fields follow Price's order, energy then material then food: a reactor costs 6 energy and 2
// material. Every unlisted type costs nothing.
Price Settings::getRoomPrice(CellType type) {
    switch (type) {
        case CellType::weapon: return {2, 2, 2};
        case CellType::barrack: return {4, 6, 4};
        case CellType::harvester: return {2, 3, 0};
        case CellType::reactor: return {6, 2, 0};
        case CellType::garden: return {3, 1, 1};
        case CellType::kitchen: return {3, 2, 3};
        case CellType::floor: return {1, 1, 0};
        default: return {0, 0, 0};
    }
}

// "unknown" for any task type not listed.
std::string Settings::getTaskName(TaskType type) {
    switch (type) {
        case TaskType::idle: return "idle";
        case TaskType::reactor: return "engineering";
        case TaskType::supply: return "food service";
        case TaskType::construction: return "construction";
        case TaskType::weapons: return "defense";
        case TaskType::research: return "research";
        default: return "unknown";
    }
}

// 0 for any task type not listed.
std::uint32_t Settings::getTaskColor(TaskType type) {
    switch (type) {
        case TaskType::idle: return 0xBDC9A5;
        case TaskType::reactor: return 0x4EA9A0;
        case TaskType::supply: return 0xE0A11C;
        case TaskType::construction: return 0xBFA79B;
        case TaskType::weapons: return 0x2C76B4;
        case TaskType::research: return 0xD1DADD;
        default: return 0;
    }
}

// idle has no description and gives an empty string, like any unlisted type.
std::string Settings::getTaskDescription(TaskType type) {
    switch (type) {
        case TaskType::reactor: return "increase the production rate of the reactor";
        case TaskType::supply: return "supply kitchens with sludge and quarters with food";
        case TaskType::construction: return "build new rooms and corridors";
        case TaskType::weapons: return "man the weapon rooms to defend your station";
        case TaskType::research: return "investigate the mysteries of the monoliths";
        default: return "";
    }
}

// nullopt for an upgrade without a description; the two counts are read from their Settings
// constants each time this is called.
std::optional<std::string> Settings::getUpgradeDescription(Upgrade upgrade) {
    switch (upgrade) {
        case Upgrade::weaponRange: return "increases the range of weapons";
        case Upgrade::minionSpeed: return "makes your minions move faster";
        case Upgrade::betterHarvesters: return "makes your extractors more efficient";
        case Upgrade::delaySpawn: return "slows the onslaught of enemies";
        case Upgrade::instabuilders:
            return "lets you instantly construct your next " + std::to_string(INSTABUILDER_COUNT) + " rooms";
        case Upgrade::minionBoost: return "allows your minions to quickly travel across longer distances";
        case Upgrade::infiniteMaterials:
            return "makes any remaining particle fields last forever.\nextraction speed is halved";
        case Upgrade::instantCrew:
            return "instantly gives you " + std::to_string(INSTANT_CREW_COUNT) + " additional minions.";
        default: return std::nullopt;
    }
}

// The numbers are GAME_MODE values: 0 is normal, 1 plus and 2 zen; any other number gives
// "unknown".
std::string Settings::getGameModeName(int gameMode) {
    switch (gameMode) {
        case 0: return "normal";
        case 1: return "plus";
        case 2: return "zen";
        default: return "unknown";
    }
}

std::string Settings::getMissionDescription(MissionType type) {
    // Built once before the switch because several cases use it.
    const std::string waves = std::to_string(MISSION_WAVES_TO_SURVIVE);
    switch (type) {
        case MissionType::researchAnyMonolith: return "research any monolith";
        case MissionType::researchAllMonoliths: return "research all monoliths (" + getGameModeName(0) + ")";
        case MissionType::lastManyWaves: return "survive " + waves + " waves (" + getGameModeName(0) + ")";
        case MissionType::researchAllMonolithsFast:
            // The research time constant is divided by 60 so the text reads in minutes.
            return "research all monoliths in less than " + std::to_string(MISSION_TIME_TO_RESEARCH / 60) +
                   " minutes (" + getGameModeName(0) + ")";
        case MissionType::researchAllMonolithsPlus: return "research all monoliths (" + getGameModeName(1) + ")";
        case MissionType::lastManyWavesPlus: return "survive " + waves + " waves (" + getGameModeName(1) + ")";
        case MissionType::researchAllMonolithsFastPlus:
            return "research all monoliths in less than " + std::to_string(MISSION_TIME_TO_RESEARCH_PLUS / 60) +
                   " minutes (" + getGameModeName(1) + ")";
        case MissionType::lastManyWavesNoUpgrade:
            return "survive " + waves + " waves without researching any monoliths";
        case MissionType::extractManyResources:
            return "extract more than " + std::to_string(MISSION_MATERIAL_TO_EXTRACT) + " material in one round";
        case MissionType::lastManyWavesNoBarracks:
            return "last more than " + std::to_string(MISSION_WAVES_TO_SURVIVE_NO_BARRACKS) +
                   " waves without building quarters";
    }
    // Reached only for a value outside the listed enumerators, which gives an empty text.
    return {};
}

// A fixed 1/6, about 0.1667; it reads no setting.
double Settings::getFastForwardSpeed() { return 1.0 / 6.0; }

}  // namespace bh
