/*
 * Keeps counts and maxima in int vectors indexed by Resource value. readAt treats out-of-range
 * reads as 0, and writeAt grows the vector on writes past the end. The maxima of material, energy
 * and food depend on the room: while it is unbuilt they are its price, for a built core they are
 * the starting settings, and otherwise they are read from `max`. Every change goes to the
 * station's ledger when the room has a station with one, and add and remove also tell the room.
 */
#include "world/grid/Inventory.h"

#include <algorithm>
#include <cstddef>

#include "core/Settings.h"
#include "save/Archive.h"
#include "world/grid/ResourceLedger.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {

namespace {

// `_null` and `none` are excluded, so add, remove and setMax ignore them.
bool isGoods(Resource resource) { return resource != Resource::_null && resource != Resource::none; }

int readAt(const std::vector<int>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return 0;
    return list[static_cast<std::size_t>(index)];
}

// Negative indexes are dropped. A write past the end pads with zeros; for example, index 10 on 8
// entries grows the vector to 11.
void writeAt(std::vector<int>& list, int index, int value) {
    if (index < 0) return;
    if (index >= static_cast<int>(list.size())) list.resize(static_cast<std::size_t>(index) + 1, 0);
    list[static_cast<std::size_t>(index)] = value;
}

}  // namespace

Inventory::Inventory(Room* owner) : room(owner) {
    serializecomplex = true;
    // The vectors are still empty here, so nothing is reported to the ledger.
    reset();
}

// Both vectors stay empty and room stays null until archive fills them; reads give 0 meanwhile.
Inventory::Inventory(Blank blank) : Serializable(blank) {}

void Inventory::report(Resource resource, ResourceFlow flow, int requested, int applied) const {
    if (room == nullptr || room->station == nullptr) return;
    ResourceLedger* ledger = room->station->ledger();
    if (ledger != nullptr) ledger->inventoryChanged(*this, resource, flow, requested, applied);
}

// Only non-zero goods counts below kResourceCount are reported, each as leaving in full. The
// maxima are cleared too.
void Inventory::reset(ResourceFlow flow) {
    for (int index = 0; index < static_cast<int>(resources.size()) && index < kResourceCount; ++index) {
        const int count = resources[static_cast<std::size_t>(index)];
        if (count != 0 && isGoods(static_cast<Resource>(index)))
            report(static_cast<Resource>(index), flow, -count, -count);
    }
    resources.assign(kSlots, 0);
    max.assign(kSlots, 0);
}

int Inventory::get(Resource resource) const { return readAt(resources, static_cast<int>(resource)); }

int Inventory::maxEntry(Resource resource) const { return readAt(max, static_cast<int>(resource)); }

// Callers pass only material, energy or food. While unbuilt, the price field is returned even if
// `max` has entries, and a built core ignores `max` for these three.
int Inventory::priceOrMax(Resource resource, int builtCoreMax) const {
    if (room == nullptr) return maxEntry(resource);
    if (!room->constructed()) {
        const Price& price = room->price;
        if (resource == Resource::material) return price.material;
        if (resource == Resource::energy) return price.energy;
        return price.food;
    }
    if (room->type() == CellType::core) return builtCoreMax;
    return maxEntry(resource);
}

int Inventory::getMaterialMax() const { return priceOrMax(Resource::material, Settings::START_MATERIAL); }
int Inventory::getEnergyMax() const { return priceOrMax(Resource::energy, Settings::START_ENERGY); }
int Inventory::getFoodMax() const { return priceOrMax(Resource::food, Settings::START_FOOD); }
int Inventory::getRawFoodMax() const { return maxEntry(Resource::rawfood); }
int Inventory::getWeaponMax() const { return maxEntry(Resource::weapon); }

int Inventory::getMax(Resource resource) const {
    switch (resource) {
        case Resource::material: return getMaterialMax();
        case Resource::energy: return getEnergyMax();
        case Resource::food: return getFoodMax();
        case Resource::rawfood: return getRawFoodMax();
        case Resource::weapon: return getWeaponMax();
        default: return 0;
    }
}

double Inventory::fullness(Resource resource) const {
    const int maximum = getMax(resource);
    if (maximum == 0) return 0.0;
    return static_cast<double>(get(resource)) / maximum;
}

void Inventory::setMax(Resource resource, int amount) {
    if (!isGoods(resource)) return;
    writeAt(max, static_cast<int>(resource), amount);
}

// The count is capped at the maximum. The ledger gets both the requested and the applied change,
// but the room hears the requested one. For example, with 8 held and a maximum of 10, adding 5
// stores 10 and reports 5 requested and 2 applied. Unbuilt rooms cap at their price.
int Inventory::add(Resource resource, int amount, ResourceFlow flow) {
    if (!isGoods(resource)) return 0;
    const int index = static_cast<int>(resource);
    const int before = readAt(resources, index);
    int count = before + amount;
    const int maximum = getMax(resource);
    if (count > maximum) count = maximum;
    writeAt(resources, index, count);
    report(resource, flow, amount, count - before);
    if (room != nullptr) room->handleInventoryChange(resource, amount);
    return count;
}

int Inventory::remove(Resource resource, int amount, ResourceFlow flow) {
    if (!isGoods(resource)) return 0;
    const int index = static_cast<int>(resource);
    const int count = readAt(resources, index) - amount;
    writeAt(resources, index, count);
    report(resource, flow, -amount, -amount);
    if (room != nullptr) room->handleInventoryChange(resource, -amount);
    return count;
}

void Inventory::transfer(Inventory& target) {
    for (int index = 0; index < static_cast<int>(resources.size()) && index < kResourceCount; ++index) {
        const int count = resources[static_cast<std::size_t>(index)];
        if (count <= 0) continue;
        // The count is zeroed and reported here rather than through remove, so this room's
        // handleInventoryChange is not called. Units beyond the target's maximum are kept in
        // neither inventory.
        resources[static_cast<std::size_t>(index)] = 0;
        report(static_cast<Resource>(index), ResourceFlow::transfer, -count, -count);
        target.add(static_cast<Resource>(index), count, ResourceFlow::transfer);
    }
}

// The same calls read and write, and the negative-count check runs only when loading.
void Inventory::archive(Archive& a) {
    a.numbers("resources", resources);
    a.numbers("max", max);
    a.ref("room", room);
    if (a.loading() && std::any_of(resources.begin(), resources.end(), [](int count) { return count < 0; })) {
        throw LoadError("a saved inventory holds less than nothing");
    }
}

}  // namespace bh
