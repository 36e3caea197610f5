// The resource books the scenario harness keeps: every inventory change and every carried unit
// has a cause, and a unit that appears or vanishes without one is reported.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/CheckingLedger.h"
#include "support/SimHarness.h"
#include "world/actors/Minion.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

const std::vector<std::string> kRing = {
    "...............", "...............", "....#####......", "....#CCC#......", "....#CCC#......",
    "....#CCC#......", "....#####......", "...............", "...............",
};

SimHarness::Options unchecked() {
    SimHarness::Options options;
    options.checkInvariants = false;
    return options;
}

bool mentions(const std::vector<std::string>& problems, const std::string& words) {
    for (const std::string& problem : problems) {
        if (problem.find(words) != std::string::npos) return true;
    }
    return false;
}

// Each fault leaves a trace in the books.
TEST(ResourceLedgerTest, UnitsThatAppearOrVanishWithoutACauseAreReported) {
    struct Case {
        const char* what;
        std::function<void(SimHarness&)> fault;
        const char* reported;
    };
    const Case cases[] = {
        {"a count written directly",
         [](SimHarness& h) { h.station().core->inventory->resources[static_cast<int>(Resource::food)] += 1; },
         "holds 9 food, the books say 8"},
        {"a change without a cause", [](SimHarness& h) { h.station().core->inventory->remove(Resource::energy, 1); },
         "without a cause"},
        {"a unit put into a room already taken down",
         [](SimHarness& h) {
             Room* room = h.placeSomewhere(CellType::floor);
             h.remove(room);
             room->inventory->add(Resource::material, 1, ResourceFlow::dropOff);
         },
         "taken down, still holds 1 material"},
        {"a carried unit replaced by another",
         [](SimHarness& h) {
             Minion* minion = h.minions().front();
             minion->pickUp(Resource::food, *h.station().core->inventory);
             minion->pickUp(Resource::energy, *h.station().core->inventory);
         },
         "carries 0 food, the books say 1"},
    };
    for (const Case& c : cases) {
        SimHarness h(kRing, unchecked());
        h.runSeconds(7.5);
        ASSERT_TRUE(h.ledger().check(h.station()).empty()) << c.what;
        c.fault(h);
        const std::vector<std::string> problems = h.ledger().check(h.station());
        EXPECT_TRUE(mentions(problems, c.reported)) << c.what << ": " << ::testing::PrintToString(problems);
    }
}

// The causes that move, add and take units: the books balance through all of them.
TEST(ResourceLedgerTest, EveryCauseBalances) {
    SimHarness h(kRing);
    h.runSeconds(7.5);
    Inventory& core = *h.station().core->inventory;
    Minion* carrier = h.minions().front();

    Room* piece = h.placeSomewhere(CellType::floor);  // price: 1 energy, 1 material
    carrier->pickUp(Resource::energy, core);
    carrier->dropOff(*piece->inventory);
    carrier->pickUp(Resource::material, core);
    carrier->dropOff(*piece->inventory);
    h.frame();  // the room completes: its deliveries are built in
    ASSERT_TRUE(piece->constructed());

    Room* unfinished = h.placeSomewhere(CellType::floor);
    carrier->pickUp(Resource::energy, core);
    carrier->dropOff(*unfinished->inventory);
    h.remove(unfinished);  // its stock goes back to the core
    h.remove(piece);       // a finished room pays back part of its price: floor(0.75) is nothing

    carrier->pickUp(Resource::food, core);
    h.kill(*carrier);
    h.frame();  // lost with its carrier

    EXPECT_TRUE(h.ledger().check(h.station()).empty());
    EXPECT_EQ(h.ledger().total(ResourceFlow::spawned, Resource::energy), 15);
    EXPECT_EQ(h.ledger().total(ResourceFlow::builtIn, Resource::energy), -1);
    EXPECT_EQ(h.ledger().total(ResourceFlow::transfer, Resource::energy), 0) << "out of one room, into the core";
    EXPECT_EQ(h.ledger().total(ResourceFlow::lostWithCarrier, Resource::food), -1);
    EXPECT_EQ(core.get(Resource::energy), 14);
    EXPECT_EQ(core.get(Resource::material), 9);
    EXPECT_EQ(core.get(Resource::food), 7);
}

// Units added beyond an inventory's maximum are cut off and counted as such.
TEST(ResourceLedgerTest, UnitsCutOffAtAFullInventoryAreAccountedFor) {
    SimHarness h(kRing);
    h.runSeconds(7.5);
    Inventory& core = *h.station().core->inventory;
    ASSERT_EQ(core.get(Resource::food), 8);
    Minion* carrier = h.minions().front();
    carrier->pickUp(Resource::food, core);
    core.add(Resource::food, 1, ResourceFlow::produced);
    carrier->dropOff(core);  // the core is full again: the unit is lost
    EXPECT_EQ(core.get(Resource::food), 8);
    EXPECT_TRUE(h.ledger().check(h.station()).empty());
    EXPECT_EQ(h.ledger().cutOff(Resource::food), 1);
}

}  // namespace
}  // namespace bh
