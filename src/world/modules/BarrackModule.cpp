/*
 * Quarters module. update counts down countCooldown and runs the turn check, countMinions, when it
 * passes zero. While no minion is in production, the check counts the station's built quarters and
 * the minions they are producing, and finds the fewest that any of them has started. It starts a
 * minion when the crew is below the limit and this room has started no more than that fewest.
 * Starting raises the food limit so that food is delivered. The base update then adds progress
 * while the room is producing and fed, and completeProgress spawns the minion, uses the food and
 * runs the check again.
 */
#include "world/modules/BarrackModule.h"

#include <algorithm>
#include <string>

#include "core/Settings.h"
#include "core/WorldArena.h"
#include "platform/Assert.h"
#include "save/Archive.h"
#include "world/actors/Minion.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {

// A food limit of 0 keeps food from being delivered before a minion starts.
BarrackModule::BarrackModule(Room* room) : ModuleBase(room, Resource::none) { inventory().setMax(Resource::food, 0); }

BarrackModule::BarrackModule(Blank blank) : ModuleBase(blank) {}

double BarrackModule::progressSpeed() const { return Settings::BARRACK_SPEED; }

// With numBarracks at 3, the limit is kBaseCrew plus three times MINIONS_PER_BARRACK.
int BarrackModule::getMaxMinions() const { return kBaseCrew + Settings::MINIONS_PER_BARRACK * numBarracks; }

bool BarrackModule::hasResources() const { return inventory().get(Resource::food) >= Settings::MINION_FOOD_COST; }

bool BarrackModule::canProgress() const { return producingMinion && hasResources(); }

void BarrackModule::update(double dt) {
    countCooldown -= dt;
    // countMinions resets the cooldown to kTurnEvery, so checks run about every 5 s.
    if (countCooldown < 0) countMinions();
    ModuleBase::update(dt);
}

void BarrackModule::countMinions() {
    countCooldown = kTurnEvery;
    // A room with a minion in production only restarts its cooldown.
    if (producingMinion) return;
    Station* owner = station();
    if (owner == nullptr) return;
    int built = 0;
    int producing = 0;
    // If no built quarters carry this module, fewest stays at kNoneStartedYet and this room passes
    // the fairness test.
    int fewest = kNoneStartedYet;
    for (const Room* room : owner->rooms) {
        if (!room->constructed() || room->type() != CellType::barrack) continue;
        ++built;
        if (const auto* quarters = dynamic_cast<const BarrackModule*>(room->module)) {
            if (quarters->producingMinion) ++producing;
            fewest = std::min(fewest, quarters->minionsProduced);
        }
    }
    numBarracks = built;
    // Fairness example: rooms that have started 3, 3 and 2 minions give fewest 2, so only the
    // third room may start. Crew example: 5 minions, 1 in production and a limit of 6 gives 6 < 6,
    // so no room starts.
    if (owner->numMinions + producing < getMaxMinions() && minionsProduced <= fewest) {
        minionsProduced += 1;
        producingMinion = true;
        inventory().setMax(Resource::food, Settings::MINION_FOOD_COST);
    }
}

void BarrackModule::completeProgress() {
    // Only a minion in production with its food in place comes out: a second completion in the
    // same update would make one from nothing.
    if (!producingMinion || !hasResources()) return;
    ModuleBase::completeProgress();
    Station* owner = station();
    Cell* cell = _room->getRandomCell();
    // Without a station or cell no minion is made, but the food is still used below.
    if (owner != nullptr && cell != nullptr) owner->addMinion(WorldArena::make<Minion>(owner, cell));
    inventory().remove(Resource::food, Settings::MINION_FOOD_COST, ResourceFlow::consumed);
    BH_ASSERT(inventory().get(Resource::food) >= 0, "the quarters fed a minion with food they did not hold");
    producingMinion = false;
    inventory().setMax(Resource::food, 0);
    // Checking at once lets the next minion start without waiting out the cooldown.
    countMinions();
}

std::string BarrackModule::info() const {
    // A room that is not producing reports full capacity, even though it may simply be waiting for
    // its turn.
    if (!producingMinion) return "at maximum capacity ";
    const int food = inventory().get(Resource::food);
    if (food >= Settings::MINION_FOOD_COST) return "producing minion ";
    return "needs " + std::to_string(Settings::MINION_FOOD_COST - food) + " food to produce minion ";
}

// The turn state is saved along with progress, so a loaded room resumes its production and
// cooldown.
void BarrackModule::archive(Archive& a) {
    ModuleBase::archive(a);
    a.field("minionsProduced", minionsProduced);
    a.field("producingMinion", producingMinion);
    a.field("countCooldown", countCooldown);
    a.field("numBarracks", numBarracks);
}

}  // namespace bh
