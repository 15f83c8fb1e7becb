#pragma once
// Drives the level designers' tools with an arbitrary level set folder, for the fuzz target
// fuzz_level_tools and for the test that replays its seeds and the inputs kept in
// tests/tools/fuzz_regressions/. run_tools returns "" when every check held, else what broke.
//
// The input is split at kSlotSeparator into the files of tool_files(): the level list of set
// "001", three level files and their hidden-board files, laid in a scratch asset folder. The
// designers' command line then runs "features", "pack" and "shuffle" on that folder and a
// scratch writable folder, each on a fresh hub, as a designer would. Each must finish with
// "done" or "failed" (never a crash, a hang or runaway memory), the asset folder must be left
// as it was and nothing may appear beside the two folders; what a tool reports as written
// must be in the writable folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "level/LevelList.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/java/JavaStandIn.h"
#include "tools/LevelToolsCommand.h"
#include "tests/support/FuzzHub.h"
#include "tests/support/FuzzSupport.h"

namespace toolsfuzz {

inline constexpr const char* kSlotSeparator = "\n####\n";

inline const std::vector<std::string>& tool_files() {
    static const std::vector<std::string> files = {
        "screen/guanqia_config/model_001",              // 0 the level list
        LevelList::of_get_level_path("001", 1),         // 1..3 level files
        LevelList::of_get_level_path("001", 2),
        LevelList::of_get_level_path("001", 3),
        LevelList::of_get_level_path("001", 1) + ".hide",  // 4..6 their hidden boards
        LevelList::of_get_level_path("001", 2) + ".hide",
        LevelList::of_get_level_path("001", 3) + ".hide",
    };
    return files;
}

inline std::string run_tools(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> slots = fuzzsupport::split(input, kSlotSeparator);
    const fuzzsupport::Scratch& scratch = fuzzsupport::Scratch::of("fuzz_level_tools");
    const auto& files = tool_files();

    for (const char* tool : {"features", "pack", "shuffle"}) {
        scratch.clear();
        for (std::size_t i = 0; i < files.size() && i < slots.size(); ++i)
            if (!slots[i].empty()) fuzzsupport::put_file(scratch.assets, files[i], slots[i]);
        const std::string before = fuzzsupport::tree_snapshot(scratch.assets);

        std::ostringstream out, err;
        int rc = 0;
        {
            fuzzsupport::FilesScope roots(eng::files::asset_roots(), eng::files::writable_path());
            eng::reset_engine();
            eng::set_log_echo(false);
            eng::clock().reset();
            eng::java::StandInScope java;
            fuzzsupport::HubScope hub;
            rc = LevelToolsCommand::run({tool, scratch.assets, scratch.writable}, out, err);
            eng::reset_engine();
        }
        const std::string at = std::string(" (") + tool + ")";
        // A fuzzed set may have broken levels: the tools warn about them (exit 3) or give up on an
        // unusable folder (exit 1); a usage error or any other status is a fault.
        if (rc != LevelToolsCommand::kExitOk && rc != LevelToolsCommand::kExitFailed &&
            rc != LevelToolsCommand::kExitWarnings)
            return "exit status " + std::to_string(rc) + at + ": " + err.str().substr(0, 300);
        if (fuzzsupport::tree_snapshot(scratch.assets) != before) return "the asset folder changed" + at;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(scratch.root, ec)) {
            const std::string name = e.path().filename().string();
            if (name != "assets" && name != "writable") return "a file beside the two folders: " + name + at;
        }
        // Every path the report names as written lies in the writable folder and exists.
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            const std::size_t p = line.find(scratch.root);
            if (p == std::string::npos) continue;
            std::string path = line.substr(p);
            if (const std::size_t end = path.find_first_of(" \t"); end != std::string::npos) path.resize(end);
            if (path.rfind(scratch.writable, 0) != 0) return "a tool reports writing outside the writable folder" + at;
            if (rc == LevelToolsCommand::kExitOk && !std::filesystem::exists(path, ec))
                return "a reported file is not there: " + path + at;
        }
    }
    return {};
}

}  // namespace toolsfuzz
