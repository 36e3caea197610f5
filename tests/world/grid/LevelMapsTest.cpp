/*
 * Checks that the committed level images match what the generator makes, and that each shipped map
 * gives a game a sound start. The first two tests cover the generator: each committed PNG must
 * equal `bitmapFromAscii` of its map's picture, pixel for pixel, and the converter must reject bad
 * pictures. The last two load each map as a station. They check the core, free space beside it,
 * the monoliths and the bounds, then compare the three maps' material and enemy counts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "assetgen/LevelMaps.h"
#include "platform/sdl/PngFile.h"
#include "support/StationModelTestSupport.h"
#include "world/grid/Core.h"
#include "world/grid/GridManager.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

class LevelMapsTest : public StationModelTest {};

// For example, "map_plus" gives `<source dir>/assets/images/map_plus.png`, so the test reads the
// committed file itself.
std::string shippedPath(const std::string& name) {
    std::string path = BRENHAVLIN_SOURCE_DIR;
    path.append("/assets/images/").append(name).append(".png");
    return path;
}

// Counts the cells of one type that `GridManager::getCellType` returns for the station.
int countType(const Station& station, CellType type) {
    return static_cast<int>(GridManager::getCellType(station, type).size());
}

TEST_F(LevelMapsTest, CommittedImagesAreExactlyWhatTheGeneratorMakes) {
    ASSERT_EQ(assetgen::levelMaps().size(), 3u);
    for (const assetgen::LevelMap& map : assetgen::levelMaps()) {
        const pf::Bitmap made = assetgen::bitmapFromAscii(map.picture);
        const std::optional<pf::Bitmap> committed = pf::readPngFile(shippedPath(map.name));
        // A missing file stops the test; the message says to regenerate the images with make_maps.
        ASSERT_TRUE(committed.has_value()) << map.name << ": run make_maps";
        ASSERT_EQ(committed->width(), made.width()) << map.name;
        ASSERT_EQ(committed->height(), made.height()) << map.name;
        EXPECT_EQ(committed->pixels(), made.pixels()) << map.name << ": run make_maps";
    }
}

TEST_F(LevelMapsTest, AsciiPicturesRefuseUnknownSymbolsAndRaggedRows) {
    // "?" is not a known symbol; the next picture's rows are 2 and 1 characters long.
    EXPECT_THROW(assetgen::bitmapFromAscii({"C#", "#?"}), std::invalid_argument);
    EXPECT_THROW(assetgen::bitmapFromAscii({"C#", "#"}), std::invalid_argument);
    const pf::Bitmap bitmap = assetgen::bitmapFromAscii({".C#m", "x07."});
    EXPECT_EQ(bitmap.getPixel(1, 0), 0xFF0000u);
    EXPECT_EQ(bitmap.getPixel(2, 0), 0x00FF00u);
    EXPECT_EQ(bitmap.getPixel(3, 0), 0xFF00FFu);
    EXPECT_EQ(bitmap.getPixel(0, 1), 0x00FFFFu);
    EXPECT_EQ(bitmap.getPixel(1, 1), 0xFFFF00u);
    EXPECT_EQ(bitmap.getPixel(2, 1), 0xFFFF07u);
}

// What every shipped map must offer for a game to grow outward from the core.
TEST_F(LevelMapsTest, EveryMapStartsSmallAndLeavesTheMonolithsToDiscover) {
    for (const char* name : {"map", "map_plus", "map_zen"}) {
        SCOPED_TRACE(name);
        Station* station = stationFromShippedMap(name);
        const Core* core = station->core;

        // The 2 x 2 core with its four corridor stubs, the only cells touching it.
        EXPECT_EQ(countType(*station, CellType::core), 4);
        // With 4 core cells and 8 cells in all, this leaves exactly 4 floor cells, the stubs.
        for (const Cell* cell : core->cellsOrdered()) {
            EXPECT_TRUE(cell->type == CellType::core || cell->type == CellType::floor) << cell->toString();
        }
        EXPECT_EQ(core->numCells(), 8);
        EXPECT_NE(core->doorstep, nullptr);

        // Room for the first guided piece north-west of the core, next to the owned stub (0,-2).
        for (const CellPos p : {CellPos{-2, -4}, CellPos{-2, -3}, CellPos{-1, -3}, CellPos{-1, -2}}) {
            EXPECT_EQ(station->get(p.x, p.y), nullptr) << p.x << "," << p.y;
        }
        ASSERT_NE(station->get(0, -2), nullptr);
        EXPECT_FALSE(station->get(0, -2)->enemy);

        // All eight monoliths, each in a full ring of corridor cells.
        ASSERT_EQ(station->rooms.size(), 9u);
        EXPECT_EQ(station->baseRoomCount, 9);
        for (std::size_t i = 1; i < station->rooms.size(); ++i) {
            const auto* monolith = dynamic_cast<const MonolithRoom*>(station->rooms[i]);
            ASSERT_NE(monolith, nullptr);
            EXPECT_EQ(monolith->numCells(), 9) << upgradeName(monolith->upgrade);
            EXPECT_NE(monolith->doorstep, nullptr);
            for (const Cell* cell : monolith->cellsOrdered()) {
                // The entrance is skipped because only the other cells must be plain floor.
                if (cell == monolith->entrance) continue;
                EXPECT_EQ(cell->type, CellType::floor);
            }
        }

        // Taking over the corridor arms at the core uncovers no monolith.
        for (const Cell* cell : core->cellsOrdered()) {
            for (const Direction d : kDirections) {
                if (!cell->links[d]) continue;
                Cell* next = station->get(d.from(cell->getPosition()));
                if (next != nullptr && next->enemy) GridManager::takeOwnership(*station, next);
            }
        }
        EXPECT_EQ(effects_.count(Sfx::monolith_discover), 0);

        // Everything within the camera's reach of the origin.
        EXPECT_GE(station->minX, -22);
        EXPECT_LE(station->maxX, 22);
        EXPECT_GE(station->minY, -22);
        EXPECT_LE(station->maxY, 22);
        EXPECT_GE(countType(*station, CellType::resourceMaterial), 7);
    }
}

// "Harsher" means less material and more enemy cells than the normal map; "roomier" means more
// material.
TEST_F(LevelMapsTest, PlusIsHarsherAndZenRoomierThanNormal) {
    const Station* normal = stationFromShippedMap("map");
    const Station* plus = stationFromShippedMap("map_plus");
    const Station* zen = stationFromShippedMap("map_zen");
    EXPECT_LT(countType(*plus, CellType::resourceMaterial), countType(*normal, CellType::resourceMaterial));
    EXPECT_GT(countType(*zen, CellType::resourceMaterial), countType(*normal, CellType::resourceMaterial));
    EXPECT_GT(countType(*plus, CellType::enemy), countType(*normal, CellType::enemy));
}

}  // namespace
}  // namespace bh
