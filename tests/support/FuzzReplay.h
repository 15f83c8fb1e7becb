#pragma once
// Replays the inputs a fuzz target keeps (its seeds under fuzz/seeds/ and the inputs that
// once failed, under tests/<folder>/fuzz_regressions/) through the target's driver: every
// file goes through the same step as in the fuzzer, and each must report "" (nothing broken).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

inline std::filesystem::path source_dir() {
    const char* env = std::getenv("GAME_SOURCE_DIR");
    return std::filesystem::path(env && *env ? env : GAME_SOURCE_DIR);
}

// Runs `step(data, size)` on every file of the folder below the source tree, in name order;
// returns how many there were (0 for a missing folder).
template <typename Step>
int replay_inputs(const std::string& folder, Step step) {
    const std::filesystem::path dir = source_dir() / folder;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string broken = step(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        EXPECT_EQ(broken, "") << folder << "/" << file.filename().string();
    }
    return static_cast<int>(files.size());
}

}  // namespace testsupport
