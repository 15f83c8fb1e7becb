// Inputs that once troubled the loading of saved state or the Java part's messages (found by
// the fuzz targets fuzz_saves and fuzz_java_messages, or written by hand), kept so that they
// stay harmless: every file of tests/core/fuzz_regressions/saves/ and .../messages/ goes
// through the same steps as in the fuzzer (tests/core/SaveFuzzDriver.h) and every check holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/Log.h"
#include "tests/core/SaveFuzzDriver.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

fs::path source_dir() {
    const char* env = std::getenv("GAME_SOURCE_DIR");
    return fs::path(env && *env ? env : GAME_SOURCE_DIR);
}

std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class SaveFuzzRegression : public testsupport::TempWritableTest {
protected:
    void TearDown() override {
        eng::set_log_echo(true);
        TempWritableTest::TearDown();
    }

    // Runs `step` on every file of the folder; returns how many there were.
    template <typename Step>
    int replay(const fs::path& dir, Step step) {
        int files = 0;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            const std::string bytes = bytes_of(entry.path());
            const std::string broken =
                step(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            EXPECT_EQ(broken, "") << entry.path().filename().string();
            ++files;
        }
        return files;
    }
};

TEST_F(SaveFuzzRegression, EveryKeptSaveLoadsAndReloadsAsSaved) {
    const int kept = replay(source_dir() / "tests/core/fuzz_regressions/saves", savefuzz::load_saves);
    const int seeds = replay(source_dir() / "fuzz/seeds/fuzz_saves", savefuzz::load_saves);
    EXPECT_GT(kept, 0);
    EXPECT_GT(seeds, 0);
}

TEST_F(SaveFuzzRegression, EveryKeptMessageLeavesTheStoredStateWhole) {
    const int kept =
        replay(source_dir() / "tests/core/fuzz_regressions/messages", savefuzz::play_messages);
    const int seeds = replay(source_dir() / "fuzz/seeds/fuzz_java_messages", savefuzz::play_messages);
    EXPECT_GT(kept, 0);
    EXPECT_GT(seeds, 0);
}

}  // namespace
