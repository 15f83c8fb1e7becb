// Match finding and the creation of specials: a table of shapes on small pictures.
#include <gtest/gtest.h>

#include "tests/support/BoardPicture.h"

using testsupport::BoardPicture;

namespace {

// Brings an expected picture to the form that hits(), creates() and groups() return, so the
// indentation of the raw strings doesn't matter.
std::string N(const std::string& s) { return BoardPicture::normalize(s); }

// One board with the three pictures expected after a single match pass. Pictures are written top
// row first and row 0 is the bottom line, so in these 4-row boards the first line is row 3.
struct ShapeCase {
    const char* name;
    const char* picture;
    // Cells touched by the move, oldest first. The last one that lies in the shape and can take a
    // special becomes the creation cell; an empty list leaves the default cell.
    std::vector<CellPos> recent;
    const char* hits;
    // Code of the special to be created, shown at its creation cell: 1 a row special, 2 a column
    // special, 4 a bomb, 5 a colour bomb, 6 a fish.
    const char* creates;
    // Number of cells in the group, written at the creation cell alone. A plain line of 3 creates
    // nothing and so leaves this picture empty.
    const char* groups;
};

class MatchShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MatchShapes, HitsCreationsAndGroups) {
    const ShapeCase& k = GetParam();
    BoardPicture b(k.picture);
    // recent is set by hand because no move is made here; do_clear would fill it with the two
    // cells of the move.
    b.rules().recent = k.recent;
    b.rules().of_find_matches();
    EXPECT_EQ(N(k.hits), b.hits()) << "board:\n" << b.board();
    EXPECT_EQ(N(k.creates), b.creates()) << "board:\n" << b.board();
    EXPECT_EQ(N(k.groups), b.groups()) << "board:\n" << b.board();
}

// The empty 4 x 5 picture, for cases that expect no hits, no creation or no group.
const char* kNone = R"(
    . . . . .
    . . . . .
    . . . . .
    . . . . .)";

