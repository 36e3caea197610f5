#pragma once
// Fails every test that ends with a process-wide service away from its start state, naming the
// services, and puts them back so that the next test starts clean. A test that changes a service
// holds a test::FreshServices (or a fixture that holds one), which resets them all when it goes.
// Every test binary installs it (tests/support/TestMain.cpp).

#include <gtest/gtest.h>

namespace bh::test {

class ServiceStateListener : public ::testing::EmptyTestEventListener {
public:
    // Runs after the fixture is gone, while a failure still counts against the test.
    void OnTestEnd(const ::testing::TestInfo& test) override;
};

}  // namespace bh::test
