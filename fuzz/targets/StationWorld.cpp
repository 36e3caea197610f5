#include "fuzz/targets/StationWorld.h"

#include <optional>
#include <string>
#include <utility>

#include "core/ServiceRegistry.h"
#include "core/WorldArena.h"
#include "core/WorldRandom.h"
#include "grid/GridManager.h"
#include "grid/LevelData.h"
#include "grid/LevelError.h"
#include "grid/Station.h"
#include "platform/JsonText.h"
#include "save/LoadError.h"
#include "support/SimHarness.h"
#include "world/World.h"

namespace fuzz {

// The world of a real game: every saved class of the world, so saved tables may hold minions, jobs,
// spawn items, enemies and room modules.
StationWorld::StationWorld() {
    bh::ServiceRegistry::resetAll();
    bh::WorldRandom::seed(1);
    bh::World::install();
}

StationWorld::~StationWorld() { bh::ServiceRegistry::resetAll(); }

bh::Station* StationWorld::createStation(pf::Bitmap level) {
    bh::LevelData::setLoader(
        [image = std::move(level)](const std::string&) { return std::optional<pf::Bitmap>(image); });
    auto* station = bh::WorldArena::make<bh::Station>();
    try {
        bh::GridManager::createStation(*station, "fuzz");
    } catch (const bh::LevelError&) {
        return nullptr;
    }
    return station;
}

void StationWorld::play(bh::Station& station) {
    for (const double dt : {1.0 / 60, 1.0 / 60, 0.5, 2.5, 10.0, 1.0 / 60}) station.update(dt);
}

Verdict StationWorld::checkSaveLoadSave(bh::Station& station) {
    const std::string first = pf::JsonText::write(station.saveToTable());
    const std::optional<bh::Json> parsed = pf::JsonText::parse(first);
    if (!parsed) return "a saved table is no JSON text";
    bh::Station* loaded = nullptr;
    try {
        loaded = bh::Station::loadFromTable(*parsed);
    } catch (const bh::LoadError& error) {
        return std::string("a saved table does not load: ") + error.what();
    }
    // A counted module's count timer is saved but never read back: it cannot take part.
    const std::string again = pf::JsonText::write(loaded->saveToTable());
    if (bh::SimHarness::withoutUnreadValues(again) != bh::SimHarness::withoutUnreadValues(first)) {
        return "saving the loaded station changes the table";
    }
    return "";
}

Verdict StationWorld::checkLevel(pf::Bitmap level) {
    bh::Station* station = createStation(std::move(level));
    if (station == nullptr) return "";
    play(*station);
    return checkSaveLoadSave(*station);
}

}  // namespace fuzz
