/*
 * Maintains the child lists and the parent links of the display tree, and changes both sides
 * together so that children_ and parent_ agree. addChildAt checks every argument before changing
 * anything, then detaches the child from its old parent and inserts it. It announces addedToStage
 * only when the subtree newly reaches a stage, and only after the links are in place.
 */
#include "platform/DisplayObjectContainer.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/Stage.h"

namespace pf {

DisplayObjectContainer::~DisplayObjectContainer() {
    // A child destroyed later then finds no parent and does not call detach on this dead
    // container.
    for (DisplayObject* child : children_) child->parent_ = nullptr;
}

DisplayObject& DisplayObjectContainer::addChild(DisplayObject& child) {
    // Re-adding a current child first removes it, which shortens the list. With 3 children, the
    // child lands at index 2.
    return addChildAt(child, child.parent_ == this ? numChildren() - 1 : numChildren());
}

DisplayObject& DisplayObjectContainer::addChildAt(DisplayObject& child, int index) {
    // Rejects the container itself and any stage.
    if (&child == this || dynamic_cast<Stage*>(&child) != nullptr) {
        throw std::invalid_argument("a container or stage cannot be added to itself or a container");
    }
    // When the child holds this container below it, inserting it would make a cycle.
    if (const DisplayObjectContainer* asParent = child.asContainer();
        asParent != nullptr && asParent->contains(*this)) {
        throw std::invalid_argument("an object cannot be added below itself");
    }
    const int limit = child.parent_ == this ? numChildren() - 1 : numChildren();
    if (index < 0 || index > limit) throw std::out_of_range("child index out of range");

    // Read before the detach, which would make stage() null. A child moved within the same stage
    // is not announced again.
    const bool wasOnStage = child.stage() != nullptr;
    if (child.parent_ != nullptr) child.parent_->detach(child);
    // The index counts positions in the list after the child's removal.
    children_.insert(children_.begin() + index, &child);
    child.parent_ = this;
    if (!wasOnStage && stage() != nullptr) announceAddedToStage(child);
    return child;
}

DisplayObject& DisplayObjectContainer::removeChild(DisplayObject& child) {
    if (child.parent_ != this) throw std::invalid_argument("not a child of this container");
    detach(child);
    return child;
}

// Only clears the links; no event is sent.
void DisplayObjectContainer::removeChildren() {
    for (DisplayObject* child : children_) child->parent_ = nullptr;
    children_.clear();
}

DisplayObject& DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("child index out of range");
    return *children_[static_cast<std::size_t>(index)];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject& child) const {
    auto found = std::find(children_.begin(), children_.end(), &child);
    if (found == children_.end()) throw std::invalid_argument("not a child of this container");
    return static_cast<int>(found - children_.begin());
}

bool DisplayObjectContainer::contains(const DisplayObject& object) const {
    // Walks up from `object`, so the container itself also counts.
    for (const DisplayObject* node = &object; node != nullptr; node = node->parent_) {
        if (node == this) return true;
    }
    return false;
}

void DisplayObjectContainer::detach(DisplayObject& child) {
    // Each caller reaches this only for a current child: removeChild checks parent_, and the other
    // callers go through the child's parent_.
    children_.erase(std::find(children_.begin(), children_.end(), &child));
    child.parent_ = nullptr;
}

// Every object of the added subtree that listens hears "addedToStage", parents first. The list is
// made before any listener runs; objects destroyed meanwhile are skipped.
void DisplayObjectContainer::announceAddedToStage(DisplayObject& child) {
    // Each entry keeps a weak token, so a listener that destroys another listed object does not
    // leave a dangling call.
    std::vector<std::pair<DisplayObject*, std::weak_ptr<const void>>> listeners;
    std::vector<DisplayObject*> pending{&child};
    while (!pending.empty()) {
        DisplayObject* node = pending.back();
        pending.pop_back();
        if (node->hasEventListener(EventType::AddedToStage)) listeners.emplace_back(node, node->lifeToken());
        if (const DisplayObjectContainer* container = node->asContainer(); container != nullptr) {
            // Pushed in reverse so that pop_back visits children in index order. This gives
            // parents before children, lower indices first: children A, B are pushed as B, A, and
            // A is taken first.
            pending.insert(pending.end(), container->children_.rbegin(), container->children_.rend());
        }
    }
    for (auto& [node, life] : listeners) {
        if (life.expired()) continue;
        Event event(EventType::AddedToStage);
        node->dispatchEvent(event);
    }
}

}  // namespace pf
