#pragma once
// Compares what the finished rooms of one type in the station's own territory hold of one resource,
// added up, with a threshold: at least it with biggerThan, else at most it. Unfinished rooms hold
// construction deliveries, not stock, and do not count.

#include "core/CellType.h"
#include "core/Resource.h"
#include "tutorial/requirements/Requirement.h"

namespace bh {

class ResourceCountInRoom : public Requirement {
public:
    ResourceCountInRoom(Resource resource, CellType roomType, int threshold, bool biggerThan = false)
        : _resource(resource), _roomType(roomType), _threshold(threshold), _biggerThan(biggerThan) {}

    bool test() const override;

    const Resource _resource;
    const CellType _roomType;
    const int _threshold;
    const bool _biggerThan;
};

}  // namespace bh
