#include "tutorial/requirements/GameOver.h"

#include "grid/Station.h"

namespace bh {

bool GameOver::test() const { return !station().alive(); }

}  // namespace bh
