/*
 * Tests equality with the mode, flipped by trueForOtherModes through the inequality.
 */
#include "tutorial/requirements/GameMode.h"

#include "core/Settings.h"

namespace bh {

bool GameMode::test() const { return (Settings::GAME_MODE == mode) != trueForOtherModes; }

}  // namespace bh
