// Touch input and swap, driven through the board's touch entry points: where a drag goes,
// what a move spends, when the first clear step starts, the rejected swap, and the touches
// that spend nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/PanelGame.h"
#include "core/MagicTool.h"
#include "board/SymbolSprite.h"
#include "rules/BoardRules.h"
#include "tests/board/BoardMoveFixture.h"

namespace {

using boardtest::BoardMoveFixture;

constexpr const char* kNoSwapSound = "quillopaz_sound/sound_no_swap.mp3";

class PanelGameTouchTest : public BoardMoveFixture {
protected:
    // Where the row special of `grid` stands now: the cell a move sent it to.
    CellPos where_is_the_special() {
        for (int r = 0; r < model().rows; ++r)
            for (int c = 0; c < model().cols; ++c)
                if (cell({r, c}).special == special_kind::row) return {r, c};
        return kNoPos;
    }
};

// A row special swapped with any neighbour is a move, so the special shows where each drag
// went. Cells are 80 units; the special stands at `at`; the drag runs from `from` to `to`.
TEST_F(PanelGameTouchTest, DragGoesToItsTarget) {
    struct Case {
        const char* name;
        CellPos at;
        eng::Vec2 from, to;
        CellPos target;  // kNoPos: no move
    };
    const eng::Vec2 c44{360, 360};
    const Case cases[] = {
        {"released in place", {4, 4}, c44, c44, kNoPos},
        {"shorter than 0.05 cell", {4, 4}, c44, {363.9f, 360}, kNoPos},
        {"exactly 0.05 cell", {4, 4}, c44, {364, 360}, {4, 5}},
        {"right", {4, 4}, c44, {390, 365}, {4, 5}},
        {"left", {4, 4}, c44, {330, 365}, {4, 3}},
        {"up", {4, 4}, c44, {365, 390}, {5, 4}},
        {"down", {4, 4}, c44, {365, 330}, {3, 4}},
        {"45 degrees up-right goes right", {4, 4}, c44, {380, 380}, {4, 5}},
        {"45 degrees up-left goes left", {4, 4}, c44, {340, 380}, {4, 3}},
        {"45 degrees down-left goes left", {4, 4}, c44, {340, 340}, {4, 3}},
        {"45 degrees down-right goes right", {4, 4}, c44, {380, 340}, {4, 5}},
        {"finger on a diagonal cell: the direction decides", {4, 4}, c44, {440, 440}, {4, 5}},
        {"finger two cells away: the direction decides", {4, 4}, c44, {520, 370}, {4, 5}},
        // The finger reached the right neighbour although the drag runs mostly downwards.
        {"finger on a neighbour wins", {4, 4}, {395, 360}, {405, 330}, {4, 5}},
        {"up from the top row", {8, 4}, {360, 680}, {360, 719}, kNoPos},
        {"down from the bottom row", {0, 4}, {360, 40}, {360, 1}, kNoPos},
        {"left from the left column", {4, 0}, {40, 360}, {1, 360}, kNoPos},
        {"right from the right column", {4, 8}, {680, 360}, {719, 360}, kNoPos},
        {"out past the left edge", {4, 0}, {40, 360}, {-0.5f, 360}, kNoPos},
        {"out past the bottom edge", {0, 4}, {360, 40}, {360, -0.5f}, kNoPos},
        {"out past the right edge", {4, 8}, {680, 360}, {720.5f, 360}, kNoPos},
        {"out past the top edge", {8, 4}, {360, 680}, {360, 720.5f}, kNoPos},
        // A touch that begins just outside the board selects nothing, however it is dragged.
        {"begins just left of the board", {4, 0}, {-0.5f, 360}, {41, 360}, kNoPos},
        {"begins just below the board", {0, 4}, {360, -0.5f}, {360, 41}, kNoPos},
        {"begins just right of the board", {4, 8}, {720.5f, 360}, {679, 360}, kNoPos},
        {"begins just above the board", {8, 4}, {360, 720.5f}, {360, 679}, kNoPos},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Grid grid = plain_grid();
        grid[k.at.row][k.at.col] = "1r";
        PanelGame& b = board_of(grid);
        drag_points(k.from, k.to);
        EXPECT_TRUE(b.selection.empty());
        if (k.target.is_none()) {
            EXPECT_EQ(where_is_the_special(), k.at);
            EXPECT_FALSE(b.input_locked);
            EXPECT_EQ(g->moves_left, 20);
        } else {
            EXPECT_EQ(where_is_the_special(), k.target);
            EXPECT_TRUE(b.input_locked);
            EXPECT_EQ(g->moves_left, 19);
            // The pieces changed places on screen too.
            ASSERT_NE(b.symbol_sprites[k.target.row][k.target.col], nullptr);
            EXPECT_EQ(b.symbol_sprites[k.target.row][k.target.col]->special, special_kind::row);
        }
    }
}

TEST_F(PanelGameTouchTest, TouchCellIsOffTheBoardOutsideIt) {
    board_of(plain_grid());
    EXPECT_EQ(board->of_get_touch_cell({0, 0}), (CellPos{0, 0}));
    EXPECT_EQ(board->of_get_touch_cell({719.9f, 719.9f}), (CellPos{8, 8}));
    EXPECT_EQ(board->of_get_touch_cell({80, 159.9f}), (CellPos{1, 1}));
    for (eng::Vec2 p : {eng::Vec2{-0.5f, 100}, eng::Vec2{100, -0.5f}, eng::Vec2{-79, -79}, eng::Vec2{720, 100},
                        eng::Vec2{100, 720}})
        EXPECT_TRUE(board->of_get_touch_cell(p).is_none()) << p.x << "," << p.y;
}

// What one accepted move spends: a bonus move while there are any (the last one plays the
// "moves added" ending), else a move; the counter warns from 4 moves left in a move level.
TEST_F(PanelGameTouchTest, AMoveSpendsABonusMoveOrAMove) {
    struct Case {
        const char* name;
        std::int64_t bonus, moves_total, moves_left, time_total, time_left;
        bool accepted;
        std::int64_t bonus_after, moves_after;
        std::vector<std::string> host;  // the budget calls of the host
    };
    const Case cases[] = {
        {"bonus moves first", 3, 20, 10, 0, 0, true, 2, 10, {}},
        {"the last bonus move", 1, 20, 10, 0, 0, true, 0, 10, {"of_play_moves_left_added"}},
        {"the last bonus move with few moves", 1, 20, 3, 0, 0, true, 0, 3,
         {"of_play_moves_left_added", "of_warn_moves"}},
        {"5 moves bring 4: warned", 0, 20, 5, 0, 0, true, 0, 4, {"of_warn_moves"}},
        {"6 moves bring 5", 0, 20, 6, 0, 0, true, 0, 5, {}},
        {"the last move", 0, 20, 1, 0, 0, true, 0, 0, {"of_warn_moves"}},
        {"a timed level has no moves to spend", 0, 0, 0, 60, 30, true, 0, 0, {}},
        {"no moves left: ignored", 0, 20, 0, 0, 0, false, 0, 0, {}},
        {"no time left: ignored", 0, 0, 0, 60, 0, false, 0, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Grid grid = plain_grid();
        grid[4][4] = "1r";
        PanelGame& b = board_of(grid);
        g->bonus_moves = k.bonus;
        g->moves_total = k.moves_total;
        g->moves_left = k.moves_left;
        g->time_total = k.time_total;
        g->time_left = k.time_left;
        g->moves_used = 7;
        host.clear();
        drag(CellPos{4, 4}, CellPos{4, 5});
        EXPECT_EQ(b.input_locked, k.accepted);
        EXPECT_EQ(g->bonus_moves, k.bonus_after);
        EXPECT_EQ(g->moves_left, k.moves_after);
        EXPECT_EQ(g->moves_used, k.accepted ? 8 : 7);
        std::vector<std::string> budget;
        for (const std::string& call : host.calls)
            if (call == "of_play_moves_left_added" || call == "of_warn_moves") budget.push_back(call);
        EXPECT_EQ(budget, k.host);
    }
}

// The first clear step waits for the start effect of the move.
TEST_F(PanelGameTouchTest, FirstClearStepStartsAfterTheStartEffect) {
    struct Case {
        const char* a;
        const char* b;
        ClearAction action;
        double start;
    };
    const Case cases[] = {
        {"1r", "2", clear_action::swap, 0.3},       {"1r", "2c", clear_action::line_line, 0.8},
        {"1b", "2b", clear_action::bomb_bomb, 2.0}, {"1r", "2b", clear_action::line_bomb, 2.0},
        {"S", "S", clear_action::same_same, 2.0},   {"1f", "2r", clear_action::fish_line, 0.8},
        {"1f", "2f", clear_action::fish_fish, 0.8}, {"S", "2r", clear_action::same_line, 0.3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.a) + " with " + k.b);
        Grid grid = plain_grid();
        grid[4][4] = k.a;
        grid[4][5] = k.b;
        PanelGame& b = board_of(grid);
        ASSERT_EQ(model().rules->of_get_action(CellPos{4, 4}, CellPos{4, 5}), k.action);
        host.clear();
        drag(CellPos{4, 4}, CellPos{4, 5});
        ASSERT_TRUE(b.input_locked);
        // Two specials together make the girl react.
        const int reactions = k.action == clear_action::swap ? 0 : 1;
        EXPECT_EQ(host.count("of_girl_happy_combo"), reactions);
        EXPECT_EQ(host.count("of_girl_cheer"), reactions);
        EXPECT_EQ(targets().clear_steps, 0);
        const double took = seconds_until([this] { return targets().clear_steps > 0; });
        EXPECT_NEAR(took, k.start, 1.5 / 60);
    }
}

TEST_F(PanelGameTouchTest, RejectedSwapUnlocksAfterHalfASecond) {
    PanelGame& b = board_of(plain_grid());
    const CellPos a{4, 4}, c{4, 5};
    ASSERT_EQ(model().rules->of_get_action(a, c), clear_action::invalid);
    const int before_a = cell(a).kind, before_c = cell(c).kind;
    drag(a, c);
    EXPECT_TRUE(b.input_locked);
    EXPECT_TRUE(b.selection.empty());
    EXPECT_EQ(cell(a).kind, before_a);
    EXPECT_EQ(cell(c).kind, before_c);
    EXPECT_EQ(g->moves_left, 20);
    EXPECT_EQ(g->moves_used, 0);
    // Touches are ignored until the board unlocks.
    step_seconds(0.45);
    EXPECT_TRUE(b.input_locked);
    drag(a, CellPos{5, 4});
    EXPECT_EQ(g->moves_used, 0);
    step_seconds(0.1);
    EXPECT_FALSE(b.input_locked);
    EXPECT_EQ(targets().clear_steps, 0);

    // A double tap on a plain piece is a rejected move of the piece with itself.
    b.do_touch_apptype_1(centre(a), false, true);
    EXPECT_TRUE(b.input_locked);
    EXPECT_EQ(g->moves_used, 0);
    step_seconds(0.55);
    EXPECT_FALSE(b.input_locked);
}

// Touches that cannot make a move spend nothing and start nothing.
TEST_F(PanelGameTouchTest, BarsAndUnswappableCellsSpendNothing) {
    struct Case {
        const char* name;
        const char* from_token;  // the cell the touch begins on, (4, 4)
        const char* to_token;    // its right neighbour (4, 5)
        bool bar;                // a bar between the two
        bool shake;              // the no-swap feedback plays
        std::size_t selected;    // cells selected afterwards
    };
    const Case cases[] = {
        {"a bar between them", "1r", "2", true, false, 0},
        {"a locked target", "1r", "2@", false, true, 1},
        {"an oiled target", "1r", "2%", false, true, 1},
        {"an empty target", "1r", ".", false, true, 1},
        {"a stone target", "1r", "X", false, true, 1},
        {"a locked start", "1r@", "2", false, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Grid grid = plain_grid();
        grid[4][4] = k.from_token;
        grid[4][5] = k.to_token;
        PanelGame& b = board_of(grid);
        if (k.bar) {
            cell({4, 4}).bar_right = true;
            cell({4, 5}).bar_left = true;
        }
        new_sounds();
        drag(CellPos{4, 4}, CellPos{4, 5});
        EXPECT_FALSE(b.input_locked);
        EXPECT_EQ(g->moves_left, 20);
        EXPECT_EQ(cell({4, 4}).special, special_kind::row);
        EXPECT_EQ(b.selection.size(), k.selected);
        const std::vector<std::string> sounds = new_sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kNoSwapSound), k.shake ? 1 : 0);
        step_seconds(1);
        EXPECT_EQ(targets().clear_steps, 0);
    }
}

