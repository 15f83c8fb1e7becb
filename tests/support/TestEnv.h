#pragma once
// Shared test fixtures: the project's asset folder and a fresh writable folder per test.
#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// Path of the project's own assets folder.
std::string asset_dir();

// Global set-up: asset roots = the project's assets, clock reset.
class GameEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
};

// A fixture whose writable folder is a new, empty temporary folder, removed afterwards.
// The clock is reset and the default random source restored for each test.
class TempWritableTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Full path of a file inside the writable folder.
    std::string writable_file(const std::string& name) const;
    std::string dir_;
};

}  // namespace testsupport
