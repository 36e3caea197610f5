#pragma once
// Holds when the station has a finished extractor and none of its finished extractors mines a
// material field holding more than `threshold` units. An extractor without a field does not keep
// it from holding.

#include "tutorial/requirements/Requirement.h"

namespace bh {

class MaterialsLow : public Requirement {
public:
    explicit MaterialsLow(int fieldThreshold) : threshold(fieldThreshold) {}

    bool test() const override;

    const int threshold;
};

}  // namespace bh
