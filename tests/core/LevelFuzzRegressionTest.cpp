// Inputs that once troubled the level loader (found by the fuzzer or written by hand) and the
// seeds of the level fuzz target, kept so that they stay harmless: every file of
// tests/level/fuzz_regressions/ and fuzz/seeds/fuzz_level/ goes through the fuzz target's own
// steps and checks (tests/core/LevelFuzzDriver.h).
#include <gtest/gtest.h>

#include "level/LevelModel.h"
#include "tests/core/LevelFuzzDriver.h"
#include "tests/support/FuzzReplay.h"
#include "tests/support/TestEnv.h"

namespace {

class LevelFuzzReplay : public testsupport::TempWritableTest {};

TEST_F(LevelFuzzReplay, EveryKeptInputLoads) {
    EXPECT_GE(testsupport::replay_inputs("tests/level/fuzz_regressions", levelfuzz::load_level), 3);
    EXPECT_GE(testsupport::replay_inputs("fuzz/seeds/fuzz_level", levelfuzz::load_level), 2);
}

TEST(LevelFuzzRegression, HostileHeaderIsBounded) {
    LevelModel m("[row_count]999999999999999999999[row_count][column_count]2147483647[column_count]");
    EXPECT_EQ(m.rows, 21);
    EXPECT_EQ(m.cols, 21);
}

}  // namespace
