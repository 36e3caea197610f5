#pragma once
// A requirement written down in a table (the tutorial's script, the missions) is kept as a maker:
// each reset of its owner makes a fresh one from it and binds that.
//
//   const RequirementMaker ready = requirement<HasRoom>(CellType::weapon, true);
//   std::unique_ptr<Requirement> made = ready();

#include <functional>
#include <memory>
#include <vector>

#include "tutorial/requirements/Requirement.h"

namespace bh {

using RequirementMaker = std::function<std::unique_ptr<Requirement>()>;
using RequirementList = std::vector<std::unique_ptr<Requirement>>;

// A maker of the kind with these constructor arguments.
template <class Kind, class... Args>
RequirementMaker requirement(Args... args) {
    return [=] { return std::make_unique<Kind>(args...); };
}

// A fresh requirement from every maker, in order.
inline RequirementList makeAll(const std::vector<RequirementMaker>& makers) {
    RequirementList made;
    made.reserve(makers.size());
    for (const RequirementMaker& maker : makers) made.push_back(maker());
    return made;
}

}  // namespace bh
