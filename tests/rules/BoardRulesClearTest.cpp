// The clear step of one accepted move: one table per combination of two specials, the plain
// swap and the tap, and the inputs that must write nothing.
#include <gtest/gtest.h>

#include "platform/engine/Random.h"
#include "tests/support/BoardPicture.h"

using testsupport::BoardPicture;

namespace {

// Expected pictures go through this so that indented raw strings and one-line strings with \n can
// both be compared with the text that hits() and the other picture getters return.
std::string N(const std::string& s) { return BoardPicture::normalize(s); }

// The wheel's mode and roll direction.
bool wheel_of(const Cell& cell, int& mode, int& dir) {
    mode = cell.wheel_mode;
    dir = cell.wheel_dir;
    return true;
}

// Turns one queue entry into a single line of text, so that a test compares it in one go and a
// failure prints it readably. Fields such as fish_targets are left out; a test that cares about
// them checks them on the entry itself.
std::string describe(const ToolNeeding& t) {
    std::string s = "kind " + std::to_string(t.kind) + " at " + std::to_string(t.pos.row) + "," +
                    std::to_string(t.pos.col) + " colour " + std::to_string(t.colour);
    // A negative colour means unset, so 0 is printed here. For pass it is 0 that counts as unset
    // and is left out.
    if (t.aim_colour >= 0) s += " aim " + std::to_string(t.aim_colour);
    if (t.fish_colour >= 0) s += " fish " + std::to_string(t.fish_colour);
    if (t.pass) s += " pass " + std::to_string(t.pass);
    if (!t.aims.empty()) {
        s += " aims";
        for (CellPos p : t.aims) s += " " + std::to_string(p.row) + "," + std::to_string(p.col);
    }
    return s;
}

// The strings keep the queue order, so comparing with a list also checks the order and that
// nothing extra was queued. tool_queue_next is not part of it.
std::vector<std::string> queue_of(BoardPicture& b) {
    std::vector<std::string> out;
    for (const ToolNeeding& t : b.model().tool_queue) out.push_back(describe(t));
    return out;
}

// A 5 x 5 board with the two pieces of the move in the middle row and colour 3 in the top
// corners, so colour-bomb aims have something to find.
std::string board_with(const std::string& p, const std::string& q, bool vertical = false) {
    // Pictures are written top row first while row 0 is the bottom one, so p lands in row 1. In
    // the vertical layout q stands one line higher, in row 2 of the same column.
    std::string mid = vertical ? ". . . . .\n. " + q + " . . .\n. " + p + " . . .\n"
                               : ". . . . .\n. . . . .\n. " + p + " " + q + " . .\n";
    return "3 . . . 3\n" + mid + ". . . . .\n";
}

// p stands at P in both layouts. q stands at Q when the pair lies in a row and at QV when vertical
// is true, so a test must pass the constant that fits its board.
constexpr CellPos P{1, 1};
constexpr CellPos Q{1, 2};
constexpr CellPos QV{2, 1};

// The cross is centred on the second cell: 5 cells of row 1 plus 5 of column 2, less the shared
// cell (1, 2), gives the 9 returned. P lies in the row arm and therefore carries code 3 besides
// its own code 1. The queued entry has colour 2, that of the piece at Q.
TEST(ClearCombos, LineLine) {
    BoardPicture b(board_with("1r", "2c"));
    EXPECT_EQ(9, b.rules().do_clear(P, Q, 2));
    EXPECT_EQ(N(R"(
        . . 3 . .
        . . 3 . .
        . . 3 . .
        3 1+3 1 3 3
        . . 3 . .)"),
              b.hits());
    EXPECT_EQ(std::vector<std::string>{"kind 3 at 1,2 colour 2"}, queue_of(b));
    EXPECT_TRUE(b.cell(1, 1).in_combination);
    EXPECT_TRUE(b.cell(1, 2).in_combination);
}

TEST(ClearCombos, BombBombRearmsBothBombs) {
    BoardPicture b(board_with("1b", "2b"));
    BoardPicture::set_token(b.cell(0, 1), "X");
    // The count is the two bombs plus the stone.
    EXPECT_EQ(3, b.rules().do_clear(P, Q, 3));
    EXPECT_EQ(N(R"(
        . . . . .
        . . . . .
        . . . . .
        . 1 1 . .
        . 1 . . .)"),
              b.hits());  // the stone under the bomb takes damage from its hit
    // Both bombs are left with state 3 and outside the combination, and nothing is queued, so what
    // remains of the pair is held in the cells and not in a tool.
    EXPECT_EQ(3, b.cell(1, 1).special_state);
    EXPECT_EQ(3, b.cell(1, 2).special_state);
    EXPECT_FALSE(b.cell(1, 1).in_combination);
    EXPECT_TRUE(b.model().tool_queue.empty());
}

TEST(ClearCombos, LineBombAlongARowQueuesThreeRows) {
    BoardPicture b(board_with("1r", "2b"));
    // The 3 x 3 block is centred on Q, rows 0 to 2 and columns 1 to 3, which makes 9 cells with P
    // among them.
    EXPECT_EQ(9, b.rules().do_clear(P, Q, 4));
    EXPECT_EQ(N(R"(
        . . . . .
        . . . . .
        . 4 4 4 .
        . 4 4 4 .
        . 4 4 4 .)"),
              b.hits());
    // The entry stands at the second cell but has colour 1, that of the line piece at P. Both
    // specials are gone by now, while the cells stay flagged as part of the combination.
    EXPECT_EQ(std::vector<std::string>{"kind 7 at 1,2 colour 1 pass 1"}, queue_of(b));
    EXPECT_EQ(0, b.cell(1, 1).special);
    EXPECT_EQ(0, b.cell(1, 2).special);
    EXPECT_TRUE(b.cell(1, 1).in_combination && b.cell(1, 2).in_combination);
}

TEST(ClearCombos, LineBombAlongAColumnQueuesThreeColumns) {
    BoardPicture b(board_with("1b", "2c", true));
    // The bomb is now the first piece and the line the second, so the block covers rows 1 to 3 and
    // columns 0 to 2. Colour 2 shows that the entry follows the line piece, whichever of the two
    // cells it stands on.
    EXPECT_EQ(9, b.rules().do_clear(P, QV, 4));
    EXPECT_EQ(N(R"(
        . . . . .
        4 4 4 . .
        4 4 4 . .
        4 4 4 . .
        . . . . .)"),
              b.hits());
    EXPECT_EQ(std::vector<std::string>{"kind 8 at 2,1 colour 2 pass 1"}, queue_of(b));
}

TEST(ClearCombos, ColourBombWithSymbol) {
    BoardPicture b(board_with("S", "3"));
    // The colour bomb is the one cell hit in this step. The swapped symbol is not hit yet; it
    // stands among the aims with the two corners of its colour.
    EXPECT_EQ(1, b.rules().do_clear(P, Q, 5));
    EXPECT_EQ(N(". . . . .\n. . . . .\n. . . . .\n. 1 . . .\n. . . . ."), b.hits());
    EXPECT_EQ(std::vector<std::string>{"kind 9 at 1,1 colour 3 aim 3 aims 1,2 4,0 4,4"}, queue_of(b));
    EXPECT_TRUE(b.cell(1, 1).in_combination);
    EXPECT_FALSE(b.cell(1, 2).in_combination);
    // The symbol may stand first: the colour bomb is found either way.
    BoardPicture r(board_with("3", "S"));
    r.rules().do_clear(P, Q, 5);
    EXPECT_EQ(std::vector<std::string>{"kind 9 at 1,2 colour 3 aim 3 aims 1,1 4,0 4,4"}, queue_of(r));
}

TEST(ClearCombos, ColourBombWithLine) {
    BoardPicture b(board_with("3r", "S"));
    // The colour bomb stands second here, so both the hit and the entry are at Q. The line piece
    // has colour 3 as well and is listed as an aim at (1, 1).
    EXPECT_EQ(1, b.rules().do_clear(P, Q, 6));
    EXPECT_EQ(N(". . . . .\n. . . . .\n. . . . .\n. . 1 . .\n. . . . ."), b.hits());
    EXPECT_EQ(std::vector<std::string>{"kind 10 at 1,2 colour 3 aim 3 aims 1,1 4,0 4,4"}, queue_of(b));
}

TEST(ClearCombos, ColourBombWithBombTypesTwoAndThreeQueueBombs) {
    for (int type : {2, 3}) {
        BoardPicture b(board_with("S", "3b"));
        // same_bomb_type decides what becomes of the bomb. With 2 or 3 its cell (1, 2) stays among
        // the aims; with 0 or 1, as in the next test, it turns into a colour bomb and drops out of
        // them.
        b.model().same_bomb_type = type;
        EXPECT_EQ(1, b.rules().do_clear(P, Q, 7));
        EXPECT_EQ(std::vector<std::string>{"kind 11 at 1,1 colour 3 aim 3 aims 1,2 4,0 4,4"}, queue_of(b));
        EXPECT_EQ(special_kind::bomb, b.cell(1, 2).special);  // the bomb stays a bomb
        EXPECT_EQ(3, b.cell(1, 2).kind);
    }
}

TEST(ClearCombos, ColourBombWithBombOtherTypesMakeASecondColourBomb) {
    for (int type : {0, 1}) {
        BoardPicture b(board_with("S", "3b"));
        b.model().same_bomb_type = type;
        EXPECT_EQ(1, b.rules().do_clear(P, Q, 7));
        EXPECT_EQ(N(". . . . .\n. . . . .\n. . . . .\n. 1 . . .\n. . . . ."), b.hits());
        EXPECT_EQ(std::vector<std::string>{"kind 11 at 1,1 colour 3 aim 3 aims 4,0 4,4"}, queue_of(b));
        const Cell& c = b.cell(1, 2);
        // The cell no longer counts as a symbol of colour 3. It is pending but may not match, and
        // that pair of flags is what holds it back in the pass below.
        EXPECT_EQ(cell_kind::holder, c.kind);
        EXPECT_EQ(special_kind::same, c.special);
        EXPECT_TRUE(c.fire_pending);
        EXPECT_FALSE(c.match_allowed);
        // It waits out the cascade and goes off in the first pass after its can-match flag is
        // set again (the board does that when the fall has settled).
        b.rules().of_reset_all_hits();
        EXPECT_EQ(0, b.rules().of_find_matches());
        b.cell(1, 2).match_allowed = true;
        EXPECT_EQ(1, b.rules().of_find_matches());
        EXPECT_EQ((std::vector<ClearCode>{1}), b.rec(1, 2).hits);
    }
}

TEST(ClearCombos, ColourBombPairSetsTheWholeBoardActivation) {
    BoardPicture b(board_with("S", "S"));
    // The 2 at (0, 0) must be collected although its colour differs from the corners, and the
    // goods at (2, 3) must be missing from the list. The two colour bombs are not listed either.
    BoardPicture::set_token(b.cell(0, 0), "2");
    BoardPicture::set_token(b.cell(2, 3), "G");  // goods never match
    EXPECT_EQ(2, b.rules().do_clear(P, Q, 8));
    EXPECT_EQ(N(". . . . .\n. . . . .\n. . . . .\n. 9 9 . .\n. . . . ."), b.hits());
    // This pair fills board_tool and leaves tool_queue empty. pos and pos3 hold the second cell of
    // the move, pos2 the first.
    const ToolNeeding& t = *b.model().board_tool;
    EXPECT_EQ(tool_kind::whole_board, t.kind);
    EXPECT_EQ(Q, t.pos);
    EXPECT_EQ(P, t.pos2);
    EXPECT_EQ(Q, t.pos3);
    // Column by column from column 0, rows upwards within a column.
    EXPECT_EQ((std::vector<CellPos>{{0, 0}, {4, 0}, {4, 4}}), t.cells);
    EXPECT_TRUE(b.model().tool_queue.empty());
    EXPECT_TRUE(b.cell(1, 1).in_combination && b.cell(1, 2).in_combination);
}

TEST(ClearCombos, FishWithColourBomb) {
    BoardPicture b(board_with("3f", "S"));
    EXPECT_EQ(1, b.rules().do_clear(P, Q, 9));
    EXPECT_EQ(N(". . . . .\n. . . . .\n. . . . .\n. . 1 . .\n. . . . ."), b.hits());
    // Aimed by the level model, leaving out both cells of the move.
    EXPECT_EQ(std::vector<std::string>{"kind 17 at 1,2 colour 3 aim 3 aims 4,0 4,4"}, queue_of(b));
    // The colour bomb is the cell that is hit and flagged; the fish is neither in this step.
    EXPECT_TRUE(b.cell(1, 2).in_combination);
    EXPECT_FALSE(b.cell(1, 1).in_combination);
}

TEST(ClearCombos, FishWithLineAndWithBomb) {
    for (int action : {10, 11}) {
        BoardPicture b(board_with("3f", action == 10 ? "2r" : "2b"));
        // The scripted source is in scope while do_clear runs. The asserts below don't rely on one
        // certain target, just on its being neither cell of the move.
        eng::ScriptedRandom rnd({}, 0);
        EXPECT_EQ(2, b.rules().do_clear(P, Q, action));
        EXPECT_EQ(N(". . . . .\n. . . . .\n. . . . .\n. 1 1 . .\n. . . . ."), b.hits());
        const auto& queue = b.model().tool_queue;
        ASSERT_EQ(2u, queue.size());
        const ToolKind fish = action == 10 ? tool_kind::fish_line : tool_kind::fish_bomb;
        // Both entries stand at the second cell and have the fish's colour 3, not the partner's 2.
        // The fish entry comes first in the queue.
        EXPECT_EQ("kind " + std::to_string(fish) + " at 1,2 colour 3 fish 3", describe(queue[0]));
        ASSERT_EQ(1u, queue[0].fish_targets.size());
        EXPECT_NE(P, queue[0].fish_targets[0]);
        EXPECT_NE(Q, queue[0].fish_targets[0]);
        EXPECT_EQ("kind 5 at 1,2 colour 3", describe(queue[1]));
        EXPECT_TRUE(b.cell(1, 1).in_combination && b.cell(1, 2).in_combination);
    }
}

TEST(ClearCombos, FishWithFish) {
    BoardPicture b(board_with("3f", "2f"));
    // Both cells are counted but their codes differ, 1 on the first fish and 7 on the second. The
    // queued entry has colour 0, which is neither fish's colour.
    EXPECT_EQ(2, b.rules().do_clear(P, Q, 12));
    EXPECT_EQ(N(". . . . .\n. . . . .\n. . . . .\n. 1 7 . .\n. . . . ."), b.hits());
    EXPECT_EQ(std::vector<std::string>{"kind 4 at 1,2 colour 0"}, queue_of(b));
    EXPECT_TRUE(b.cell(1, 1).in_combination);
    EXPECT_FALSE(b.cell(1, 2).in_combination);  // the centre fish goes off as a fish
}

struct WheelCase {
    ClearAction action;
    const char* p;
    const char* q;
    bool vertical;
    // Mode expected on the wheel, which depends on the partner; when both pieces are wheels, both
    // must have it.
    int mode;
    int dir_p;  // direction stored on the wheel; -1 when p is not the wheel
    int dir_q;
};

class WheelCombos : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WheelCombos, ModeAndDirection) {
    const WheelCase& k = GetParam();
    BoardPicture b(board_with(k.p, k.q, k.vertical));
    // The second cell must match the layout chosen for the board, or do_clear would be given an
    // empty cell.
    const CellPos q = k.vertical ? QV : Q;
    EXPECT_EQ(2, b.rules().do_clear(P, q, k.action));
    EXPECT_EQ((std::vector<ClearCode>{1}), b.rec(P.row, P.col).hits);
    EXPECT_EQ((std::vector<ClearCode>{1}), b.rec(q.row, q.col).hits);
    EXPECT_TRUE(b.model().tool_queue.empty());
    int mode = 0, dir = 0;
    // A direction of -1 skips the check for that cell, since a partner that is no wheel has no
    // direction to compare.
    if (k.dir_p >= 0) {
        ASSERT_TRUE(wheel_of(b.cell(P.row, P.col), mode, dir));
        EXPECT_EQ(k.mode, mode);
        EXPECT_EQ(k.dir_p, dir);
    }
    if (k.dir_q >= 0) {
        ASSERT_TRUE(wheel_of(b.cell(q.row, q.col), mode, dir));
        EXPECT_EQ(k.mode, mode);
        EXPECT_EQ(k.dir_q, dir);
    }
}

