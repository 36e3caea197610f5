#pragma once
// One-shot and repeating timers on the frame thread, fired by step() once per frame.

#include <cstdint>
#include <exception>
#include <functional>
#include <map>

#include "platform/Backend.h"

namespace pf {

using TimerId = std::uint64_t;  // 0 is never a timer

class Timers {
public:
    using Callback = std::function<void()>;
    using ErrorHandler = std::function<void(const std::exception&)>;

    // The clock dates new timers; step() is told the frame's time.
    explicit Timers(const Clock& clock) : clock_(clock) {}
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    // Fires once, at the first step at least ms after now.
    TimerId once(std::uint32_t ms, Callback callback);
    // Fires every ms until cancelled: at most once per step, each tick due one interval after the
    // previous one was due (so ticks keep time); ticks missed by a stalled frame are skipped.
    TimerId every(std::uint32_t ms, Callback callback);
    // Unknown or finished ids are ignored. A timer cancelled during a step does not fire in it.
    void cancel(TimerId id);
    bool isActive(TimerId id) const;

    // Fires every timer due at nowMs, earliest due first (equal times in creation order). Timers
    // added by callbacks wait for a later step. An exception from a callback goes to onError (or
    // the log when there is none) and the other timers still fire.
    void step(std::uint64_t nowMs, const ErrorHandler& onError);

private:
    struct Timer {
        std::uint64_t dueMs = 0;
        std::uint32_t intervalMs = 0;
        bool repeating = false;
        Callback callback;
    };

    TimerId add(std::uint32_t ms, bool repeating, Callback callback);

    const Clock& clock_;
    std::map<TimerId, Timer> timers_;  // ordered by id = creation order
    TimerId nextId_ = 1;
};

}  // namespace pf
