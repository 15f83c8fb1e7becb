// fuzz-seconds: 15
// fuzz-max-len: 2048
// fuzz-seeds: fuzz/seeds/fuzz_java_answers
// fuzz-seeds: tests/core/fuzz_regressions/java_answers
//
// Feeds arbitrary answers of the Java part (the server progress record and the user id) and
// arbitrary texts both ways through the bridge's UTF-16 conversion (javafuzz::play_answers in
// tests/core/JavaAnswersFuzzDriver.h): the hub reads the server's level and syncs the local
// progress, saving one well-formed record only when it should, and every conversion gives
// well-formed text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/core/JavaAnswersFuzzDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = javafuzz::play_answers(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "fuzz_java_answers: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
