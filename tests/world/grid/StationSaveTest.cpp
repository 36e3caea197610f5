/*
 * Checks how a Station is saved to a JSON table and loaded back. A round trip of each shipped map
 * must save the same again. Loaded objects must point at the new station's shared cells and rooms,
 * unlocked upgrades must be reapplied, and a resource field must keep its exact value. Malformed
 * or far-out tables must throw LoadError. The table is a list of entries, each holding a "t" class
 * path and "data". Objects refer to each other by list index, and here the station sits at index
 * 0. roundTrip goes through the written text, so the tests also cover the text form.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "core/Settings.h"
#include "core/WorldArena.h"
#include "platform/JsonText.h"
#include "save/LoadError.h"
#include "support/SimHarness.h"
#include "support/StationModelTestSupport.h"
#include "world/actors/Spawner.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/ResourceCell.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

class StationSaveTest : public StationModelTest {
protected:
    static std::string text(const Json& table) { return pf::JsonText::write(table); }

    // Saves, reads the text back and loads it.
    static Station* roundTrip(Station& station, std::string* savedText = nullptr) {
        // The first save is kept as text, so a caller can compare it with a second save of the
        // loaded station.
        const std::string first = text(station.saveToTable());
        if (savedText != nullptr) *savedText = first;
        const std::optional<Json> parsed = pf::JsonText::parseOrdered(first);
        // A parse failure throws, so the test stops rather than loading an empty table.
        if (!parsed) throw std::logic_error("the saved text does not parse");
        return Station::loadFromTable(*parsed, 0);
    }

    // A station in play: the core done, a room half delivered, one finished, an upgrade unlocked.
    Station* stationInPlay(const std::string& map) {
        Station* station = stationFromShippedMap(map);
        station->update(2.5);
        Room* reactor = place(*station, CellType::reactor, {{1, 1}, {2, 1}, {1, 2}, {2, 2}});
        reactor->inventory->add(Resource::energy, 2);
        Room* kitchen = place(*station, CellType::kitchen, {{-2, 1}, {-3, 1}, {-2, 2}, {-3, 2}});
        kitchen->completeConstruction();
        kitchen->inventory->setMax(Resource::food, 4);
        kitchen->inventory->add(Resource::food, 3);
        station->update(0.5);
        station->unlockUpgrade(Upgrade::weaponRange, nullptr);
        station->materialsExtracted = 3;
        return station;
    }
};

TEST_F(StationSaveTest, EveryShippedMapSurvivesSaveLoadSaveUnchanged) {
    for (const char* map : {"map", "map_plus", "map_zen"}) {
        SCOPED_TRACE(map);
        Station* station = stationInPlay(map);
        std::string first;
        Station* loaded = roundTrip(*station, &first);
        // The load must build a new station rather than hand back the original.
        ASSERT_NE(loaded, station);
        // Values the load never reads are stripped from both texts, so only state that survives
        // loading has to match.
        EXPECT_EQ(SimHarness::withoutUnreadValues(text(loaded->saveToTable())), SimHarness::withoutUnreadValues(first));

        EXPECT_EQ(loaded->numCells(), station->numCells());
        EXPECT_EQ(loaded->rooms.size(), station->rooms.size());
        EXPECT_EQ(loaded->minX, station->minX);
        EXPECT_EQ(loaded->maxY, station->maxY);
        EXPECT_DOUBLE_EQ(loaded->avgCenterX, station->avgCenterX);
        EXPECT_DOUBLE_EQ(loaded->maxDistance, station->maxDistance);
        EXPECT_EQ(loaded->spawner->classPath(), Spawner::kClassPath);
        EXPECT_EQ(spawnQueueOf(*loaded).queue.size(), spawnQueueOf(*station).queue.size());
    }
}

// Every room, cell and inventory of the loaded station must point back into that same station, not
// at the original.
TEST_F(StationSaveTest, ALoadedStationSharesCellsBetweenRoomsAndGridAndStartsUnchecked) {
    Station* station = stationInPlay("map");
    Station* loaded = roundTrip(*station);
    const Core* core = loaded->core;
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(loaded->rooms.front(), core);
    EXPECT_EQ(loaded->get(core->entrance->x, core->entrance->y), core->entrance);
    EXPECT_EQ(loaded->get(core->doorstep->x, core->doorstep->y), core->doorstep);
    for (const Room* room : loaded->rooms) {
        EXPECT_EQ(room->station, loaded);
        EXPECT_EQ(room->inventory->room, room);
        for (const Cell* cell : room->cellsOrdered()) EXPECT_EQ(loaded->get(cell->x, cell->y), cell);
    }
    const Room* kitchen = loaded->rooms.back();
    EXPECT_EQ(kitchen->type(), CellType::kitchen);
    EXPECT_TRUE(kitchen->constructed());
    EXPECT_EQ(kitchen->inventory->get(Resource::food), 3);
    // Activity is not restored: the loaded kitchen starts at 0.
    EXPECT_EQ(kitchen->activity, 0.0);
    EXPECT_EQ(loaded->rooms[loaded->rooms.size() - 2]->inventory->get(Resource::energy), 2);
    EXPECT_EQ(loaded->baseRoomCount, 9);
    EXPECT_EQ(loaded->materialsExtracted, 3);
    // Both valid flags start false, so the first update of the loaded station rechecks it.
    EXPECT_FALSE(loaded->validLogical);
    EXPECT_FALSE(loaded->validVisual);
    // Minions are not part of the table, so the count is set to kLoadedMinionCount.
    EXPECT_EQ(loaded->numMinions, Station::kLoadedMinionCount);
    EXPECT_TRUE(loaded->alive());
    // The weaponRange upgrade unlocked in stationInPlay is the flag at index 0.
    EXPECT_EQ(loaded->upgrades[0], true);
}

TEST_F(StationSaveTest, UpgradesAreReappliedInIndexOrderWithoutCrew) {
    Station* station = stationFromShippedMap("map");
    MonolithRoom* crewMonolith = nullptr;
    for (Room* room : station->rooms) {
        auto* monolith = dynamic_cast<MonolithRoom*>(room);
        if (monolith != nullptr && monolith->upgrade == Upgrade::instantCrew) crewMonolith = monolith;
    }
    ASSERT_NE(crewMonolith, nullptr);
    station->unlockUpgrade(Upgrade::infiniteMaterials, nullptr);
    station->unlockUpgrade(Upgrade::betterHarvesters, nullptr);
    station->unlockUpgrade(Upgrade::instantCrew, crewMonolith);
    // After unlocking in the order infiniteMaterials, then betterHarvesters, the multiplier reads
    // 0.8.
    EXPECT_EQ(Settings::HARVESTER_CONSUME_MULTIPLIER, 0.8);
    const std::size_t queued = spawnQueueOf(*station).queue.size();

    // Resetting to defaults first means any non-default setting after the load comes from
    // reapplying the upgrades.
    Settings::resetToDefaults();
    Station* loaded = roundTrip(*station);
    // The load reapplies by index and ends at 0.0, so the final value depends on index order, not
    // on the order of unlocking.
    EXPECT_EQ(Settings::HARVESTER_CONSUME_MULTIPLIER, 0.0);
    EXPECT_EQ(Settings::HARVESTER_SPEED, 0.02);
    EXPECT_TRUE(loaded->upgrades[7]);
    // Reapplying instantCrew queues no extra crew: the queue holds as many items as before the
    // save.
    EXPECT_EQ(spawnQueueOf(*loaded).queue.size(), queued);
}

TEST_F(StationSaveTest, AFieldCellMinedAcrossASaveYieldsWhatItWouldHaveYieldedWithout) {
    // 21 sub-cells at 0.8 a unit give 25 units; a saved amount rounded by a digit gives 26.
    Settings::HARVESTER_CONSUME_MULTIPLIER = 0.8;
    Station* station = stationFrom({"C#m"});
    // A one-cell harvester room outside the station serves as the bin. It counts as finished, and
    // its room for 1000 material keeps it from filling up.
    auto* bin = WorldArena::make<Room>(CellType::harvester, 0);
    bin->set(0, 0, WorldArena::make<Cell>(CellType::harvester));
    bin->constructionProgress = 1.0;
    bin->inventory->setMax(Resource::material, 1000);
    // Mines one unit per call and stops at most, or earlier if the field runs dry. It returns how
    // many units it got.
    const auto mine = [&](ResourceCell& field, int most) {
        int units = 0;
        for (; units < most && field.hasResources(); ++units) field.getResource(*bin->inventory);
        return units;
    };
    const auto fieldOf = [](const Station& owner) {
        for (Cell* cell : owner.cellsOrdered()) {
            if (auto* field = dynamic_cast<ResourceCell*>(cell)) return field;
        }
        return static_cast<ResourceCell*>(nullptr);
    };
    ResourceCell* field = fieldOf(*station);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(mine(*field, 24), 24);

    Station* loaded = roundTrip(*station);
    ResourceCell* loadedField = fieldOf(*loaded);
    ASSERT_NE(loadedField, nullptr);
    // The remaining amount must come back exactly, since the next line shows that even slight
    // rounding changes how many units are left.
    EXPECT_EQ(loadedField->_value, field->_value);
    EXPECT_EQ(24 + mine(*loadedField, 100), 25);
}

// A cell far out would exhaust memory in the first route search or overflow the station's sizes:
// the load refuses it, saying why. The reach is judged in station space, a room's offset included.
TEST_F(StationSaveTest, CellsBeyondTheStationsReachFailTheLoad) {
    Station* station = stationInPlay("map");
    const Json good = station->saveToTable();
    // Returns the data object of the entry at the given index, which the cases below change in
    // place.
    const auto data = [](Json& table, int index) -> Json& { return table[static_cast<std::size_t>(index)]["data"]; };
    const int cell = good[0]["data"]["cells"][0].get<int>();
    const int room = good[0]["data"]["rooms"].back().get<int>();
    constexpr long long kMax = std::numeric_limits<int>::max();
    constexpr long long kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* what;
        std::function<void(Json&)> moveIt;
        const char* says;
    };
    const Case cases[] = {
        {"a cell at (20000, 20000)", [&](Json& t) { data(t, cell)["x"] = 20000, data(t, cell)["y"] = 20000; },
         "cell of the station"},
        {"a cell at (1e9, 0)", [&](Json& t) { data(t, cell)["x"] = 1000000000, data(t, cell)["y"] = 0; },
         "cell of the station"},
        {"a cell at the largest x", [&](Json& t) { data(t, cell)["x"] = kMax; }, "cell of the station"},
        {"a cell at the smallest x", [&](Json& t) { data(t, cell)["x"] = kMin; }, "cell of the station"},
        {"a cell just beyond the reach", [&](Json& t) { data(t, cell)["y"] = -Grid::kReach - 1; },
         "cell of the station"},
        {"the station's offset", [&](Json& t) { data(t, 0)["offsetX"] = kMax; }, "cell of the station"},
        {"a room's offset", [&](Json& t) { data(t, room)["offsetY"] = 5000; }, "room"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes a fresh copy of the good table, so exactly one thing is wrong at a
        // time.
        Json far = good;
        c.moveIt(far);
        try {
            Station::loadFromTable(far, 0);
            ADD_FAILURE() << "the load went through";
        } catch (const LoadError& error) {
            const std::string reason = error.what();
            EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
            // The message must also state the reach as a number of cells.
            EXPECT_NE(reason.find(std::to_string(Grid::kReach) + " cells"), std::string::npos) << reason;
        }
    }
}

// Each case breaks one thing in a good saved table; every one must fail the load cleanly.
TEST_F(StationSaveTest, BrokenOrHostileTablesFailTheLoad) {
    Station* station = stationInPlay("map");
    const Json good = station->saveToTable();
    const auto field = [](Json& table, int index) -> Json& { return table[static_cast<std::size_t>(index)]["data"]; };
    const auto stationData = [&](Json& table) -> Json& { return field(table, 0); };
    const auto coreIndex = [&](Json& table) { return stationData(table)["core"].get<int>(); };
    const auto firstCell = [&](Json& table) { return stationData(table)["cells"][0].get<int>(); };

    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        // The list index at which the load looks for the station. Two cases leave the table intact
        // and break only this index.
        int stationIndex = 0;
    };
    const Case cases[] = {
        {"links list of three",
         [&](Json& t) {
             field(t, firstCell(t))["links"] = Json::array({1, 0, 0});
         }},
        {"door list of five",
         [&](Json& t) {
             field(t, firstCell(t))["potentialDoors"] = Json::array({1, 0, 0, 1, 1});
         }},
        {"room without entrance", [&](Json& t) { field(t, coreIndex(t))["entrance"] = -1; }},
        {"entrance outside the room",
         [&](Json& t) { field(t, coreIndex(t))["entrance"] = stationData(t)["cells"].back(); }},
        {"no station", [](Json&) {}, -1},
        {"station index beyond the table", [](Json&) {}, 1 << 20},
        {"inventory refers to a cell", [&](Json& t) { field(t, coreIndex(t))["inventory"] = firstCell(t); }},
        {"core refers to a plain cell", [&](Json& t) { stationData(t)["core"] = firstCell(t); }},
        {"root is no station", [&](Json& t) { t[0]["t"] = Cell::kClassPath; }},
        {"cell index beyond the table", [&](Json& t) { stationData(t)["cells"][0] = 99999; }},
        {"none inside the room list", [&](Json& t) { stationData(t)["rooms"][1] = -1; }},
        {"unknown class", [&](Json& t) { t[static_cast<std::size_t>(firstCell(t))]["t"] = "com.example.Evil"; }},
        {"cell type out of range", [&](Json& t) { field(t, firstCell(t))["type"] = 12; }},
        {"upgrade out of range", [&](Json& t) { field(t, stationData(t)["rooms"][1].get<int>())["upgrade"] = 8; }},
        {"no core", [&](Json& t) { stationData(t)["core"] = -1; }},
        {"no spawn queue", [&](Json& t) { stationData(t)["spawner"] = -1; }},
        {"saved minions", [&](Json& t) { stationData(t)["minions"] = Json::array({1}); }},
        {"base room count beyond the rooms", [&](Json& t) { stationData(t)["baseRoomCount"] = 99; }},
        {"a count that is text",
         [&](Json& t) { field(t, field(t, coreIndex(t))["inventory"].get<int>())["resources"][1] = "x"; }},
        {"a count below nothing",
         [&](Json& t) { field(t, field(t, coreIndex(t))["inventory"].get<int>())["resources"][1] = -1; }},
        {"room of another station",
         [&](Json& t) {
             // Appends a second, empty station entry and points the core's station reference at
             // it.
             t.push_back({{"t", Station::kClassPath}, {"data", Json::object()}});
             field(t, coreIndex(t))["station"] = static_cast<int>(t.size()) - 1;
         }},
        {"table is not a list", [](Json& t) { t = Json::object(); }},
    };
    for (const Case& c : cases) {
        // Each case breaks its own copy of the good table.
        Json broken = good;
        c.breakIt(broken);
        EXPECT_THROW(Station::loadFromTable(broken, c.stationIndex), LoadError) << c.what;
    }
    // A failed load leaves nothing behind that spoils the next one.
    Json extraFlags = good;
    // The table holds eleven upgrade flags, and the flags after the eighth are set. The load keeps
    // exactly eight flags, all false, so the extra ones are neither kept nor applied.
    stationData(extraFlags)["upgrades"] = Json::array({0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1});
    Station* loaded = Station::loadFromTable(extraFlags, 0);
    EXPECT_EQ(loaded->upgrades, std::vector<bool>(8, false));
}

}  // namespace
}  // namespace bh