// The direction follows from the cell the wheel stands on and the line of the swap: in a row 1 at
// P and 3 at Q, in a column 4 at P and 2 at Q. The two rows with a pair of wheels show both values
// at once. The mode does not rise with the action: 15 gives 4, 16 gives 2.
INSTANTIATE_TEST_SUITE_P(Table, WheelCombos,
                         ::testing::Values(WheelCase{13, "W", "3", false, 0, 1, -1},
                                           WheelCase{14, "3r", "W", false, 1, -1, 3},
                                           WheelCase{15, "W", "3b", true, 4, 4, -1},
                                           WheelCase{16, "S", "W", true, 2, -1, 2},
                                           WheelCase{17, "W", "3f", false, 5, 1, -1},
                                           WheelCase{18, "W", "W", false, 3, 1, 3},
                                           WheelCase{18, "W", "W", true, 3, 4, 2}));

// ---- the plain move ----

TEST(ClearMove, TapHitsOnlyTheTappedSpecial) {
    BoardPicture b(board_with("1r", "2"));
    // A tap is passed as a move whose two cells are the same, and recent then holds that cell
    // twice.
    EXPECT_EQ(1, b.rules().do_clear(P, P, 1));
    EXPECT_EQ(N(". . . . .\n. . . . .\n. . . . .\n. 1 . . .\n. . . . ."), b.hits());
    EXPECT_EQ((std::vector<CellPos>{P, P}), b.rules().recent);
}

