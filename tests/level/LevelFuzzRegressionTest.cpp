// Inputs that once troubled the level loader (found by the fuzzer or written by hand), kept
// so that they stay harmless: every file of tests/level/fuzz_regressions/ loads into a
// well-formed board.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/TF.h"
#include "level/LevelModel.h"

namespace {

namespace fs = std::filesystem;

// An unset or empty environment variable falls back to the path compiled in as the macro of the
// same name.
fs::path regression_dir() {
    const char* env = std::getenv("GAME_SOURCE_DIR");
    return fs::path(env && *env ? env : GAME_SOURCE_DIR) / "tests/level/fuzz_regressions";
}

// An ASSERT leaves only this helper, so the caller's loop still goes on to the next input. The
// size checks come first because the cell checks below depend on the grid matching rows and cols.
void expect_well_formed(const LevelModel& m, const std::string& name) {
    ASSERT_GE(m.rows, 4) << name;
    ASSERT_LE(m.rows, LevelModel::kMaxRows) << name;
    ASSERT_GE(m.cols, 3) << name;
    ASSERT_LE(m.cols, LevelModel::kMaxCols) << name;
    ASSERT_EQ(m.grid.size(), static_cast<std::size_t>(m.rows)) << name;
    for (const auto& row : m.grid) {
        ASSERT_EQ(row.size(), static_cast<std::size_t>(m.cols)) << name;
        for (const auto& cell : row) {
            for (const CellPos& p : cell->feed_links_in) EXPECT_TRUE(m.is_inside(p)) << name;
        }
    }
    for (const auto& road : m.roads)
        for (const CellPos& p : road) EXPECT_TRUE(m.is_inside(p)) << name;
    for (const CellPos& p : m.help_points) EXPECT_TRUE(m.is_inside(p)) << name;
    for (const CellPos& p : m.helping_magic_points) EXPECT_TRUE(m.is_inside(p)) << name;
    for (const auto& queue : m.refill_queues)
        for (const auto& row : queue)
            for (const auto& codes : row) EXPECT_LE(codes.size(), 1024u) << name;
}

TEST(LevelFuzzRegression, EveryKeptInputLoads) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(regression_dir())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        const std::string name = entry.path().filename().string();
        expect_well_formed(LevelModel(text), name);
        const std::string hide = TF::key(text, "hide_level_data");
        // A hide_level_data text of 11 or more characters marks a two-part input. Each part is
        // then loaded as a level of its own, besides the load of the raw text above.
        if (hide.size() >= 11) {
            expect_well_formed(LevelModel(TF::key(text, "main_level_data")), name + " main");
            expect_well_formed(LevelModel(hide), name + " hidden");
        }
        ++files;
    }
    // Without this floor, a folder with no inputs would pass, since the loop would check nothing.
    EXPECT_GE(files, 3);
}

TEST(LevelFuzzRegression, HostileHeaderIsBounded) {
    // The row count has 21 digits, more than 64 bits hold, and the column count is the largest
    // 32-bit int. Both must end at 21.
    LevelModel m("[row_count]999999999999999999999[row_count][column_count]2147483647[column_count]");
    EXPECT_EQ(m.rows, 21);
    EXPECT_EQ(m.cols, 21);
}

}  // namespace
