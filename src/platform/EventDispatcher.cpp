/*
 * Keeps listeners in one vector of shared entries, ordered by priority and then by insertion, and
 * delivers events to them. The add method places each entry, the remove methods mark it removed
 * and erase it, and both dispatch methods go through dispatchAlongPath. That method fixes the
 * bubbling path and then calls runListeners on each node in turn. Each run works on a snapshot of
 * shared entries, so the removed flag, not the vector, decides whether a listener still runs, and
 * life tokens decide whether a node on the path still exists.
 */
#include "platform/EventDispatcher.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace pf {

namespace {

// Keys match only when both name the same non-null owner and the same name. A null owner never
// matches, so anonymous registrations are all kept and can be removed only by id.
bool sameKey(const ListenerKey& lhs, const ListenerKey& rhs) {
    return lhs.owner != nullptr && lhs.owner == rhs.owner && lhs.name == rhs.name;
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    // A dispatch in progress holds its own snapshot; make sure nothing of ours runs after we are gone.
    for (auto& entry : entries_) entry->removed = true;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener handler, int priority, ListenerKey key) {
    for (const auto& entry : entries_) {
        // A repeated (type, key) returns the first id; the new handler and priority are dropped.
        if (entry->type == type && sameKey(entry->key, key)) return entry->id;
    }
    auto entry = std::make_shared<Entry>();
    entry->id = nextId_++;
    entry->type = type;
    entry->priority = priority;
    entry->key = std::move(key);
    entry->handler = std::move(handler);
    // The insertion point is the first entry with a strictly lower priority, so equal priorities
    // keep registration order: with priorities 5, 0, 0, -1 a new 0 goes in at index 3, before the
    // -1.
    auto position = std::find_if(entries_.begin(), entries_.end(),
                                 [priority](const auto& other) { return other->priority < priority; });
    const ListenerId id = entry->id;
    entries_.insert(position, std::move(entry));
    return id;
}

bool EventDispatcher::removeEventListener(ListenerId id) {
    auto found = std::find_if(entries_.begin(), entries_.end(), [id](const auto& entry) { return entry->id == id; });
    if (found == entries_.end()) return false;
    (*found)->removed = true;
    // A running dispatch holds its own shared pointer in its snapshot, so erasing alone would not
    // stop the entry; the flag set just above makes that snapshot skip it.
    entries_.erase(found);
    return true;
}

bool EventDispatcher::removeEventListener(const std::string& type, const ListenerKey& key) {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&](const auto& entry) { return entry->type == type && sameKey(entry->key, key); });
    if (found == entries_.end()) return false;
    (*found)->removed = true;
    entries_.erase(found);
    return true;
}

// Counts only this object's own entries, not those of its bubbling ancestors.
bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry->type == type; });
}

void EventDispatcher::dispatchEvent(Event& event) { dispatchAlongPath(event, nullptr); }

void EventDispatcher::dispatchEventGuarded(Event& event, const ErrorHandler& onError) {
    dispatchAlongPath(event, &onError);
}

// The token is created on first request, which is why it is mutable. Only weak handles are given
// out, so they expire when this dispatcher is destroyed.
std::weak_ptr<const void> EventDispatcher::lifeToken() const {
    if (!lifeToken_) lifeToken_ = std::make_shared<char>(0);
    return lifeToken_;
}

void EventDispatcher::dispatchAlongPath(Event& event, const ErrorHandler* onError) {
    // Resetting the flags lets a reused Event start unstopped. The target stays this object along
    // the whole path, while currentTarget changes per node.
    event.target_ = this;
    event.propagationStopped_ = false;
    event.immediateStopped_ = false;
    if (!event.bubbles()) {
        runListeners(event, onError);  // may destroy this object: touch nothing afterwards
        return;
    }
    // The path is fixed before any listener runs; an object destroyed on the way is skipped.
    std::vector<std::pair<EventDispatcher*, std::weak_ptr<const void>>> path;
    // Every token is taken here, before any listener runs and can destroy a node.
    for (EventDispatcher* node = this; node != nullptr; node = node->bubbleParent()) {
        path.emplace_back(node, node->lifeToken());
    }
    for (auto& [node, life] : path) {
        if (life.expired()) continue;
        node->runListeners(event, onError);
        // Plain stopped propagation lets the current node's remaining listeners finish, because
        // runListeners checks only the immediate flag, but skips every further ancestor.
        if (event.propagationStopped()) break;
    }
}

void EventDispatcher::runListeners(Event& event, const ErrorHandler* onError) {
    event.currentTarget_ = this;
    // The snapshot keeps the priority order and only this event's type. Its shared pointers keep
    // entries alive after erasure, or after this object's destruction, until the loop ends.
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (const auto& entry : entries_) {
        if (entry->type == event.type()) snapshot.push_back(entry);
    }
    for (const auto& entry : snapshot) {
        if (entry->removed) continue;
        if (onError == nullptr) {
            // Unguarded, an exception leaves the rest of this node's listeners and every ancestor
            // unrun.
            entry->handler(event);
        } else {
            try {
                entry->handler(event);
            } catch (const std::exception& error) {
                (*onError)(error);
            } catch (...) {
                (*onError)(std::runtime_error("unknown exception"));
            }
        }
        // The immediate stop ends this node's loop; dispatchAlongPath then checks the propagation
        // flag.
        if (event.immediatePropagationStopped()) break;
    }
}

}  // namespace pf
