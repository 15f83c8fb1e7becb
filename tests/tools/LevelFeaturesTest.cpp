// Feature statistics: the word list of a board and its refill table, the line of a level,
// and the whole file over a level set.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "base/TF.h"
#include "core/TovGame.h"
#include "platform/engine/Files.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/LevelFeatures.h"

namespace {
using namespace toolsfixture;

// The '\n' that ends the last line yields no extra entry, so the size of the result is the number
// of lines written and an empty text gives none.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct UniqueCase {
    std::string list, item, expected;
};

TEST(LevelFeaturesUnique, AppendsOnlyItemsNotFoundAsText) {
    // An item is added with a comma on both sides, so two neighbours have a double comma between
    // them: ",oil1," and "lock2" give ",oil1,,lock2,". An empty item adds nothing.
    const UniqueCase cases[] = {
        {"", "oil1", ",oil1,"},
        {",oil1,", "lock2", ",oil1,,lock2,"},
        {",oil1,", "", ",oil1,"},
        {",oil1,", "oil1", ",oil1,"},
        // A plain substring test: a word inside a longer one counts as listed.
        {",moveoil1,", "oil1", ",moveoil1,"},
        {",hardstone2,", "stone2", ",hardstone2,"},
        {",stone12,", "stone1", ",stone12,"},
        {",oil1,", "oil", ",oil1,"},
    };
    for (const UniqueCase& c : cases) {
        std::string list = c.list;
        LevelFeatures::of_add_unique_item(list, c.item);
        EXPECT_EQ(list, c.expected) << "list " << c.list << " item " << c.item;
    }
}

class LevelFeaturesTest : public ToolsTest {
protected:
    // Runs the dump over the current list and returns the file it wrote; the report stays in
    // report_ for checks after the call, so dump() has to come before them.
    std::string dump() {
        report_ = LevelFeatures::of_dump_level_features(*g);
        return read_writable(LevelFeatures::kOutputFile);
    }
    ToolReport report_;
};

TEST_F(LevelFeaturesTest, EmptySetWritesAnEmptyFile) {
    write_list(0);
    // Something from an earlier run is replaced.
    TF::write_string(LevelFeatures::kOutputFile, "old statistics\n");
    EXPECT_EQ(dump(), "");
    EXPECT_TRUE(writable_exists(LevelFeatures::kOutputFile));
    EXPECT_EQ(report_.levels, 0u);
    EXPECT_EQ(report_.written, std::vector<std::string>{LevelFeatures::kOutputFile});
    EXPECT_TRUE(report_.ok());
}

TEST_F(LevelFeaturesTest, LineOfAJellyLevelWithDoubleLocksAndRefillStones) {
    write_list(1);
    // A line reads path:moves,time:targets:features. The board's words come first, row by row from
    // row 0: jelly1 from (2,4), then lock2 from (6,6). The refill table is read after the board,
    // which puts stone1 last.
    write_level(1, level(9, 9, "  [moves_total]25[moves_total]\r\n",
                         section("jelly", grid_with(9, 9, '0', 2, 4, '1')) +
                             section("lock", grid_with(9, 9, '0', 6, 6, '2')),
                         section("radio", "[radio_stone_1]8[radio_stone_1]")));
    EXPECT_EQ(dump(), level_path(1) + ":25,0:,jelly1.png,:,jelly1,,lock2,,stone1,\n");
    EXPECT_TRUE(report_.warnings.empty());
}

TEST_F(LevelFeaturesTest, EarlierOil2IsListedBeforeOil1AndTheRefillOil1IsNotRepeated) {
    write_list(1);
    std::string oil = grid_with(9, 9, '0', 0, 0, '2');
    oil[static_cast<std::size_t>(8 * 10 + 5)] = '1';  // row 0, column 5
    oil[static_cast<std::size_t>(3 * 10 + 2)] = '2';  // row 5, column 2
    write_level(1, level(9, 9, "  [moves_total]20[moves_total]\r\n", section("oil", oil),
                         section("radio", "[radio_oil_1]4[radio_oil_1]\r\n[radio_oil_2]4[radio_oil_2]")));
    // The scan meets oil2 at (0,0), then oil1 at (0,5). The second oil2 in row 5 and both refill
    // weights find their words listed and add nothing.
    EXPECT_EQ(dump(), level_path(1) + ":20,0::,oil2,,oil1,\n");
}

TEST_F(LevelFeaturesTest, Moveoil1HidesALaterOil1) {
    write_list(1);
    // The covering word from (0,0) is listed before the oil at (0,1) is met. "oil1" is then found
    // inside ",moveoil1,", so the substring test of of_add_unique_item keeps it out.
    write_level(1, level(9, 9, "  [moves_total]20[moves_total]\r\n",
                         section("moveoil", grid_with(9, 9, '0', 0, 0, '1')) +
                             section("oil", grid_with(9, 9, '0', 0, 1, '1'))));
    EXPECT_EQ(dump(), level_path(1) + ":20,0::,moveoil1,\n");
}

