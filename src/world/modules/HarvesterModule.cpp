#include "world/modules/HarvesterModule.h"

#include <string>

#include "core/Direction.h"
#include "core/Settings.h"
#include "save/Archive.h"
#include "world/grid/Inventory.h"
#include "world/grid/ResourceCell.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {

HarvesterModule::HarvesterModule(Room* room) : ModuleBase(room, Resource::material) {
    inventory().setMax(Resource::material, Settings::MAX_MATERIAL);
    findSource();
}

HarvesterModule::HarvesterModule(Blank blank) : ModuleBase(blank) {}

double HarvesterModule::progressSpeed() const { return Settings::HARVESTER_SPEED; }

void HarvesterModule::findSource() {
    source = nullptr;
    const Station* owner = station();
    if (owner == nullptr) return;
    for (const Cell* cell : _room->cellsOrdered()) {
        for (const Direction d : kDirections) {
            auto* field = dynamic_cast<ResourceCell*>(owner->get(d.from(cell->getPosition())));
            if (field != nullptr && field->type == CellType::resourceMaterial && field->hasResources()) {
                source = field;
                return;
            }
        }
    }
}

bool HarvesterModule::canProgress() const { return source != nullptr && ModuleBase::canProgress(); }

void HarvesterModule::completeProgress() {
    // A cycle that completes after the last field cell went (several in one update) mines nothing.
    if (source == nullptr) return;
    Station* owner = station();
    // Only a unit that went in counts as extracted: a source another extractor has used up
    // meanwhile yields nothing.
    if (source->getResource(inventory()) && owner != nullptr) owner->materialsExtracted += 1;
    // Only this very cell leaves the station: another extractor may have removed it already and a
    // room may stand where it was.
    if (!source->hasResources() && owner != nullptr && owner->get(source->x, source->y) == source) {
        owner->set(source->x, source->y, nullptr);
    }
    findSource();
}

std::string HarvesterModule::info() const {
    if (source != nullptr && source->value() != 0) {
        return std::to_string(source->value()) + " material remaining in field ";
    }
    return "particle field depleted ";
}

void HarvesterModule::archive(Archive& a) {
    ModuleBase::archive(a);
    a.ref("source", source);
}

}  // namespace bh
