#pragma once
// Fixture of the level-tool tests: a fresh writable folder and a temporary asset root that
// holds a level list of set "001" and its level files, with the hub fields the tools change
// put back afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/TovGame.h"
#include "level/LevelList.h"
#include "platform/engine/Files.h"
#include "tests/support/TestEnv.h"

namespace toolsfixture {
namespace fs = std::filesystem;

inline std::string section(const std::string& key, const std::string& body) {
    return "[" + key + "]\r\n" + body + "\r\n[" + key + "]\r\n";
}

// `rows` lines of `cols` copies of one character.
inline std::string grid(int rows, int cols, char ch) {
    std::string out;
    for (int r = 0; r < rows; ++r) out += (r ? "\n" : "") + std::string(static_cast<std::size_t>(cols), ch);
    return out;
}

// The same grid with one character changed; row 0 is the LAST line, as in level files.
inline std::string grid_with(int rows, int cols, char ch, int row, int col, char at) {
    std::string g = grid(rows, cols, ch);
    g[static_cast<std::size_t>((rows - 1 - row) * (cols + 1) + col)] = at;
    return g;
}

// A symbol grid of fixed colours 0..3, "," separated: loads without random draws, and
// every cell holds a symbol that may carry covers.
inline std::string colour_symbols(int rows, int cols) {
    std::string out;
    for (int r = 0; r < rows; ++r) {
        if (r) out += "\n";
        for (int c = 0; c < cols; ++c) out += (c ? "," : "") + std::to_string((r + 2 * c) % 4);
    }
    return out;
}

// A level as designers write it: header and targets, then the "screen" part with the map,
// the symbols and `screen_extra`.
inline std::string level(int rows, int cols, const std::string& header, const std::string& screen_extra,
                         const std::string& extra = "") {
    return "[config]\r\n  [row_count]" + std::to_string(rows) + "[row_count]\r\n  [column_count]" +
           std::to_string(cols) + "[column_count]\r\n  [color_count]4[color_count]\r\n" + header +
           "[config]\r\n" + extra + "[screen]\r\n" + section("map", grid(rows, cols, '1')) +
           section("symbol", colour_symbols(rows, cols)) + screen_extra + "[screen]\r\n";
}

inline std::string level_path(int number) { return LevelList::of_get_level_path("001", number); }

class ToolsTest : public testsupport::TempWritableTest {
protected:
    void SetUp() override {
        TempWritableTest::SetUp();
        std::string tmpl = (fs::temp_directory_path() / "tovgame-tool-assets-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
        fs::create_directories(root_ / "screen" / "guanqia_001");
        fs::create_directories(root_ / "screen" / "guanqia_config");
        eng::files::set_asset_roots({root_.string()});
        saved_ = Saved{g->level_model_id, g->level, g->fail_count, g->last_level_started, g->refill_assist,
                       g->visible_size};
        g->visible_size = {1080, 1920};
    }
    void TearDown() override {
        g->of_delete_level_objects();
        g->level_list.reset();
        g->level_model_id = saved_.level_model_id;
        g->level = saved_.level;
        g->fail_count = saved_.fail_count;
        g->last_level_started = saved_.last_level_started;
        g->refill_assist = saved_.refill_assist;
        g->visible_size = saved_.visible_size;
        eng::files::set_asset_roots({testsupport::asset_dir()});
        std::error_code ec;
        fs::remove_all(root_, ec);
        TempWritableTest::TearDown();
    }

    void write_file(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The level list asset of set "001" with `count` levels.
    void write_list(int count) {
        write_file(root_ / "screen" / "guanqia_config" / "model_001",
                   "[level_count]" + std::to_string(count) + "[level_count]\r\n");
    }
    void write_level(int number, const std::string& text, const std::string& suffix = "") {
        write_file(root_ / (level_path(number) + suffix), text);
    }
    std::string read_writable(const std::string& name) const {
        std::ifstream in(writable_file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool writable_exists(const std::string& name) const { return fs::exists(writable_file(name)); }

    struct Saved {
        std::string level_model_id;
        std::int64_t level;
        std::int32_t fail_count;
        std::int32_t last_level_started;
        std::int64_t refill_assist;
        VisibleSize visible_size;
    };
    Saved saved_;
    fs::path root_;
};

}  // namespace toolsfixture
