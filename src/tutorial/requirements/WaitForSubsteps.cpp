/*
 * True once the bound step's substep list is empty.
 */
#include "tutorial/requirements/WaitForSubsteps.h"

#include "tutorial/TutorialStep.h"

namespace bh {

bool WaitForSubsteps::test() const { return context().step->substeps.empty(); }

}  // namespace bh
