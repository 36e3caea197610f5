#include "core/WorldArena.h"

#include "core/ServiceRegistry.h"

namespace bh {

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
    // `oldest` is freed here, after the swap, so nothing reachable from the new lists goes with it.
}

void WorldArena::releaseAll() {
    Generation oldPrevious = std::move(previous());
    Generation oldCurrent = std::move(current());
    previous() = Generation();
    current() = Generation();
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
