// The seeds of the property-list fuzz target and the inputs that once troubled the lists'
// readers, replayed through the target's own steps and checks
// (tests/events/PropertyListFuzzDriver.h): each list is read as a sprite sheet, a particle
// list and the rival-name list, and reads back as it was once written.
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "tests/events/PropertyListFuzzDriver.h"
#include "tests/support/FuzzReplay.h"

namespace {

class PropertyListFuzzReplay : public ::testing::Test {
protected:
    void TearDown() override { eng::set_log_echo(true); }
};

TEST_F(PropertyListFuzzReplay, EveryListLoadsAndReadsBackAsWritten) {
    EXPECT_GE(testsupport::replay_inputs("fuzz/seeds/fuzz_plist", plistfuzz::read_lists), 3);
    EXPECT_GE(testsupport::replay_inputs("tests/events/fuzz_regressions/plist", plistfuzz::read_lists), 1);
}

}  // namespace
