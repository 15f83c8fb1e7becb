// fuzz-seconds: 50
// fuzz-max-len: 8192
// fuzz-options: -len_control=0
// fuzz-seeds: fuzz/seeds/fuzz_saves
// fuzz-seeds: tests/core/fuzz_regressions/saves
//
// Starts the hub on arbitrary saved state (savefuzz::load_saves in tests/core/SaveFuzzDriver.h
// says how the input splits into the storage files, the Java part's day numbers and the
// clock): the holdings, the tracker, every live event, the level list and the achievements
// are loaded, a level is started, won and lost, time passes, everything is saved and
// reloaded. A damaged save must never crash or hang the game, and what is saved must
// reload as it was.
#include <cstddef>
#include <cstdint>

#include "tests/core/SaveFuzzDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    savefuzz::use_scratch_folder("fuzz_saves");
    savefuzz::abort_when_broken("fuzz_saves", savefuzz::load_saves(data, size));
    return 0;
}
