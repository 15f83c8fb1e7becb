// fuzz-seconds: 30
// fuzz-max-len: 8192
// fuzz-options: -len_control=0
// fuzz-seeds: fuzz/seeds/fuzz_plist
// fuzz-seeds: tests/events/fuzz_regressions/plist
//
// Feeds an arbitrary property list to every list the game reads (plistfuzz::read_lists in
// tests/events/PropertyListFuzzDriver.h): as a sprite sheet, a particle list and the
// rival-name list from a scratch asset folder, and through a write and re-read that must give
// back what was read. No list may crash, hang or run away with memory.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/events/PropertyListFuzzDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = plistfuzz::read_lists(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "fuzz_plist: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