// A special that no swap can use fires on a single touch; one that can be swapped waits for
// the drag.
TEST_F(PanelGameTouchTest, ASpecialNoSwapCanUseFiresOnASingleTouch) {
    Grid grid = plain_grid();
    grid[4][4] = "1r";
    for (CellPos n : CellPos::get_around(4, 4)) grid[n.row][n.col] = "2@";
    PanelGame& b = board_of(grid);
    b.do_touch_apptype_1(centre({4, 4}), false, false);
    EXPECT_TRUE(b.input_locked);
    EXPECT_EQ(g->moves_left, 19);
    EXPECT_EQ(model().clearings[4][4].hits, std::vector<ClearCode>{clear_code::plain});

    grid[4][5] = "2";
    PanelGame& free = board_of(grid);
    free.do_touch_apptype_1(centre({4, 4}), false, false);
    EXPECT_FALSE(free.input_locked);
    EXPECT_EQ(free.selection, (std::vector<CellPos>{CellPos{4, 4}}));
    // A double tap fires it all the same.
    free.do_touch_apptype_1(centre({4, 4}), false, true);
    EXPECT_TRUE(free.input_locked);
    EXPECT_EQ(g->moves_left, 19);
}

// A touch with a booster selected goes to the booster and never selects a cell: the
// hammer takes the touch that begins, the drag that follows is no swap.
TEST_F(PanelGameTouchTest, ASelectedBoosterTakesTheTouch) {
    Grid grid = plain_grid();
    grid[4][4] = "1r";
    PanelGame& b = board_of(grid);
    MagicTool* tool = g->player_items->magic_tools.front().get();
    ASSERT_EQ(tool->name, "hammer");
    const bool was_selected = tool->selected, was_allowed = tool->allowed_in_game;
    const std::int64_t was_count = tool->count;
    tool->selected = true;
    tool->allowed_in_game = true;
    tool->count = 2;
    ASSERT_TRUE(g->player_items->has_magic_selected());
    drag(CellPos{4, 4}, CellPos{4, 5});
    const bool selected_after = tool->selected;
    const std::int64_t count_after = tool->count;
    tool->selected = was_selected;
    tool->allowed_in_game = was_allowed;
    tool->count = was_count;
    EXPECT_TRUE(b.selection.empty());
    EXPECT_TRUE(b.input_locked);
    EXPECT_FALSE(selected_after);
    EXPECT_EQ(count_after, 1);
    EXPECT_EQ(g->moves_left, 20);
    EXPECT_EQ(cell({4, 4}).special, special_kind::row);
    EXPECT_EQ(model().clearings[4][4].hits, (std::vector<ClearCode>{clear_code::plain}));
    EXPECT_TRUE(model().clearings[4][5].hits.empty());
}

}  // namespace
