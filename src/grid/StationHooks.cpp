#include "grid/StationHooks.h"

#include <utility>

namespace bh {

namespace {

struct Installed {
    StationHooks::ModuleMaker moduleMaker;
    StationHooks::SpawnQueueMaker spawnQueueMaker;
    StationHooks::Effects* effects = nullptr;
};

Installed& installed() {
    static Installed hooks;
    return hooks;
}

}  // namespace

void StationHooks::setModuleMaker(ModuleMaker maker) { installed().moduleMaker = std::move(maker); }

void StationHooks::setSpawnQueueMaker(SpawnQueueMaker maker) { installed().spawnQueueMaker = std::move(maker); }

void StationHooks::setEffects(Effects* effects) { installed().effects = effects; }

void StationHooks::reset() { installed() = Installed(); }

RoomModule* StationHooks::makeModule(Room& room) {
    return installed().moduleMaker ? installed().moduleMaker(room) : nullptr;
}

SpawnQueue* StationHooks::makeSpawnQueue(Station& station) {
    return installed().spawnQueueMaker ? installed().spawnQueueMaker(station) : nullptr;
}

void StationHooks::playSound(std::string_view sfx) {
    if (installed().effects != nullptr) installed().effects->playSound(sfx);
}

void StationHooks::playSoundAt(std::string_view sfx, double gridX, double gridY) {
    if (installed().effects != nullptr) installed().effects->playSoundAt(sfx, gridX, gridY);
}

void StationHooks::risingRain(std::string_view particleType, double gridX, double gridY) {
    if (installed().effects != nullptr) installed().effects->risingRain(particleType, gridX, gridY);
}

}  // namespace bh
