// The writable folder of a game host run: a fresh temporary one by default, a named one
// created and kept, and the folders that cannot be used.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/WritableFolder.h"
#include "tests/support/TestEnv.h"

namespace {
namespace fs = std::filesystem;

// Adds to the temporary-folder fixture a clean-up for the test that takes write access away, and
// the string that receives each refusal's reason.
class WritableFolderTest : public testsupport::TempWritableTest {
protected:
    void TearDown() override {
        std::error_code ec;
        // Most tests here make no locked folder; the error_code overload lets the call fail
        // quietly for them, where the other one would throw. It comes before the base TearDown, so
        // the folder is writable again by then.
        fs::permissions(dir_ + "/locked", fs::perms::owner_all, fs::perm_options::add, ec);
        TempWritableTest::TearDown();
    }
    std::string error_;
};

TEST_F(WritableFolderTest, WithoutANameARunGetsAFreshFolderRemovedAfterIt) {
    std::string first_path;
    {
        std::optional<WritableFolder> first = WritableFolder::open("", error_);
        ASSERT_TRUE(first) << error_;
        // Opened while the first is still alive, so the two paths have to differ at the same
        // moment.
        std::optional<WritableFolder> second = WritableFolder::open("", error_);
        ASSERT_TRUE(second) << error_;
        EXPECT_TRUE(first->temporary());
        EXPECT_NE(first->path(), second->path());
        EXPECT_TRUE(fs::is_directory(first->path()));
        EXPECT_TRUE(fs::is_empty(first->path()));  // the write check left nothing behind
        EXPECT_EQ(first->saved_files(), 0u);
        std::ofstream(first->path() + "/a_save") << "1";
        first_path = first->path();

        // Moved, it is removed once, by its new owner.
        WritableFolder moved = std::move(*first);
        // The optional still holds the moved-from object. Destroying it must leave the folder
        // alone, which the next line checks through the file inside.
        first.reset();
        EXPECT_TRUE(fs::exists(first_path + "/a_save"));
    }
    // The new owner went out of scope with the block, and the folder is gone although it still
    // held a_save.
    EXPECT_FALSE(fs::exists(first_path));
}

TEST_F(WritableFolderTest, ANamedFolderIsCreatedKeptAndItsFilesCounted) {
    const std::string named = dir_ + "/a/b";
    {
        // The name is passed with a trailing slash and path() gives it back without one.
        std::optional<WritableFolder> folder = WritableFolder::open(named + "/", error_);
        ASSERT_TRUE(folder) << error_;
        EXPECT_FALSE(folder->temporary());
        EXPECT_EQ(folder->path(), named);
        EXPECT_EQ(folder->saved_files(), 0u);
        std::ofstream(named + "/one") << "1";
        std::ofstream(named + "/two") << "2";
        // A subfolder is not counted: two files and one folder give 2 when the folder is opened
        // again.
        fs::create_directories(named + "/sub");
    }
    // The first object is destroyed by now, so this shows that a named folder outlives it, unlike
    // a temporary one.
    ASSERT_TRUE(fs::exists(named + "/one"));
    std::optional<WritableFolder> again = WritableFolder::open(named, error_);
    ASSERT_TRUE(again) << error_;
    EXPECT_EQ(again->saved_files(), 2u);
}

TEST_F(WritableFolderTest, AFileWhereTheFolderBelongsIsRefused) {
    const std::string file = dir_ + "/file";
    std::ofstream(file) << "x";
    EXPECT_FALSE(WritableFolder::open(file, error_));
    EXPECT_EQ(error_, "writable folder " + file + " is not a folder (a file of that name is in the way)");
    // Here the file stands where a parent folder is needed, so creating the folder fails, with a
    // message other than the one for the file itself.
    EXPECT_FALSE(WritableFolder::open(file + "/inside", error_));
    EXPECT_NE(error_.find("cannot create writable folder " + file + "/inside"), std::string::npos) << error_;
}

TEST_F(WritableFolderTest, AFolderWithoutWritePermissionIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "as root, folder permissions do not stop writes";
    const std::string locked = dir_ + "/locked";
    fs::create_directories(locked);
    // Replaces all permissions with read and execute for the owner, so the folder opens but takes
    // no new file. TearDown gives the rights back, even if a check here fails.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(WritableFolder::open(locked, error_));
    EXPECT_NE(error_.find("writable folder " + locked + " does not take files: cannot create a file in it"),
              std::string::npos)
        << error_;
}

}  // namespace
