// The seeds of the fuzz targets of the engine's readers and the inputs that once troubled
// them, replayed through each target's own steps and checks: layouts with the files they name
// (LayoutFuzzDriver.h) and skeleton descriptions (SkeletonFuzzDriver.h), each from a scratch
// asset folder that must be left as it was.
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "tests/platform/LayoutFuzzDriver.h"
#include "tests/platform/SkeletonFuzzDriver.h"
#include "tests/support/FuzzReplay.h"

namespace {

class PlatformFuzzReplay : public ::testing::Test {
protected:
    void TearDown() override { eng::set_log_echo(true); }
};

TEST_F(PlatformFuzzReplay, LayoutsBuildPlayAndDump) {
    EXPECT_GE(testsupport::replay_inputs("fuzz/seeds/fuzz_layout", layoutfuzz::play_layouts), 3);
    EXPECT_GE(testsupport::replay_inputs("tests/platform/data/csb/test", layoutfuzz::play_layouts), 3);
    EXPECT_GE(testsupport::replay_inputs("tests/platform/fuzz_regressions/layout", layoutfuzz::play_layouts), 1);
}

TEST_F(PlatformFuzzReplay, SkeletonsLoadAndPlay) {
    EXPECT_GE(testsupport::replay_inputs("fuzz/seeds/fuzz_skeleton", skeletonfuzz::play_skeleton), 3);
    EXPECT_GE(testsupport::replay_inputs("tests/platform/fuzz_regressions/skeleton", skeletonfuzz::play_skeleton), 1);
}

}  // namespace
