// fuzz-seconds: 25
// fuzz-max-len: 2048
// fuzz-seeds: fuzz/seeds/fuzz_java_messages
// fuzz-seeds: tests/core/fuzz_regressions/messages
//
// Feeds arbitrary messages of the Java part (split at NUL bytes; savefuzz::play_messages in
// tests/core/SaveFuzzDriver.h) to the holdings' message entry and through it to the tracker's
// ad events and attribution. No message may crash the game, take coins, forge lines of a
// tracking record or change what the holdings and the tracker reload from their files.
#include <cstddef>
#include <cstdint>

#include "tests/core/SaveFuzzDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    savefuzz::use_scratch_folder("fuzz_java_messages");
    savefuzz::abort_when_broken("fuzz_java_messages", savefuzz::play_messages(data, size));
    return 0;
}
