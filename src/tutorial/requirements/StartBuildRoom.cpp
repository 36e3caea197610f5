/*
 * Looks at the piece the build manager is placing. With no piece the test is false.
 */
#include "tutorial/requirements/StartBuildRoom.h"

#include "world/grid/BuildManager.h"
#include "world/grid/Room.h"

namespace bh {

bool StartBuildRoom::test() const {
    const Room* piece = context().build->room;
    return piece != nullptr && piece->type() == _celltype;
}

}  // namespace bh
