#include <string>

#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/FuzzPlayerFolder.h"
#include "fuzz/targets/StationWorld.h"
#include "platform/KeyValueStore.h"
#include "progression/SaveManager.h"
#include "world/World.h"

namespace fuzz {
namespace {

// The input as the "objects" of a store that holds a saved game, restored the way a resumed game
// is: through the save store's load, which hands the station and the saved waves to the world.
bool loadThroughStore(bh::World& world, const std::string& table) {
    bh::SaveManager::init(storePlatform().platform());
    bh::SaveManager::setObjects(&world, nullptr, nullptr);
    bh::SaveManager::data().assign({{"station", 0},
                                    {"version", "11"},
                                    {"enemies", R"({"wave":0,"cooldown":10,"enabled":true,"warned":false})"},
                                    {"game_mode", "0"},
                                    {"objects", table}});
    return bh::SaveManager::load();
}

}  // namespace

Verdict savedObjects(Input input) {
    emptyPlayerFolder();
    StationWorld world;  // outlives the load: it puts every service back when it goes
    Verdict verdict;
    if (loadThroughStore(world.world(), std::string(asText(input)))) {  // else refused cleanly
        world.play();
        verdict = world.checkSaveLoadSave();
    }
    bh::SaveManager::reset();
    return verdict;
}

}  // namespace fuzz
