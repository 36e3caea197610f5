/*
 * Adds up units dropped off into inventories, counting what was applied rather than requested;
 * other flows and empty drops add nothing.
 */
#include "DeliveryCount.h"

namespace bench {

void DeliveryCount::inventoryChanged(const bh::Inventory&, bh::Resource, bh::ResourceFlow flow, int, int applied) {
    if (flow == bh::ResourceFlow::dropOff && applied > 0) deliveries += applied;
}

}  // namespace bench
