// fuzz-seconds: 50
// fuzz-max-len: 8192
// fuzz-options: -len_control=0
// fuzz-seeds: fuzz/seeds/fuzz_level
// fuzz-seeds: assets/screen/guanqia_001
// fuzz-seeds: tests/level/fuzz_regressions
//
// Feeds arbitrary text to the level loader and the level start (levelfuzz::load_level in
// tests/core/LevelFuzzDriver.h): a whole level text, the main and hidden boards of a packed
// file, then the file started through the hub from a scratch asset folder with its targets,
// display list and spawn tables. A level file must never crash, hang or exhaust memory, and
// what it builds must keep its shape.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/core/LevelFuzzDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = levelfuzz::load_level(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "fuzz_level: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
