#pragma once
// Listener registry and dispatch with priorities, registration order, snapshots and bubbling.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/UncaughtError.h"

namespace pf {

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

// Identifies "the same listener" across registrations, as a handler's identity would: an owner
// object and, when it registers several handlers for one type, a name for each. A null owner
// makes the registration anonymous (never merged with another).
struct ListenerKey {
    ListenerKey() = default;
    ListenerKey(const void* ownerObject, std::string handlerName = {})  // NOLINT: implicit on purpose
        : owner(ownerObject), name(std::move(handlerName)) {}
    const void* owner = nullptr;
    std::string name;
};

class EventDispatcher {
public:
    EventDispatcher() = default;
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Higher priorities run first, equal priorities in registration order. Registering the same
    // (type, key) again changes nothing and returns the existing id.
    ListenerId addEventListener(const std::string& type, Listener handler, int priority = 0, ListenerKey key = {});
    // Both return whether a listener was removed; removing an unknown one is harmless.
    bool removeEventListener(ListenerId id);
    bool removeEventListener(const std::string& type, const ListenerKey& key);
    bool hasEventListener(const std::string& type) const;

    // Runs the listeners of this object, then, for bubbling events, of each ancestor up to the
    // stage. Each object's listener list is snapshotted when its turn comes: listeners added meanwhile
    // wait for the next dispatch, listeners removed before their turn do not run. Exceptions from
    // listeners propagate to the caller.
    void dispatchEvent(Event& event);
    // The same, but an exception from one listener goes to onError and the next listener runs.
    void dispatchEventGuarded(Event& event, const ErrorHandler& onError);

    // A handle that expires when this object is destroyed (lets holders of raw pointers check).
    std::weak_ptr<const void> lifeToken() const;

protected:
    // The next object on the bubbling path (the display parent); none by default.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }

private:
    struct Entry {
        ListenerId id = 0;
        std::string type;
        int priority = 0;
        ListenerKey key;
        Listener handler;
        bool removed = false;
    };
    void dispatchAlongPath(Event& event, const ErrorHandler* onError);
    void runListeners(Event& event, const ErrorHandler* onError);

    std::vector<std::shared_ptr<Entry>> entries_;  // sorted: priority descending, then registration
    ListenerId nextId_ = 1;                        // ids are unique per dispatcher
    mutable std::shared_ptr<const void> lifeToken_;
};

}  // namespace pf
