// Saving a station whose economy runs: every module and every job comes back as it was (a second
// save writes the same text, but for the value a counted module writes and never reads back), and
// broken records of each of their classes fail the load cleanly.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/WorldArena.h"
#include "platform/JsonText.h"
#include "save/LoadError.h"
#include "support/EconomyFixture.h"
#include "world/actors/InstaBuilder.h"
#include "world/actors/Minion.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/ResourceCell.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/BarrackModule.h"
#include "world/modules/GardenModule.h"
#include "world/modules/HarvesterModule.h"
#include "world/modules/KitchenModule.h"
#include "world/modules/MonolithModule.h"
#include "world/modules/ReactorModule.h"
#include "world/modules/WeaponModule.h"
#include "world/tasks/ConstructionTask.h"
#include "world/tasks/InstantConstructionTask.h"
#include "world/tasks/ReactorTask.h"
#include "world/tasks/ResearchTask.h"
#include "world/tasks/SupplyKitchenTask.h"
#include "world/tasks/WeaponTask.h"

namespace bh {
namespace {

// Extends the economy fixture with a module lookup and a scene that puts every saved module and
// job class into the station.
class EconomySaveTest : public test::EconomyFixture {
protected:
    // The first module of class M on the station.
    template <class M>
    M* first() const {
        for (Room* room : h_.station().rooms) {
            // dynamic_cast gives null for a room whose module is of another class, so the search
            // moves on.
            if (auto* module = dynamic_cast<M*>(room->module)) return module;
        }
        return nullptr;
    }