TEST(ClearMove, SpecialSwappedWithoutAMatchStillGoesOffAndTakesFootcloth) {
    BoardPicture b(board_with("1r", "2^"));
    EXPECT_EQ(1, b.rules().do_clear(P, Q, 1));
    EXPECT_EQ(N(". . . . .\n. . . . .\n. . . . .\n. 1 . . .\n. . . . ."), b.hits());
    // The footcloth lies on the partner's cell, yet the record of the special that goes off takes
    // it. The partner is not hit, so its own record stays at 0.
    EXPECT_EQ(1, b.rec(1, 1).footcloth);
    EXPECT_EQ(0, b.rec(1, 2).footcloth);
}

TEST(ClearMove, PlainSwapRunsMatchFindingAndPlacesTheSpecialAtTheSwappedCell) {
    BoardPicture b(R"(
        . . . . .
        . . . . .
        . . . . .
        . . 1 . .
        0 0 0 0 .)");  // the board after the swap of (0, 2) and (1, 2)
    // The swapped cell (0, 2) is passed second, which makes it the latest entry in recent, so the
    // column special is created there and not at the end of the run. gather_pos of (0, 0), another
    // cell of the run, points to it.
    EXPECT_EQ(4, b.rules().do_clear(CellPos{1, 2}, CellPos{0, 2}, 1));
    EXPECT_EQ(N(". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . 2 . ."), b.creates());
    EXPECT_EQ(N(". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . 4 . ."), b.groups());
    EXPECT_EQ((CellPos{0, 2}), b.model().gather_pos[0][0]);
}

