/*
 * Compares the tutorial manager's rotation count with the threshold, inclusively.
 */
#include "tutorial/requirements/HasRotated.h"

#include "tutorial/TutorialManager.h"

namespace bh {

bool HasRotated::test() const { return context().tutorial->rotationCount >= _threshold; }

}  // namespace bh
