// fuzz-seconds: 40
// fuzz-max-len: 16384
// fuzz-options: -len_control=0
// fuzz-seeds: fuzz/seeds/fuzz_layout
// fuzz-seeds: tests/platform/data/csb/test
// fuzz-seeds: tests/platform/fuzz_regressions/layout
//
// Feeds arbitrary layout descriptions and the files they name (a nested layout, a sprite
// sheet and its picture, a particle list, a skeleton) to the layout reader from a scratch
// asset folder (layoutfuzz::play_layouts in tests/platform/LayoutFuzzDriver.h): the tree and
// timeline are built, played in a running scene, dumped, and played as a movie. A description
// is outside input: it must never crash, hang or run away with memory.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/platform/LayoutFuzzDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = layoutfuzz::play_layouts(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "fuzz_layout: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
