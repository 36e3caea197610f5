/*
 * Uses the age of the station's core, or 0 without a core, and compares it inclusively: at most
 * with _trueBefore, else at least.
 */
#include "tutorial/requirements/StationAge.h"

#include "world/grid/Core.h"
#include "world/grid/Station.h"

namespace bh {

bool StationAge::test() const {
    const double age = station().core != nullptr ? station().core->age : 0.0;
    return _trueBefore ? age <= _age : age >= _age;
}

}  // namespace bh
