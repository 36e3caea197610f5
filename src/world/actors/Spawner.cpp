/*
 * Queues delayed arrivals and releases them. Each spawn method appends a SpawnItem, update counts
 * the queue down in order and hands the first expired item to spawn, which removes it and either
 * adds a minion or instant builder to the station or adds one resource unit to a room. checkLoaded
 * then makes sure every queued item fits the station it was loaded with.
 */
#include "world/actors/Spawner.h"

#include <algorithm>

#include "core/WorldArena.h"
#include "core/WorldEffects.h"
#include "save/Archive.h"
#include "world/actors/InstaBuilder.h"
#include "world/actors/Minion.h"
#include "world/actors/SpawnItem.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {

Spawner::Spawner(Station* owner) : station(owner) { serializecomplex = true; }

Spawner::Spawner(Blank blank) : Serializable(blank) {}

void Spawner::spawnResource(Room* room, Resource resource, double delay) {
    queue.push_back(WorldArena::make<SpawnItem>(delay, MinionType::none, resource, room, nullptr));
}

void Spawner::spawnInstabuilder(Cell* cell, double delay) {
    queue.push_back(WorldArena::make<SpawnItem>(delay, MinionType::instabuilder, Resource::none, nullptr, cell));
}

void Spawner::spawnMinion(Cell* cell, double delay) { spawnMinionWithOffset(cell, delay, 0.0, 0.0); }

void Spawner::spawnMinionWithOffset(Cell* cell, double delay, double offsetX, double offsetY) {
    queue.push_back(
        WorldArena::make<SpawnItem>(delay, MinionType::normal, Resource::none, nullptr, cell, offsetX, offsetY));
}

void Spawner::update(double dt) {
    for (std::size_t i = 0; i < queue.size(); ++i) {
        SpawnItem* item = queue[i];
        item->delay -= dt;
        // Only items up to the first expired one count down this frame. With two items at 1 second
        // and dt 0.6, both reach 0.4, then the first reaches -0.2 and arrives while the second
        // stays at 0.4 and arrives a frame later.
        if (item->delay < 0) {
            spawn(item);
            return;  // the items behind it wait for the next frame
        }
    }
}

void Spawner::spawn(SpawnItem* item) {
    // An item passed in directly and not queued still arrives; finding nothing to erase is not an
    // error.
    const auto queued = std::find(queue.begin(), queue.end(), item);
    if (queued != queue.end()) queue.erase(queued);
    // null and none both go to the drop branch; an item that is neither a minion nor a drop with a
    // room does nothing.
    if (item->minion != MinionType::none && item->minion != MinionType::null) {
        Minion* minion = item->minion == MinionType::instabuilder ? WorldArena::make<InstaBuilder>(station, item->cell)
                                                                  : WorldArena::make<Minion>(station, item->cell);
        // An explicit (0, 0) offset cannot be told from none, so it keeps the minion's random
        // offset.
        if (item->offsetX != 0.0 || item->offsetY != 0.0) minion->setOffset(item->offsetX, item->offsetY);
        station->addMinion(minion);
    } else if (item->resource != Resource::none && item->room != nullptr) {
        item->room->inventory->add(item->resource, 1, ResourceFlow::spawned);
        station->effects().playSoundAt(Sfx::minion_resource_drop, item->room->avgCenterX, item->room->avgCenterY);
    }
}

void Spawner::checkLoaded(const Station& owner) const {
    if (station != &owner) throw LoadError("a saved spawn queue belongs to another station");
    for (const SpawnItem* item : queue) {
        if (item->minion == MinionType::normal || item->minion == MinionType::instabuilder) {
            const Cell* cell = item->cell;
            // The cell must be the very object the station holds at its coordinates, not just a
            // cell with those coordinates.
            if (cell == nullptr || owner.get(cell->x, cell->y) != cell) {
                throw LoadError("a saved arrival of a minion has no cell of the station");
            }
            continue;
        }
        const bool goods = item->resource == Resource::material || item->resource == Resource::energy ||
                           item->resource == Resource::food || item->resource == Resource::rawfood;
        const bool held = std::find(owner.rooms.begin(), owner.rooms.end(), item->room) != owner.rooms.end();
        if (!goods || !held) throw LoadError("a saved resource drop has no resource or no room of the station");
    }
}

void Spawner::archive(Archive& a) {
    a.ref("station", station);
    a.list("queue", queue);
}

}  // namespace bh