// By default the special goes to the last cell: the right end of a horizontal run, the top of a
// vertical one, the bottom right of a square. With recent (0, 2), (0, 1), (3, 3) the run of 4
// skips (3, 3), which is outside it, and takes (0, 1). Bombs ignore recent and go to the crossing.
// A line of 5 comes before a square: with two more cells on top, one colour bomb is made and the
// group counts 5 + 2 = 7.
INSTANTIATE_TEST_SUITE_P(
    Table, MatchShapes,
    ::testing::Values(
        ShapeCase{"line_of_3",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  0 0 0 1 .)",
                  {},
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  1 1 1 . .)",
                  kNone, kNone},
        ShapeCase{"vertical_3_with_other_colours",
                  R"(
                  . 2 . . .
                  . 0 . . .
                  . 0 . . .
                  . 0 1 . .)",
                  {},
                  R"(
                  . . . . .
                  . 1 . . .
                  . 1 . . .
                  . 1 . . .)",
                  kNone, kNone},
        ShapeCase{"horizontal_4_makes_a_column_special_at_the_last_cell",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  0 0 0 0 .)",
                  {},
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  1 1 1 1 .)",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  . . . 2 .)",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  . . . 4 .)"},
        ShapeCase{"horizontal_4_special_at_the_most_recent_cell",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  0 0 0 0 .)",
                  {CellPos{0, 2}, CellPos{0, 1}, CellPos{3, 3}},
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  1 1 1 1 .)",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  . 2 . . .)",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  . 4 . . .)"},
        ShapeCase{"a_cell_holding_a_special_never_receives_one",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  0 0 0r 0 .)",
                  {CellPos{0, 2}},
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  1 1 1 1 .)",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  . . . 2 .)",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  . . . 4 .)"},
        ShapeCase{"vertical_4_makes_a_row_special",
                  R"(
                  . . 0 . .
                  . . 0 . .
                  . . 0 . .
                  . . 0 . .)",
                  {},
                  R"(
                  . . 1 . .
                  . . 1 . .
                  . . 1 . .
                  . . 1 . .)",
                  R"(
                  . . 1 . .
                  . . . . .
                  . . . . .
                  . . . . .)",
                  R"(
                  . . 4 . .
                  . . . . .
                  . . . . .
                  . . . . .)"},
        ShapeCase{"line_of_5_makes_one_colour_bomb_at_the_swapped_cell",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  0 0 0 0 0)",
                  {CellPos{1, 2}, CellPos{0, 2}},
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  1 1 1 1 1)",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  . . 5 . .)",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  . . 5 . .)"},
        ShapeCase{"L_makes_a_bomb_at_the_corner_whatever_was_swapped",
                  R"(
                  . . . . .
                  0 . . . .
                  0 . . . .
                  0 0 0 . .)",
                  {CellPos{0, 2}, CellPos{0, 3}},
                  R"(
                  . . . . .
                  1 . . . .
                  1 . . . .
                  1 1 1 . .)",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  4 . . . .)",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  5 . . . .)"},
        ShapeCase{"T_makes_a_bomb_at_the_crossing",
                  R"(
                  . . . . .
                  . 0 . . .
                  . 0 . . .
                  0 0 0 . .)",
                  {},
                  R"(
                  . . . . .
                  . 1 . . .
                  . 1 . . .
                  1 1 1 . .)",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  . 4 . . .)",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  . 5 . . .)"},
        ShapeCase{"plus_makes_a_bomb_at_the_centre",
                  R"(
                  . . . . .
                  . 0 . . .
                  0 0 0 . .
                  . 0 . . .)",
                  {},
                  R"(
                  . . . . .
                  . 1 . . .
                  1 1 1 . .
                  . 1 . . .)",
                  R"(
                  . . . . .
                  . . . . .
                  . 4 . . .
                  . . . . .)",
                  R"(
                  . . . . .
                  . . . . .
                  . 5 . . .
                  . . . . .)"},
        ShapeCase{"square_makes_a_fish_at_the_last_cell_of_the_square",
                  R"(
                  . . . . .
                  . . . . .
                  0 0 . . .
                  0 0 . . .)",
                  {},
                  R"(
                  . . . . .
                  . . . . .
                  1 1 . . .
                  1 1 . . .)",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  . 6 . . .)",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  . 4 . . .)"},
        ShapeCase{"square_fish_at_the_most_recent_cell",
                  R"(
                  . . . . .
                  . . . . .
                  0 0 . . .
                  0 0 . . .)",
                  {CellPos{1, 1}, CellPos{1, 2}},
                  R"(
                  . . . . .
                  . . . . .
                  1 1 . . .
                  1 1 . . .)",
                  R"(
                  . . . . .
                  . . . . .
                  . 6 . . .
                  . . . . .)",
                  R"(
                  . . . . .
                  . . . . .
                  . 4 . . .
                  . . . . .)"},
        ShapeCase{"square_with_a_tail_is_a_fish_and_the_group_counts_the_tail",
                  R"(
                  . . . . .
                  . . . . .
                  0 0 . . .
                  0 0 0 . .)",
                  {},
                  R"(
                  . . . . .
                  . . . . .
                  1 1 . . .
                  1 1 1 . .)",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  . 6 . . .)",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  . 5 . . .)"},
        ShapeCase{"cells_of_a_line_of_5_serve_no_later_square",
                  R"(
                  . . . . .
                  . . . . .
                  0 0 . . .
                  0 0 0 0 0)",
                  {},
                  R"(
                  . . . . .
                  . . . . .
                  1 1 . . .
                  1 1 1 1 1)",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  . . . . 5)",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  . . . . 7)"},
        ShapeCase{"excluded_cells_do_not_match",
                  R"(
                  . . . . .
                  . . . . .
                  . . . . .
                  0 0e 0 . .)",
                  {},
                  kNone, kNone, kNone},
        ShapeCase{"two_colours_two_groups",
                  R"(
                  1 1 1 1 .
                  . . . . .
                  . . . . .
                  0 0 0 0 .)",
                  {},
                  R"(
                  1 1 1 1 .
                  . . . . .
                  . . . . .
                  1 1 1 1 .)",
                  R"(
                  . . . 2 .
                  . . . . .
                  . . . . .
                  . . . 2 .)",
                  R"(
                  . . . 4 .
                  . . . . .
                  . . . . .
                  . . . 4 .)"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- pending specials, marked cells, goods ----

