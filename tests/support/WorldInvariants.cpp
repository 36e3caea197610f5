/*
 * Collects every broken world rule as one line of text instead of stopping at the first, so the
 * caller sees them all. It checks minions (duplicates, cell, health, job ownership, what they
 * carry), then the crew count, then rooms (homed-minion counts, cells, inventory bounds), then
 * enemies (duplicates, health, finite motion).
 */
#include "support/WorldInvariants.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "world/actors/Enemy.h"
#include "world/actors/Minion.h"
#include "world/grid/Cell.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/tasks/BaseTask.h"

namespace bh::test {
namespace {

// Empty hands or one of the four goods; any other resource counts as a violation.
bool isGoodsInHand(Resource resource) {
    return resource == Resource::empty || resource == Resource::material || resource == Resource::energy ||
           resource == Resource::food || resource == Resource::rawfood;
}

}  // namespace

std::vector<std::string> worldViolations(Station& world) {
    std::vector<std::string> wrong;
    std::unordered_set<const Minion*> listed;
    int controllable = 0;
    for (Minion* minion : world.minions) {
        // A duplicate is reported but still counted below, so the crew-count check can then fail
        // as well.
        if (!listed.insert(minion).second) wrong.push_back("a minion is listed twice");
        if (minion->controllable()) ++controllable;
        const Cell* cell = minion->currentCell;
        // The station must hold this exact cell object at the minion's coordinates; a matching
        // position alone is not enough.
        if (cell == nullptr || world.get(cell->x, cell->y) != cell) {
            wrong.push_back("a minion stands on no cell of the station" +
                            (cell != nullptr ? " (at " + cell->toString() + ")" : std::string()));
        }
        // Written as a negated range test so that a value which compares false both ways also
        // fails.
        if (!(minion->hp >= 0 && minion->hp <= minion->maxHp)) {
            wrong.push_back("a minion's health " + std::to_string(minion->hp) + " is out of range");
        }
        if (minion->task == nullptr || minion->task->minion != minion) wrong.push_back("a minion's job names another");
        if (!isGoodsInHand(minion->carrying))
            wrong.push_back("a minion carries " + std::string(resourceName(minion->carrying)));
    }
    if (world.numMinions != controllable) {
        wrong.push_back("the crew count is " + std::to_string(world.numMinions) + " for " +
                        std::to_string(controllable) + " controllable minions");
    }
    // `operator[]` gives zero to rooms no job names, so a room claiming homed minions with none
    // pointing at it is caught.
    std::unordered_map<const Room*, int> homed;
    for (const Minion* minion : world.minions) {
        if (minion->task != nullptr && minion->task->homeRoom != nullptr) ++homed[minion->task->homeRoom];
    }
    for (const Room* room : world.rooms) {
        if (room->homedMinions() != homed[room]) {
            wrong.push_back("the " + std::string(cellTypeName(room->type())) + " room counts " +
                            std::to_string(room->homedMinions()) + " minions based there for " +
                            std::to_string(homed[room]));
        }
        for (const Cell* cell : room->cellsOrdered()) {
            if (world.get(cell->x, cell->y) != cell) {
                wrong.push_back("a cell of the " + std::string(cellTypeName(room->type())) + " room at " +
                                cell->toString() + " is not the station's");
                // One line per room is enough; the remaining cells are not reported.
                break;
            }
        }
        // Only these four goods are bounded; other inventory entries are not checked.
        for (const Resource resource : {Resource::material, Resource::energy, Resource::food, Resource::rawfood}) {
            const int count = room->inventory->get(resource);
            if (count < 0 || count > room->inventory->getMax(resource)) {
                wrong.push_back("the " + std::string(cellTypeName(room->type())) + " room holds " +
                                std::to_string(count) + " " + std::string(resourceName(resource)) + " of at most " +
                                std::to_string(room->inventory->getMax(resource)));
            }
        }
    }
    std::unordered_set<const Enemy*> flying;
    for (const Enemy* enemy : world.enemies) {
        if (!flying.insert(enemy).second) wrong.push_back("an enemy is listed twice");
        if (!enemy->isAlive() || enemy->hp > enemy->maxHp) {
            wrong.push_back("a listed enemy's health " + std::to_string(enemy->hp) + " is out of range");
        }
        // `isfinite` rejects both NaN and infinity in position and velocity.
        if (!std::isfinite(enemy->x) || !std::isfinite(enemy->y) || !std::isfinite(enemy->velocity.x) ||
            !std::isfinite(enemy->velocity.y)) {
            wrong.push_back("an enemy flies off the numbers");
        }
    }
    return wrong;
}

}  // namespace bh::test
