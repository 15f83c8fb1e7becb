#pragma once
// Fixture for tests that start levels through the hub: a fresh writable folder, a temporary
// asset root holding "screen/guanqia_001/" for the test's own level files, and the hub's level
// fields reset before and put back after each test, so other suites see the hub as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/TovGame.h"
#include "level/LevelList.h"
#include "platform/engine/Files.h"
#include "tests/support/TestEnv.h"

namespace testsupport {

class LevelHubTest : public TempWritableTest {
protected:
    void SetUp() override {
        TempWritableTest::SetUp();
        std::string tmpl = (std::filesystem::temp_directory_path() / "tovgame-levels-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
        std::filesystem::create_directories(root_ / "screen" / "guanqia_001");
        eng::files::set_asset_roots({root_.string()});
        saved_ = Saved{g->level_model_id, g->level, g->fail_count, g->last_level_started,
                       g->fail_times_table, g->visible_size, g->refill_assist};
        reset_hub();
    }
    void TearDown() override {
        reset_hub();
        g->level_model_id = saved_.level_model_id;
        g->level = saved_.level;
        g->fail_count = saved_.fail_count;
        g->last_level_started = saved_.last_level_started;
        g->fail_times_table = saved_.fail_times_table;
        g->visible_size = saved_.visible_size;
        g->refill_assist = saved_.refill_assist;
        eng::files::set_asset_roots({asset_dir()});
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        TempWritableTest::TearDown();
    }

    // No level objects, no list, level set "001" and a real screen size.
    static void reset_hub() {
        g->of_delete_level_objects();
        g->level_list.reset();
        g->level_model_id = "001";
        g->level = 0;
        g->fail_count = 0;
        g->last_level_started = -1;
        g->fail_times_table.clear();
        g->refill_assist = 0;
        g->visible_size = {1080, 1920};
        g->moves_total = g->moves_left = g->moves_used = 0;
        g->time_total = g->time_left = g->time_used = 0;
        g->level_passed = false;
    }

    // A level list of `count` levels of set "001".
    void make_list(int count) {
        g->level_list = std::make_unique<LevelList>("001");
        g->level_list->of_init("[level_count]" + std::to_string(count) + "[level_count]");
        ASSERT_EQ(g->level_list->entries.size(), static_cast<std::size_t>(count));
    }
    // Writes the level file of level `number` of set "001".
    void write_level(int number, const std::string& text) {
        char name[64];
        std::snprintf(name, sizeof name, "guanqia_001_%04d.level", number);
        std::ofstream(root_ / "screen" / "guanqia_001" / name, std::ios::binary) << text;
    }

    std::filesystem::path root_;

private:
    struct Saved {
        std::string level_model_id;
        std::int64_t level;
        std::int32_t fail_count;
        std::int32_t last_level_started;
        std::vector<std::vector<std::int32_t>> fail_times_table;
        VisibleSize visible_size;
        std::int64_t refill_assist;
    };
    Saved saved_;
};

}  // namespace testsupport
