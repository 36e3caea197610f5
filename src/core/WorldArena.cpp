#include "core/WorldArena.h"

#include <unordered_set>

#include "core/ServiceRegistry.h"

namespace bh {

namespace {

// The objects of the current and the previous generation, by address: kept in checked builds only.
struct LiveIndex {
    std::unordered_set<const void*> current;
    std::unordered_set<const void*> previous;
};

LiveIndex& liveIndex() {
    static LiveIndex index;
    return index;
}

}  // namespace

WorldArena::Generation& WorldArena::current() {
    static Generation generation;
    return generation;
}

WorldArena::Generation& WorldArena::previous() {
    static Generation generation;
    return generation;
}

void WorldArena::nextGeneration() {
    Generation oldest = std::move(previous());
    previous() = std::move(current());
    current() = Generation();
    LiveIndex& index = liveIndex();
    index.previous = std::move(index.current);
    index.current.clear();
    // `oldest` is freed here, after the swap, so nothing reachable from the new lists goes with it.
}

void WorldArena::releaseAll() {
    Generation oldPrevious = std::move(previous());
    Generation oldCurrent = std::move(current());
    previous() = Generation();
    current() = Generation();
    liveIndex() = LiveIndex();
}

void WorldArena::noteAdopted(const void* identity) { liveIndex().current.insert(identity); }

bool WorldArena::holdsIdentity(const void* identity) {
#if defined(BH_CHECKS) && BH_CHECKS
    const LiveIndex& index = liveIndex();
    return index.current.contains(identity) || index.previous.contains(identity);
#else
    (void)identity;
    return true;
#endif
}

std::size_t WorldArena::currentCount() { return current().size(); }
std::size_t WorldArena::previousCount() { return previous().size(); }

namespace {

// A new game is a new generation; starting over frees every one.
const ServiceRegistration kRegistration({
    .name = "WorldArena",
    .reset = &WorldArena::releaseAll,
    .atStart = [] { return WorldArena::currentCount() == 0 && WorldArena::previousCount() == 0; },
    .newGame = &WorldArena::nextGeneration,
});

}  // namespace

}  // namespace bh
