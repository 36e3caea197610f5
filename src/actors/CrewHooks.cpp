/*
 * Keeps the two job makers in one function-local static, created on first use. The registration
 * lets the service registry clear them through reset and counts the start state as neither maker
 * installed. Both make calls go through makeWith, which refuses an empty maker with
 * std::logic_error instead of calling it.
 */
#include "actors/CrewHooks.h"

#include <stdexcept>
#include <utility>

#include "core/ServiceRegistry.h"

namespace bh {

namespace {

struct Installed {
    CrewHooks::JobMaker idle;
    CrewHooks::JobMaker instant;
};

Installed& installed() {
    static Installed makers;
    return makers;
}

const ServiceRegistration kRegistration({
    .name = "CrewHooks",
    .reset = &CrewHooks::reset,
    .atStart = [] { return !installed().idle && !installed().instant; },
});

MinionJob* makeWith(const CrewHooks::JobMaker& maker, Minion& minion, Station& station) {
    if (!maker) throw std::logic_error("no job maker installed: a minion cannot be made");
    return maker(minion, station);
}

}  // namespace

void CrewHooks::setIdleJobMaker(JobMaker maker) { installed().idle = std::move(maker); }

void CrewHooks::setInstantJobMaker(JobMaker maker) { installed().instant = std::move(maker); }

// Assigning a fresh Installed empties both makers in one step.
void CrewHooks::reset() { installed() = Installed(); }

MinionJob* CrewHooks::makeIdleJob(Minion& minion, Station& station) {
    return makeWith(installed().idle, minion, station);
}

MinionJob* CrewHooks::makeInstantJob(Minion& minion, Station& station) {
    return makeWith(installed().instant, minion, station);
}

}  // namespace bh
