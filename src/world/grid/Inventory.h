#pragma once
// A room's goods: how many units of each resource it holds and may hold. While the room is unbuilt
// the maxima of material, energy and food are its price, so the inventory also records the
// construction deliveries. Every change is reported to the room.

#include <vector>

#include "core/Resource.h"
#include "save/Serializable.h"
#include "world/grid/ResourceFlow.h"

namespace bh {

class Room;

class Inventory : public Serializable {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.Inventory";
    static constexpr int kSlots = 8;  // the resource indexes, plus one entry that is never used

    explicit Inventory(Room* owner);
    explicit Inventory(Blank blank);

    std::vector<int> resources;  // units held, by resource index; reads beyond the end give 0
    std::vector<int> max;        // maxima once the room is built, by resource index
    Room* room = nullptr;

    int getWeaponMax() const;
    int getRawFoodMax() const;
    int getFoodMax() const;
    int getEnergyMax() const;
    int getMaterialMax() const;
    // Units held over the maximum; 0 when the maximum is 0.
    double fullness(Resource resource) const;
    void setMax(Resource resource, int amount = 1);
    int getMax(Resource resource) const;
    // Takes units out with no lower bound (callers take only what they saw); returns the new count.
    // `flow` says why, for the station's ledger (as for every change below).
    int remove(Resource resource, int amount = 1, ResourceFlow flow = ResourceFlow::unstated);
    // Adds units, cut off at the maximum; the room hears of the requested amount. Returns the new
    // count (0 for `_null`, which is ignored).
    int add(Resource resource, int amount = 1, ResourceFlow flow = ResourceFlow::unstated);
    bool has(Resource resource) const { return get(resource) > 0; }
    bool hasRoom(Resource resource) const { return get(resource) < getMax(resource); }
    int get(Resource resource) const;
    // Every count and maximum back to 0; what was held leaves for `flow`.
    void reset(ResourceFlow flow = ResourceFlow::unstated);
    // Moves everything held into `target` (which cuts at its maxima and tells its room); this
    // inventory's room is not told.
    void transfer(Inventory& target);

    std::string_view classPath() const override { return kClassPath; }
    void archive(Archive& a) override;

private:
    // Tells the ledger of the station the room belongs to, when there is one.
    void report(Resource resource, ResourceFlow flow, int requested, int applied) const;
    int maxEntry(Resource resource) const;
    int priceOrMax(Resource resource, int builtCoreMax) const;
};

}  // namespace bh
