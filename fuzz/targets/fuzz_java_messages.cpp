// fuzz-seconds: 15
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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Files.h"
#include "tests/core/SaveFuzzDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        // Every save is written through and synced; a folder in memory keeps runs fast.
        char folder[] = "/dev/shm/fuzz_java_messages_XXXXXX";
        char fallback[] = "/tmp/fuzz_java_messages_XXXXXX";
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
    const std::string broken = savefuzz::play_messages(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "fuzz_java_messages: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
