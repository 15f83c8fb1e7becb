// fuzz-seconds: 50
// fuzz-max-len: 8192
// fuzz-options: -len_control=0
// fuzz-seeds: assets/screen/guanqia_001
// fuzz-seeds: tests/rules/fuzz_regressions
//
// Plays arbitrary moves on boards built from arbitrary level text (rules_soak::play_input in
// tests/rules/RulesSoakDriver.h says how the input splits into a level and its moves). Every
// board the level start builds (the whole text, and the main and hidden boards of a packed
// file) gets the moves through the board view's calls on the rules engine: classification,
// the clear step with the classifier's action or any action code, the queued activations,
// the clear passes of the cascade, the possible-move search and a booster, with a stand-in
// apply step between them. Whatever the level and the moves, nothing may crash, hang or
// break the records.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/Random.h"
#include "tests/rules/RulesSoakDriver.h"

namespace {

void check(const std::string& broken) {
    if (!broken.empty()) {
        std::fprintf(stderr, "fuzz_rules: %s\n", broken.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The same draws for the same input, so that every crash reproduces.
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 1) & 0x7fffffff);
    };
    eng::set_random_source(next);

    check(rules_soak::play_input(data, size));
    eng::set_random_source({});
    return 0;
}
