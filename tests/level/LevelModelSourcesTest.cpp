// Level model: refill sources, obstacles and placements, on boards built from level text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/LevelModel.h"
#include "platform/engine/Random.h"
#include "tests/level/LevelFixtures.h"

namespace {

using levelfixture::fill;
using levelfixture::level;
using levelfixture::section;

// A board of `rows` x `cols` board cells: `symbol` is the "symbol" grid (top row first),
// `more` any further sections.
std::string board(int rows, int cols, const std::string& symbol, const std::string& more = "") {
    return level(rows, cols, section("map", fill(rows, cols, '1')) + section("symbol", symbol) + more);
}

LevelModel::IntMatrix no_marks(const LevelModel& m) { return LevelModel::IntMatrix(m.rows, std::vector<int>(m.cols, 0)); }

void expect_no_draws_left(const eng::ScriptedRandom& r) {
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
}

// ---- refill source ----

TEST(LevelModelFromPoint, TopRowWithoutFeedLinks) {
    LevelModel m(board(4, 3, "z,z,z\nz,z,z\nz,z,z\nz,z,z"));
    EXPECT_EQ(m.of_get_from_point(3, 1, no_marks(m), false), kNoPos);
    EXPECT_EQ(m.of_get_from_point(3, 1, no_marks(m), true), kNoPos);
    EXPECT_EQ(m.of_get_from_point(4, 1, no_marks(m), false), kNoPos);  // off the board
}

TEST(LevelModelFromPoint, FreeCandyThreeAbove) {
    LevelModel m(board(4, 3,
                       "z,2,z\n"
                       "z,z,z\n"
                       "z,z,z\n"
                       "z,z,z"));
    const int before = m.scan_counter;
    EXPECT_EQ(m.of_get_from_point(0, 1, no_marks(m), false), (CellPos{3, 1}));
    EXPECT_EQ(m.scan_counter - before, 3);
    // The diagonal search runs only for a blocked column.
    EXPECT_EQ(m.of_get_from_point(0, 1, no_marks(m), true), kNoPos);
}

TEST(LevelModelFromPoint, LockAboveUsesFeedLinksOrDiagonals) {
    // (1, 1) holds a locked candy; candies stand beside it at (1, 0) and (1, 2).
    const std::string symbols =
        "z,z,z\n"
        "z,z,z\n"
        "1,3,2\n"
        "z,z,z";
    const std::string lock = section("lock", "000\n000\n010\n000");
    {
        LevelModel m(board(4, 3, symbols, lock));
        ASSERT_EQ(m.cell_at(1, 1)->lock, 1);
        EXPECT_EQ(m.of_get_from_point(0, 1, no_marks(m), false), kNoPos);
        EXPECT_EQ(m.of_get_from_point(0, 1, no_marks(m), true), (CellPos{1, 0}));  // upper left first
    }
    {
        // A feed link from (1, 2) answers first, with or without the diagonal search.
        LevelModel m(board(4, 3, symbols, lock + section("from", "0,1,1,2")));
        ASSERT_EQ(m.cell_at(0, 1)->feed_links_in.size(), 1u);
        EXPECT_EQ(m.of_get_from_point(0, 1, no_marks(m), false), (CellPos{1, 2}));
        EXPECT_EQ(m.of_get_from_point(0, 1, no_marks(m), true), (CellPos{1, 2}));
    }
    {
        // Bars on the target's left and top sides close the upper-left way in.
        LevelModel m(board(4, 3, symbols, lock + section("bar", "0,0,0,1\n1,1,0,1")));
        ASSERT_TRUE(m.cell_at(0, 1)->bar_left);
        ASSERT_TRUE(m.cell_at(0, 1)->bar_top);
        EXPECT_EQ(m.of_get_from_point(0, 1, no_marks(m), true), (CellPos{1, 2}));
    }
    {
        // A locked left neighbour cannot move: the right one comes.
        LevelModel m(board(4, 3, symbols, section("lock", "000\n000\n110\n000")));
        EXPECT_EQ(m.of_get_from_point(0, 1, no_marks(m), true), (CellPos{1, 2}));
    }
}

TEST(LevelModelFromPoint, DiagonalsFromTheBlockingRowDown) {
    // A stone at (2, 1) blocks the column two above the target: the row-2 neighbours come
    // before the row-1 ones.
    LevelModel m(board(4, 3,
                       "z,z,z\n"
                       "4,a,z\n"
                       "5,z,z\n"
                       "z,z,z"));
    ASSERT_EQ(m.cell_at(2, 1)->kind, cell_kind::obstacle);
    EXPECT_EQ(m.of_get_from_point(0, 1, no_marks(m), true), (CellPos{2, 0}));
    m.cell_at(2, 0)->lock = 1;
    EXPECT_EQ(m.of_get_from_point(0, 1, no_marks(m), true), (CellPos{1, 0}));
}

TEST(LevelModelFromPoint, EmptySpawnerWithMarkBlocks) {
    LevelModel m(board(4, 3,
                       "z,z,z\n"
                       "z,2,z\n"
                       "z,z,z\n"
                       "z,z,z",
                       section("new", "1,1")));
    ASSERT_TRUE(m.cell_at(1, 1)->spawner);
    auto marks = no_marks(m);
    EXPECT_EQ(m.of_get_from_point(0, 1, marks, false), (CellPos{2, 1}));
    marks[1][1] = 1;
    EXPECT_EQ(m.of_get_from_point(0, 1, marks, false), kNoPos);
    // A short marks matrix reads as unmarked.
    EXPECT_EQ(m.of_get_from_point(0, 1, LevelModel::IntMatrix{}, false), (CellPos{2, 1}));
}

TEST(LevelModelFromPoint, BlockedFeedOfTopCellBlocksColumn) {
    // The top cell of column 1 is fed from (0, 0), which holds chocolate.
    const std::string symbols =
        "z,z,z\n"
        "3,z,z\n"
        "z,z,z\n"
        "h,z,z";
    LevelModel m(board(4, 3, symbols, section("from", "3,1,0,0")));
    ASSERT_EQ(m.cell_at(3, 1)->feed_links_in.size(), 1u);
    EXPECT_EQ(m.of_get_from_point(1, 1, no_marks(m), true), (CellPos{2, 0}));
    LevelModel open(board(4, 3, symbols));
    EXPECT_EQ(open.of_get_from_point(1, 1, no_marks(open), true), kNoPos);
}

// ---- spawners, shuffle, ghosts, chocolate ----

TEST(LevelModelSpawners, CountUpOnlyCountingSpawners) {
    LevelModel m(board(4, 3, fill(4, 3, 'z'), section("new", "3,0\n3,1,3,0,-1,2,true\n3,2,3,0,-1,2,false")));
    ASSERT_TRUE(m.cell_at(3, 1)->spawn_counting);
    m.of_count_up_spawners();
    m.of_count_up_spawners();
    EXPECT_EQ(m.cell_at(3, 0)->spawn_counter, 0);
    EXPECT_EQ(m.cell_at(3, 1)->spawn_counter, 2);
    EXPECT_EQ(m.cell_at(3, 2)->spawn_counter, 0);
}

TEST(LevelModelShuffle, NoMovableCandyNoDraw) {
    LevelModel m(board(4, 3,
                       "z,z,z\n"
                       "a,h,z\n"
                       "1,2,z\n"
                       "x,z,z",
                       section("lock", "000\n000\n110\n000")));
    eng::ScriptedRandom r{};
    EXPECT_TRUE(m.of_get_shuffle_positions().empty());
    EXPECT_EQ(r.used(), 0u);
}

TEST(LevelModelShuffle, EveryCandyOnceInDrawOrder) {
    LevelModel m(board(4, 3,
                       "z,z,z\n"
                       "z,z,z\n"
                       "1,2,a\n"
                       "3,x,4",
                       section("tool", "0,0,0\n0,0,0\n0,0,0\n0,0,10")));
    // Candidates in scan order: (0, 0), (1, 0), (1, 1); goods, the stone and the timer bomb
    // at (0, 2) (special 10) stay where they are.
    ASSERT_EQ(m.cell_at(0, 2)->special, special_kind::timer_bomb);
    eng::ScriptedRandom r{2, 0, 1};
    const std::vector<CellPos> got = m.of_get_shuffle_positions();
    EXPECT_EQ(got, (std::vector<CellPos>{{1, 1}, {0, 0}, {1, 0}}));
    expect_no_draws_left(r);
}

TEST(LevelModelGhosts, BugSkipsLockedNeighbour) {
    const std::string symbols =
        "z,z,z\n"
        "z,2,z\n"
        "z,1,z\n"
        "z,n,z";
    LevelModel m(board(4, 3, symbols, section("lock", "000\n000\n010\n000")));
    ASSERT_EQ(m.cell_at(0, 1)->stone_variant, stone_variant::ghost);
    EXPECT_EQ(m.of_get_bug_up_to(0, 1), (CellPos{2, 1}));
    m.cell_at(2, 1)->lock = 1;
    EXPECT_EQ(m.of_get_bug_up_to(0, 1), kNoPos);
    m.cell_at(1, 1)->lock = 0;
    EXPECT_EQ(m.of_get_bug_up_to(0, 1), (CellPos{1, 1}));
    EXPECT_EQ(m.of_get_bug_up_to(0, 0), kNoPos);  // no ghost there
}

TEST(LevelModelGhosts, GhostsLeavingAtTheTop) {
    // Column 0: ghost in the top row. Column 1: ghost under a locked candy in the top row.
    // Column 2: ghost with a gap above it, then nothing: map 0 above row 1.
    LevelModel m(level(4, 3,
                       section("map", "110\n111\n111\n111") +
                           section("symbol", "n,1,z\nz,n,n\nz,z,z\nn,z,z") +
                           section("lock", "010\n000\n000\n000")));
    EXPECT_EQ(m.top_row, 3);
    const std::vector<CellPos> got = m.of_get_ghosts_to_leave();
    EXPECT_EQ(got, (std::vector<CellPos>{{3, 0}, {2, 1}, {2, 2}}));
    m.cell_at(3, 0)->stone_hp = 2;  // a ghost with 2 hit points never leaves
    EXPECT_EQ(m.of_get_ghosts_to_leave(), (std::vector<CellPos>{{2, 1}, {2, 2}}));
    m.top_row = 1;  // rows above top_row are not scanned
    EXPECT_TRUE(m.of_get_ghosts_to_leave().empty());
}

TEST(LevelModelChocolate, PrefersPlainCandy) {
    LevelModel m(board(4, 3,
                       "z,z,z\n"
                       "z,2,z\n"
                       "1,h,3\n"
                       "z,4,z",
                       section("tool", "0,0,0\n0,0,0\n0,0,1\n0,0,0") + section("lock", "000\n000\n100\n010")));
    ASSERT_EQ(m.cell_at(1, 2)->special, special_kind::row);
    for (int draw : {0, 1, 7}) {
        eng::ScriptedRandom r{draw};
        EXPECT_EQ(m.of_get_chocolate_position(false), (CellPos{2, 1}));
        expect_no_draws_left(r);
    }
    m.cell_at(2, 1)->lock = 1;  // only the row blaster is left
    {
        eng::ScriptedRandom r{5};
        EXPECT_EQ(m.of_get_chocolate_position(false), (CellPos{1, 2}));
        expect_no_draws_left(r);
    }
    m.cell_at(1, 2)->lock = 1;
    eng::ScriptedRandom none{};
    EXPECT_EQ(m.of_get_chocolate_position(false), kNoPos);
    EXPECT_EQ(none.used(), 0u);
}

TEST(LevelModelChocolate, Map5SourcesOnlyWhenAsked) {
    LevelModel m(level(4, 3, section("map", "111\n111\n151\n111") + section("symbol", "z,z,z\nz,z,z\nz,z,z\nz,2,z")));
    ASSERT_EQ(m.cell_at(1, 1)->map, 5);
    eng::ScriptedRandom r{0};
    EXPECT_EQ(m.of_get_chocolate_position(false), kNoPos);
    EXPECT_EQ(m.of_get_chocolate_position(true), (CellPos{0, 1}));
    expect_no_draws_left(r);
}

// ---- timers, specials, placements ----

TEST(LevelModelLists, TimersAndSpecials) {
    LevelModel m(board(4, 3,
                       "z,z,z\n"
                       "z,z,z\n"
                       "1,2,3\n"
                       "4,5,0",
                       section("tool", "0,0,0\n0,0,0\n1,4,5\n6,0,0") + section("lock", "000\n000\n010\n000")));
    m.cell_at(0, 1)->special = special_kind::timer_bomb;
    m.cell_at(0, 1)->timer = 0;
    m.cell_at(0, 2)->special = special_kind::timer_bomb;
    m.cell_at(0, 2)->timer = 2;
    EXPECT_EQ(m.of_get_expired_timers(), (std::vector<CellPos>{{0, 1}}));
    // (1, 1) is locked; (1, 2) holds a colour bomb on kind 8.
    EXPECT_EQ(m.of_get_special_candies(), (std::vector<CellPos>{{0, 0}, {1, 0}, {1, 2}}));
}

TEST(LevelModelPlacements, StartToolsAndMarks) {
    LevelModel m(board(4, 3,
                       "a,a,a\n"
                       "a,a,a\n"
                       "a,a,2\n"
                       "a,a,z"));
    {
        eng::ScriptedRandom r{1, 0};
        EXPECT_EQ(m.of_get_start_game_tool_create(3), (std::vector<CellPos>{{1, 2}, {0, 2}}));
        expect_no_draws_left(r);
    }
    {
        eng::ScriptedRandom r{0};
        EXPECT_TRUE(m.of_get_start_game_tool_create(0).empty());
        // The empty cell is no plain symbol.
        EXPECT_EQ(m.of_get_finish_succ_tool_create(5), (std::vector<CellPos>{{1, 2}}));
        expect_no_draws_left(r);
    }
    {
        auto marks = no_marks(m);
        eng::ScriptedRandom r{0, 0, 0};
        EXPECT_EQ(m.of_get_pos_create_symbol_or_tool(1, 5, marks), (std::vector<CellPos>{{0, 2}}));
        EXPECT_EQ(marks[0][2], 1);
        EXPECT_EQ(m.of_get_pos_create_symbol_or_tool(1, 5, marks), (std::vector<CellPos>{{1, 2}}));
        EXPECT_TRUE(m.of_get_pos_create_symbol_or_tool(1, 5, marks).empty());
        auto fresh = no_marks(m);
        EXPECT_EQ(m.of_get_pos_create_symbol_or_tool(3, 2, fresh), (std::vector<CellPos>{{0, 2}}));  // not kind 2
        expect_no_draws_left(r);
    }
}

TEST(LevelModelPlacements, TutorialRegionIsKept) {
    LevelModel m(board(4, 3, levelfixture::symbols(4, 3, "1")));
    m.help_on = true;
    for (auto& line : m.help_region) std::fill(line.begin(), line.end(), 0);
    m.help_region[2][1] = 1;
    const std::vector<CellPos> finish = m.of_get_finish_succ_tool_create(20);
    EXPECT_EQ(finish.size(), 11u);
    EXPECT_EQ(std::count(finish.begin(), finish.end(), CellPos{2, 1}), 0);
    m.helping_magic = "hammer";  // a booster tutorial frees the region for start tools
    EXPECT_EQ(m.of_get_start_game_tool_create(20).size(), 12u);
}

TEST(LevelModelTouch, HelpRegion) {
    LevelModel m(board(4, 3, levelfixture::symbols(4, 3, "1")));
    EXPECT_TRUE(m.of_check_help_region_can_clicked(0, 0));
    EXPECT_TRUE(m.of_check_help_region_can_clicked(3, 2));
    EXPECT_FALSE(m.of_check_help_region_can_clicked(4, 0));
    m.help_on = true;
    m.help_points = {{1, 1}, {1, 2}};
    EXPECT_TRUE(m.of_check_help_region_can_clicked(1, 1));
    EXPECT_FALSE(m.of_check_help_region_can_clicked(0, 0));
    m.help_region[1][2] = 0;
    EXPECT_FALSE(m.of_check_help_region_can_clicked(1, 2));
    m.help_on = false;
    m.helping_magic = "bomb";
    EXPECT_FALSE(m.of_check_help_region_can_clicked(1, 1));
    m.helping_magic_points = {{0, 2}};
    EXPECT_TRUE(m.of_check_help_region_can_clicked(0, 2));
}

}  // namespace
