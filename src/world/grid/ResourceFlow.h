#pragma once
// Why a resource unit changed hands. Every change of an inventory and of what a minion carries
// names one, so a ledger can prove that no unit appears or vanishes without a cause.

#include <string_view>

namespace bh {

enum class ResourceFlow {
    unstated,  // nobody said why: a ledger reports it
    // Units that enter the station.
    spawned,   // dropped by the spawn queue (the start stock)
    produced,  // made by a room's module
    mined,     // taken from a material field
    refund,    // part of a dismantled room's price paid back
    // Units that leave it.
    consumed,         // used up by a room's module
    builtIn,          // a room's deliveries became the room when it completed
    removalLoss,      // raw food of a room taken down
    lostWithCarrier,  // carried by a minion that died
    // Units that move within it.
    pickUp,    // from a room into a minion's hands
    dropOff,   // from a minion's hands into a room
    transfer,  // a room taken down hands its stock to the core
};

enum class FlowKind { unstated, source, sink, move };

FlowKind flowKind(ResourceFlow flow);
// The value's own name ("pickUp").
std::string_view flowName(ResourceFlow flow);

}  // namespace bh
