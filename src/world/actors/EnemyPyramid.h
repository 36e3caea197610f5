#pragma once
// An unarmed enemy that seeks the nearest complete room holding goods and hovers over it. The game
// never makes one; it exists so that saved games holding one load and behave.
//
// Searching (no target: a search every second) -> seeking (steering to a cell of the room at
// 1.7 cells a second) -> hovering (within a cell: slowing down and bobbing) -> searching again as
// soon as the room's count of the chosen resource changes. It never takes anything.

#include "core/Resource.h"
#include "world/actors/Enemy.h"

namespace bh {

class Cell;
class Room;

class EnemyPyramid : public Enemy {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.actors.EnemyPyramid";
    static constexpr double kNoChoice = 10000000;    // squared distance no room reaches
    static constexpr double kScanEvery = 1;          // seconds between searches
    static constexpr double kSteering = 10;          // turn per cell of distance, per second
    static constexpr double kHoverSpeedBase = 0.05;  // squared cells added to the distance while hovering
    static constexpr double kBobSpeed = 5;           // radians per second of hovering
    static constexpr double kBobDepth = 0.2;         // of the altitude, up and down

    // Draws the speed and velocity (Enemy); it has no weapon.
    EnemyPyramid(double startX, double startY);
    explicit EnemyPyramid(Blank blank);

    double zTime = 0;                           // clock of the bob; runs only while hovering
    Room* targetRoom = nullptr;                 // not owned; may have been taken down
    Cell* targetCell = nullptr;                 // a cell of that room
    Resource targetResource = Resource::empty;  // what made the room a target; empty: none
    int targetResourceCount = 0;                // the room's count of it when chosen; -1 after clearTarget
    double scanCooldown = 0;                    // seconds until the next search

    // Squared distance from the pyramid to the cell.
    virtual double getDistance(const Cell& cell) const;
    // No target; the next scan searches at once.
    virtual void clearTarget();

    // The nearest complete room (by its entrance) holding material, food, energy or raw food; of
    // equally near rooms the later one in the station's list.
    void scan(Station& station) override;
    void update(double dt) override;

    std::string_view classPath() const override { return kClassPath; }
    // Saves the bob's clock; the target is not saved.
    void archive(Archive& a) override;
};

}  // namespace bh
