/*
 * Tests Settings: reading and writing the thirty run-time settings by name, the conversions and
 * refusals of set, resetToDefaults, and the lookup tables for rooms, resources, jobs, upgrades and
 * game modes. A SettingValue holds a bool, int, double or string, and get gives an optional one
 * that is empty for any name that is not a run-time setting. set converts a written value to the
 * setting's own type or refuses it, and a refused write leaves the value unchanged. The fixture
 * tests use FreshServices for a known start; the lookup tests read fixed tables and use plain
 * TEST.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "core/Settings.h"
#include "platform/Random.h"
#include "support/FreshServices.h"

namespace bh {
namespace {

// FreshServices is held for the whole test so each one starts from the same setting values.
class SettingsTest : public ::testing::Test {
protected:
    test::FreshServices services_;
};

// The set comparison alone would hide a name listed twice; the size check below catches that.
TEST_F(SettingsTest, ExactlyTheThirtyRunTimeSettingsAreReachableByName) {
    const std::set<std::string_view> expected = {"STAGE_W",
                                                 "STAGE_H",
                                                 "SCREEN_SMALL",
                                                 "SCREEN_SCALING",
                                                 "ZOOM_DEFAULT",
                                                 "TUTORIAL_ENABLED",
                                                 "MUSIC_ENABLED",
                                                 "COLORBLIND_ENABLED",
                                                 "FULLSCREEN_ENABLED",
                                                 "ACHIEVEMENTS_ENABLED",
                                                 "FORCE_SCREEN_SCALING",
                                                 "GAME_MODE",
                                                 "BUILD_VERSION",
                                                 "BUILD_TIMESTAMP",
                                                 "BUILD_EDITION",
                                                 "AUTOSAVE_FREQUENCY",
                                                 "GUI_TOP_END",
                                                 "GUI_BOTTOM_HEIGHT",
                                                 "HARVESTER_SPEED",
                                                 "HARVESTER_CONSUME_MULTIPLIER",
                                                 "MINION_MOVE_SPEED",
                                                 "MINION_BOOST_ENABLE",
                                                 "MINION_BOOST_MIN_DIST",
                                                 "MINION_BOOST_AMOUNT",
                                                 "MINION_BOOST_FALLOFF",
                                                 "MINION_BOOST_COOLDOWN_MIN",
                                                 "MINION_BOOST_COOLDOWN_MAX",
                                                 "WEAPON_RANGE",
                                                 "WEAPON_MAX_MINIONS",
                                                 "ENEMY_SPAWN_DELAY"};
    const std::vector<std::string_view> names = Settings::runtimeNames();
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()), expected);
    EXPECT_EQ(names.size(), expected.size()) << "a name is listed twice";
}

// The defaults read here show each type: WEAPON_RANGE is a double 3.0, GAME_MODE an int 0,
// TUTORIAL_ENABLED a bool true and BUILD_EDITION an empty string.
TEST_F(SettingsTest, ReadsByNameGiveTheCurrentValueInItsOwnType) {
    EXPECT_EQ(Settings::get("WEAPON_RANGE"), SettingValue(3.0));
    EXPECT_EQ(Settings::get("GAME_MODE"), SettingValue(0));
    EXPECT_EQ(Settings::get("TUTORIAL_ENABLED"), SettingValue(true));
    EXPECT_EQ(Settings::get("BUILD_EDITION"), SettingValue(std::string()));
    // Writing the static member directly is visible through get, so get reads the live value
    // rather than a copy.
    Settings::WEAPON_RANGE = 3.3;
    EXPECT_EQ(Settings::get("WEAPON_RANGE"), SettingValue(3.3));

    // Fixed values, lookup functions and unknown names read as nothing.
    for (const char* name : {"WEAPON_DAMAGE", "SAVE_VERSION", "getRoomName", "NO_SUCH_SETTING", ""}) {
        // Fixed constants, lookup functions, unknown names and the empty name are neither readable
        // by name nor run-time settings.
        EXPECT_FALSE(Settings::get(name).has_value()) << name;
        EXPECT_FALSE(Settings::isRuntime(name)) << name;
    }
}

struct WriteCase {
    const char* name;
    SettingValue written;
    SettingValue stored;
};

TEST_F(SettingsTest, WritesByNameConvertToTheSettingsType) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const WriteCase cases[] = {
        {"WEAPON_MAX_MINIONS", 2.5, 2},
        {"WEAPON_MAX_MINIONS", -2.5, -2},  // toward zero, not down
        {"GAME_MODE", true, 1},
        {"TUTORIAL_ENABLED", 0.5, false},
        {"TUTORIAL_ENABLED", -0.5, false},
        {"COLORBLIND_ENABLED", 1.5, true},
        {"COLORBLIND_ENABLED", -3, true},
        {"WEAPON_RANGE", 3, 3.0},
        {"WEAPON_RANGE", 0.1, 0.1},
        {"BUILD_VERSION", 1.5, std::string("1.5")},
        {"BUILD_VERSION", 3, std::string("3")},
        {"BUILD_VERSION", std::string("1.0.2"), std::string("1.0.2")},
        {"FORCE_SCREEN_SCALING", 1.5, 1.5},
        {"FORCE_SCREEN_SCALING", -1, 0.0},  // only a finite scale above 0 is a forced scale
        {"FORCE_SCREEN_SCALING", nan, 0.0},
        {"AUTOSAVE_FREQUENCY", 1e5, 100000},
    };
    for (const WriteCase& c : cases) {
        // Each case starts from the defaults so earlier cases cannot leak; FORCE_SCREEN_SCALING is
        // first set to 2 so a write that stores 0.0 shows as a real change.
        Settings::resetToDefaults();
        Settings::FORCE_SCREEN_SCALING = 2;
        EXPECT_TRUE(Settings::set(c.name, c.written)) << c.name;
        // toText renders the written value for the failure message.
        EXPECT_EQ(Settings::get(c.name), c.stored) << c.name << " <- " << Settings::toText(c.written);
    }
}

struct RefusedCase {
    const char* name;
    SettingValue written;
};

// Refused are fixed names, unknown names, NaN or infinity for numbers, 1e10 beyond the int range,
// AUTOSAVE_FREQUENCY values of 0 or below, text for a number and NaN for text. For
// FORCE_SCREEN_SCALING, 5e-7, 0.2, 8.5 and 1e308 are refused, unlike -1 and NaN, which are
// accepted and stored as 0.0.
TEST_F(SettingsTest, RefusedWritesChangeNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const RefusedCase cases[] = {
        {"WEAPON_DAMAGE", 0.3},  // a fixed value
        {"NO_SUCH_SETTING", 1},
        {"GAME_MODE", nan},
        {"GAME_MODE", -inf},
        {"GAME_MODE", 1e10},  // beyond the int range
        {"TUTORIAL_ENABLED", nan},
        {"WEAPON_RANGE", nan},
        {"WEAPON_RANGE", inf},
        {"AUTOSAVE_FREQUENCY", 0},
        {"AUTOSAVE_FREQUENCY", -5},
        {"STAGE_W", std::string("wide")},
        {"BUILD_VERSION", nan},
        {"FORCE_SCREEN_SCALING", 5e-7},  // scales the stage size cannot use
        {"FORCE_SCREEN_SCALING", 0.2},
        {"FORCE_SCREEN_SCALING", 8.5},
        {"FORCE_SCREEN_SCALING", 1e308},
    };
    for (const RefusedCase& c : cases) {
        Settings::resetToDefaults();
        // For an unknown or fixed name, before is empty, so the check below still holds when get
        // keeps reading nothing.
        const std::optional<SettingValue> before = Settings::get(c.name);
        EXPECT_FALSE(Settings::set(c.name, c.written)) << c.name << " <- " << Settings::toText(c.written);
        EXPECT_EQ(Settings::get(c.name), before) << c.name;
    }
    // The refused write by name left the fixed WEAPON_DAMAGE constant at 0.2.
    EXPECT_DOUBLE_EQ(Settings::WEAPON_DAMAGE, 0.2);
}

TEST_F(SettingsTest, ResetToDefaultsRestoresEveryRunTimeSetting) {
    std::vector<std::optional<SettingValue>> defaults;
    // The defaults are read in runtimeNames() order, which the loop at the end relies on when it
    // indexes defaults.
    for (std::string_view name : Settings::runtimeNames()) defaults.push_back(Settings::get(name));
    for (std::string_view name : Settings::runtimeNames()) {
        // The new value keeps the setting's type: a bool is flipped, an int or double gets 7
        // added, and text becomes "changed", so every setting moves away from its default.
        const SettingValue value = *Settings::get(name);
        SettingValue changed = std::string("changed");
        if (const bool* b = std::get_if<bool>(&value)) changed = !*b;
        if (const int* i = std::get_if<int>(&value)) changed = *i + 7;
        if (const double* d = std::get_if<double>(&value)) changed = *d + 7;
        ASSERT_TRUE(Settings::set(name, changed)) << name;
        // Confirms each write was stored rather than accepted and ignored.
        ASSERT_NE(Settings::get(name), value) << name;
    }
    Settings::resetToDefaults();
    std::size_t i = 0;
    for (std::string_view name : Settings::runtimeNames()) EXPECT_EQ(Settings::get(name), defaults[i++]) << name;
    // Spot checks against literal defaults in case a default itself was changed along with the
    // rest.
    EXPECT_EQ(Settings::STAGE_W, 1280);
    EXPECT_EQ(Settings::AUTOSAVE_FREQUENCY, 180000);
    EXPECT_TRUE(Settings::FULLSCREEN_ENABLED);
}

TEST(SettingsLookupTest, RoomPricesAndNames) {
    struct Row {
        CellType type;
        Price price;
        const char* name;
    };
    // Only the seven buildable room types have a price and a name; every other type costs {0, 0,
    // 0} and is named "unknown".
    const Row rows[] = {
        {CellType::weapon, {2, 2, 2}, "weapons"},
        {CellType::barrack, {4, 6, 4}, "quarters"},
        {CellType::harvester, {2, 3, 0}, "extractor"},
        {CellType::reactor, {6, 2, 0}, "reactor"},
        {CellType::garden, {3, 1, 1}, "gardens"},
        {CellType::kitchen, {3, 2, 3}, "kitchen"},
        {CellType::floor, {1, 1, 0}, "corridor"},
        {CellType::core, {0, 0, 0}, "unknown"},
        {CellType::monolith, {0, 0, 0}, "unknown"},
        {CellType::enemy, {0, 0, 0}, "unknown"},
        {CellType::resourceMaterial, {0, 0, 0}, "unknown"},
        {CellType::_null, {0, 0, 0}, "unknown"},
        {CellType::none, {0, 0, 0}, "unknown"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Settings::getRoomPrice(row.type), row.price) << cellTypeName(row.type);
        EXPECT_EQ(Settings::getRoomName(row.type), row.name) << cellTypeName(row.type);
    }
}

// The room types the player builds, each with its own look and text.
constexpr CellType kRoomTypes[] = {CellType::weapon, CellType::barrack, CellType::harvester, CellType::reactor,
                                   CellType::garden, CellType::kitchen, CellType::floor};

TEST(SettingsLookupTest, EachRoomTypeHasItsOwnColourAndDescription) {
    // A fixed seed makes the random colours repeat from run to run.
    pf::Random random(42);
    std::set<std::uint32_t> colours;
    std::set<std::string> descriptions;
    for (const CellType type : kRoomTypes) {
        const std::uint32_t colour = Settings::getCellColor(type, random);
        // A second call with the same random source gives the same colour, so built room colours
        // do not draw from it.
        EXPECT_EQ(Settings::getCellColor(type, random), colour) << cellTypeName(type) << ": a fixed colour";
        colours.insert(colour);
        descriptions.insert(Settings::getRoomDescription(type));
    }
    // The set sizes equal the seven types only if no two share a colour or a description.
    EXPECT_EQ(colours.size(), std::size(kRoomTypes));
    EXPECT_EQ(descriptions.size(), std::size(kRoomTypes));
    EXPECT_FALSE(descriptions.contains(""));

    // The map's own cells: a monolith stands on floor, and enemy territory has a fixed shade of its
    // own, not the attackers' red.
    EXPECT_EQ(Settings::getCellColor(CellType::monolith, random), Settings::COLOR_FLOOR);
    const std::uint32_t territory = Settings::getCellColor(CellType::enemy, random);
    EXPECT_EQ(Settings::getCellColor(CellType::enemy, random), territory);
    // Enemy territory keeps one colour, which differs from COLOR_ENEMY and from every room colour.
    EXPECT_NE(territory, Settings::COLOR_ENEMY);
    EXPECT_FALSE(colours.contains(territory));
    EXPECT_EQ(Settings::getRoomDescription(CellType::core), "");
    EXPECT_NE(Settings::getRoomDescription(CellType::monolith), "");

    std::set<std::uint32_t> drawn;
    for (int i = 0; i < 8; ++i) {
        // Odd i asks for _null and even i for resourceMaterial; both draw a colour from random
        // below 0xFFFFFF, and more than one distinct value must appear across the eight calls.
        const std::uint32_t color =
            Settings::getCellColor(i % 2 ? CellType::_null : CellType::resourceMaterial, random);
        EXPECT_LT(color, 0xFFFFFFu);
        drawn.insert(color);
    }
    EXPECT_GT(drawn.size(), 1u) << "a new random colour on every call";
}

TEST(SettingsLookupTest, EachResourceHasItsOwnColourAndOthersTheOutline) {
    const std::pair<Resource, std::uint32_t> own[] = {{Resource::material, Settings::COLOR_MATERIAL},
                                                      {Resource::energy, Settings::COLOR_ENERGY},
                                                      {Resource::rawfood, Settings::COLOR_RAW_FOOD},
                                                      {Resource::food, Settings::COLOR_FOOD}};
    // Only these four resources have colours of their own; the others fall back to COLOR_OUTLINE.
    for (const auto& [resource, colour] : own) EXPECT_EQ(Settings::getResourceColor(resource), colour);
    for (Resource other : {Resource::_null, Resource::weapon, Resource::empty, Resource::none}) {
        EXPECT_EQ(Settings::getResourceColor(other), Settings::COLOR_OUTLINE) << resourceName(other);
    }
}

TEST(SettingsLookupTest, EachJobHasItsNameColourAndDescriptionInColumnOrder) {
    struct Row {
        TaskType type;
        const char* name;
        std::uint32_t color;
        bool described;
    };
    // The rows follow the task columns; idle has a name and colour but no description, and none or
    // the value one past the last task type give "unknown", colour 0 and no description.
    const Row rows[] = {
        {TaskType::idle, "idle", 0xBDC9A5, false},
        {TaskType::reactor, "engineering", 0x4EA9A0, true},
        {TaskType::supply, "food service", 0xE0A11C, true},
        {TaskType::construction, "construction", 0xBFA79B, true},
        {TaskType::weapons, "defense", 0x2C76B4, true},
        {TaskType::research, "research", 0xD1DADD, true},
        {TaskType::none, "unknown", 0, false},
        {static_cast<TaskType>(kTaskTypeCount), "unknown", 0, false},
    };
    std::set<std::string> descriptions;
    for (const Row& row : rows) {
        EXPECT_EQ(Settings::getTaskName(row.type), row.name) << row.name;
        EXPECT_EQ(Settings::getTaskColor(row.type), row.color) << row.name;
        const std::string description = Settings::getTaskDescription(row.type);
        EXPECT_EQ(description.empty(), !row.described) << row.name;
        if (row.described) descriptions.insert(description);
    }
    // The five described tasks must all have different texts.
    EXPECT_EQ(descriptions.size(), 5u);
    EXPECT_EQ(Settings::getTaskDescription(TaskType::construction), "build new rooms and corridors");
}

TEST(SettingsLookupTest, UpgradeDescriptionsAndModeNames) {
    std::set<std::string> descriptions;
    // Every upgrade from 0 to kUpgradeCount - 1 needs a non-empty description, and no two may be
    // the same.
    for (int i = 0; i < kUpgradeCount; ++i) {
        const std::optional<std::string> text = Settings::getUpgradeDescription(static_cast<Upgrade>(i));
        ASSERT_TRUE(text.has_value()) << upgradeName(static_cast<Upgrade>(i));
        descriptions.insert(*text);
    }
    EXPECT_EQ(descriptions.size(), static_cast<std::size_t>(kUpgradeCount));
    EXPECT_FALSE(descriptions.contains(""));
    // Upgrade::none yields an empty optional rather than an empty string.
    EXPECT_FALSE(Settings::getUpgradeDescription(Upgrade::none).has_value()) << "no text, not an empty one";
    // The crew upgrades name the counts they really bring.
    EXPECT_NE(
        Settings::getUpgradeDescription(Upgrade::instabuilders)->find(std::to_string(Settings::INSTABUILDER_COUNT)),
        std::string::npos);
    EXPECT_NE(Settings::getUpgradeDescription(Upgrade::instantCrew)->find(std::to_string(Settings::INSTANT_CREW_COUNT)),
              std::string::npos);

    EXPECT_EQ(Settings::getGameModeName(0), "normal");
    EXPECT_EQ(Settings::getGameModeName(1), "plus");
    EXPECT_EQ(Settings::getGameModeName(2), "zen");
    // Mode numbers outside 0 to 2, on either side, are named "unknown".
    EXPECT_EQ(Settings::getGameModeName(3), "unknown");
    EXPECT_EQ(Settings::getGameModeName(-1), "unknown");
    // Fast forward runs at ten times DEFAULT_GAME_SPEED.
    EXPECT_DOUBLE_EQ(Settings::getFastForwardSpeed(), 10 * Settings::DEFAULT_GAME_SPEED);
}

}  // namespace
}  // namespace bh
