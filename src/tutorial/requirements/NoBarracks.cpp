/*
 * Reads the station's hasBuiltBarracks flag and holds while it is unset.
 */
#include "tutorial/requirements/NoBarracks.h"

#include "world/grid/Station.h"

namespace bh {

bool NoBarracks::test() const { return !station().hasBuiltBarracks; }

}  // namespace bh
