#pragma once
// The game host run in this process: a hub of the test's own in the globals, the test's
// writable folder for scratch files, and the host's output and errors captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameHost.h"
#include "app/LevelPlayer.h"
#include "core/GameApplication.h"
#include "core/TovGame.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/java/JavaStandIn.h"
#include "tests/support/TestEnv.h"

namespace apptest {
namespace fs = std::filesystem;

// Runs the host in this process against a hub of the test's own, put in the globals for the
// test, so the process's hub is left alone.
class GameHostTest : public testsupport::TempWritableTest {
protected:
    void SetUp() override {
        TempWritableTest::SetUp();
        eng::reset_engine();
        eng::set_log_echo(false);
        saved_hub_ = tov_game;
        hub_ = std::make_unique<TovGame>();
        tov_game = g = hub_.get();
    }
    void TearDown() override {
        game_application_release();
        tov_game = g = saved_hub_;
        hub_.reset();
        eng::reset_engine();
        eng::set_log_echo(true);
        GameApplication::set_device_language("en");
        eng::files::set_asset_roots({testsupport::asset_dir()});
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        TempWritableTest::TearDown();
    }

    // What a new process of the host starts from: a new hub, the clock at 0, no Java calls.
    void as_a_new_process() {
        hub_ = std::make_unique<TovGame>();
        tov_game = g = hub_.get();
        eng::clock().reset();
        eng::java::stand_in().clear_calls();
    }
    // One run of the host; a run that plays also fills `results` when given.
    int run(const std::vector<std::string>& args, std::vector<LevelResult>* results = nullptr) {
        out_.str("");
        err_.str("");
        return GameHost::run(args, out_, err_, results);
    }
    void write_file(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // An asset folder holding what `files` names (relative name, text).
    std::string asset_folder(const std::vector<std::pair<std::string, std::string>>& files) {
        const fs::path root = fs::path(dir_) / "assets";
        fs::create_directories(root);
        for (const auto& [name, text] : files) write_file(root / name, text);
        return root.string();
    }

    std::unique_ptr<TovGame> hub_;
    TovGame* saved_hub_ = nullptr;
    eng::java::StandInScope java_;
    std::ostringstream out_, err_;
};

inline bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The lines of a text that start with `prefix`.
inline std::vector<std::string> lines_starting(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

}  // namespace apptest
