#pragma once
// Compares the station-wide total of material, energy, raw food or food (-1 for any other resource)
// with a threshold: at least it with biggerThan, else at most it.

#include "core/Resource.h"
#include "tutorial/requirements/Requirement.h"

namespace bh {

class ResourceCount : public Requirement {
public:
    ResourceCount(Resource resource, int threshold, bool biggerThan = false)
        : _resource(resource), _threshold(threshold), _biggerThan(biggerThan) {}

    bool test() const override;

    const Resource _resource;
    const int _threshold;
    const bool _biggerThan;
};

}  // namespace bh
