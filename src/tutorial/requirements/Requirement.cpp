#include "tutorial/requirements/Requirement.h"

#include "grid/BuildManager.h"
#include "grid/Cell.h"
#include "grid/Room.h"
#include "grid/Station.h"

namespace bh {

const Station& Requirement::station() const { return *context_.build->station; }

bool Requirement::isOwned(const Room& room) { return room.entrance != nullptr && !room.entrance->enemy; }

}  // namespace bh
