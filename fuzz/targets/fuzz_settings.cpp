// fuzz-seconds: 50
// fuzz-max-len: 16384
// fuzz-options: -len_control=0
// fuzz-seeds: fuzz/seeds/fuzz_settings
// fuzz-seeds: tests/core/fuzz_regressions/settings
//
// Feeds arbitrary settings assets (the game settings, the coin reward, the failure table, the
// achievement list, the level list and the rival names) from a scratch asset folder to the
// hub's start-up (settingsfuzz::start_with_settings in tests/core/SettingsFuzzDriver.h), then
// plays the save fuzz target's whole game flow on them. No settings file may crash or hang
// the game, put a setting out of its range, or keep what is saved from reloading as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/core/SettingsFuzzDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = settingsfuzz::start_with_settings(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "fuzz_settings: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
