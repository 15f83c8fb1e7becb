/*
 * Checks three engine services that a test can steer: the random source, the clock and file
 * access. Draws come from a script, time moves by explicit steps, and a write can be made to fail
 * at a chosen stage. The file tests set that fault back to none before they go on, and work in the
 * writable folder their fixture provides.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Random.h"
#include "tests/support/TestEnv.h"

namespace {

TEST(RandomSource, ScriptedDrawsComeInOrderAndOverrunsAreCounted) {
    eng::reset_draw_count();
    {
        eng::ScriptedRandom r{7, 3};
        // 7 % 5 is 2, so the scripted 7 reaches the caller unreduced.
        EXPECT_EQ(eng::rand() % 5, 2);
        EXPECT_EQ(eng::rand(), 3);
        // The script is used up: a further draw gives 0 and counts as an overrun, not as a used
        // value.
        EXPECT_EQ(eng::rand(), 0);
        EXPECT_EQ(r.overruns(), 1u);
        EXPECT_EQ(r.used(), 2u);
    }
    // The total outlives the scripted source and includes the overrun: 2 + 1 = 3.
    EXPECT_EQ(eng::draw_count(), 3u);
}

TEST(Clock, WallSecondsFollowTheVirtualClock) {
    eng::Clock c;
    c.set_wall_seconds(1000);
    c.advance(0.6);
    // 1000.6 reads as 1000; the fraction is kept, so another 0.4 reaches 1001.
    EXPECT_EQ(c.wall_seconds(), 1000);
    c.advance(0.4);
    EXPECT_EQ(c.wall_seconds(), 1001);
    c.advance(-5);  // time never runs backwards
    // now() starts at 0 whatever the wall time was set to: 0.6 + 0.4, with the -5 adding nothing.
    EXPECT_DOUBLE_EQ(c.now(), 1.0);
}

class FilesTest : public testsupport::TempWritableTest {};

TEST_F(FilesTest, AtomicWriteReplacesOrKeepsTheOldFile) {
    std::string path = writable_file("state");
    ASSERT_TRUE(eng::files::write_atomic(path, "old"));
    // Each of these stages fails before the new content takes the old file's place, so every pass
    // finds "old" intact.
    for (auto fault : {eng::files::WriteFault::open, eng::files::WriteFault::write,
                       eng::files::WriteFault::rename}) {
        eng::files::set_write_fault(fault);
        EXPECT_FALSE(eng::files::write_atomic(path, "new content"));
        EXPECT_EQ(eng::files::read_text(path), "old");
    }
    eng::files::set_write_fault(eng::files::WriteFault::none);
    ASSERT_TRUE(eng::files::write_atomic(path, "new"));
    EXPECT_EQ(eng::files::read_text(path), "new");
}

// The rename is made durable by syncing the folder; when that fails the new file is in
// place, but the write is not reported as safe, and no temporary file is left behind.
TEST_F(FilesTest, AFolderThatCannotBeSyncedIsReported) {
    std::string path = writable_file("state");
    ASSERT_TRUE(eng::files::write_atomic(path, "old"));
    eng::files::set_write_fault(eng::files::WriteFault::sync_folder);
    EXPECT_FALSE(eng::files::write_atomic(path, "new"));
    eng::files::set_write_fault(eng::files::WriteFault::none);
    EXPECT_EQ(eng::files::read_text(path), "new");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(FilesTest, NamesThatLeaveTheirRootAreRefused) {
    // A name may not climb above its start even midway: "a/../../b" goes one folder down, then two
    // up.
    for (const char* name : {"", "/etc/passwd", "../secret", "a/../../b", "config/../../x"})
        EXPECT_FALSE(eng::files::is_safe_relative(name)) << name;
    EXPECT_TRUE(eng::files::is_safe_relative("config/apple_setting"));
    EXPECT_FALSE(eng::files::write_atomic("/tmp/outside-writable", "x"));
    EXPECT_EQ(eng::files::read_text("/etc/hostname"), "");
}

}  // namespace
