/*
 * Sorts each flow cause into a source, sink or move so a ledger can balance its books, and gives
 * each cause its enumerator's spelling for reports.
 */
#include "world/grid/ResourceFlow.h"

namespace bh {

FlowKind flowKind(ResourceFlow flow) {
    switch (flow) {
        case ResourceFlow::unstated: return FlowKind::unstated;
        case ResourceFlow::spawned:
        case ResourceFlow::produced:
        case ResourceFlow::mined:
        // These causes bring units into the station, including a refund paid back from a
        // dismantled room.
        case ResourceFlow::refund: return FlowKind::source;
        case ResourceFlow::consumed:
        case ResourceFlow::builtIn:
        case ResourceFlow::removalLoss:
        // These causes take units out of the station for good.
        case ResourceFlow::lostWithCarrier: return FlowKind::sink;
        case ResourceFlow::pickUp:
        case ResourceFlow::dropOff:
        // Moves only shift units between rooms and hands, so they leave the station's total
        // unchanged.
        case ResourceFlow::transfer: return FlowKind::move;
    }
    // This is reached only for a value outside the enumerators, such as a cast integer, which
    // counts as unstated.
    return FlowKind::unstated;
}

std::string_view flowName(ResourceFlow flow) {
    switch (flow) {
        case ResourceFlow::unstated: return "unstated";
        case ResourceFlow::spawned: return "spawned";
        case ResourceFlow::produced: return "produced";
        case ResourceFlow::mined: return "mined";
        case ResourceFlow::refund: return "refund";
        case ResourceFlow::consumed: return "consumed";
        case ResourceFlow::builtIn: return "builtIn";
        case ResourceFlow::removalLoss: return "removalLoss";
        case ResourceFlow::lostWithCarrier: return "lostWithCarrier";
        case ResourceFlow::pickUp: return "pickUp";
        case ResourceFlow::dropOff: return "dropOff";
        case ResourceFlow::transfer: return "transfer";
    }
    return "unstated";
}

}  // namespace bh
