#pragma once
// Shared set-up for the station model's tests: a clean world per test, recording effects, levels
// drawn as ASCII pictures, and room placement the way the build flow places.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/CellPos.h"
#include "core/CellType.h"
#include "core/RecordingWorldEffects.h"

namespace bh {

class Cell;
class Room;
class Spawner;
class Station;

// Every test starts with every service at its start state (settings, random sources, an empty
// world, ...), then installs the world's saved classes and a level loader.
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

    // What the station queued to arrive.
    static Spawner& spawnQueueOf(const Station& station);

    // What the stations made by stationFrom and stationFromShippedMap played and showed.
    RecordingWorldEffects effects_;
    std::vector<std::string> logLines_;
};

// Station cell at (x, y), failing the test when there is none.
Cell& cellAt(const Station& station, int x, int y);

}  // namespace bh
