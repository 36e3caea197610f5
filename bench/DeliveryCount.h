#pragma once
// Counts the units that minions put down in rooms, as the station's resource ledger.

#include "world/grid/ResourceLedger.h"

namespace bench {

class DeliveryCount : public bh::ResourceLedger {
public:
    void inventoryChanged(const bh::Inventory& inventory, bh::Resource resource, bh::ResourceFlow flow, int requested,
                          int applied) override;
    void carriedChanged(const bh::Minion&, bh::Resource, bh::ResourceFlow, int) override {}

    long deliveries = 0;
};

}  // namespace bench
