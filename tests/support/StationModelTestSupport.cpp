#include "support/StationModelTestSupport.h"

#include <algorithm>
#include <map>

#include "assetgen/LevelMaps.h"
#include "core/ServiceRegistry.h"
#include "core/WorldArena.h"
#include "core/WorldRandom.h"
#include "grid/Cell.h"
#include "grid/GridManager.h"
#include "grid/LevelData.h"
#include "grid/Room.h"
#include "grid/Station.h"
#include "grid/StationClasses.h"
#include "platform/Log.h"
#include "platform/sdl/PngFile.h"
#include "save/Archive.h"
#include "save/ClassRegistry.h"

namespace bh {

namespace {

std::map<std::string, std::vector<std::string>>& asciiLevels() {
    static std::map<std::string, std::vector<std::string>> levels;
    return levels;
}

}  // namespace

void RecordingSpawnQueue::spawnResource(Room* room, Resource resource, double delay) {
    items.push_back({"resource", delay, nullptr, room, resource, 0.0, 0.0});
}

void RecordingSpawnQueue::spawnInstabuilder(Cell* cell, double delay) {
    items.push_back({"instabuilder", delay, cell, nullptr, Resource::none, 0.0, 0.0});
}

void RecordingSpawnQueue::spawnMinion(Cell* cell, double delay) {
    items.push_back({"minion", delay, cell, nullptr, Resource::none, 0.0, 0.0});
}

void RecordingSpawnQueue::spawnMinionWithOffset(Cell* cell, double delay, double offsetX, double offsetY) {
    items.push_back({"minion", delay, cell, nullptr, Resource::none, offsetX, offsetY});
}

void RecordingSpawnQueue::Item::archive(Archive& a) {
    a.field("kind", kind);
    a.field("delay", delay);
    a.ref("cell", cell);
    a.ref("room", room);
    a.enumField("resource", resource, kResourceCount);
    a.field("offsetX", offsetX);
    a.field("offsetY", offsetY);
}

void RecordingSpawnQueue::archive(Archive& a) {
    a.records("items", items);
    a.field("updatedFor", updatedFor);
}

void StationModelTest::SetUp() {
    ServiceRegistry::resetAll();
    WorldRandom::seed(1);
    registerStationClasses();
    ClassRegistry::add<RecordingSpawnQueue>(RecordingSpawnQueue::kClassPath);
    StationHooks::setSpawnQueueMaker([](Station&) { return WorldArena::make<RecordingSpawnQueue>(); });
    asciiLevels().clear();
    LevelData::setLoader([](const std::string& path) -> std::optional<pf::Bitmap> {
        for (const auto& [name, picture] : asciiLevels()) {
            if (LevelData::pathOf(name) == path) return assetgen::bitmapFromAscii(picture);
        }
        return pf::readPngFile(std::string(BRENHAVLIN_SOURCE_DIR) + "/" + path);
    });
    pf::setLogSink([this](const std::string& line) { logLines.push_back(line); });
}

void StationModelTest::TearDown() {
    pf::setLogSink({});
    ServiceRegistry::resetAll();
}

void StationModelTest::addLevel(const std::string& name, const std::vector<std::string>& picture) {
    asciiLevels()[name] = picture;
}

Station* StationModelTest::stationFrom(const std::vector<std::string>& picture) {
    addLevel("fixture", picture);
    auto* station = WorldArena::make<Station>();
    station->setEffects(&effects);
    GridManager::createStation(*station, "fixture");
    return station;
}

Station* StationModelTest::stationFromShippedMap(const std::string& name) {
    auto* station = WorldArena::make<Station>();
    station->setEffects(&effects);
    GridManager::createStation(*station, name);
    return station;
}

Room* StationModelTest::place(Station& station, CellType type, std::initializer_list<CellPos> cells) {
    auto* room = WorldArena::make<Room>(type, 0);
    for (const CellPos& position : cells) room->set(position.x, position.y, WorldArena::make<Cell>(type));
    GridManager::mergeAndMarkDoors(*room);
    const std::optional<LinkMap> links = GridManager::makeLinks(station, *room);
    std::optional<CellPos> entrance;
    std::optional<CellPos> doorstep;
    if (links) {
        for (const auto& [key, link] : *links) {
            if (!link.potentialEntrance) continue;
            entrance = link.one->getPosition();
            doorstep = link.two->getPosition();
            break;
        }
    }
    station.add(room, entrance, doorstep, links ? *links : LinkMap());
    return room;
}

RecordingSpawnQueue& StationModelTest::spawnQueueOf(const Station& station) {
    auto* queue = dynamic_cast<RecordingSpawnQueue*>(station.spawner);
    if (queue == nullptr) throw std::logic_error("the station has no recording spawn queue");
    return *queue;
}

Cell& cellAt(const Station& station, int x, int y) {
    Cell* cell = station.get(x, y);
    if (cell == nullptr) throw std::logic_error("no station cell at " + std::to_string(x) + "," + std::to_string(y));
    return *cell;
}

}  // namespace bh
