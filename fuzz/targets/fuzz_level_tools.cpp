// fuzz-seconds: 40
// fuzz-max-len: 16384
// fuzz-options: -len_control=0
// fuzz-seeds: fuzz/seeds/fuzz_level_tools
// fuzz-seeds: tests/tools/fuzz_regressions
//
// Feeds an arbitrary level set folder (the level list, level files and hidden-board files) to
// the level designers' command line (toolsfuzz::run_tools in
// tests/tools/LevelToolsFuzzDriver.h): features, pack and shuffle run on it from a scratch
// asset folder into a scratch writable folder. No folder may crash or hang a tool, and no
// tool may write anywhere but the writable folder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/tools/LevelToolsFuzzDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = toolsfuzz::run_tools(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "fuzz_level_tools: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