TEST_F(LevelFeaturesTest, ATimeLevelShowsNoMovesAndItsTime) {
    write_list(2);
    write_level(1, level(7, 7, "  [moves_total]0[moves_total]\r\n  [time_total]100[time_total]\r\n", ""));
    // With a move budget the time budget is not used.
    write_level(2, level(7, 7, "  [moves_total]30[moves_total]\r\n  [time_total]60[time_total]\r\n", ""));
    const std::vector<std::string> lines = lines_of(dump());
    ASSERT_EQ(lines.size(), 2u);
    // rfind with start 0 can match at the beginning only, so this is a prefix test; the features
    // that follow are left open.
    EXPECT_EQ(lines[0].rfind(level_path(1) + ":0,100:", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind(level_path(2) + ":30,0:", 0), 0u) << lines[1];
}

TEST_F(LevelFeaturesTest, FeedLinksRoadsAndBarsAreListedOnce) {
    write_list(1);
    // The words come in the order of the cells that carry them: the road in row 0, the refilled
    // cell (1,1) in row 1, the bar in row 5. The second link and the second bar repeat a listed
    // word.
    write_level(1, level(9, 9, "  [moves_total]20[moves_total]\r\n",
                         section("from", "1,1:3,1\r\n2,2:4,2") + section("road", "0,0,0,1,0,2") +
                             section("bar", "5,5,5,6\r\n6,6,7,6")));
    EXPECT_EQ(dump(), level_path(1) + ":20,0::,road,,from,,bar,\n");
}

TEST_F(LevelFeaturesTest, FromIsListedAtTheCellAFeedLinkRefillsNotAtItsSource) {
    write_list(1);
    // (4,4) is refilled from (0,4); the bar in row 2 is met between the two.
    write_level(1, level(9, 9, "  [moves_total]20[moves_total]\r\n",
                         section("from", "4,4:0,4") + section("bar", "2,2,2,3")));
    // Had the word been taken at the source (0,4), from would stand before bar.
    EXPECT_EQ(dump(), level_path(1) + ":20,0::,bar,,from,\n");
}

TEST_F(LevelFeaturesTest, ALevelThatDoesNotStartIsMarkedAndSkipped) {
    write_list(2);
    // The list names two levels but only the second gets a file, so the first cannot start. Its
    // line carries the mark in place of budget, targets and features, and the dump goes on.
    write_level(2, level(7, 7, "  [moves_total]12[moves_total]\r\n", ""));
    const std::vector<std::string> lines = lines_of(dump());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], level_path(1) + ":not_started");
    EXPECT_EQ(lines[1], level_path(2) + ":12,0::");
    ASSERT_EQ(report_.warnings.size(), 1u);
    EXPECT_NE(report_.warnings[0].find(level_path(1)), std::string::npos);
    // The hub is left with the last level of the set, as after any level start.
    EXPECT_EQ(g->level, 2);
}

TEST_F(LevelFeaturesTest, TheProjectsLevelSet) {
    // The temporary folder is no longer among the roots, so the list and levels come from the
    // project's assets alone.
    eng::files::set_asset_roots({testsupport::asset_dir()});
    const std::vector<std::string> lines = lines_of(dump());
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_TRUE(report_.warnings.empty());
    for (int n = 1; n <= 40; ++n) {
        const std::string& line = lines[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(line.rfind(level_path(n) + ":", 0), 0u) << line;
        EXPECT_EQ(line.find(":not_started"), std::string::npos) << line;
        // Budget, targets, features: three more colons after the path's.
        EXPECT_EQ(std::count(line.begin(), line.end(), ':'), 3) << line;
    }
    // Looks for a piece of text in the line of level n, counted from 1. The commas or colons at
    // the ends of the texts below make them match whole words: ",road," would not be found in a
    // longer word.
    auto has = [&](int n, const std::string& text) {
        return lines[static_cast<std::size_t>(n - 1)].find(text) != std::string::npos;
    };
    // Budgets of the two timed levels and of a move level.
    EXPECT_TRUE(has(9, ":0,100:"));
    EXPECT_TRUE(has(35, ":0,120:"));
    EXPECT_TRUE(has(8, ":25,0:"));
    // What some levels exist for.
    EXPECT_TRUE(has(3, ":,jelly1.png,:"));
    EXPECT_TRUE(has(8, ",moveoil2,"));
    EXPECT_TRUE(has(20, ",wind,"));
    EXPECT_TRUE(has(21, ",road,"));
    EXPECT_TRUE(has(22, ",from,"));
    EXPECT_TRUE(has(22, ",bar,"));
    EXPECT_TRUE(has(23, ",factory,"));
    EXPECT_TRUE(has(24, ",chargetool,"));
    EXPECT_TRUE(has(25, ",firefly,"));
    EXPECT_TRUE(has(27, ",timerbomb,"));
    EXPECT_TRUE(has(28, ",egg,"));
    EXPECT_TRUE(has(28, ",luck,"));
    EXPECT_TRUE(has(29, ",color2,"));
    EXPECT_TRUE(has(9, ",add5second,"));
    EXPECT_TRUE(has(10, ",havechocolate,"));
    // Portals only where the set has feed links.
    EXPECT_FALSE(has(1, ",from,"));
    // The dump starts the levels in list order, so the hub ends on the last one.
    EXPECT_EQ(g->level, 40);
}

}  // namespace
