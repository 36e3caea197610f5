// The saved-object target fuzzes the loading of real saves of this game: every committed seed must
// load (a seed the load refuses cleanly passes the replay but fuzzes nothing), and so must a fresh
// save of a mid-game holding every kind of room module, crew on every job, arrivals still to come
// and enemies of every kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/WorldArena.h"
#include "fuzz/FuzzTargets.h"
#include "platform/JsonText.h"
#include "save/ClassRegistry.h"
#include "save/LoadError.h"
#include "support/EconomyFixture.h"
#include "support/FreshServices.h"
#include "support/LogCapture.h"
#include "support/SimHarness.h"
#include "world/World.h"
#include "world/actors/EnemyManager.h"
#include "world/actors/EnemyPyramid.h"
#include "world/actors/EnemyScout.h"
#include "world/actors/EnemyWorm.h"
#include "world/actors/InstaBuilder.h"
#include "world/actors/SpawnItem.h"
#include "world/grid/Core.h"
#include "world/grid/Station.h"
#include "world/modules/BarrackModule.h"
#include "world/modules/GardenModule.h"
#include "world/modules/HarvesterModule.h"
#include "world/modules/KitchenModule.h"
#include "world/modules/MonolithModule.h"
#include "world/modules/ReactorModule.h"
#include "world/modules/WeaponModule.h"
#include "world/tasks/InstantConstructionTask.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> committedSeeds() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(BRENHAVLIN_SOURCE_DIR) / "fuzz/corpus/saved_objects")) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string textOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The economy station some way into a game: a room of every kind built (the extractor on the field),
// one more under construction, a crew on every job and an instant builder, the monolith's crew on
// its way, and scouts, worms and a pyramid over it.
std::string midGameSave() {
    SimHarness h(test::kEconomyStation);
    h.runSeconds(8);
    test::buildRoom(h, CellType::harvester, 7, 7);
    for (const CellType type :
         {CellType::reactor, CellType::garden, CellType::kitchen, CellType::weapon, CellType::barrack}) {
        Room* room = h.placeSomewhere(type);
        if (room != nullptr) h.complete(room);
    }
    h.placeSomewhere(CellType::reactor);  // left unfinished: work for the builders
    for (int k = 0; k < 8; ++k) h.addMinion(h.station().core->doorstep);
    h.run(2);
    for (const TaskType kind : {TaskType::construction, TaskType::construction, TaskType::supply, TaskType::reactor,
                                TaskType::weapons, TaskType::research}) {
        EXPECT_TRUE(h.assign(kind, TaskType::idle)) << taskTypeName(kind);
    }
    h.enemies().spawn(true);  // the scouts
    h.enemies().spawn(true);  // a wave of worms
    h.station().addEnemy(WorldArena::make<EnemyPyramid>(-6.0, -6.0));
    h.runSeconds(6);
    h.station().addMinion(WorldArena::make<InstaBuilder>(&h.station(), h.station().core->doorstep));
    h.unlock(Upgrade::instantCrew);
    h.run(3);
    return h.stateText();
}

// Loads the saved text in a fresh world; the load error's text when it is refused.
std::optional<std::string> refusalOf(const std::string& saved) {
    test::FreshServices services;
    World::install();
    const std::optional<Json> table = pf::JsonText::parseOrdered(saved);
    if (!table) return "no JSON text";
    try {
        Station::loadFromTable(*table);
    } catch (const LoadError& error) {
        return error.what();
    }
    return std::nullopt;
}

fuzz::Verdict throughTheTarget(const std::string& saved) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(saved.data());
    return fuzz::savedObjects({bytes, saved.size()});
}

TEST(SavedObjectsSeedTest, EveryCommittedSeedIsASaveThatLoadsAndPassesTheTarget) {
    const std::vector<fs::path> seeds = committedSeeds();
    ASSERT_GE(seeds.size(), 2u);
    test::LogCapture quiet;
    for (const fs::path& seed : seeds) {
        SCOPED_TRACE(seed.filename().string());
        const std::string saved = textOf(seed);
        EXPECT_EQ(refusalOf(saved), std::nullopt) << "a seed the load refuses fuzzes nothing";
        EXPECT_EQ(throughTheTarget(saved), "");
    }
}

// Saving, loading and saving again gives the same text (but for the values a load never reads
// back: a scout's ping and a module's check cooldown) for a save that names every saved class of
// the world, so no class can slip past the target's check.
TEST(SavedObjectsSeedTest, AFreshMidGameSaveNamingEverySavedClassLoadsAndSavesAlike) {
    test::LogCapture quiet;
    const std::string saved = midGameSave();
    std::vector<std::string> classes;
    {
        test::FreshServices services;
        World::install();
        classes = ClassRegistry::paths();
    }
    ASSERT_FALSE(classes.empty());
    for (const std::string& path : classes) {
        EXPECT_NE(saved.find("\"" + path + "\""), std::string::npos) << path << " is not in the save";
    }
    EXPECT_EQ(refusalOf(saved), std::nullopt);
    EXPECT_EQ(throughTheTarget(saved), "");
}

}  // namespace
}  // namespace bh
