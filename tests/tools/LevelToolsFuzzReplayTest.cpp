// The seeds of the level-tools fuzz target and the level set folders that once troubled the
// tools, replayed through the target's own steps and checks (tests/tools/LevelToolsFuzzDriver.h):
// features, pack and shuffle finish, and write nothing but into the writable folder.
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "tests/support/FuzzReplay.h"
#include "tests/tools/LevelToolsFuzzDriver.h"

namespace {

class LevelToolsFuzzReplay : public ::testing::Test {
protected:
    void TearDown() override { eng::set_log_echo(true); }
};

TEST_F(LevelToolsFuzzReplay, EveryKeptSetRunsEveryTool) {
    EXPECT_GE(testsupport::replay_inputs("fuzz/seeds/fuzz_level_tools", toolsfuzz::run_tools), 2);
    EXPECT_GE(testsupport::replay_inputs("tests/tools/fuzz_regressions", toolsfuzz::run_tools), 1);
}

}  // namespace
