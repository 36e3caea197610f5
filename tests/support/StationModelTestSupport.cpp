/*
 * Gives each station-model test a fresh world: SetUp resets every service, seeds the random
 * sources with 1, installs the world's saved classes and a level loader, and sends log lines to
 * `logLines_`, while TearDown undoes the sink and resets again. Levels come from a name-to-picture
 * registry that `addLevel` fills and the loader reads first, falling back to PNG files under the
 * source tree. `stationFrom` and `stationFromShippedMap` build stations through `GridManager` with
 * the fixture's recording effects. `place` builds a room cell by cell and hands it to the station
 * with the links and entrance it found.
 */
#include "support/StationModelTestSupport.h"

#include <algorithm>
#include <map>

#include "assetgen/LevelMaps.h"
#include "core/ServiceRegistry.h"
#include "core/WorldArena.h"
#include "core/WorldRandom.h"
#include "platform/Log.h"
#include "platform/sdl/PngFile.h"
#include "world/World.h"
#include "world/actors/Spawner.h"
#include "world/grid/Cell.h"
#include "world/grid/GridManager.h"
#include "world/grid/LevelData.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {

namespace {

// A function-local static, so the loader lambda below, which captures nothing, can still reach it;
// SetUp clears it so one test's pictures never serve the next.
std::map<std::string, std::vector<std::string>>& asciiLevels() {
    static std::map<std::string, std::vector<std::string>> levels;
    return levels;
}

}  // namespace

// The reset comes before the seed, the class install and the loader, so every test starts from the
// same random sequence and the same hooks.
void StationModelTest::SetUp() {
    ServiceRegistry::resetAll();
    WorldRandom::seed(1);
    World::install();
    asciiLevels().clear();
    // A registered picture wins over a file: after addLevel("fixture", ...), a request for
    // LevelData::pathOf("fixture") gets the picture's bitmap, and any other path is read as a PNG
    // relative to the source directory.
    LevelData::setLoader([](const std::string& path) -> std::optional<pf::Bitmap> {
        for (const auto& [name, picture] : asciiLevels()) {
            if (LevelData::pathOf(name) == path) return assetgen::bitmapFromAscii(picture);
        }
        return pf::readPngFile(std::string(BRENHAVLIN_SOURCE_DIR) + "/" + path);
    });
    // The sink captures `this`, which is why TearDown clears it before the fixture goes away.
    pf::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
}

void StationModelTest::TearDown() {
    pf::setLogSink({});
    ServiceRegistry::resetAll();
}

// A second picture under the same name replaces the first.
void StationModelTest::addLevel(const std::string& name, const std::vector<std::string>& picture) {
    asciiLevels()[name] = picture;
}

// Every call registers under "fixture", so a later call in the same test replaces the earlier
// picture before the new station loads it.
Station* StationModelTest::stationFrom(const std::vector<std::string>& picture) {
    addLevel("fixture", picture);
    auto* station = WorldArena::make<Station>();
    station->setEffects(&effects_);
    GridManager::createStation(*station, "fixture");
    return station;
}

Station* StationModelTest::stationFromShippedMap(const std::string& name) {
    auto* station = WorldArena::make<Station>();
    station->setEffects(&effects_);
    GridManager::createStation(*station, name);
    return station;
}

Room* StationModelTest::place(Station& station, CellType type, std::initializer_list<CellPos> cells) {
    auto* room = WorldArena::make<Room>(type, 0);
    for (const CellPos& position : cells) room->set(position.x, position.y, WorldArena::make<Cell>(type));
    GridManager::mergeAndMarkDoors(*room);
    // No links leaves the room without an entrance or doorstep, and it is added with an empty link
    // map.
    const std::optional<LinkMap> links = GridManager::makeLinks(station, *room);
    std::optional<CellPos> entrance;
    std::optional<CellPos> doorstep;
    if (links) {
        // The first potential entrance in the map's iteration order is taken; later ones are
        // ignored.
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

// Throws rather than returning null, so the test stops at the first use of a missing queue.
Spawner& StationModelTest::spawnQueueOf(const Station& station) {
    if (station.spawner == nullptr) throw std::logic_error("the station has no spawn queue");
    return *station.spawner;
}

Cell& cellAt(const Station& station, int x, int y) {
    Cell* cell = station.get(x, y);
    if (cell == nullptr) throw std::logic_error("no station cell at " + std::to_string(x) + "," + std::to_string(y));
    return *cell;
}

}  // namespace bh
