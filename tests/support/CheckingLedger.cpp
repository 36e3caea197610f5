/*
 * Implements a test ledger that audits how resources move around a Station. open snapshots each
 * room inventory and each minion's carried unit for the tracked resources and sums them as the
 * opening balance. inventoryChanged and carriedChanged then update the expected holdings and keep
 * totals per flow and per kind of flow as each change is reported. check compares the books with
 * the station's actual contents and tests the overall balance of opening plus entered, minus left,
 * minus cut off. Problems are stored once each and returned by check.
 */
#include "support/CheckingLedger.h"

#include <algorithm>
#include <unordered_set>

#include "core/Resource.h"
#include "world/actors/Minion.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {

namespace {

// Names an inventory for messages by its room's cell type and, when the room has an entrance, that
// entrance's position.
std::string holderName(const Inventory& inventory) {
    const Room* room = inventory.room;
    if (room == nullptr) return "an inventory without a room";
    std::string name = "the " + std::string(cellTypeName(room->type())) + " room";
    if (room->entrance != nullptr) name += " at " + room->entrance->toString();
    return name;
}

}  // namespace

bool CheckingLedger::tracked(Resource resource) {
    const int index = static_cast<int>(resource);
    return index >= kFirst && index < kFirst + kTracked;
}

// This maps a tracked resource to an index from 0 to kTracked - 1. Callers check tracked first,
// since other resources would index outside the count arrays.
std::size_t CheckingLedger::slot(Resource resource) {
    return static_cast<std::size_t>(static_cast<int>(resource) - kFirst);
}

void CheckingLedger::note(std::string problem) {
    // A broken rule usually repeats every frame; one line of each is enough.
    if (std::find(problems_.begin(), problems_.end(), problem) == problems_.end())
        problems_.push_back(std::move(problem));
}

void CheckingLedger::open(const Station& station) {
    *this = CheckingLedger();
    for (const Room* room : station.rooms) {
        Counts& counts = held_[room->inventory];
        for (int k = 0; k < kTracked; ++k) {
            counts[static_cast<std::size_t>(k)] = room->inventory->get(static_cast<Resource>(k + kFirst));
            opening_[static_cast<std::size_t>(k)] += counts[static_cast<std::size_t>(k)];
        }
    }
    for (const Minion* minion : station.minions) {
        // Every minion gets an entry, even one carrying nothing tracked, so check can compare it
        // later.
        Counts& counts = carried_[minion];
        if (!tracked(minion->carrying)) continue;
        // A minion carries at most one unit, recorded as 1 in that resource's slot.
        counts[slot(minion->carrying)] = 1;
        opening_[slot(minion->carrying)] += 1;
    }
}

void CheckingLedger::inventoryChanged(const Inventory& inventory, Resource resource, ResourceFlow flow, int requested,
                                      int applied) {
    if (!tracked(resource)) return;
    ++changes_;
    const std::size_t k = slot(resource);
    // Only the applied amount changes what the inventory should hold. A request of 5 with 3
    // applied adds 2 to cutOff_. A removal request of -5 with -3 applied adds nothing, since -5 is
    // not greater than -3.
    held_[&inventory][k] += applied;
    byFlow_[flow][k] += requested;
    if (requested > applied) cutOff_[k] += requested - applied;
    switch (flowKind(flow)) {
        case FlowKind::unstated:
            note("a change of " + std::string(resourceName(resource)) + " in " + holderName(inventory) +
                 " without a cause");
            break;
        case FlowKind::source: entered_[k] += requested; break;
        // Sink requests are negative for removals, so subtracting them makes left_ grow. For
        // example, a removal of -4 adds 4.
        case FlowKind::sink: left_[k] -= requested; break;
        case FlowKind::move: moved_[k] += requested; break;
    }
}