TEST(ClearMove, StartOfAMoveResetsFlagsRecordsAndBothQueues) {
    BoardPicture b(board_with("1r", "2"));
    // Cell (3, 3) is empty and far from the tap, so whatever changes on it comes from the reset at
    // the start of the move and not from the clear.
    Cell& c = b.cell(3, 3);
    c.match_allowed = false;
    c.hit_next = c.fire_pending = c.in_combination = true;
    b.rec(3, 3).of_add_hit(4);
    b.model().create_special[3][3] = 6;
    b.model().tool_queue.emplace_back(tool_kind::row);
    b.model().tool_queue_next.emplace_back(tool_kind::wheel_first);
    b.rules().do_clear(P, P, 1);
    EXPECT_TRUE(c.match_allowed);
    EXPECT_FALSE(c.hit_next || c.fire_pending || c.in_combination);
    EXPECT_TRUE(b.rec(3, 3).hits.empty());
    EXPECT_EQ(0, b.model().create_special[3][3]);
    EXPECT_TRUE(b.model().tool_queue.empty());
    EXPECT_TRUE(b.model().tool_queue_next.empty());
}

TEST(ClearMove, CombinationOnFootclothSpreadsItToEveryHitCell) {
    BoardPicture b(board_with("1r^", "2c"));
    b.rules().do_clear(P, Q, 2);
    // The second cell had no footcloth before the move and now has it on the cell itself. The
    // records show it for all 9 cells of the cross, P included.
    EXPECT_EQ(1, b.cell(1, 2).footcloth);
    EXPECT_EQ(N(R"(
        . . 1 . .
        . . 1 . .
        . . 1 . .
        1 1 1 1 1
        . . 1 . .)"),
              b.footcloth());
}

