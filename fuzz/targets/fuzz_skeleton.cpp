// fuzz-seconds: 25
// fuzz-max-len: 4096
// fuzz-seeds: fuzz/seeds/fuzz_skeleton
// fuzz-seeds: tests/platform/fuzz_regressions/skeleton
//
// Feeds arbitrary skeleton descriptions to the skeleton reader from a scratch asset folder
// (skeletonfuzz::play_skeleton in tests/platform/SkeletonFuzzDriver.h): loaded as the game
// loads skeletons, checked, and played on a skeleton node whose listeners may remove it. No
// description may crash, hang or run away with memory.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/platform/SkeletonFuzzDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = skeletonfuzz::play_skeleton(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "fuzz_skeleton: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
