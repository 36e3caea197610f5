/*
 * Asks the resource manager for the station-wide total of one resource and compares it
 * inclusively.
 */
#include "tutorial/requirements/ResourceCount.h"

#include "world/grid/ResourceManager.h"

namespace bh {

bool ResourceCount::test() const {
    const int total = context().resources->getNumResources(_resource);
    return _biggerThan ? total >= _threshold : total <= _threshold;
}

}  // namespace bh
