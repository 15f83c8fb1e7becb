// The possible-move search and the run of queued activations.
#include <gtest/gtest.h>

#include "tests/support/BoardPicture.h"

using testsupport::BoardPicture;

namespace {

// Draws small boards as text and checks two parts of the rules on them: which move the search
// offers first, and what a queued activation leaves in the cells' records. The last text line is
// row 0, so positions count upwards from the bottom left. A search answer holds two cells for a
// swap, one for a tap and none when nothing can move. Running a queued record writes hit codes for
// a later step to apply.
std::string N(const std::string& s) { return BoardPicture::normalize(s); }

// Swapping the 0 at (2, 1) with the 1 above it turns the top row 0 1 0 into 0 0 0.
TEST(FindMove, OnlyAVerticalMoveIntoTheTopRow) {
    BoardPicture b(R"(
        0 1 0 3
        4 0 5 2
        . . . .
        . . . .)");
    EXPECT_EQ((std::vector<CellPos>{{2, 1}, {3, 1}}), b.rules().of_find_move());
}

// No three symbols can line up here, so each swap counts just because one of its cells holds a
// special. Emptying the neighbour on the right, then the one above, uncovers the next choice in
// the order.
TEST(FindMove, ASwapToTheRightComesBeforeOneUpwardsAndBeforeATap) {
    BoardPicture b(R"(
        . . . .
        . 2 . .
        . 1r 3 .
        . . . .)");
    EXPECT_EQ((std::vector<CellPos>{{1, 1}, {1, 2}}), b.rules().of_find_move());
    b.cell(1, 2).kind = -1;
    EXPECT_EQ((std::vector<CellPos>{{1, 1}, {2, 1}}), b.rules().of_find_move());
    b.cell(2, 1).kind = -1;
    EXPECT_EQ((std::vector<CellPos>{{1, 1}}), b.rules().of_find_move());
}

TEST(FindMove, OnlyATappableSpecial) {
    // A lone special on an empty board: a tap when it can move, no move when it cannot.
    struct Case {
        const char* token;
        bool tap;
    };
    const Case cases[] = {
        {"1r", true}, {"1c", true}, {"1b", true}, {"1f", true},
        {"1r@", false},  // locked
        {"1r~", false},  // under moving oil
        {"1b@", false}, {"1f~", false},
        {"1", false},    // a plain symbol is no tap
    };
    for (const Case& c : cases) {
        BoardPicture b(std::string(". . . .\n. ") + c.token + " . .\n. . . .\n. . . .");
        const std::vector<CellPos> want = c.tap ? std::vector<CellPos>{{2, 1}} : std::vector<CellPos>{};
        EXPECT_EQ(want, b.rules().of_find_move()) << c.token;
    }
}

// Unlike the specials in the tap cases, a colour bomb with no partner to swap with is not offered
// as a tap, so a locked neighbour leaves the answer empty.
TEST(FindMove, AColourBombThatCannotSwapIsNoMove) {
    BoardPicture b(R"(
        . . . .
        . S 3@ .
        . . . .
        . . . .)");
    EXPECT_TRUE(b.rules().of_find_move().empty());
    b.cell(2, 2).lock = 0;  // now it can swap with the symbol
    EXPECT_EQ((std::vector<CellPos>{{2, 1}, {2, 2}}), b.rules().of_find_move());
}

// The model can prescribe the answer: help_points count while help_on is set, helping_magic_points
// while helping_magic holds a name. Points left behind after the switch is off are ignored, and
// the board is searched again.
TEST(FindMove, TutorialPointsComeFirst) {
    BoardPicture b(R"(
        . . . .
        . 1r . .
        . . . .
        . . . .)");
    LevelModel& m = b.model();
    m.help_points = {CellPos{0, 0}, CellPos{0, 1}};
    EXPECT_EQ((std::vector<CellPos>{{2, 1}}), b.rules().of_find_move());  // help is off
    m.help_on = true;
    EXPECT_EQ(m.help_points, b.rules().of_find_move());
    m.help_on = false;
    m.helping_magic = "hammer";
    m.helping_magic_points = {CellPos{3, 3}};
    // A single booster point comes back twice, so the caller still gets a pair; two points come
    // back unchanged.
    EXPECT_EQ((std::vector<CellPos>{{3, 3}, {3, 3}}), b.rules().of_find_move());
    m.helping_magic_points = {CellPos{3, 3}, CellPos{2, 2}};
    EXPECT_EQ(m.helping_magic_points, b.rules().of_find_move());
    m.helping_magic.clear();
    EXPECT_EQ((std::vector<CellPos>{{2, 1}}), b.rules().of_find_move());
}

// On one row or column equal colours lie five cells apart, so no swap finds the two waiting
// symbols it would need to complete a line.
TEST(FindMove, NoMoveOnAFullBoard) {
    // Colours by (col + 2 * row) % 5: no two neighbours share a colour, and no swap lines up
    // three.
    std::string picture;
    // Rows are written from 8 down to 0 because the first text line is the top of the board.
    for (int r = 8; r >= 0; --r) {
        for (int c = 0; c < 9; ++c) picture += std::to_string((c + 2 * r) % 5) + " ";
        picture += "\n";
    }
    BoardPicture b(picture);
    EXPECT_TRUE(b.rules().of_find_move().empty());
    EXPECT_FALSE(b.rules().of_has_match());
}

// ---- queued activations ----

TEST(ToolRun, KindZeroDoesNothing) {
    BoardPicture b(". . . .\n. . . .\n. . . .\n. . . .\n");
    ToolNeeding need(tool_kind::none);
    need.pos = CellPos{1, 1};
    // The 0 means that nothing ran. It differs from a run that marks no cell, such as whole_board
    // below, which still returns 1.
    EXPECT_EQ(0, b.rules().do_need_tool_clearing(need));
    EXPECT_EQ(0, b.model().of_count_cells_with_hits());
}

// The beam starts on the footcloth at (1, 2), so it carries it both ways to columns 0 to 4. The
// same record on a board without footcloth lays none.
TEST(ToolRun, ARowOnFootclothSpreadsItOverTheRow) {
    BoardPicture b(R"(
        . . . . .
        . . . . .
        1 2 3^ 4 5
        . . . . .)");
    ToolNeeding need(tool_kind::row);
    need.pos = CellPos{1, 2};
    EXPECT_EQ(1, b.rules().do_need_tool_clearing(need));
    EXPECT_EQ(N(". . . . .\n. . . . .\n3 3 3 3 3\n. . . . ."), b.hits());
    EXPECT_EQ(N(". . . . .\n. . . . .\n1 1 1 1 1\n. . . . ."), b.footcloth());

    BoardPicture plain(R"(
        . . . . .
        . . . . .
        1 2 3 4 5
        . . . . .)");
    plain.rules().do_need_tool_clearing(need);
    EXPECT_EQ(N(". . . . .\n. . . . .\n. . . . .\n. . . . ."), plain.footcloth());
}

// Beams write code 3 and blasts code 4. The skip_own_cell flag decides whether a single row spares
// its centre, while the bomb shapes and three_rows spare it even with the flag off. The cross and
// whole_board kinds return 1 without marking a cell here.
TEST(ToolRun, KindsByShape) {
    struct Case {
        ToolKind kind;
        bool skip_own;
        const char* hits;
    };
    const Case cases[] = {
        {tool_kind::row, true, ". . . . .\n. . . . .\n3 3 . 3 3\n. . . . .\n. . . . ."},
        {tool_kind::column, false, ". . 3 . .\n. . 3 . .\n. . 3 . .\n. . 3 . .\n. . 3 . ."},
        {tool_kind::bomb_3x3, false, ". . . . .\n. 4 4 4 .\n. 4 . 4 .\n. 4 4 4 .\n. . . . ."},
        {tool_kind::bomb_small, false, ". . . . .\n. . 4 . .\n. 4 . 4 .\n. . 4 . .\n. . . . ."},
        {tool_kind::bomb_5x5, false, "4 4 4 4 4\n4 4 4 4 4\n4 4 . 4 4\n4 4 4 4 4\n4 4 4 4 4"},
        {tool_kind::three_rows, false, ". . . . .\n3 3 . 3 3\n3 3 . 3 3\n3 3 . 3 3\n. . . . ."},
        {tool_kind::cross, false, ". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . ."},
        {tool_kind::whole_board, false, ". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . ."},
    };
    for (const Case& k : cases) {
        BoardPicture b(". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n");
        ToolNeeding need(k.kind);
        need.pos = CellPos{2, 2};
        need.skip_own_cell = k.skip_own;
        EXPECT_EQ(1, b.rules().do_need_tool_clearing(need)) << k.kind;
        EXPECT_EQ(N(k.hits), b.hits()) << "kind " << k.kind;
    }
}

// The run rebuilds aims from aim_colour, so the list in the record is overwritten, lowest row
// first. It also damages neighbours in the same call: the chocolate at (2, 1) takes code 1 from
// the aim at (2, 0), while the plain symbol at (0, 1) takes nothing.
TEST(ToolRun, ColourBombRunAimsAfreshAndDamagesNeighbours) {
    BoardPicture b(R"(
        . . . .
        2 C . .
        . . . .
        2 1 S .)");
    ToolNeeding need(tool_kind::same_colour);
    need.pos = CellPos{0, 2};
    need.aim_colour = 2;
    need.aims = {CellPos{3, 3}};  // stale: replaced from the board
    EXPECT_EQ(1, b.rules().do_need_tool_clearing(need));
    EXPECT_EQ((std::vector<CellPos>{{0, 0}, {2, 0}}), need.aims);
    EXPECT_EQ(N(". . . .\n5 1 . .\n. . . .\n5 . . ."), b.hits());
    EXPECT_EQ(1, b.rules().do_need_tool_ending(need));
}

// The target gets code 6 and remembers fish_bomb as the kind to follow; the fish's own cell at (0,
// 0) is not hit.
TEST(ToolRun, FishRunStrikesItsTargets) {
    BoardPicture b(". . . .\n. . . .\n. . . .\n. . . .\n");
    ToolNeeding need(tool_kind::fish_bomb);
    need.pos = CellPos{0, 0};
    need.fish_targets = {CellPos{3, 2}};
    b.rules().do_need_tool_clearing(need);
    EXPECT_EQ(N(". . 6 .\n. . . .\n. . . .\n. . . ."), b.hits());
    EXPECT_EQ(tool_kind::fish_bomb, b.rec(3, 2).follow_kind);
}

}  // namespace