TEST(MatchPending, ThreePendingSpecialsFirePerPassInScanOrder) {
    // All four specials are pending. The scan goes from the top row down and from left to right,
    // so (3, 0), (3, 2) and (1, 0) use up the three places and the one at (1, 2) is left for a
    // later pass.
    BoardPicture b(R"(
        1r! . 2r! .
        .   . .   .
        3r! . 4c! .
        .   . .   .)");
    EXPECT_EQ(3, b.rules().of_find_matches());
    EXPECT_EQ(N(R"(
        1 . 1 .
        . . . .
        1 . . .
        . . . .)"),
              b.hits());
    // A pending special fires with its own colour.
    EXPECT_EQ(std::vector<std::int32_t>{1}, b.rec(3, 0).colours);
}

TEST(MatchPending, PendingColourBombWaitsWhileAnotherSpecialIsPending) {
    BoardPicture b(R"(
        S!  . . .
        .   . . .
        .   . . .
        2r! . . .)");
    // The colour bomb at (3, 0) comes first in scan order but still yields to the row special at
    // (0, 0). The second board shows that it fires in the first pass when it is the only one
    // pending.
    b.rules().of_find_matches();
    EXPECT_EQ(N(R"(
        . . . .
        . . . .
        . . . .
        1 . . .)"),
              b.hits());

    BoardPicture alone(R"(
        S! . . .
        .  . . .
        .  . . .
        .  . . .)");
    alone.rules().of_find_matches();
    EXPECT_EQ(N(R"(
        1 . . .
        . . . .
        . . . .
        . . . .)"),
              alone.hits());
}

TEST(MatchPending, KeepPendingLeavesThemAndCanMatchOffSkipsThem) {
    BoardPicture b(R"(
        1r! . . .
        .   . . .
        2r!- . . .
        .   . . .)");
    // With true the pending specials are left alone and stay pending, so the second call on the
    // same board still finds the one at (3, 0). The special at (1, 0) is pending too, but its
    // can-match flag is off and it is skipped both times.
    EXPECT_EQ(0, b.rules().of_find_matches(true));
    EXPECT_EQ(1, b.rules().of_find_matches(false));
    EXPECT_EQ(N(R"(
        1 . . .
        . . . .
        . . . .
        . . . .)"),
              b.hits());
}

TEST(MatchPending, AtMostOneHundredMarkedCellsPerPass) {
    std::string picture;
    // 11 rows of 10 marked cells make 110, which is 10 more than one pass takes.
    for (int r = 0; r < 11; ++r) {
        for (int c = 0; c < 10; ++c) picture += ".* ";
        picture += "\n";
    }
    BoardPicture b(picture);
    EXPECT_EQ(100, b.rules().of_find_matches());
    // The scan runs from the top row down: the bottom row is left for the next pass.
    for (int c = 0; c < 10; ++c) EXPECT_TRUE(b.rec(0, c).hits.empty()) << c;
    // The last of the 100: rows 10 down to 1 are used up and (1, 9) is the right end of row 1.
    EXPECT_EQ(1u, b.rec(1, 9).hits.size());
}

TEST(MatchGoods, GoodsOnAnExitClearUnlessMovingOilHoldsThem) {
    // Three goods in the bottom row: one on an exit, one on an exit but held by oil, and one with
    // no exit below it. The first alone is cleared.
    BoardPicture b(R"(
        . . . .
        . . . .
        . . . .
        Gx Hx~ G .)");
    b.rules().of_find_matches();
    EXPECT_EQ(N(R"(
        . . . .
        . . . .
        . . . .
        1 . . .)"),
              b.hits());
    // No symbols stand on this board, so the goods on the exit are enough to count as a match.
    EXPECT_TRUE(b.rules().of_has_match());
}

