/*
 * Implements the pyramid's search, seek and hover cycle. scan picks a target room, resource and
 * cell, and update steers toward that cell, slows and bobs within a cell, and drops the target
 * once the room's count of the resource changes. scanCooldown is shared: update counts it down,
 * scan rearms it, and clearTarget and loading zero it, so the next scan searches at once.
 */
#include "world/actors/EnemyPyramid.h"

#include <cmath>
#include <cstddef>

#include "core/WorldRandom.h"
#include "save/Archive.h"
#include "world/grid/Cell.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {

namespace {

// The goods a pyramid is drawn to, the last held one deciding.
constexpr Resource kSought[] = {Resource::rawfood, Resource::energy, Resource::food, Resource::material};

// True if the inventory has any of the four sought resources; scan skips rooms holding none.
bool holdsGoods(const Inventory& inventory) {
    for (const Resource resource : kSought) {
        if (inventory.has(resource)) return true;
    }
    return false;
}

}  // namespace

EnemyPyramid::EnemyPyramid(double startX, double startY)
    : Enemy(EnemyType::pyramid, startX, startY, Settings::ENEMY_PYRAMID_MOVE_SPEED,
            Settings::ENEMY_PYRAMID_MOVE_SPEED_VARIANCE, Settings::ENEMY_PYRAMID_ALTITUDE) {
    shooter = nullptr;
    scanCooldown = 0;
    zTime = 0;
}

EnemyPyramid::EnemyPyramid(Blank blank) : Enemy(blank, EnemyType::pyramid) {}

double EnemyPyramid::getDistance(const Cell& cell) const {
    const double dx = x - cell.x;
    const double dy = y - cell.y;
    return dx * dx + dy * dy;
}

void EnemyPyramid::clearTarget() {
    targetRoom = nullptr;
    targetCell = nullptr;
    targetResource = Resource::empty;
    scanCooldown = 0;
    targetResourceCount = -1;
}

void EnemyPyramid::scan(Station& station) {
    if (scanCooldown > 0) return;
    scanCooldown = kScanEvery;
    if (targetRoom != nullptr) return;
    // Rooms whose entrance lies farther than this squared distance are never chosen.
    double best = kNoChoice;
    Room* choice = nullptr;
    for (Room* room : station.rooms) {
        if (!room->constructed() || room->entrance == nullptr || !holdsGoods(*room->inventory)) continue;
        const double distance = getDistance(*room->entrance);
        if (distance <= best) {
            best = distance;
            choice = room;
        }
    }
    targetRoom = choice;
    if (choice == nullptr) {
        targetResource = Resource::empty;
        targetCell = nullptr;
        return;
    }
    // Keeps the last held resource in kSought's order, so a room with raw food and food is chosen
    // for its food, and material beats all.
    for (const Resource resource : kSought) {
        if (choice->inventory->has(resource)) targetResource = resource;
    }
    targetResourceCount = choice->inventory->get(targetResource);
    const std::vector<Cell*>& cells = choice->cellsOrdered();
    // The cell depends on the resource count: a count of 5 and a draw of 0.7 give index 3, which
    // picks cells[1] in a two-cell room; a count of 1 always gives cells[0].
    const auto draw = static_cast<std::size_t>(std::floor(WorldRandom::simulation().next() * targetResourceCount));
    targetCell = cells[draw % cells.size()];
}

void EnemyPyramid::update(double dt) {
    // Any delivery to or pick-up from the chosen resource sends it searching again.
    if (targetRoom != nullptr && targetRoom->inventory->get(targetResource) != targetResourceCount) clearTarget();
    // Squared distance, so the test below means within one cell.
    const double distance = targetCell != nullptr ? getDistance(*targetCell) : 0;
    if (targetCell != nullptr && distance < 1) {
        // Squared distance 0.45 gives (0.45 + 0.05) * 0.5, a quarter of the base speed; right over
        // the cell it falls to 0.025.
        _speed = (distance + kHoverSpeedBase) * Settings::ENEMY_PYRAMID_MOVE_SPEED * 0.5;
        zTime += dt;
    } else {
        _speed = Settings::ENEMY_PYRAMID_MOVE_SPEED;
    }
    if (targetCell != nullptr) {
        // The pull grows with the offset: 2 cells east with dt 0.1 lowers velocity.x by 2 before
        // rescaleVelocity.
        velocity.x -= (x - targetCell->x) * dt * kSteering;
        velocity.y -= (y - targetCell->y) * dt * kSteering;
        rescaleVelocity();
    }
    scanCooldown -= dt;
    // The height stays within 0.8 to 1.2 of the altitude; since zTime runs only while hovering, a
    // seeking pyramid keeps the height its last hover left.
    z = Settings::ENEMY_PYRAMID_ALTITUDE * (1 + kBobDepth * std::sin(kBobSpeed * zTime));
    // The base update runs after the speed and velocity above are set, so it uses this frame's
    // values.
    Enemy::update(dt);
}

void EnemyPyramid::archive(Archive& a) {
    Enemy::archive(a);
    a.field("zTime", zTime);
    // Only zTime is read back; the target is emptied, so the first scan searches again.
    if (!a.loading()) return;
    targetRoom = nullptr;
    targetCell = nullptr;
    targetResource = Resource::empty;
    targetResourceCount = 0;
    scanCooldown = 0;
}

}  // namespace bh
