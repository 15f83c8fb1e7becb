// Level model construction: header and its clamps, grids, the board-structure sections and
// packed files.
#include <gtest/gtest.h>

#include "base/TF.h"
#include "level/LevelLoader.h"
#include "level/LevelModel.h"
#include "platform/engine/Random.h"
#include "rules/BoardRules.h"
#include "tests/level/LevelFixtures.h"

using levelfixture::fill;
using levelfixture::level;
using levelfixture::plain_board;
using levelfixture::section;
using levelfixture::symbols;

namespace {

// ---- header ----

TEST(LevelModelHeader, EmptyTextGivesTheSmallestBoard) {
    // With no header tags the numbers are read from empty text as 0 and then raised to the lower
    // limits, so an empty string still gives a usable 4 x 3 board with 3 colours and no null
    // cells.
    LevelModel m("");
    EXPECT_EQ(m.rows, 4);
    EXPECT_EQ(m.cols, 3);
    EXPECT_EQ(m.colours, 3);
    // The charge need is not raised to a lower limit like the sizes: a value of 0 is replaced by
    // the default 100, while 35 in the clamp table below is kept.
    EXPECT_EQ(m.charge_screen_tool_need, 100);
    EXPECT_EQ(m.jelly_bear_png_type, "bear");
    ASSERT_EQ(m.grid.size(), 4u);
    ASSERT_EQ(m.under_grid.size(), 4u);
    for (int r = 0; r < 4; ++r) {
        ASSERT_EQ(m.grid[r].size(), 3u);
        ASSERT_EQ(m.under_grid[r].size(), 3u);
        for (int c = 0; c < 3; ++c) {
            // No "screen" part: the empty "map" makes every cell a non-board cell.
            EXPECT_EQ(m.grid[r][c]->map, 0);
            EXPECT_EQ(m.grid[r][c]->kind, -1);
        }
    }
    // When no row holds a board cell, top_row is 0 rather than -1, so it can still be used as a
    // row index.
    EXPECT_EQ(m.top_row, 0);
    EXPECT_EQ(m.top_half, std::vector<std::int32_t>(3, 0));
    EXPECT_EQ(m.help_region, LevelModel::IntMatrix(4, std::vector<std::int32_t>(3, 1)));
    // Row 3, column 2 is the last cell of a 4 x 3 board. Reading it here and below shows that the
    // side grids were sized from the clamped header, not from the missing one.
    EXPECT_EQ(m.gather_pos[3][2], kNoPos);
    EXPECT_EQ(m.clearings[3][2].hits.size(), 0u);
    ASSERT_NE(m.board_tool, nullptr);
    EXPECT_EQ(m.board_tool->kind, 0);
    for (const auto& q : m.refill_queues) {
        ASSERT_EQ(q.size(), 4u);
        EXPECT_TRUE(q[3][2].empty());
    }
    ASSERT_NE(m.rules, nullptr);
    // The rules must refer to this very model, not to a copy, and their own row and column counts
    // must equal the clamped ones. Code that changes the board size has to keep both pairs in
    // step.
    EXPECT_EQ(m.rules->model, &m);
    EXPECT_EQ(m.rules->rows, 4);
    EXPECT_EQ(m.rules->cols, 3);
    EXPECT_TRUE(m.rules->recent.empty());
}

// One header text with the four values expected after clamping. The text is also printed on
// failure, because the loop gives no other hint of which row broke.
struct HeaderCase {
    const char* text;
    int rows, cols, colours, charge;
};

TEST(LevelModelHeader, Clamps) {
    // A value stands between two copies of its tag, and a tag left out falls back to the smallest
    // board. Parsing comes before clamping: twenty nines saturate at 2147483647 and then drop to
    // 21 rows, -99999999999 rises to 3 columns, " 7x" reads as 7 and "+5" as 5.
    const HeaderCase cases[] = {
        {"[row_count]3[row_count][column_count]2[column_count]", 4, 3, 3, 100},
        {"[row_count]9[row_count][column_count]8[column_count][color_count]9[color_count]", 9, 8, 6, 100},
        {"[color_count]1[color_count][charge_screen_tool_need]0[charge_screen_tool_need]", 4, 3, 3, 100},
        {"[color_count]4[color_count][charge_screen_tool_need]35[charge_screen_tool_need]", 4, 3, 4, 35},
        // No board above 21 x 21: anchors of coverings and big stones only reach 20.
        {"[row_count]22[row_count][column_count]100[column_count]", 21, 21, 3, 100},
        {"[row_count]99999999999999999999[row_count][column_count]-99999999999[column_count]", 21, 3, 3, 100},
        {"[row_count]-5[row_count][column_count] 7x[column_count][color_count]+5[color_count]", 4, 7, 5, 100},
    };
    for (const HeaderCase& c : cases) {
        LevelModel m(c.text);
        EXPECT_EQ(m.rows, c.rows) << c.text;
        EXPECT_EQ(m.cols, c.cols) << c.text;
        EXPECT_EQ(m.colours, c.colours) << c.text;
        EXPECT_EQ(m.charge_screen_tool_need, c.charge) << c.text;
        // The containers must follow the clamped numbers, not the text. Queue 6 is the last of the
        // seven refill queues, so a queue left at another size shows up here.
        EXPECT_EQ(static_cast<int>(m.grid.size()), c.rows);
        EXPECT_EQ(static_cast<int>(m.grid.back().size()), c.cols);
        EXPECT_EQ(static_cast<int>(m.refill_queues[6].size()), c.rows);
    }
}

// The name is trimmed and then looked up as a piece of a list, which is why "app" passes and
// "pear" falls back to "bear". An empty value is a piece of any string, so it needs its own
// fallback to "bear".
TEST(LevelModelHeader, JellyBearPictureFamily) {
    const std::pair<const char*, const char*> cases[] = {
        {"[jelly_bear_png_type]apple[jelly_bear_png_type]", "apple"},
        {"[jelly_bear_png_type]  apple \r\n[jelly_bear_png_type]", "apple"},
        {"[jelly_bear_png_type]bear[jelly_bear_png_type]", "bear"},
        {"[jelly_bear_png_type]pear[jelly_bear_png_type]", "bear"},
        {"[jelly_bear_png_type][jelly_bear_png_type]", "bear"},
        // Any piece of the list passes, as the shipped levels expect.
        {"[jelly_bear_png_type]app[jelly_bear_png_type]", "app"},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(LevelModel(text).jelly_bear_png_type, want) << text;
}

TEST(LevelModelHeader, NumbersSaturate) {
    EXPECT_EQ(LevelLoader::to_int(""), 0);
    EXPECT_EQ(LevelLoader::to_int("x"), 0);
    // Leading blanks and one sign are accepted, and reading stops at the first character that is
    // no digit. Text without a number gives 0 instead of an error, so callers can't tell "x" from
    // "0".
    EXPECT_EQ(LevelLoader::to_int("  -12ab"), -12);
    EXPECT_EQ(LevelLoader::to_int("+7"), 7);
    EXPECT_EQ(LevelLoader::to_int("2147483647"), 2147483647);
    EXPECT_EQ(LevelLoader::to_int("2147483648"), 2147483647);
    // The smallest 32-bit number is written as a subtraction because 2147483648 does not fit an
    // int, so the literal with a minus sign would have a wider type.
    EXPECT_EQ(LevelLoader::to_int("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(LevelLoader::to_int("-99999999999999999999999"), -2147483647 - 1);
    EXPECT_EQ(LevelLoader::to_int("0*"), 0);
}

// ---- map and top row ----

TEST(LevelModelMap, BoardFlagsAndTopRow) {
    // Five rows; the two top rows hold no board cell.
    const std::string map = "000\n000\n121\n010\n111";
    // The text lists the top row first while grid row 0 is the bottom, so text line i lands in row
    // 4 - i: "121" becomes row 2 and the last line "111" row 0. Both 1 and 2 survive as different
    // flags in the cell.
    LevelModel m(level(5, 3, section("map", map) + section("symbol", symbols(5, 3, "z"))));
    // The highest row with board cells is row 2 and the expected value is 3, one above it. A board
    // whose top line is filled gives its own last row, 4, as checked below. Code that uses top_row
    // must cope with both.
    EXPECT_EQ(m.top_row, 3);
    EXPECT_EQ(m.grid[0][0]->map, 1);
    EXPECT_EQ(m.grid[1][0]->map, 0);
    EXPECT_EQ(m.grid[2][1]->map, 2);
    EXPECT_EQ(m.grid[4][2]->map, 0);

    LevelModel full(level(5, 3, plain_board(5, 3)));
    EXPECT_EQ(full.top_row, 4);
}

TEST(LevelModelMap, TopHalf) {
    // This section is a single line with one digit per column, read left to right. The digits are
    // stored as they are, so 2 stays distinct from 1.
    LevelModel m(level(4, 4, plain_board(4, 4) + section("map_top_half", "0120")));
    EXPECT_EQ(m.top_half, (std::vector<std::int32_t>{0, 1, 2, 0}));
}

TEST(LevelModelMap, JellyLastLineIsBottomRow) {
    // Jelly lines are flipped like the map: "200" comes first and belongs to row 3, "013" comes
    // last and gives row 0 the values 0, 1 and 3.
    LevelModel m(level(4, 3, plain_board(4, 3) + section("jelly", "200\n000\n000\n013")));
    EXPECT_EQ(m.grid[3][0]->jelly, 2);
    EXPECT_EQ(m.grid[0][1]->jelly, 1);
    EXPECT_EQ(m.grid[0][2]->jelly, 3);
    EXPECT_EQ(m.grid[1][1]->jelly, 0);
}

// ---- spawners ----

TEST(LevelModelSpawners, EmptySectionMakesTheTopRowSpawn) {
    // With no "new" section the top row gets plain spawners of type 0 with period 1. Type 0 names
    // no fixed content, so these defaults do not count as goods spawners.
    LevelModel m(level(5, 4, plain_board(5, 4)));
    for (int c = 0; c < 4; ++c) {
        EXPECT_TRUE(m.grid[4][c]->spawner);
        EXPECT_EQ(m.grid[4][c]->spawn_type, 0);
        EXPECT_EQ(m.grid[4][c]->spawn_period, 1);
        EXPECT_FALSE(m.grid[3][c]->spawner);
    }
    EXPECT_FALSE(m.has_goods_spawner);
}

TEST(LevelModelSpawners, LinesOfTwoAndSevenFields) {
    // A line starts with row and column; the seven-field form adds the type, a field these checks
    // do not look at, the second type, the period and the counting flag. So "1,2,1,x,3,7,true"
    // gives cell (1,2) type 1, second type 3, period 7 and counting. Lines with another number of
    // fields must leave their cell untouched.
    const std::string news =
        "2,1\n"                    // two fields: a plain spawner
        "3,0,1\n"                  // three fields: ignored
        "3,1,1,9,2\n"              // five fields: ignored
        "1,2,1,x,3,7,true\n"       // seven fields: counting goods spawner
        "0,0,-4,x,2,5,TRUE\n"      // negative type reads 0; only "true" counts
        "9,9\n"                    // outside the grid
        "0,";                      // too short
    LevelModel m(level(5, 4, plain_board(5, 4) + section("new", news)));
    EXPECT_FALSE(m.grid[4][0]->spawner);  // a list replaces the default top row
    EXPECT_TRUE(m.grid[2][1]->spawner);
    EXPECT_EQ(m.grid[2][1]->spawn_type, 0);
    EXPECT_FALSE(m.grid[3][0]->spawner);
    EXPECT_FALSE(m.grid[3][1]->spawner);
    const Cell& goods = *m.grid[1][2];
    EXPECT_TRUE(goods.spawner);
    EXPECT_EQ(goods.spawn_type, 1);
    EXPECT_EQ(goods.spawn_type_alt, 3);
    EXPECT_EQ(goods.spawn_period, 7);
    EXPECT_TRUE(goods.spawn_counting);
    const Cell& zero = *m.grid[0][0];
    EXPECT_TRUE(zero.spawner);
    EXPECT_EQ(zero.spawn_type, 0);
    EXPECT_EQ(zero.spawn_type_alt, -1);  // of_format: no second type without a first
    EXPECT_FALSE(zero.spawn_counting);
    // Cell (1,2) alone brings this about: its first type is 1. The spawner at (0,0) has had its
    // type reset to 0 and its second type to -1.
    EXPECT_TRUE(m.has_goods_spawner);
}

TEST(LevelModelSpawners, GoodsSpawnerByItsSecondType) {
    // A chance spawner drops goods through its second type too; a counting one does not.
    LevelModel chance(level(4, 3, plain_board(4, 3) + section("new", "3,0,3,x,1,100,false")));
    EXPECT_TRUE(chance.has_goods_spawner);
    // Both texts name types 3 and 1 for the same cell. The last field alone decides whether the
    // second type, 1, is taken into account.
    LevelModel counting(level(4, 3, plain_board(4, 3) + section("new", "3,0,3,x,1,100,true")));
    EXPECT_FALSE(counting.has_goods_spawner);
    // A spawner on a non-board cell never counts.
    LevelModel off(level(4, 3, section("map", "011\n111\n111\n111") + section("symbol", symbols(4, 3, "z")) +
                                   section("new", "3,0,1,x,1,1,false")));
    // The first type here is 1, which would count on a board cell, but the leading 0 of "011"
    // takes cell (3,0) off the board.
    EXPECT_FALSE(off.has_goods_spawner);
}

// ---- feed links, exits, bars, roads ----

TEST(LevelModelLinks, FromLinksBoardCellsOnly) {
    // The 0 in the first line is cell (3,1), which makes it the non-board end used by the third
    // link below.
    const std::string map = "101\n111\n111\n111";
    const std::string from =
        "0:0:3:2\n"  // ":" reads as ","
        "1,1,1,1\n"  // a cell fed by itself: ignored
        "1,0,3,1\n"  // to a non-board cell: ignored
        "2,2,9,2\n"  // outside: ignored
        "0,1,3";     // three fields: ignored
    LevelModel m(level(4, 3, section("map", map) + section("symbol", symbols(4, 3, "z")) + section("from", from)));
    // A link names the fed cell first and its source second, so "0:0:3:2" feeds (0,0) from (3,2).
    // Both ends are recorded and flagged, and code that changes a link must update the two cells
    // together.
    const Cell& fed = *m.grid[0][0];
    const Cell& source = *m.grid[3][2];
    EXPECT_EQ(fed.feed_links_in, (std::vector<CellPos>{{3, 2}}));
    EXPECT_TRUE(fed.portal_in);
    EXPECT_EQ(source.feed_links_out, (std::vector<CellPos>{{0, 0}}));
    EXPECT_TRUE(source.portal_out);
    // The sweep over the remaining cells shows that a rejected line leaves nothing behind, not
    // even a flag on the end that was valid.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            if ((r == 0 && c == 0) || (r == 3 && c == 2)) continue;
            EXPECT_TRUE(m.grid[r][c]->feed_links_in.empty()) << r << "," << c;
            EXPECT_TRUE(m.grid[r][c]->feed_links_out.empty()) << r << "," << c;
            EXPECT_FALSE(m.grid[r][c]->portal_in || m.grid[r][c]->portal_out) << r << "," << c;
        }
    }
}

TEST(LevelModelLinks, ExitDefaultsToTheBottomRow) {
    LevelModel missing(level(4, 3, plain_board(4, 3)));
    for (int c = 0; c < 3; ++c) {
        EXPECT_TRUE(missing.grid[0][c]->exit);
        EXPECT_FALSE(missing.grid[1][c]->exit);
    }
    // An exit list replaces the default bottom row instead of adding to it. "-1,0" is dropped and
    // not pulled to row 0, and "2" lacks a column, so (1,2) is the one cell checked here that has
    // an exit.
    LevelModel listed(level(4, 3, plain_board(4, 3) + section("exit", "1,2\n-1,0\n2")));
    EXPECT_TRUE(listed.grid[1][2]->exit);
    EXPECT_FALSE(listed.grid[0][0]->exit);
    EXPECT_FALSE(listed.grid[0][2]->exit);
}

TEST(LevelModelLinks, BarsBetweenNeighboursOnly) {
    const std::string bars =
        "0,0,0,1\n"  // right of (0,0)
        "2,1,1,1\n"  // below (2,1)
        "0,0,1,1\n"  // diagonal: ignored
        "3,0,3,2\n"  // two apart: ignored
        "3,2,3,3";   // outside: ignored
    LevelModel m(level(4, 3, plain_board(4, 3) + section("bar", bars)));
    EXPECT_TRUE(m.grid[0][0]->bar_right);
    EXPECT_TRUE(m.grid[0][1]->bar_left);
    EXPECT_TRUE(m.grid[2][1]->bar_bottom);
    EXPECT_TRUE(m.grid[1][1]->bar_top);
    // A bar is stored on both cells it separates, so the two valid lines must give four flags. A
    // higher sum would mean that one of the ignored lines had marked a cell.
    int bar_count = 0;
    for (const auto& row : m.grid)
        for (const auto& c : row) bar_count += c->bar_top + c->bar_left + c->bar_right + c->bar_bottom;
    EXPECT_EQ(bar_count, 4);
}

TEST(LevelModelLinks, RoadsKeepValidPointsAndDropShortPaths) {
    // Numbers are taken in pairs of row and column. Invalid pairs are removed first and the length
    // is judged afterwards, so a path can lose a point and still be kept.
    const std::string roads =
        "0,0,0,1,0,2,1\n"   // three points; the lone last number is dropped
        "3,0,9,9\n"         // one point inside, one outside: dropped
        "1,0,1,1,-1,5,2,1"; // the off-grid pair is skipped, two points remain
    LevelModel m(level(4, 3, plain_board(4, 3) + section("road", roads)));
    // A dropped path takes no slot in the list, so the third text line becomes roads[1].
    ASSERT_EQ(m.roads.size(), 2u);
    EXPECT_EQ(m.roads[0], (std::vector<CellPos>{{0, 0}, {0, 1}, {0, 2}}));
    // The text holds four pairs. Only (-1,5) lies off the grid, so three points stay in their
    // order and (1,1) is now followed directly by (2,1).
    EXPECT_EQ(m.roads[1], (std::vector<CellPos>{{1, 0}, {1, 1}, {2, 1}}));
    EXPECT_TRUE(m.grid[0][2]->road);
    EXPECT_TRUE(m.grid[2][1]->road);
    // Cell (3,0) was a valid point of the dropped path. It must stay unmarked, so cells may be
    // flagged only once a path is known to be long enough.
    EXPECT_FALSE(m.grid[3][0]->road);
}

// ---- coverings ----

TEST(LevelModelCovering, CopiesTheFormattedContentUnderTheCover) {
    // The last symbol line is row 0, so the 2 x 2 block at (0,0) hides symbols 1 and 2 in row 0,
    // and 3 and an open cell in row 1. A covering line gives the anchor's row and column, height,
    // width, colour and count.
    const std::string screen = section("map", fill(4, 4, '1')) +
                               section("symbol", "z,z,z,z\nz,z,z,z\n3,z,z,z\n1,2,z,x") +
                               section("lock", "0000\n0000\n0000\n1000") +
                               section("covering",
                                       "0,0,2,2,4,12\n"    // 2 x 2 block anchored at (0,0)
                                       "0,3,0,5,1,500\n"   // height 0: the anchor alone
                                       "5,5,1,1,1,1\n"     // anchor outside: ignored
                                       "1,3,1");           // too short: ignored
    LevelModel m(level(4, 4, screen));
    // The anchor carries the data of the whole block. The other pieces hold its position and a
    // count of 0, so the count has to be read through cover_anchor.
    const Cell& anchor = *m.grid[0][0];
    EXPECT_EQ(anchor.covered, 1);
    EXPECT_EQ(anchor.cover_is_anchor, 1);
    EXPECT_EQ(anchor.cover_anchor, (CellPos{0, 0}));
    EXPECT_EQ(anchor.cover_rows, 2);
    EXPECT_EQ(anchor.cover_cols, 2);
    EXPECT_EQ(anchor.cover_color, 4);
    EXPECT_EQ(anchor.cover_count, 12);
    EXPECT_EQ(anchor.kind, cell_kind::obstacle);
    EXPECT_EQ(anchor.sub_kind, obstacle_kind::cover_piece);
    EXPECT_EQ(anchor.hp, 1);
    // The locked symbol lies under the cover, as formatted.
    EXPECT_EQ(m.under_grid[0][0]->kind, 1);
    // The lock comes from its own section, so the copy into under_grid must be made after symbols
    // and locks are applied. An earlier copy would lose the lock.
    EXPECT_EQ(m.under_grid[0][0]->lock, 1);
    // effective_cell gives the hidden cell while a cover lies on top, the grid cell itself where
    // there is none, and null outside the grid, as the checks at the end of this test show.
    EXPECT_EQ(m.effective_cell(0, 0), m.under_grid[0][0].get());
    for (const CellPos p : {CellPos{0, 1}, CellPos{1, 0}, CellPos{1, 1}}) {
        const Cell& piece = *m.grid[p.row][p.col];
        EXPECT_EQ(piece.covered, 1);
        EXPECT_EQ(piece.cover_is_anchor, 0);
        EXPECT_EQ(piece.cover_anchor, (CellPos{0, 0}));
        EXPECT_EQ(piece.cover_count, 0);
        EXPECT_EQ(piece.sub_kind, obstacle_kind::cover_piece);
    }
    EXPECT_EQ(m.under_grid[0][1]->kind, 2);
    EXPECT_EQ(m.under_grid[1][0]->kind, 3);
    EXPECT_EQ(m.under_grid[1][1]->kind, -1);
    EXPECT_EQ(m.grid[2][0]->covered, 0);

    const Cell& alone = *m.grid[0][3];
    EXPECT_EQ(alone.covered, 1);
    EXPECT_EQ(alone.cover_count, 300);  // kept in the range every cell keeps
    EXPECT_EQ(m.under_grid[0][3]->kind, cell_kind::goods_a);
    EXPECT_EQ(m.grid[1][3]->covered, 0);
    EXPECT_EQ(m.effective_cell(1, 3), m.grid[1][3].get());
    EXPECT_EQ(m.effective_cell(4, 0), nullptr);
}

TEST(LevelModelCovering, HugeBlockIsClippedToTheGrid) {
    LevelModel m(level(4, 3, plain_board(4, 3) + section("covering", "2,1,2147483647,2147483647,0,1")));
    int covered = 0;
    for (const auto& row : m.grid)
        for (const auto& c : row) covered += c->covered;
    // The covered flag is 0 or 1, so the sum is the number of covered cells.
    EXPECT_EQ(covered, 4);  // rows 2..3, columns 1..2
    // The stored height is limited to 20 but not cut to the two rows that fit. Code that walks a
    // block by cover_rows and cover_cols must check the grid's edges itself.
    EXPECT_EQ(m.grid[2][1]->cover_rows, 20);
    EXPECT_EQ(m.grid[3][2]->cover_anchor, (CellPos{2, 1}));
}

// ---- packed files ----

TEST(LevelModelPacked, MainAndHiddenBoards) {
    const std::string main_text = level(6, 5, plain_board(6, 5), 4);
    const std::string hidden_text = level(8, 7, plain_board(8, 7), 6);
    // A packed file holds two complete level texts, each between its own pair of tags. The boards
    // differ in rows, columns and colours, so a mix-up of the two shows in any of the header
    // checks.
    const std::string packed = "[ori_file_name]0007.level[ori_file_name]\r\n\r\n[main_level_data]" +
                               main_text + "[main_level_data]\r\n\r\n[hide_level_data]" + hidden_text +
                               "[hide_level_data]\r\n";
    const std::string hide = TF::key(packed, "hide_level_data");
    // Eleven characters is the length from which a hidden part counts as present; the level set
    // tests use the same limit to tell packed files from plain ones.
    ASSERT_GE(hide.size(), 11u);
    LevelModel main_model(TF::key(packed, "main_level_data"));
    LevelModel hidden_model(hide);
    EXPECT_EQ(main_model.rows, 6);
    EXPECT_EQ(main_model.cols, 5);
    EXPECT_EQ(main_model.colours, 4);
    EXPECT_EQ(hidden_model.rows, 8);
    EXPECT_EQ(hidden_model.cols, 7);
    EXPECT_EQ(hidden_model.colours, 6);
    EXPECT_EQ(hidden_model.grid[7][6]->map, 1);
    // Read whole, the packed file's first header wins: the main board's.
    EXPECT_EQ(LevelModel(packed).rows, 6);
}

TEST(LevelModelPacked, FillerTextBetweenSectionsDoesNoHarm) {
    // Values are found by their tags, so loose text before the header, between sections or inside
    // the screen part must not shift a row or end a section early.
    const std::string text = "some notes\r\n" +
                             level(4, 3, "filler\r\n" + plain_board(4, 3) + "more filler\r\n" +
                                             section("jelly", "000\n000\n000\n111"));
    LevelModel m(text);
    EXPECT_EQ(m.grid[0][2]->jelly, 1);
    EXPECT_EQ(m.grid[3][0]->map, 1);
}

}  // namespace
