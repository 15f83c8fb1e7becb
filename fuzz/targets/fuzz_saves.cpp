// fuzz-seconds: 25
// fuzz-max-len: 6144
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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Files.h"
#include "tests/core/SaveFuzzDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        // Every save is written through and synced; a folder in memory keeps runs fast.
        char folder[] = "/dev/shm/fuzz_saves_XXXXXX";
        char fallback[] = "/tmp/fuzz_saves_XXXXXX";
        const char* made = mkdtemp(folder);
        if (!made) made = mkdtemp(fallback);
        if (!made) std::abort();
        static const std::string path = made;
        eng::files::set_writable_path(path);
        eng::files::set_asset_roots({std::string(GAME_SOURCE_DIR) + "/assets"});
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        });
        return true;
    }();
    (void)ready;
    const std::string broken = savefuzz::load_saves(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "fuzz_saves: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
