#pragma once
// Compares the material units the station's extractors have delivered with a count: true while
// below it with trueBefore, else true once at least it.

#include "tutorial/requirements/Requirement.h"

namespace bh {

class MaterialsExtracted : public Requirement {
public:
    MaterialsExtracted(int units, bool whileBelow) : count(units), trueBefore(whileBelow) {}

    bool test() const override;

    const int count;
    const bool trueBefore;
};

}  // namespace bh
