#include <string>

#include "actors/EnemyManager.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/FuzzPlayerFolder.h"
#include "fuzz/targets/StationWorld.h"
#include "grid/BuildManager.h"
#include "grid/Station.h"
#include "platform/KeyValueStore.h"
#include "progression/SaveManager.h"

namespace fuzz {
namespace {

// The input as the "objects" of a store that holds a saved game, restored the way a resumed game
// is: through the save store's load, with the build manager and the waves taking what it reads.
Verdict loadThroughStore(const std::string& table) {
    bh::SaveManager::init(storePlatform().platform());
    bh::BuildManager build;
    bh::EnemyManager enemies(build, storePlatform().platform().tweens());
    bh::SaveManager::setObjects(&build, &enemies, nullptr, nullptr);
    bh::SaveManager::data().assign({{"station", 0},
                                    {"version", "11"},
                                    {"enemies", R"({"wave":0,"cooldown":10,"enabled":true,"warned":false})"},
                                    {"game_mode", "0"},
                                    {"objects", table}});
    if (!bh::SaveManager::load()) return "";  // refused cleanly
    if (build.station->core == nullptr) return "a loaded station has no core";
    StationWorld::play(*build.station);
    return StationWorld::checkSaveLoadSave(*build.station);
}

}  // namespace

Verdict savedObjects(Input input) {
    emptyPlayerFolder();
    StationWorld world;  // outlives the load: it puts every service back when it goes
    Verdict verdict = loadThroughStore(std::string(asText(input)));
    bh::SaveManager::reset();
    return verdict;
}

}  // namespace fuzz
