/*
 * Keeps the station-wide totals the interface reads. The constructor counts once. update zeroes
 * the four totals and sums each constructed room's inventory, reaching the station through the
 * build manager. It then dispatches a change event, even when no total moved.
 */
#include "world/grid/ResourceManager.h"

#include "core/Settings.h"
#include "platform/Event.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {

ResourceManager::ResourceManager(const BuildManager& build) : _build(build) { update(); }

bool ResourceManager::canAfford(CellType type) const {
    const Price price = Settings::getRoomPrice(type);
    // Every part of the price must be covered. With 10 energy but 4 material, a price asking 5
    // material is refused.
    return energy >= price.energy && material >= price.material && food >= price.food;
}

int ResourceManager::getNumResources(Resource resource) const {
    switch (resource) {
        case Resource::material: return material;
        case Resource::energy: return energy;
        case Resource::rawfood: return rawfood;
        case Resource::food: return food;
        // Any resource beyond the four totalled ones yields -1 rather than a count.
        default: return -1;
    }
}

void ResourceManager::update() {
    energy = 0;
    material = 0;
    food = 0;
    rawfood = 0;
    // With no station the totals stay at zero, and the change event is still sent.
    const Station* station = _build.station;
    if (station != nullptr) {
        for (const Room* room : station->rooms) {
            // What a room under construction holds is its price being delivered, not stock.
            if (!room->constructed() || room->inventory == nullptr) continue;
            const Inventory& goods = *room->inventory;
            energy += goods.get(Resource::energy);
            food += goods.get(Resource::food);
            rawfood += goods.get(Resource::rawfood);
            // A weapons room's material is ammunition, not building stock.
            if (room->type() != CellType::weapon) material += goods.get(Resource::material);
        }
    }
    // The event goes out only after every room is summed, so listeners read complete totals.
    pf::Event change(CHANGE);
    dispatchEvent(change);
}

}  // namespace bh