TEST(ClearMove, InvalidActionAndOffBoardCellsWriteNothing) {
    BoardPicture b(board_with("1r", "2c"));
    // Leftovers of an earlier step are planted first, so that a refused move can be told from one
    // that resets and then clears nothing.
    b.rec(4, 4).of_add_hit(3);
    b.model().tool_queue.emplace_back(tool_kind::row);
    b.cell(4, 4).fire_pending = true;
    EXPECT_EQ(0, b.rules().do_clear(P, Q, 0));
    // Columns run from 0 to 4, so (1, 5) is just off the board; the next call uses a negative row.
    // Either cell of the move can cause the refusal.
    EXPECT_EQ(0, b.rules().do_clear(P, CellPos{1, 5}, 2));
    EXPECT_EQ(0, b.rules().do_clear(CellPos{-1, 0}, Q, 1));
    EXPECT_TRUE(b.rules().recent.empty());
    EXPECT_EQ(1u, b.rec(4, 4).hits.size());
    EXPECT_EQ(1u, b.model().tool_queue.size());
    EXPECT_TRUE(b.cell(4, 4).fire_pending);
    // The handlers are called directly, past the checks of do_clear, so each has to refuse an
    // off-board cell on its own and return 0.
    for (auto handler : {&BoardRules::do_clear_line_line, &BoardRules::do_clear_same,
                         &BoardRules::do_clear_same_same, &BoardRules::do_clear_fish_fish,
                         &BoardRules::do_clear_wheel_wheel}) {
        EXPECT_EQ(0, (b.rules().*handler)(P, CellPos{9, 9}));
    }
    // Neither piece on this board is a wheel, and the call hits nothing.
    EXPECT_EQ(0, b.rules().do_clear_wheel_tov(P, Q, 2));
}

