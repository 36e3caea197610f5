/*
 * Provides the station lookup and the ownership test that requirements share.
 */
#include "tutorial/requirements/Requirement.h"

#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {

const Station& Requirement::station() const { return *context_.build->station; }

// A room without an entrance is never owned.
bool Requirement::isOwned(const Room& room) { return room.entrance != nullptr && !room.entrance->enemy; }

}  // namespace bh
