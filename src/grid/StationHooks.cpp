/*
 * Keeps the crew layer's two makers in one function-local Installed record. The setters replace
 * its parts, reset clears it, and the make calls consult it, returning null while the matching
 * maker is missing. The service registration resets the record and defines the start state as both
 * makers absent.
 */
#include "grid/StationHooks.h"

#include <utility>

#include "core/ServiceRegistry.h"

namespace bh {

namespace {

struct Installed {
    StationHooks::ModuleMaker moduleMaker;
    StationHooks::SpawnQueueMaker spawnQueueMaker;
};

Installed& installed() {
    static Installed hooks;
    return hooks;
}

const ServiceRegistration kRegistration({
    .name = "StationHooks",
    .reset = &StationHooks::reset,
    .atStart = [] { return !installed().moduleMaker && !installed().spawnQueueMaker; },
});

}  // namespace

void StationHooks::setModuleMaker(ModuleMaker maker) { installed().moduleMaker = std::move(maker); }

void StationHooks::setSpawnQueueMaker(SpawnQueueMaker maker) { installed().spawnQueueMaker = std::move(maker); }

void StationHooks::reset() { installed() = Installed(); }

RoomModule* StationHooks::makeModule(Room& room) {
    return installed().moduleMaker ? installed().moduleMaker(room) : nullptr;
}

SpawnQueue* StationHooks::makeSpawnQueue(Station& station) {
    return installed().spawnQueueMaker ? installed().spawnQueueMaker(station) : nullptr;
}

}  // namespace bh