TEST(MatchSwitches, AutoMatchOffClearsOnlyPendingMarkedAndGoods) {
    // The run of 0s in the top row would match with the switch on. The marked cell, the pending
    // special and the goods on the exit make up the 3 cells that are still cleared.
    BoardPicture b(R"(
        0 0 0 .
        . .* . .
        . . . .
        2r! . Gx .)");
    b.rules().switches.auto_match = false;
    EXPECT_EQ(3, b.rules().of_find_matches());
    EXPECT_EQ(N(R"(
        . . . .
        . 1 . .
        . . . .
        1 . 1 .)"),
              b.hits());
    // The switch acts inside of_match itself: (3, 0) begins a run of three and is still reported
    // as no match.
    EXPECT_FALSE(b.rules().of_match(b.model().of_get_color_matrix(), 3, 0));
}

TEST(MatchSwitches, AutoClearOffMakesTheClearPassANoOp) {
    // The board has two things to clear, a run of 3 and a pending special, so a result of 0 can
    // come from the switch alone.
    BoardPicture b(R"(
        0 0 0 .
        . . . .
        . . . .
        2r! . . .)");
    b.rules().switches.auto_clear = false;
    EXPECT_EQ(0, b.rules().of_clear_pass());
    EXPECT_EQ(0, b.model().of_count_cells_with_hits());
    b.rules().switches.auto_clear = true;
    // The pass that did nothing also used nothing up: 3 cells of the run and the special, which is
    // still pending, make 4.
    EXPECT_EQ(4, b.rules().of_clear_pass());
}

// ---- footcloth ----

TEST(MatchFootcloth, ARunTouchingFootclothSpreadsItToTheOtherCells) {
    BoardPicture b(R"(
        . . . . .
        . . . . .
        . . . . .
        0^ 0 0 . .)");
    b.rules().of_find_matches();
    // The footcloth cell itself is not "another cell" of its run.
    EXPECT_EQ(N(R"(
        . . . . .
        . . . . .
        . . . . .
        . 1 1 . .)"),
              b.footcloth());
}

TEST(MatchFootcloth, AGroupThatCreatesASpecialSpreadsOverTheWholeGroup) {
    // Compare with the run of 3 above: one more cell makes a special, and now the footcloth cell
    // (0, 0) gets a record too, so all 4 cells of the group show 1.
    BoardPicture b(R"(
        . . . . .
        . . . . .
        . . . . .
        0^ 0 0 0 .)");
    b.rules().of_find_matches();
    EXPECT_EQ(N(R"(
        . . . . .
        . . . . .
        . . . . .
        . . . 2 .)"),
              b.creates());
    EXPECT_EQ(N(R"(
        . . . . .
        . . . . .
        . . . . .
        1 1 1 1 .)"),
              b.footcloth());
}

TEST(MatchFootcloth, FootclothByMatchReadsMarks) {
    BoardPicture b(R"(
        . . . .
        . . . .
        . . . .
        0 0 0 1)");
    BoardRules::Matrix m = b.model().of_get_color_matrix();
    // Marks has the same layout as the colour matrix, indexed by row and then column with row 0 at
    // the bottom. A cell with 1 counts as having footcloth, whatever the board itself holds.
    BoardRules::Matrix marks(4, std::vector<std::int32_t>(4, 0));
    marks[0][2] = 1;
    // (0, 0) lies in the run of 0s with (0, 2), whose mark it finds. (0, 3) has another colour and
    // is in no run, and row 9 is off the board; both give false.
    EXPECT_TRUE(b.rules().of_footcolth_by_match(m, marks, 0, 0));
    EXPECT_FALSE(b.rules().of_footcolth_by_match(m, marks, 0, 2));  // only other cells count
    EXPECT_FALSE(b.rules().of_footcolth_by_match(m, marks, 0, 3));
    EXPECT_FALSE(b.rules().of_footcolth_by_match(m, marks, 9, 0));
}

// ---- the simple tests ----

