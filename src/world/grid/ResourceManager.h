#pragma once
// The station-wide stock: the sums of what the finished rooms hold. Only the interface, the
// tutorial and the missions read it; minions fetch goods from single rooms. Each recount is
// announced with a "change" event.

#include "core/CellType.h"
#include "core/Resource.h"
#include "platform/EventDispatcher.h"

namespace bh {

class BuildManager;

class ResourceManager : public pf::EventDispatcher {
public:
    static constexpr const char* CHANGE = "change";

    // Recounts at once (nobody listens yet).
    explicit ResourceManager(const BuildManager& build);

    int energy = 0;
    int material = 0;  // without what weapons rooms hold
    int food = 0;
    int rawfood = 0;

    // True when the totals cover every part of the room type's price.
    bool canAfford(CellType type) const;
    // The total of material, energy, raw food or food; -1 for any other resource.
    int getNumResources(Resource resource) const;
    // Rebuilds the totals from the current station's finished rooms, then dispatches "change".
    void update();

private:
    const BuildManager& _build;  // the station can change at every reset, so it is reached anew
};

}  // namespace bh
