#include "fuzz/targets/StationWorld.h"

#include <optional>
#include <string>
#include <utility>

#include "core/Settings.h"
#include "core/WorldArena.h"
#include "core/WorldRandom.h"
#include "grid/GridManager.h"
#include "grid/LevelData.h"
#include "grid/LevelError.h"
#include "grid/Station.h"
#include "grid/StationClasses.h"
#include "grid/StationHooks.h"
#include "platform/JsonText.h"
#include "save/ClassRegistry.h"
#include "save/Deserializer.h"
#include "save/LoadError.h"
#include "save/Serializer.h"
#include "support/StationModelTestSupport.h"

namespace fuzz {

StationWorld::StationWorld() {
    bh::Settings::resetToDefaults();
    bh::WorldRandom::seed(1);
    bh::Serializer::reset();
    bh::Deserializer::reset();
    bh::GridManager::clearResourceCellCache();
    bh::registerStationClasses();
    bh::ClassRegistry::add<bh::RecordingSpawnQueue>(bh::RecordingSpawnQueue::kClassPath);
    bh::StationHooks::reset();
    bh::StationHooks::setSpawnQueueMaker([](bh::Station&) { return bh::WorldArena::make<bh::RecordingSpawnQueue>(); });
}

StationWorld::~StationWorld() {
    bh::LevelData::resetLoader();
    bh::StationHooks::reset();
    bh::GridManager::clearResourceCellCache();
    bh::Serializer::reset();
    bh::Deserializer::reset();
    bh::WorldArena::releaseAll();
    bh::Settings::resetToDefaults();
}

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
    if (pf::JsonText::write(loaded->saveToTable()) != first) return "saving the loaded station changes the table";
    return "";
}

Verdict StationWorld::checkLevel(pf::Bitmap level) {
    bh::Station* station = createStation(std::move(level));
    if (station == nullptr) return "";
    play(*station);
    return checkSaveLoadSave(*station);
}

}  // namespace fuzz
