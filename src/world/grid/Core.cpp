/*
 * Starts the station's first room. postCreate arms the completion countdown and queues the first
 * crew and stock on the station's spawner, and update runs the countdown down and then completes
 * the room. postCreate reads the station's spawner and the doorstep or entrance, so these must be
 * set before it runs. Without a spawner, only the countdown is armed.
 */
#include "world/grid/Core.h"

#include "core/Settings.h"
#include "platform/Log.h"
#include "save/Archive.h"
#include "world/actors/Spawner.h"
#include "world/grid/Station.h"

namespace bh {

Core::Core() : Room(CellType::core, -1) {}

Core::Core(Blank blank) : Room(blank) {}

void Core::update(double dt) {
    Room::update(dt);
    if (constructed()) return;
    constructionDelay -= dt;
    if (constructionDelay < 0.0) {
        constructionProgress = 1.0;
        completeConstruction();
    }
}

void Core::postCreate() {
    constructionDelay = kStartDelay;
    Spawner* queue = station != nullptr ? station->spawner : nullptr;
    if (queue == nullptr) {
        PF_LOG("no spawn queue: the core brings no crew or stock");
        return;
    }
    // A core that touches nothing has no doorstep; its crew then starts on its entrance.
    Cell* arrival = doorstep != nullptr ? doorstep : entrance;
    // Delays add up: the first minion comes at 4.0 and each later one 0.6 after the last. One more
    // 0.6 gap follows before the stock, which then comes in steps of 0.05.
    double delay = 3.4;
    for (int i = 0; i < Settings::START_MINIONS; ++i) {
        delay += MINION_DELAY;
        // The first minion is offset by +0.15, every later one by -0.15.
        queue->spawnMinionWithOffset(arrival, delay, i == 0 ? 0.15 : -0.15, 0.0);
    }
    delay += MINION_DELAY;
    const auto queueStock = [&](Resource resource, int count) {
        for (int i = 0; i < count; ++i) {
            delay += RESOURCE_DELAY;
            queue->spawnResource(this, resource, delay);
        }
    };
    queueStock(Resource::material, Settings::START_MATERIAL);
    queueStock(Resource::energy, Settings::START_ENERGY);
    queueStock(Resource::food, Settings::START_FOOD);
}

void Core::archive(Archive& a) {
    Room::archive(a);
    a.field("constructionDelay", constructionDelay);
}

}  // namespace bh
