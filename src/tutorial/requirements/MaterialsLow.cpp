/*
 * Walks the station's finished harvester rooms and fails as soon as one mines a field holding more
 * than the threshold.
 */
#include "tutorial/requirements/MaterialsLow.h"

#include "world/grid/ResourceCell.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/HarvesterModule.h"

namespace bh {

bool MaterialsLow::test() const {
    bool foundExtractor = false;
    for (const Room* room : station().rooms) {
        if (!room->constructed() || room->type() != CellType::harvester) continue;
        foundExtractor = true;
        // A module that is not a harvester module, or that has no source, cannot make the test
        // fail.
        const auto* extractor = dynamic_cast<const HarvesterModule*>(room->module);
        if (extractor != nullptr && extractor->source != nullptr && extractor->source->value() > threshold) {
            return false;
        }
    }
    // Without any finished harvester the result is false, so a station with no extractors never
    // counts as low.
    return foundExtractor;
}

}  // namespace bh
