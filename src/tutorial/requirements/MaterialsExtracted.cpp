/*
 * Compares the station's extracted total with count: strictly below it with trueBefore, else at
 * least it.
 */
#include "tutorial/requirements/MaterialsExtracted.h"

#include "world/grid/Station.h"

namespace bh {

bool MaterialsExtracted::test() const {
    const int extracted = station().materialsExtracted;
    return trueBefore ? extracted < count : extracted >= count;
}

}  // namespace bh
