/*
 * Checks the registry after each test, reports every service not at its start state in one failure
 * with the names joined by commas, then resets them all.
 */
#include "support/ServiceStateListener.h"

#include <string>
#include <vector>

#include "core/ServiceRegistry.h"

namespace bh::test {

void ServiceStateListener::OnTestEnd(const ::testing::TestInfo&) {
    const std::vector<std::string> changed = ServiceRegistry::notAtStart();
    if (changed.empty()) return;
    std::string names;
    for (const std::string& name : changed) names += (names.empty() ? "" : ", ") + name;
    ADD_FAILURE() << "the test leaves services away from their start state: " << names
                  << " (hold a test::FreshServices in its fixture)";
    ServiceRegistry::resetAll();
}

}  // namespace bh::test
