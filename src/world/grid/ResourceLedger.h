#pragma once
// Told of every change of a room's inventory and of what a minion carries, with its cause. The
// game installs none; the scenario tests install one that keeps the books (Station::setLedger).

#include "core/Resource.h"
#include "world/grid/ResourceFlow.h"

namespace bh {

class Inventory;
class Minion;

class ResourceLedger {
public:
    virtual ~ResourceLedger() = default;

    // `requested` units were asked to go into the inventory (negative: out of it); `applied` is
    // the change of its count (less than asked when the inventory cut at its maximum).
    virtual void inventoryChanged(const Inventory& inventory, Resource resource, ResourceFlow flow, int requested,
                                  int applied) = 0;
    // +1: the minion took a unit up; -1: it put it down or lost it.
    virtual void carriedChanged(const Minion& carrier, Resource resource, ResourceFlow flow, int delta) = 0;
};

}  // namespace bh
