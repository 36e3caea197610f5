// The main() of every test binary: GoogleTest with the check that no test leaves a process-wide
// service changed behind it.

#include <gtest/gtest.h>

#include "support/ServiceStateListener.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Appended last, so it runs first when a test ends: its failure is printed with the test.
    ::testing::UnitTest::GetInstance()->listeners().Append(new bh::test::ServiceStateListener);
    return RUN_ALL_TESTS();
}