void CheckingLedger::carriedChanged(const Minion& carrier, Resource resource, ResourceFlow flow, int delta) {
    if (!tracked(resource)) return;
    ++changes_;
    const std::size_t k = slot(resource);
    carried_[&carrier][k] += delta;
    // A carried change books its delta both in the minion's count and in the per-flow total, since
    // there is no cap that could cut it short.
    byFlow_[flow][k] += delta;
    switch (flowKind(flow)) {
        case FlowKind::unstated:
            note("a carried unit of " + std::string(resourceName(resource)) + " changed without a cause");
            break;
        case FlowKind::source: entered_[k] += delta; break;
        case FlowKind::sink: left_[k] -= delta; break;
        case FlowKind::move: moved_[k] += delta; break;
    }
}

long CheckingLedger::total(ResourceFlow flow, Resource resource) const {
    if (!tracked(resource)) return 0;
    // find rather than operator[] keeps this const and yields 0 for a flow never reported.
    const auto found = byFlow_.find(flow);
    return found == byFlow_.end() ? 0 : found->second[slot(resource)];
}

std::vector<std::string> CheckingLedger::check(const Station& station) {
    std::unordered_set<const Inventory*> standing;
    for (const Room* room : station.rooms) {
        standing.insert(room->inventory);
        // try_emplace leaves existing books alone and adds zeroed counts for rooms built after
        // open.
        held_.try_emplace(room->inventory);  // a new room starts empty
    }
    Counts heldInAll{};
    for (const auto& [inventory, expected] : held_) {
        // An inventory whose room has left the station must be empty, yet its booked count still
        // enters the station-wide total.
        const bool taken = !standing.contains(inventory);
        for (int k = 0; k < kTracked; ++k) {
            const auto s = static_cast<std::size_t>(k);
            const std::string resource(resourceName(static_cast<Resource>(k + kFirst)));
            const long actual = inventory->get(static_cast<Resource>(k + kFirst));
            heldInAll[s] += expected[s];
            if (actual != expected[s]) {
                note(holderName(*inventory) + " holds " + std::to_string(actual) + " " + resource + ", the books say " +
                     std::to_string(expected[s]));
            }
            if (taken && actual != 0) {
                note(holderName(*inventory) + ", taken down, still holds " + std::to_string(actual) + " " + resource);
            }
        }
    }
    std::unordered_set<const Minion*> living(station.minions.begin(), station.minions.end());
    for (const Minion* minion : station.minions) carried_.try_emplace(minion);
    for (const auto& [minion, expected] : carried_) {
        for (int k = 0; k < kTracked; ++k) {
            const auto s = static_cast<std::size_t>(k);
            const Resource resource = static_cast<Resource>(k + kFirst);
            heldInAll[s] += expected[s];
            // The actual count is 1 only for a minion still in the station carrying exactly this
            // resource. A departed minion's books must have been emptied by sink or move changes.
            const long actual = living.contains(minion) && minion->carrying == resource ? 1 : 0;
            if (actual != expected[s]) {
                note(std::string(living.contains(minion) ? "a minion" : "a minion gone from the station") +
                     " carries " + std::to_string(actual) + " " + std::string(resourceName(resource)) +
                     ", the books say " + std::to_string(expected[s]));
            }
        }
    }
    for (int k = 0; k < kTracked; ++k) {
        const auto s = static_cast<std::size_t>(k);
        const std::string resource(resourceName(static_cast<Resource>(k + kFirst)));
        // Each move books both of its ends, so a balanced run leaves moved_ at 0 for every
        // resource.
        if (moved_[s] != 0) note("moves of " + resource + " do not add up: " + std::to_string(moved_[s]));
        // entered_ counts requested amounts, so subtracting cutOff_ takes back what was never
        // applied. For example, opening 10, entered 5 of which 2 were cut off, and left 3 gives
        // 10.
        const long expected = opening_[s] + entered_[s] - left_[s] - cutOff_[s];
        if (heldInAll[s] != expected) {
            note("the station holds " + std::to_string(heldInAll[s]) + " " + resource + ", the books say " +
                 std::to_string(expected));
        }
    }
    // Problems stay in the ledger until the next open, so a later check returns the earlier ones
    // as well.
    return problems_;
}

}  // namespace bh