    // Every module and every job at work: a room under construction with its builders, food
    // service for quarters in production, an engineer, a defender, a researcher, an extractor and
    // an instant builder waiting for a room.
    void busyEconomy() {
        // Garden, kitchen, quarters and extractor come first, so food service and extraction have
        // rooms to work for during the 20 s run.
        built(CellType::garden, 1, 6);
        built(CellType::kitchen, 4, 9);
        built(CellType::barrack, 5, 3);
        built(CellType::harvester, 7, 7);
        // Four minions at the core's doorstep; one frame passes before jobs are assigned to them.
        for (int k = 0; k < 4; ++k) h_.addMinion(h_.station().core->doorstep);
        h_.frame();
        assign(TaskType::supply, 1);
        assign(TaskType::research, 1);
        assign(TaskType::construction, 2);
        h_.runSeconds(20);
        built(CellType::weapon, 8, 4);
        built(CellType::reactor, 1, 8);
        h_.frame();
        assign(TaskType::weapons, 1);
        assign(TaskType::reactor, 1);
        // A floor piece left unfinished, so construction jobs are still open when the save is
        // taken.
        place(CellType::floor, 1, 4);
        h_.station().addMinion(WorldArena::make<InstaBuilder>(&h_.station(), h_.station().core->doorstep));
        // The last 5 s let the newly assigned jobs start before a test saves.
        h_.runSeconds(5);
    }
};

TEST_F(EconomySaveTest, ASecondSaveOfALoadedEconomyWritesTheSameText) {
    busyEconomy();
    // Holds the text that was saved before the station was reloaded from it.
    const std::string saved = h_.saveAndLoad();
    // Each class path found in the saved text shows that class was saved at least once, so the
    // comparison below covers it.
    for (const char* path :
         {ReactorModule::kClassPath, GardenModule::kClassPath, KitchenModule::kClassPath, HarvesterModule::kClassPath,
          BarrackModule::kClassPath, WeaponModule::kClassPath, MonolithModule::kClassPath, ReactorTask::kClassPath,
          SupplyKitchenTask::kClassPath, ConstructionTask::kClassPath, InstantConstructionTask::kClassPath,
          WeaponTask::kClassPath, ResearchTask::kClassPath}) {
        EXPECT_NE(saved.find(path), std::string::npos) << path;
    }
    // The reloaded station saves again, and its text must match the first text exactly once the
    // values that are written but never read are stripped.
    EXPECT_EQ(h_.station().saveToText(), SimHarness::withoutUnreadValues(saved));
    // And the loaded economy runs on.
    h_.runSeconds(30);
}

// What a load restores and what starts afresh.
TEST_F(EconomySaveTest, ALoadedEconomyCarriesOn) {
    busyEconomy();
    auto* quarters = first<BarrackModule>();
    ASSERT_NE(quarters, nullptr);
    // Set by hand just before saving, so a match after the load can only come from the save.
    quarters->minionsProduced = 3;
    quarters->countCooldown = 1.25;
    auto* weapons = first<WeaponModule>();
    // A nonzero cooldown that the load is expected to drop.
    weapons->_checkCooldown = 1.5;
    const double fieldLeft = first<HarvesterModule>()->source->_value;

    // Pointers taken before this line refer to the old station, so each module is looked up again.
    h_.saveAndLoad();
    quarters = first<BarrackModule>();
    EXPECT_EQ(quarters->minionsProduced, 3);
    EXPECT_EQ(quarters->countCooldown, 1.25);
    EXPECT_EQ(first<WeaponModule>()->_checkCooldown, 0.0) << "written, never read back";
    auto* extractor = first<HarvesterModule>();
    ASSERT_NE(extractor->source, nullptr);
    EXPECT_EQ(extractor->source->_value, fieldLeft);
    // The extractor's source must be the very cell at its coordinates in the loaded station, not a
    // separate one.
    EXPECT_EQ(h_.station().get(extractor->source->x, extractor->source->y), extractor->source)
        << "the loaded source is the station's loaded cell";
    auto* monolith = first<MonolithModule>();
    // After the load, the monolith module's own room and its monolith room are the same object.
    EXPECT_EQ(monolith->_monolithRoom, monolith->_room);
    for (const Minion* minion : h_.minions()) {
        if (auto* research = dynamic_cast<ResearchTask*>(minion->task)) {
            // Researchers come back with the laser sound already marked as played.
            EXPECT_TRUE(research->triggeredLaserSound);
        }
        // Builders rebuild their resource list on load instead of reading it, and it has three
        // entries.
        if (auto* building = dynamic_cast<ConstructionTask*>(minion->task)) {
            EXPECT_EQ(building->resources.size(), 3u) << "the resource list is made again";
        }
    }
}

// Every new saved class refuses a broken record, and the load fails as a whole.
TEST_F(EconomySaveTest, BrokenEconomyRecordsFailTheLoad) {
    busyEconomy();
    // Parsed with key order kept, so each broken copy differs from the good one only in the field
    // a case changes.
    const Json good = *pf::JsonText::parseOrdered(h_.station().saveToText());
    // Index of the first record whose "t" names the class path, or -1 when no record has it.
    const auto indexOf = [](const Json& table, std::string_view path) {
        for (std::size_t k = 0; k < table.size(); ++k) {
            if (table[k]["t"] == path) return static_cast<int>(k);
        }
        return -1;
    };
    const auto data = [&](Json& table, std::string_view path) -> Json& {
        const int index = indexOf(table, path);
        // A missing class throws, so no case can pass without breaking anything.
        if (index < 0) throw std::logic_error("no " + std::string(path) + " in the saved table");
        return table[static_cast<std::size_t>(index)]["data"];
    };
    // Indices of a plain cell and of the core, used to point references at a record of the wrong
    // class.
    const auto cellIndex = [&](const Json& table) { return indexOf(table, Cell::kClassPath); };
    const auto coreIndex = [&](const Json& table) { return indexOf(table, Core::kClassPath); };
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
    };
    // Each case breaks one field of one record: a reference to nothing or to the wrong class, a
    // number out of range or not a number, or a job type that names another job.
    const Case cases[] = {
        {"a module without a room", [&](Json& t) { data(t, ReactorModule::kClassPath)["room"] = -1; }},
        {"a module whose room is a cell", [&](Json& t) { data(t, GardenModule::kClassPath)["room"] = cellIndex(t); }},
        {"a module of another room", [&](Json& t) { data(t, KitchenModule::kClassPath)["room"] = coreIndex(t); }},
        {"a module producing beyond the resources",
         [&](Json& t) { data(t, ReactorModule::kClassPath)["produces"] = 9; }},
        {"a module whose progress is text", [&](Json& t) { data(t, GardenModule::kClassPath)["progress"] = "half"; }},
        {"a module whose progress is negative", [&](Json& t) { data(t, GardenModule::kClassPath)["progress"] = -0.5; }},
        {"a module a billion cycles along", [&](Json& t) { data(t, BarrackModule::kClassPath)["progress"] = 1e9; }},
        {"a crew count that is no number", [&](Json& t) { data(t, WeaponModule::kClassPath)["minionCount"] = "two"; }},
        {"an extractor mining a plain cell",
         [&](Json& t) { data(t, HarvesterModule::kClassPath)["source"] = cellIndex(t); }},
        {"quarters whose production is a number list",
         [&](Json& t) { data(t, BarrackModule::kClassPath)["producingMinion"] = Json::array({1}); }},
        {"quarters started a fraction of a minion beyond range",
         [&](Json& t) { data(t, BarrackModule::kClassPath)["minionsProduced"] = 1e12; }},
        {"a monolith module without its monolith",
         [&](Json& t) { data(t, MonolithModule::kClassPath)["monolithRoom"] = -1; }},
        {"a monolith module whose monolith is the core",
         [&](Json& t) { data(t, MonolithModule::kClassPath)["monolithRoom"] = coreIndex(t); }},
        {"an engineer of another kind", [&](Json& t) { data(t, ReactorTask::kClassPath)["type"] = 4; }},
        {"a defender of another kind", [&](Json& t) { data(t, WeaponTask::kClassPath)["type"] = 1; }},
        {"a researcher of another kind", [&](Json& t) { data(t, ResearchTask::kClassPath)["type"] = 0; }},
        {"a food server of another kind", [&](Json& t) { data(t, SupplyKitchenTask::kClassPath)["type"] = 3; }},
        {"a builder of another kind", [&](Json& t) { data(t, ConstructionTask::kClassPath)["type"] = 2; }},
        {"an instant builder's job of another kind",
         [&](Json& t) { data(t, InstantConstructionTask::kClassPath)["type"] = 5; }},
        {"a supply job with a home type beyond the list",
         [&](Json& t) { data(t, SupplyKitchenTask::kClassPath)["homeType"] = 12; }},
        {"a supply job with a source type below the list",
         [&](Json& t) { data(t, ConstructionTask::kClassPath)["sourceType"] = -2; }},
        {"a job whose source is a module",
         [&](Json& t) { data(t, ReactorTask::kClassPath)["sourceRoom"] = indexOf(t, ReactorModule::kClassPath); }},
    };
    // The unbroken table must load, so every throw below comes from the one broken field.
    ASSERT_NO_THROW(Station::loadFromTable(good));
    for (const Case& c : cases) {
        // Each case works on a fresh copy, so the breaks never add up.
        Json broken = good;
        c.breakIt(broken);
        // Only LoadError counts; any other exception, or a load that succeeds, fails the case.
        EXPECT_THROW(Station::loadFromTable(broken), LoadError) << c.what;
    }
}

}  // namespace
}  // namespace bh
