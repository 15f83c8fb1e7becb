/*
 * Checks how TF turns text into matrices, builds bounded matrices, extracts a map layer's CSV and
 * draws distinct numbers, and how TR collects a connected region. Text grids are read from the
 * bottom up, so the last non-empty line becomes row 0. The flood fill answers through two
 * out-parameters besides its count: the cells in the order they were taken, and a marks grid where
 * 2 is a collected cell, 3 one ruled out and 0 one never looked at.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/TF.h"
#include "base/TR.h"
#include "platform/engine/Random.h"

namespace {

using IntGrid = std::vector<std::vector<int>>;

struct IntGridCase {
    const char* name;
    const char* text;
    const char* sep;
    int rows;
    int cols;
    IntGrid expected;  // indexed [row][col], row 0 = bottom
};

class ReadIntMatrixTest : public ::testing::TestWithParam<IntGridCase> {};

TEST_P(ReadIntMatrixTest, LastNonEmptyLineIsRowZero) {
    const IntGridCase& c = GetParam();
    // The fill value -9 shows where the text has no line or no field; a field that is present but
    // unreadable gives 0 instead.
    EXPECT_EQ(TF::read_int_matrix(c.text, c.sep, c.rows, c.cols, -9), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Grids, ReadIntMatrixTest,
    ::testing::Values(
        IntGridCase{"trailing empty line", "1,2\n3,4\n", ",", 2, 2, {{3, 4}, {1, 2}}},
        IntGridCase{"blank lines take no row", "1,2\r\n\r\n3,4", ",", 2, 2, {{3, 4}, {1, 2}}},
        IntGridCase{"extra lines above are ignored", "1\n2\n3\n4\n5", ",", 3, 1, {{5}, {4}, {3}}},
        IntGridCase{"missing lines keep the fill", "7,8", ",", 3, 2, {{7, 8}, {-9, -9}, {-9, -9}}},
        IntGridCase{"short and long lines", "1,2,3,4\n5", ",", 2, 3, {{5, -9, -9}, {1, 2, 3}}},
        IntGridCase{"atoi of each field", "12,x,,7", ",", 1, 4, {{12, 0, 0, 7}}},
        IntGridCase{"atoi skips blanks, stops at a non-digit", " 3, -4a,+5", ",", 1, 3,
                    {{3, -4, 5}}},
        IntGridCase{"huge numbers saturate", "99999999999,-99999999999", ",", 1, 2,
                    {{INT_MAX, INT_MIN}}},
        IntGridCase{"empty separator: one character per cell", "101\n0a1", "", 2, 3,
                    {{0, 0, 1}, {1, 0, 1}}},
        IntGridCase{"a blank-only line takes a row", "1\n \n", ",", 2, 1, {{0}, {1}}},
        IntGridCase{"zero rows", "1,2", ",", 0, 2, {}},
        IntGridCase{"negative rows are no rows", "1,2", ",", -1, 2, {}},
        IntGridCase{"zero columns", "1,2", ",", 2, 0, {{}, {}}},
        IntGridCase{"negative columns are no columns", "1,2", ",", 1, INT_MIN, {{}}}));

TEST(ReadStringMatrix, KeepsFieldsAsTheyAre) {
    auto m = TF::read_string_matrix("a, b\r\nc\r", ",", 2, 2, "-");
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0], (std::vector<std::string>{"c\r", "-"}));  // a lone "\r" stays in the field
    EXPECT_EQ(m[1], (std::vector<std::string>{"a", " b"}));
}

TEST(CreateMatrix, RefusesSizesBeyondTheBound) {
    EXPECT_EQ(TF::create_matrix<int>(2, 3, 5), (IntGrid{{5, 5, 5}, {5, 5, 5}}));
    // The cast gives 2^64 - 1 rows. The line after it pairs them with zero columns, where rows *
    // cols is 0 and a check of the product alone would let the huge row count through.
    EXPECT_TRUE(TF::create_matrix<int>(static_cast<std::uint64_t>(-1), 3, 0).empty());
    EXPECT_TRUE(TF::create_matrix<int>(static_cast<std::uint64_t>(-1), 0, 0).empty());
    EXPECT_TRUE(TF::create_matrix<int>(1u << 11, 1u << 11, 0).empty());
    EXPECT_TRUE(TF::read_int_matrix("1", ",", INT_MAX, INT_MAX, 0).empty());
}

TEST(KeyTmxMatrix, ReadsTheNamedLayersCsv) {
    const std::string tmx = R"(<map>
 <layer name="ground" width="3" height="2">
  <data encoding="csv">
1,2,3,
4,5,6
</data>
 </layer>
 <layer name="top" width="3" height="2">
  <data encoding="csv">
7, 8, 9
</data>
 </layer>
</map>)";
    // Line breaks between rows stay, the one before the closing tag goes, and blanks inside a row
    // are dropped.
    EXPECT_EQ(TF::key_tmx_matrix(tmx, "ground"), "1,2,3,\n4,5,6");
    EXPECT_EQ(TF::key_tmx_matrix(tmx, "top"), "7,8,9");
    EXPECT_EQ(TF::key_tmx_matrix(tmx, "grou"), "");  // the closing quote is part of the match
    EXPECT_EQ(TF::key_tmx_matrix(tmx, "sky"), "");
    // Text that breaks off before the closing data tag gives nothing, and so does a data tag
    // without the csv encoding.
    EXPECT_EQ(TF::key_tmx_matrix(R"(<layer name="a"><data encoding="csv">1,2)", "a"), "");
    EXPECT_EQ(TF::key_tmx_matrix(R"(<layer name="a"><data>1</data>)", "a"), "");
}

TEST(RandomPick, DrawsDistinctNumbersFromAShrinkingPool) {
    {
        // random_pick takes no generator as an argument; it draws from this object while the
        // object is in scope.
        eng::ScriptedRandom r{4, 0, 7};
        // pool 0..4: 4 % 5 = 4 -> 4; pool 0..3: 0 -> 0; pool 1,2,3: 7 % 3 = 1 -> 2
        EXPECT_EQ(TF::random_pick(5, 3), (std::vector<int>{4, 0, 2}));
        EXPECT_EQ(r.remaining(), 0u);
        EXPECT_EQ(r.overruns(), 0u);
    }
    eng::ScriptedRandom none{};
    // Asking for more numbers than the pool holds returns the whole pool in order, without a draw.
    EXPECT_EQ(TF::random_pick(3, 5), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(TF::random_pick(0, 2).empty());
    EXPECT_TRUE(TF::random_pick(3, 0).empty());
    EXPECT_EQ(none.used(), 0u);
}

// ---- flood fill ----

std::vector<std::pair<int, int>> as_pairs(const std::vector<TR::Point>& cells) {
    std::vector<std::pair<int, int>> out;
    // x carries the row and y the column, so the pairs read like grid[row][col].
    for (const auto& p : cells) out.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
    return out;
}

TEST(FloodFill, CollectsTheConnectedRegionDepthFirst) {
    // row 0 is the first vector here (the grid as the model holds it).
    IntGrid grid = {
        {1, 1, 2},
        {1, 2, 2},
        {1, 1, 1},
    };
    IntGrid marks;
    // The old entry must be gone afterwards: the fill replaces the list and does not append to it.
    std::vector<TR::Point> cells{{9, 9}};
    EXPECT_EQ(TR::flood_fill(grid, 0, 0, marks, 3, 3, cells), 6);
    // From (0,0): push (1,0), (0,1); take (0,1) (no new neighbours), then (1,0) -> (2,0) ->
    // (2,1) -> (2,2).
    EXPECT_EQ(as_pairs(cells), (std::vector<std::pair<int, int>>{
                                   {0, 0}, {0, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}));
    EXPECT_EQ(marks, (IntGrid{{2, 2, 3}, {2, 3, 3}, {2, 2, 2}}));
}

TEST(FloodFill, LoneCellLeavesUnconnectedEqualCellsUnvisited) {
    IntGrid grid = {
        {5, 1, 5},
        {1, 5, 1},
    };
    IntGrid marks;
    std::vector<TR::Point> cells;
    // Only the four side neighbours connect. The 5s in the corners touch the start diagonally, so
    // they keep mark 0.
    EXPECT_EQ(TR::flood_fill(grid, 1, 1, marks, 2, 3, cells), 1);
    EXPECT_EQ(as_pairs(cells), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(marks, (IntGrid{{0, 3, 0}, {3, 2, 3}}));
}

TEST(FloodFill, OffBoardStartChangesNothing) {
    IntGrid grid = {{1, 1}};
    // The 7s, like the (4,4) in the list, show that an off-board start returns 0 before either
    // output is reset.
    IntGrid marks = {{7, 7}};
    std::vector<TR::Point> cells{{4, 4}};
    EXPECT_EQ(TR::flood_fill(grid, 1, 0, marks, 1, 2, cells), 0);
    EXPECT_EQ(TR::flood_fill(grid, 0, -1, marks, 1, 2, cells), 0);
    EXPECT_EQ(marks, (IntGrid{{7, 7}}));
    EXPECT_EQ(cells.size(), 1u);
}

TEST(FloodFill, AShortGridCountsMissingCellsAsDifferent) {
    IntGrid grid = {{1, 1, 1}, {1}};  // ragged: row 1 has one cell
    IntGrid marks;
    std::vector<TR::Point> cells;
    // The fill is told 3 by 3 although the grid holds less. Missing cells get mark 3 even where
    // the region never touches them, such as (2,2).
    EXPECT_EQ(TR::flood_fill(grid, 0, 0, marks, 3, 3, cells), 4);
    EXPECT_EQ(marks, (IntGrid{{2, 2, 2}, {2, 3, 3}, {3, 3, 3}}));
}

}  // namespace