TEST(MatchTests, MatchAndSquareQueries) {
    // A 2 x 2 square of 1s in the middle, and below it a single 0 and a pair of 0s. Nothing here
    // is a run of 3, so a match can come from the square alone.
    BoardPicture b(R"(
        . . . .
        . 1 1 .
        . 1 1 .
        0 . 0 0)");
    const BoardRules::Matrix m = b.model().of_get_color_matrix();
    BoardRules& rules = b.rules();
    EXPECT_TRUE(rules.of_match(m, 1, 1));
    EXPECT_FALSE(rules.of_match(m, 0, 0));
    // (0, 2) and (0, 3) make a run of 2, which is one short.
    EXPECT_FALSE(rules.of_match(m, 0, 2));
    // A negative row and a column equal to the width are answered with false, so callers may ask
    // about neighbours without checking the edge first.
    EXPECT_FALSE(rules.of_match(m, -1, 0));
    EXPECT_FALSE(rules.of_match(m, 0, 4));
    // The order is fixed whichever cell of the square is asked about: bottom left, top left, top
    // right, bottom right. The last of them is the default cell for a fish, so a change of order
    // would move it.
    EXPECT_EQ((std::vector<CellPos>{{1, 1}, {2, 1}, {2, 2}, {1, 2}}), rules.of_match_box4(m, 2, 2));
    EXPECT_EQ((std::vector<CellPos>{{1, 1}, {2, 1}, {2, 2}, {1, 2}}), rules.of_match_box4(m, 1, 1));
    EXPECT_TRUE(rules.of_match_box4(m, 0, 0).empty());
    // This query takes the given cell as the bottom left corner, unlike of_match_box4, which
    // accepts any corner. From (2, 2) the square would need (3, 3), which is empty.
    EXPECT_TRUE(rules.of_match_box4_left_down(m, 2, 2, 1).empty());  // top-right is off the square
    EXPECT_TRUE(rules.of_match_box4_left_down(m, 3, 3, 1).empty());  // off the board
    EXPECT_TRUE(rules.of_has_match());
    // A matrix smaller than the board is refused, not read past its end.
    EXPECT_FALSE(rules.of_match(BoardRules::Matrix(2, std::vector<std::int32_t>(2, 1)), 1, 1));
}

TEST(MatchTests, HasMatchIgnoresExcludedCells) {
    BoardPicture b(R"(
        . . . .
        . . . .
        . . . .
        0 0e 0 1)");
    // The middle 0 is excluded, which breaks the run in two.
    EXPECT_FALSE(b.rules().of_has_match());
    // The board is the same except for this flag, so the run of 3 now counts; the flag is read
    // anew by the second call.
    b.cell(0, 1).match_excluded = false;
    EXPECT_TRUE(b.rules().of_has_match());
}

TEST(MatchTests, CreationCellRuleHelpers) {
    // A run of 4 with a row special at (0, 2), the one cell in it that can't receive another
    // special.
    BoardPicture b(R"(
        . . . .
        . . . .
        . . . .
        0 0 0r 0)");
    BoardRules& rules = b.rules();
    const std::vector<CellPos> run{{0, 0}, {0, 1}, {0, 2}, {0, 3}};
    // With recent empty and no preferred cell given, the last cell of the run is taken.
    EXPECT_EQ((CellPos{0, 3}), rules.of_match_combine_set_source_pos(run, kNoPos));
    // Both cells lie in the run, and the later entry wins, so the answer is (0, 0) although (0, 1)
    // comes first in the list.
    rules.recent = {{0, 1}, {0, 0}};
    EXPECT_EQ((CellPos{0, 0}), rules.of_match_combine_set_source_pos(run, kNoPos));
    rules.recent = {{0, 2}};  // holds a special: does not qualify
    EXPECT_EQ((CellPos{0, 3}), rules.of_match_combine_set_source_pos(run, kNoPos));
    CellPos choice = kNoPos;
    // The cell is handed back through the first argument. As (0, 2) already holds a special,
    // choice must keep the value it came in with.
    rules.of_set_combine_position(choice, CellPos{0, 2});
    EXPECT_EQ(kNoPos, choice);
}

TEST(MatchTests, ClearPassDamagesObstaclesNextToTheMatch) {
    // Two obstacles, C and X, stand on top of the run, at (1, 0) and (1, 1).
    BoardPicture b(R"(
        . . . .
        . . . .
        C X . .
        0 0 0 .)");
    // The count is 3 matched cells plus the 2 obstacles, each hit once. (0, 2) has nothing above
    // it, so it adds no further hit.
    EXPECT_EQ(5, b.rules().of_clear_pass());
    EXPECT_EQ(N(R"(
        . . . .
        . . . .
        1 1 . .
        1 1 1 .)"),
              b.hits());
}

}  // namespace
