#pragma once
// The books of a running station's resources. Every change of a room's inventory and of what a
// minion carries is told with its cause (ResourceFlow); the ledger follows each holder's count and
// the totals by kind of cause, and `check` compares them with what the station really holds:
//   - a change without a cause, or a count that changed without being told, is reported;
//   - units that only move (pick-up, drop-off, transfer) must add up to nothing;
//   - everything held (rooms, hands) equals the opening stock plus what entered (spawned,
//     produced, mined, refunded) minus what left (consumed, built in, lost) and what an inventory
//     cut off at its maximum;
//   - a room taken down or a dead minion holds nothing any more.
// So no unit appears or vanishes without a recorded cause.

#include <array>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "world/grid/ResourceLedger.h"

namespace bh {

class Station;

class CheckingLedger : public ResourceLedger {
public:
    // material, energy, rawfood, food, weapon: the resource indexes 1 to 5
    static constexpr int kFirst = 1;
    static constexpr int kTracked = 5;
    using Counts = std::array<long, kTracked>;

    // Starts the books from what the station holds now.
    void open(const Station& station);

    void inventoryChanged(const Inventory& inventory, Resource resource, ResourceFlow flow, int requested,
                          int applied) override;
    void carriedChanged(const Minion& carrier, Resource resource, ResourceFlow flow, int delta) override;

    // What does not balance now, one line each; empty when the books agree with the station.
    std::vector<std::string> check(const Station& station);

    // The units asked for with one cause (negative for units that left), by resource.
    long total(ResourceFlow flow, Resource resource) const;
    // Units an inventory cut off at its maximum, by resource.
    long cutOff(Resource resource) const { return tracked(resource) ? cutOff_[slot(resource)] : 0; }
    // How many changes were told.
    long changes() const { return changes_; }

private:
    static bool tracked(Resource resource);
    static std::size_t slot(Resource resource);
    void note(std::string problem);

    Counts opening_{};
    Counts entered_{};
    Counts left_{};
    Counts cutOff_{};
    Counts moved_{};
    std::unordered_map<const Inventory*, Counts> held_;
    std::unordered_map<const Minion*, Counts> carried_;
    std::map<ResourceFlow, Counts> byFlow_;
    std::vector<std::string> problems_;
    long changes_ = 0;
};

}  // namespace bh
