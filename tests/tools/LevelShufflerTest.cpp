// Order shuffler: the kept levels, the blocks and their draws, the copies and the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/TovGame.h"
#include "platform/engine/Random.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/LevelShuffler.h"

namespace {
using namespace toolsfixture;

// Checks that the shuffler keeps the first 120 levels in place, permutes later ones only within
// their block, and writes a copy of each level under its new number along with a table of new and
// old numbers. The order tests script the random draws and look at of_make_order alone, where
// unused or missing draws reveal a wrong count of draws. The file tests write a level set, run
// of_shuffle_level_order and read the table and the copies back.
std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i < to; ++i) v.push_back(i);
    return v;
}

// Each block [begin, end) holds exactly its own positions.
void expect_blocks_permuted(const std::vector<int>& order, const std::vector<std::pair<int, int>>& blocks) {
    for (const auto& [begin, end] : blocks) {
        std::vector<int> got(order.begin() + begin, order.begin() + end);
        // Once sorted, the block equals its own range only if no position is missing, doubled or
        // taken from another block.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, range(begin, end)) << "block " << begin << ".." << end - 1;
    }
}

TEST(LevelShufflerOrder, UpTo120LevelsKeepTheirPlacesWithoutADraw) {
    for (int n : {0, 1, 119, 120}) {
        // The script is empty, so a single draw would already count as an overrun.
        eng::ScriptedRandom r;
        EXPECT_EQ(LevelShuffler::of_make_order(n), range(0, n)) << n;
        EXPECT_EQ(r.overruns(), 0u) << n;
    }
}

TEST(LevelShufflerOrder, EachPositionTakesTheDrawnRemainingPositionOfItsBlock) {
    // Three draws for three positions: the last one is drawn too, although 5 % 1 = 0 leaves no
    // choice.
    eng::ScriptedRandom r{2, 0, 5};
    const std::vector<int> order = LevelShuffler::of_make_order(123);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 120), range(0, 120));
    // Block 120..122: draw 2 of 3 -> 122; draw 0 of {120, 121} -> 120; the last one left.
    EXPECT_EQ(std::vector<int>(order.begin() + 120, order.end()), (std::vector<int>{122, 120, 121}));
}

TEST(LevelShufflerOrder, The130LevelsShuffleTheirLastTenAmongThemselves) {
    // The script is longer than the choices left, so each draw wraps. The fourth is 9 % 7 = 2 and
    // takes 124 from {121, 123, 124, ... 128}.
    eng::ScriptedRandom r{9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    const std::vector<int> order = LevelShuffler::of_make_order(130);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 120), range(0, 120));
    // 9 % 10 takes the last, 9 % 9 = 0 the first left, 9 % 8 = 1 the second left, ...
    EXPECT_EQ(std::vector<int>(order.begin() + 120, order.end()),
              (std::vector<int>{129, 120, 122, 124, 126, 128, 123, 121, 127, 125}));
}

class LevelShufflerTest : public ToolsTest {
protected:
    std::vector<std::string> table_lines() {
        std::vector<std::string> lines;
        // getline drops the line ends, so a missing final newline would not show here; the test of
        // the empty set compares the raw text instead.
        std::istringstream in(read_writable(LevelShuffler::kTableFile));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(LevelShufflerTest, ASmallSetIsCopiedUnderItsOwnNumbers) {
    write_list(3);
    // The \r\n is there to show that a copy keeps its line ends.
    for (int n = 1; n <= 3; ++n) write_level(n, "level " + std::to_string(n) + " text\r\n");
    ASSERT_FALSE(writable_exists("level_new_order"));
    const ToolReport report = LevelShuffler::of_shuffle_level_order(*g);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(table_lines(), (std::vector<std::string>{"new\told", "0001\t0001", "0002\t0002", "0003\t0003"}));
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(read_writable(LevelShuffler::of_get_copy_name(n)), "level " + std::to_string(n) + " text\r\n");
}

TEST_F(LevelShufflerTest, AnEmptySetWritesOnlyTheTableHead) {
    write_list(0);
    const ToolReport report = LevelShuffler::of_shuffle_level_order(*g);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(report.written, std::vector<std::string>{LevelShuffler::kTableFile});
    EXPECT_EQ(read_writable(LevelShuffler::kTableFile), "new\told\n");
}

TEST_F(LevelShufflerTest, ElevenHundredLevelsStayInTheirBlocks) {
    constexpr int kCount = 1100;
    write_list(kCount);
    for (int n = 1; n <= kCount; ++n) write_level(n, "level " + std::to_string(n));
    // A fixed seed gives the same shuffle on each run, which the last check, that some level
    // moved, relies on.
    eng::srand(5);
    const ToolReport report = LevelShuffler::of_shuffle_level_order(*g);
    EXPECT_TRUE(report.ok());
    EXPECT_TRUE(report.warnings.empty());
    // One file for each level, and the table.
    EXPECT_EQ(report.written.size(), static_cast<std::size_t>(kCount) + 1);

    // Read the order back from the table and check every copy against its old number.
    const std::vector<std::string> lines = table_lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kCount) + 1);
    EXPECT_EQ(lines[0], "new\told");
    std::vector<int> order(kCount, -1);
    for (int i = 0; i < kCount; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i) + 1];
        // Two numbers of four digits and a tab make 9 characters, as in "0122\t0121".
        ASSERT_EQ(line.size(), 9u) << line;
        ASSERT_EQ(line[4], '\t') << line;
        const int new_number = std::stoi(line.substr(0, 4));
        // The rows follow the old numbers, so row i must name level i + 1. A row "0122\t0121" sets
        // order[120] to 121.
        EXPECT_EQ(std::stoi(line.substr(5)), i + 1) << line;
        order[static_cast<std::size_t>(i)] = new_number - 1;
        EXPECT_EQ(read_writable(LevelShuffler::of_get_copy_name(new_number)), "level " + std::to_string(i + 1))
            << line;
    }
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 120), range(0, 120));
    std::vector<std::pair<int, int>> blocks;
    // Positions 120 to 999 make 44 blocks of 20; from 1000 on a block holds 50.
    for (int a = 120; a < 1000; a += 20) blocks.emplace_back(a, a + 20);
    blocks.emplace_back(1000, 1050);
    blocks.emplace_back(1050, 1100);
    expect_blocks_permuted(order, blocks);
    // Some level did move.
    EXPECT_NE(order, range(0, kCount));
}

TEST_F(LevelShufflerTest, AMissingLevelIsCopiedAsEmptyText) {
    write_list(2);
    // The list counts two levels but only the first has a file. The gap gives a warning and an
    // empty copy, and the report still counts as ok.
    write_level(1, "one");
    const ToolReport report = LevelShuffler::of_shuffle_level_order(*g);
    EXPECT_TRUE(report.ok());
    EXPECT_TRUE(writable_exists(LevelShuffler::of_get_copy_name(2)));
    EXPECT_EQ(read_writable(LevelShuffler::of_get_copy_name(2)), "");
    EXPECT_EQ(report.warnings.size(), 1u);
}

}  // namespace
