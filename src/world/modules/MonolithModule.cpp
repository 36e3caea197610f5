/*
 * Implements the monolith's research module. Its progress moves at RESEARCH_SPEED and only until
 * it is unlocked. Completing a cycle marks it unlocked, tells the monolith room to unlock and pins
 * the progress at 1. Its crew test adds the research job and a cell of the room to the
 * counted-minion test. Its save check ties the module to its monolith room.
 */
#include "world/modules/MonolithModule.h"

#include <cmath>
#include <string>

#include "core/Settings.h"
#include "save/Archive.h"
#include "world/actors/Minion.h"
#include "world/grid/Cell.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/Station.h"
#include "world/tasks/BaseTask.h"

namespace bh {

MonolithModule::MonolithModule(Room* room)
    : CountedMinionModule(room, Resource::none), _monolithRoom(dynamic_cast<MonolithRoom*>(room)) {}

MonolithModule::MonolithModule(Blank blank) : CountedMinionModule(blank) {}

double MonolithModule::progressSpeed() const { return Settings::RESEARCH_SPEED; }

bool MonolithModule::canProgress() const { return !_unlocked; }

bool MonolithModule::testMinion(const Minion& minion) const {
    // The base test and the job kind are checked before the cell. The cell is looked up in the
    // room's grid space through the owning station, so a minion without a cell, or a module
    // without a station, fails the test.
    if (!CountedMinionModule::testMinion(minion) || minion.task->type != TaskType::research) return false;
    const Cell* cell = minion.currentCell;
    const Station* owner = station();
    return cell != nullptr && owner != nullptr && _room->getUsingGridSpace(*owner, cell->x, cell->y) != nullptr;
}

void MonolithModule::completeProgress() {
    CountedMinionModule::completeProgress();
    _unlocked = true;
    if (_monolithRoom != nullptr) _monolithRoom->unlock();
    // Set after the base completion so it overrides any remainder the cycle left. With canProgress
    // now false, later updates leave the progress at exactly 1.
    progress = 1.0;
}

std::string MonolithModule::info() const {
    std::string text;
    if (_monolithRoom != nullptr) text = Settings::getUpgradeDescription(_monolithRoom->upgrade).value_or("");
    text += " ";
    if (_unlocked) return text + "\nunlocked ";
    if (progress > 0) {
        // Rounds to the nearest whole percent: a progress of 0.456 gives 45.6 + 0.5 = 46.1, which
        // floors to 46 and shows as "46% decoded ".
        const auto percent = static_cast<long long>(std::floor(100 * progress + 0.5));
        return text + "\n" + std::to_string(percent) + "% decoded ";
    }
    return text;
}

void MonolithModule::archive(Archive& a) {
    CountedMinionModule::archive(a);
    a.field("unlocked", _unlocked);
    a.ref("monolithRoom", _monolithRoom);
    // The module's room and its saved monolith must be the same room. A save where the monolith is
    // missing or is another room is refused.
    if (a.loading() && (_monolithRoom == nullptr || _monolithRoom != _room)) {
        throw LoadError("a saved monolith module is not its monolith's");
    }
}

}  // namespace bh