TEST(ClearMove, FullScreenBlastOnlyResets) {
    BoardPicture b(board_with("1r", "2c"));
    b.rec(4, 4).of_add_hit(3);
    // Action 19 hits no cell here, but it is an accepted move: the planted hit is gone and recent
    // holds both cells.
    EXPECT_EQ(0, b.rules().do_clear(P, Q, 19));
    EXPECT_EQ(0, b.model().of_count_cells_with_hits());
    EXPECT_EQ((std::vector<CellPos>{P, Q}), b.rules().recent);
}

// Only action 0 is refused before the move starts: an action code outside 1..19, negative
// ones too, still resets the step and records the two cells, then clears nothing.
TEST(ClearMove, UnknownActionCodesResetLikeTheFullScreenBlast) {
    for (ClearAction action : {-3, -1, 20, 100}) {
        SCOPED_TRACE(action);
        BoardPicture b(board_with("1r", "2c"));
        b.rec(4, 4).of_add_hit(3);
        b.cell(4, 4).fire_pending = true;
        b.model().tool_queue.emplace_back(tool_kind::row);
        b.model().tool_queue_next.emplace_back(tool_kind::row);
        EXPECT_EQ(0, b.rules().do_clear(P, Q, action));
        EXPECT_EQ(0, b.model().of_count_cells_with_hits());
        EXPECT_FALSE(b.cell(4, 4).fire_pending);
        EXPECT_TRUE(b.model().tool_queue.empty());
        EXPECT_TRUE(b.model().tool_queue_next.empty());
        EXPECT_EQ((std::vector<CellPos>{P, Q}), b.rules().recent);
    }
}

}  // namespace
