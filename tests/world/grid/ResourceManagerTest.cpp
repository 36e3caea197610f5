/*
 * Checks the station resource totals kept by ResourceManager: they are read from the station the
 * BuildManager holds and add the core's stock to that of finished rooms, leaving out deliveries to
 * unfinished rooms and material held by weapon rooms. The fixture builds a small station from a
 * five-row level, runs the core past its start delay and clears the enemy mark on every cell, and
 * roomWith places one-cell rooms above the corridor. Totals are counted when the manager is made
 * and again on each update, which fires a CHANGE event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/StationModelTestSupport.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Core.h"
#include "world/grid/GridManager.h"
#include "world/grid/Inventory.h"
#include "world/grid/ResourceManager.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

// The core at (-2, 0) with a corridor from (-1, 0) to (1, 0).
const std::vector<std::string> kResourceLevel = {".....", ".....", ".....", ".C###", "....."};

class ResourceManagerTest : public StationModelTest {
protected:
    void SetUp() override {
        StationModelTest::SetUp();
        // After a reset with no station, build_->station is filled in from the level registered as
        // fixture.
        build_ = std::make_unique<BuildManager>();
        build_->reset(nullptr);
        addLevel("fixture", kResourceLevel);
        GridManager::createStation(*build_->station, "fixture");
        // Runs the core just past Core::kStartDelay before any test adds to its stock.
        station().core->update(Core::kStartDelay + 0.1);
        // The corridor beside the core belongs to it; the rest is taken over for placing rooms.
        for (Cell* cell : station().cellsOrdered()) cell->enemy = false;
    }

    void TearDown() override {
        // The build manager goes first, while the base fixture's state is still in place.
        build_.reset();
        StationModelTest::TearDown();
    }

    Station& station() { return *build_->station; }

    // A one-cell room of `type` above the corridor at (x, -1), holding `goods`: as stock once
    // finished, as deliveries while unfinished.
    Room* roomWith(CellType type, int x, bool finished, std::vector<std::pair<Resource, int>> goods) {
        Room* room = place(station(), type, {{x, -1}});
        if (finished) {
            room->completeConstruction();
            // Only finished rooms get a cap of 20 per listed resource, above any amount these
            // tests add.
            for (const auto& [resource, amount] : goods) room->inventory->setMax(resource, 20);
        }
        for (const auto& [resource, amount] : goods) room->inventory->add(resource, amount);
        return room;
    }

    std::unique_ptr<BuildManager> build_;
};

TEST_F(ResourceManagerTest, TotalsCountOnlyFinishedRoomsAndNoWeaponsMaterial) {
    station().core->inventory->add(Resource::material, 4);
    station().core->inventory->add(Resource::energy, 5);
    station().core->inventory->add(Resource::food, 6);
    roomWith(CellType::reactor, -1, false, {{Resource::energy, 3}, {Resource::material, 1}});
    roomWith(CellType::garden, 0, true, {{Resource::rawfood, 7}, {Resource::material, 2}});
    roomWith(CellType::weapon, 1, true,
             {{Resource::material, 9}, {Resource::energy, 1}, {Resource::food, 2}, {Resource::rawfood, 1}});

    // Construction counts at once, so the totals below are read before any update; the weapon room
    // adds its energy, food and rawfood but not its 9 material, and the unfinished reactor adds
    // nothing.
    ResourceManager totals(*build_);
    int changes = 0;
    totals.addEventListener(ResourceManager::CHANGE, [&](pf::Event&) { ++changes; });
    EXPECT_EQ(totals.material, 4 + 2);
    EXPECT_EQ(totals.energy, 5 + 1);
    EXPECT_EQ(totals.food, 6 + 2);
    EXPECT_EQ(totals.rawfood, 7 + 1);

    station().core->inventory->remove(Resource::material, 4);
    totals.update();
    // The one update fires exactly one CHANGE, and the listener was added after the first count.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(totals.material, 2) << "every recount starts from zero";
}

TEST_F(ResourceManagerTest, DeliveriesToUnfinishedRoomsAreNotStock) {
    roomWith(CellType::barrack, 1, false, {{Resource::energy, 4}, {Resource::material, 6}, {Resource::food, 3}});
    ResourceManager totals(*build_);
    EXPECT_EQ(totals.material, 0);
    EXPECT_EQ(totals.energy, 0);
    EXPECT_EQ(totals.food, 0);
    EXPECT_EQ(totals.rawfood, 0);
}

TEST_F(ResourceManagerTest, TotalsFollowTheStationAfterAReset) {
    station().core->inventory->add(Resource::energy, 5);
    ResourceManager totals(*build_);
    EXPECT_EQ(totals.energy, 5);

    // A save and load give a station whose core starts with the same 5 energy, so 7 is reached
    // only by counting the 2 added to the loaded core.
    Station* loaded = Station::loadFromTable(station().saveToTable());
    build_->reset(loaded);
    loaded->core->inventory->add(Resource::energy, 2);
    totals.update();
    EXPECT_EQ(totals.energy, 7) << "the recount reads the station the build manager holds now";
}

TEST_F(ResourceManagerTest, CanAfford) {
    ResourceManager totals(*build_);
    struct Case {
        CellType type;
        int energy;
        int material;
        int food;
        bool affordable;
    };
    const std::vector<Case> cases = {
        {CellType::barrack, 4, 6, 4, true},                                         // exactly the price
        {CellType::barrack, 4, 6, 3, false},                                        // one food short
        {CellType::barrack, 3, 6, 4, false},                                        // one energy short
        {CellType::barrack, 4, 5, 4, false},                                        // one material short
        {CellType::harvester, 2, 3, 0, true},                                       // no food in the price
        {CellType::reactor, 100, 100, 100, true}, {CellType::core, 0, 0, 0, true},  // no price of its own
    };
    for (const Case& c : cases) {
        // canAfford reads these public fields as set, without a recount; the cases put the barrack
        // price at 4 energy, 6 material and 4 food and the harvester's at 2 energy and 3 material.
        totals.energy = c.energy;
        totals.material = c.material;
        totals.food = c.food;
        EXPECT_EQ(totals.canAfford(c.type), c.affordable)
            << cellTypeName(c.type) << " " << c.energy << "/" << c.material << "/" << c.food;
    }
}

TEST_F(ResourceManagerTest, NumberOfOneResource) {
    ResourceManager totals(*build_);
    totals.material = 1;
    totals.energy = 2;
    totals.rawfood = 3;
    totals.food = 4;
    const std::vector<std::pair<Resource, int>> cases = {
        {Resource::material, 1}, {Resource::energy, 2},  {Resource::rawfood, 3}, {Resource::food, 4},
        {Resource::_null, -1},   {Resource::weapon, -1}, {Resource::empty, -1},  {Resource::none, -1},
    };
    // Only the four counted resources have a total; every other value gives -1.
    for (const auto& [resource, expected] : cases) {
        EXPECT_EQ(totals.getNumResources(resource), expected) << resourceName(resource);
    }
}

}  // namespace
}  // namespace bh
