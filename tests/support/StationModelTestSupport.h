#pragma once
// Shared set-up for the station model's tests: a clean world per test, a recording spawn queue
// and effects, levels drawn as ASCII pictures, and room placement the way the build flow places.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/CellPos.h"
#include "core/CellType.h"
#include "core/RecordingWorldEffects.h"
#include "core/Resource.h"
#include "grid/SpawnQueue.h"
#include "grid/StationHooks.h"
#include "save/Serializable.h"

namespace bh {

class Cell;
class Room;
class Station;

// What the station queued, kept so tests can look at it, and saved so round trips include it.
class RecordingSpawnQueue : public SpawnQueue {
public:
    static constexpr const char* kClassPath = "test.RecordingSpawnQueue";

    struct Item {
        std::string kind;  // "minion", "instabuilder" or "resource"
        double delay = 0.0;
        Cell* cell = nullptr;
        Room* room = nullptr;
        Resource resource = Resource::none;
        double offsetX = 0.0;
        double offsetY = 0.0;

        void archive(Archive& a);
    };

    RecordingSpawnQueue() { serializecomplex = true; }
    explicit RecordingSpawnQueue(Blank blank) : SpawnQueue(blank) {}

    std::vector<Item> items;
    double updatedFor = 0.0;

    void spawnResource(Room* room, Resource resource, double delay) override;
    void spawnInstabuilder(Cell* cell, double delay) override;
    void spawnMinion(Cell* cell, double delay) override;
    void spawnMinionWithOffset(Cell* cell, double delay, double offsetX, double offsetY) override;
    void update(double dt) override { updatedFor += dt; }
    void checkLoaded(const Station&) const override {}

    std::string_view classPath() const override { return kClassPath; }
    void archive(Archive& a) override;
};

// Every test starts with every service at its start state (settings, random sources, an empty
// world, ...), then installs a recording spawn queue, the station's saved classes and a level loader.
class StationModelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Serves levels from ASCII pictures (legend of assetgen/LevelMaps.h) instead of files.
    void addLevel(const std::string& name, const std::vector<std::string>& picture);
    // A new station created from an ASCII level.
    Station* stationFrom(const std::vector<std::string>& picture);
    // A new station created from a shipped map file under assets/images/.
    Station* stationFromShippedMap(const std::string& name);

    // Places a room of `type` with cells at the given station positions, the way the build flow
    // does: inner passages and door sides, door links to the station, the first potential entrance
    // as entrance with the cell it links to as doorstep.
    Room* place(Station& station, CellType type, std::initializer_list<CellPos> cells);

    static RecordingSpawnQueue& spawnQueueOf(const Station& station);

    // What the stations made by stationFrom and stationFromShippedMap played and showed.
    RecordingWorldEffects effects;
    std::vector<std::string> logLines;
};

// Station cell at (x, y), failing the test when there is none.
Cell& cellAt(const Station& station, int x, int y);

}  // namespace bh
