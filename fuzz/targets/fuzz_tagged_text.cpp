// fuzz-seconds: 20
// fuzz-max-len: 2048
// fuzz-options: -use_value_profile=1
// fuzz-seeds: fuzz/seeds/fuzz_tagged_text
// fuzz-seeds: tests/core/fuzz_regressions/tagged_text
//
// Feeds arbitrary text to the tagged-text and grid-text readers (taggedfuzz::check_text in
// tests/core/TaggedTextFuzzDriver.h): the input is a key and a text; the key's value must be
// the text between its first two tags, a written record must read back, split pieces must
// join back into the text, formatting must drop blanks and empty lines only, and the grid
// readers must give the text's fields in a matrix of the asked size.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/core/TaggedTextFuzzDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = taggedfuzz::check_text(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "fuzz_tagged_text: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
