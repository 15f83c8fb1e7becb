// Test entry shared by every test program: asset roots point at the project's assets, the
// clock starts at zero and the random source is the default one.
#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new testsupport::GameEnvironment);
    return RUN_ALL_TESTS();
}
