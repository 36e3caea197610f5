#pragma once
// What must hold in a running world after every frame, whatever the player did: every listed minion
// stands on a cell of the station, has its own job, health in range and carries goods or nothing;
// the crew count matches; rooms own their cells, hold what fits and count the minions based there; listed enemies are
// alive and fly on finite numbers.

#include <string>
#include <vector>

namespace bh {

class Station;

namespace test {

// What is wrong in the world now, one line each; empty when every invariant holds.
std::vector<std::string> worldViolations(Station& world);

}  // namespace test
}  // namespace bh
