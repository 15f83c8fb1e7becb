// fuzz-seconds: 30
// fuzz-max-len: 16384
// fuzz-options: -use_value_profile=1
// fuzz-seeds: fuzz/seeds/fuzz_picture
// fuzz-seeds: tests/core/fuzz_regressions/picture
//
// Feeds arbitrary bytes to the picture decoder (picturefuzz::decode_pictures in
// tests/core/PictureFuzzDriver.h): decoded from memory, encoded and saved again when they
// decode, and laid in a scratch asset folder as the picture of a plain and of a scrambled
// sheet that are added as the game adds them. No picture may crash, hang or run away with
// memory, and what decodes must encode back to the same pixels.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/core/PictureFuzzDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = picturefuzz::decode_pictures(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "fuzz_picture: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
