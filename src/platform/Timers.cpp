/*
 * Keeps timers in a map keyed by an increasing id and fires them from step(). add dates each timer
 * from the clock's current time. step collects the due timers first, sorts them by due time and
 * then id, and fires them one by one. Repeating timers are rescheduled and one-shot timers erased
 * before their callbacks run. A callback's exception is caught for that timer alone and passed to
 * reportError, so the rest still fire.
 */
#include "platform/Timers.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/UncaughtError.h"

namespace pf {

TimerId Timers::once(std::uint32_t ms, Callback callback) { return add(ms, false, std::move(callback)); }

TimerId Timers::every(std::uint32_t ms, Callback callback) { return add(ms, true, std::move(callback)); }

TimerId Timers::add(std::uint32_t ms, bool repeating, Callback callback) {
    const TimerId id = nextId_++;
    timers_[id] = Timer{clock_.ms() + ms, ms, repeating, std::move(callback)};
    return id;
}

void Timers::cancel(TimerId id) { timers_.erase(id); }

bool Timers::isActive(TimerId id) const { return timers_.count(id) != 0; }

void Timers::step(std::uint64_t nowMs, const ErrorHandler& onError) {
    // Decide who fires before anything fires: callbacks may add or cancel timers.
    std::vector<std::pair<std::uint64_t, TimerId>> due;
    for (const auto& [id, timer] : timers_) {
        if (timer.dueMs <= nowMs) due.emplace_back(timer.dueMs, id);
    }
    // Pairs sort by due time, then by id, which is creation order, so two timers due at 100 fire
    // oldest first.
    std::sort(due.begin(), due.end());

    for (const auto& [dueMs, id] : due) {
        const auto found = timers_.find(id);
        if (found == timers_.end()) continue;  // cancelled by an earlier callback
        Callback callback;
        if (found->second.repeating) {
            Timer& timer = found->second;
            timer.dueMs = dueMs + timer.intervalMs;
            // Example: interval 100, due 1000, step at 1350. The next tick at 1100 is already
            // past, so it moves to 1450 and the missed ticks are skipped.
            if (timer.dueMs <= nowMs) timer.dueMs = nowMs + timer.intervalMs;  // skip missed ticks
            callback = timer.callback;  // a copy: the callback may cancel its own timer
        } else {
            callback = std::move(found->second.callback);
            // Erased before the call, so isActive(id) is already false inside the callback.
            timers_.erase(found);
        }
        try {
            if (callback) callback();
        } catch (const std::exception& error) {
            reportError(onError, error);
        } catch (...) {
            reportError(onError, std::runtime_error("unknown exception from a timer"));
        }
    }
}

}  // namespace pf
