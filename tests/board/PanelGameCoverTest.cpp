// Coverings, big stones and hidden contents: the collect flight and the counter, two
// coverings of one colour, a used-up covering sliding away, the hits of a big stone handed to
// its anchor, a used-up big stone knocked off, and the filling of empty cells from the
// hidden-content code, the pending contents, the second grid and the hidden board.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/TUI.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "tests/board/BoardLevelText.h"
#include "tests/board/BoardMoveFixture.h"

namespace {

using boardtest::BoardMoveFixture;
using testsupport::BoardPicture;

Cell cell_of(const std::string& token) {
    Cell c;
    BoardPicture::set_token(c, token);
    return c;
}

class PanelGameCoverTest : public BoardMoveFixture {
protected:
    // A covering over rows x cols cells from its anchor, as the level loader lays it: the
    // pieces under it go to the second grid, the cells become cover pieces.
    void cover(CellPos anchor, int rows, int cols, int colour, int count) {
        for (int r = anchor.row; r < anchor.row + rows; ++r) {
            for (int c = anchor.col; c < anchor.col + cols; ++c) {
                Cell& cell = *model().cell_at(r, c);
                Cell::of_copy_dynamic(&cell, model().under_grid[r][c].get());
                cell.covered = 1;
                cell.cover_is_anchor = 0;
                cell.cover_anchor = anchor;
                cell.kind = cell_kind::obstacle;
                cell.sub_kind = obstacle_kind::cover_piece;
                cell.hp = 1;
                cell.special = special_kind::none;
            }
        }
        Cell& a = cell(anchor);
        a.cover_is_anchor = 1;
        a.cover_rows = rows;
        a.cover_cols = cols;
        a.cover_color = colour;
        a.cover_count = count;
    }
    // A big stone of `size` x `size` cells from its anchor with `count` hits still needed.
    void big_stone(CellPos anchor, int size, int count) {
        for (int r = anchor.row; r < anchor.row + size; ++r) {
            for (int c = anchor.col; c < anchor.col + size; ++c) {
                Cell& cell = *model().cell_at(r, c);
                BoardPicture::set_token(cell, "X");
                cell.sub_kind = obstacle_kind::big_stone;
                cell.bigstone_type = size == 2 ? 1 : 5;
                cell.bigstone_rows = size;
                cell.bigstone_cols = size;
                cell.bigstone_anchor = anchor;
            }
        }
        cell(anchor).bigstone_is_anchor = 1;
        cell(anchor).bigstone_count = count;
    }
    // The text the covering's counter shows.
    std::string counter(CellPos anchor) {
        eng::Node* node = board->covering_nodes[anchor.row][anchor.col];
        auto* label = eng::as<eng::ui::Text>(TUI::of_find_by_name(node, "label_real"));
        return label ? label->text() : "(none)";
    }
    // Hits of the record of a cell, joined by "+".
    std::string hits(CellPos p) {
        std::string out;
        for (ClearCode c : model().clearings[p.row][p.col].hits) out += (out.empty() ? "" : "+") + std::to_string(c);
        return out;
    }
    // The hidden board: a level of rows x cols board cells holding `token` everywhere.
    void hidden_board(int rows, int cols, const std::string& token) {
        g->hidden_model = std::make_unique<LevelModel>(boardtest::level_text(boardtest::full(rows, cols)));
        for (auto& line : g->hidden_model->grid)
            for (auto& c : line) BoardPicture::set_token(*c, token);
    }
};

// ---------------------------------------------------------------- coverings

// A cleared piece of a colour with two coverings goes to the first in scan order that still
// needs pieces; the model counts at once, the label when the piece lands, never upwards.
// Specials on a holder (kind 8) and pieces that stay feed none.
TEST_F(PanelGameCoverTest, TwoCoveringsOfOneColour) {
    board_of(plain_grid());
    cover({5, 5}, 2, 2, 2, 3);
    cover({1, 1}, 2, 3, 2, 1);
    cover({6, 0}, 2, 2, 4, 2);
    PanelGame& b = build_board(720);
    ASSERT_NE(b.covering_nodes[1][1], nullptr);
    EXPECT_EQ(counter({1, 1}), "1");
    EXPECT_EQ(counter({5, 5}), "3");
    const std::size_t layer_children = b.effect_layer->child_count();

    b.of_covering_collect(cell_of("2"), cell_of("."), 8, 8);
    EXPECT_EQ(cell({1, 1}).cover_count, 0);
    EXPECT_EQ(cell({5, 5}).cover_count, 3);
    EXPECT_EQ(b.effect_layer->child_count(), layer_children + 1);
    b.of_covering_collect(cell_of("2"), cell_of("."), 8, 7);
    b.of_covering_collect(cell_of("2"), cell_of("."), 8, 6);
    EXPECT_EQ(cell({1, 1}).cover_count, 0);
    EXPECT_EQ(cell({5, 5}).cover_count, 1);
    EXPECT_EQ(counter({5, 5}), "3");  // nothing has landed yet

    // Feeding none: another colour without a covering, a colour bomb, a piece that stays,
    // a cell off the board.
    b.of_covering_collect(cell_of("3"), cell_of("."), 8, 8);
    b.of_covering_collect(cell_of("S"), cell_of("."), 8, 8);
    b.of_covering_collect(cell_of("2"), cell_of("2"), 8, 8);
    b.of_covering_collect(cell_of("2"), cell_of("."), 9, 0);
    EXPECT_EQ(cell({5, 5}).cover_count, 1);
    EXPECT_EQ(b.effect_layer->child_count(), layer_children + 3);

    // Each landing counts the label down by one, never below what the model needs: the two
    // flights to the second covering show 2, then 1; the far one to the first shows 0.
    step_seconds(2.0);
    EXPECT_EQ(counter({5, 5}), "1");
    EXPECT_EQ(counter({1, 1}), "0");
    EXPECT_EQ(b.effect_layer->child_count(), layer_children);
    // A later landing on a covering the model already counted down shows no more than before.
    cell({5, 5}).cover_count = 4;
    b.of_covering_ui_refresh(5, 5, true);
    EXPECT_EQ(counter({5, 5}), "1");
}

// A used-up covering frees its cells: they are emptied, its node slides down and goes, and
// what lay under it comes back when the hidden contents are revealed.
TEST_F(PanelGameCoverTest, AUsedUpCoveringSlidesAwayAndGivesBackItsCells) {
    Grid grid = plain_grid();
    grid[2][2] = "3r";
    board_of(grid);
    cover({2, 2}, 2, 2, 1, 1);
    PanelGame& b = build_board(720);
    EXPECT_EQ(b.of_covering_check_and_clear_single(2, 2), 0);  // still needs one
    EXPECT_EQ(b.of_covering_check_and_clear_single(3, 3), 0);  // not an anchor
    eng::RefPtr<eng::Node> node = b.covering_nodes[2][2];
    cell({2, 2}).cover_count = 0;
    new_sounds();

    EXPECT_EQ(b.of_covering_check_and_clear_single(2, 2), 1);
    for (const CellPos p : {CellPos{2, 2}, CellPos{2, 3}, CellPos{3, 2}, CellPos{3, 3}}) {
        EXPECT_EQ(cell(p).kind, cell_kind::empty);
        EXPECT_EQ(cell(p).covered, 0);
    }
    EXPECT_EQ(b.covering_nodes[2][2], nullptr);
    EXPECT_EQ(new_sounds(), (std::vector<std::string>{"quillopaz_sound/sound_clear_bear.mp3"}));
    step_seconds(0.25);
    EXPECT_FLOAT_EQ(node->y(), 2 * b.cell_height);
    step_seconds(1.3);
    EXPECT_EQ(node->parent(), nullptr);

    b.of_reveal_hidden_symbols();
    EXPECT_EQ(cell({2, 2}).kind, 3);
    EXPECT_EQ(cell({2, 2}).special, special_kind::row);
    EXPECT_EQ(cell({3, 3}).kind, (3 + 2 * 3) % 5);
    EXPECT_NE(b.symbol_at(2, 2), nullptr);
    EXPECT_EQ(model().under_grid[2][2]->kind, cell_kind::empty);
}

// ---------------------------------------------------------------- big stones

// Hits on any cell of a big stone count on its anchor, at most four a step: a 2 x 2 stone
// struck on all four cells loses four hits, however many each cell took.
TEST_F(PanelGameCoverTest, ABigStoneStruckOnAllFourCellsLosesFourHits) {
    struct Case {
        const char* name;
        std::vector<CellPos> struck;
        int hits_each;
        const char* anchor_hits;  // after the hand-over to the anchor
        int lost;
    };
    const Case cases[] = {
        {"one hit on each cell", {{3, 3}, {3, 4}, {4, 3}, {4, 4}}, 1, "4+1+1+1", 4},
        {"three hits on each cell", {{3, 3}, {3, 4}, {4, 3}, {4, 4}}, 3, "1+1+1+1", 4},
        {"one hit on two other cells", {{4, 3}, {4, 4}}, 1, "1+1", 2},
        {"two hits on the anchor", {{3, 3}}, 2, "4+4", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool whole_step : {false, true}) {
            board_of(plain_grid());
            big_stone({3, 3}, 2, 9);
            PanelGame& b = build_board(720);
            ASSERT_NE(b.bigstone_nodes[3][3], nullptr);
            for (const CellPos& p : c.struck) {
                for (int i = 0; i < c.hits_each; ++i) model().clearings[p.row][p.col].of_add_hit(clear_code::bomb);
                model().clearings[p.row][p.col].delay = 0.25f;
            }
            if (!whole_step) {
                b.of_bigstone_pass_effects();
                EXPECT_EQ(hits({3, 3}), c.anchor_hits);
                EXPECT_EQ(hits({3, 4}), "");
                EXPECT_EQ(hits({4, 4}), "");
                continue;
            }
            b.do_clear(clear_action::swap);
            EXPECT_EQ(cell({3, 3}).bigstone_count, 9 - c.lost);
            EXPECT_EQ(cell({4, 4}).kind, cell_kind::obstacle);
        }
    }
}

// A used-up big stone leaves the board: its cells are emptied and filled from the hidden
// board, its node is knocked down and off to the right, and the hand-over waits 0.5 s.
TEST_F(PanelGameCoverTest, AUsedUpBigStoneIsKnockedOff) {
    board_of(plain_grid());
    big_stone({5, 5}, 3, 1);
    hidden_board(9, 9, "4");
    PanelGame& b = build_board(720);
    eng::RefPtr<eng::Node> node = b.bigstone_nodes[5][5];
    ASSERT_NE(node.get(), nullptr);
    EXPECT_EQ(b.of_bigstone_check_and_clear(), 0);

    model().clearings[6][6].of_add_hit(clear_code::plain);
    b.do_clear(clear_action::swap);
    EXPECT_EQ(b.bigstone_nodes[5][5], nullptr);
    for (int r = 5; r < 8; ++r)
        for (int c = 5; c < 8; ++c) {
            EXPECT_EQ(cell({r, c}).kind, 4);
            EXPECT_EQ(cell({r, c}).bigstone_type, 0);
            EXPECT_NE(b.symbol_at(r, c), nullptr);
            EXPECT_EQ(g->hidden_model->cell_at(r, c)->kind, cell_kind::empty);
        }
    EXPECT_EQ(cell({4, 4}).kind, (4 + 2 * 4) % 5);  // the rest of the board keeps its pieces
    step_seconds(0.1);
    EXPECT_LT(node->y(), 5 * b.cell_height);
    EXPECT_EQ(node->local_z(), 1000);
    step_seconds(1.0);
    EXPECT_EQ(node->parent(), nullptr);
}

// ---------------------------------------------------------------- hidden contents

// What a hidden-content code puts into an empty cell.
TEST_F(PanelGameCoverTest, HiddenCodeTable) {
    struct Case {
        const char* code;
        bool found;
        int kind, sub, hp, variant, stone_hp, chocolate;
    };
    const Case cases[] = {
        {"A", true, 9, 0, 1, 0, 0, 0},    {"C", true, 9, 0, 3, 0, 0, 0},   {"E", true, 9, 0, 5, 0, 0, 0},
        {"H", true, 10, 0, 0, 0, 0, 1},   {"I", true, 10, 0, 0, 0, 0, 2},  {"J", true, 11, 0, 0, 0, 1, 0},
        {"Q", true, 11, 0, 0, 0, 5, 0},   {"R", true, 11, 0, 0, 3, 1, 0},  {"V", true, 11, 0, 0, 3, 5, 0},
        {"X", true, 12, 0, 0, 0, 0, 0},   {"Y", true, 13, 0, 0, 0, 0, 0},  {"Z", false, -1, 0, 0, 0, 0, 0},
        {"F", false, -1, 0, 0, 0, 0, 0},  {"", false, -1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Cell cell = cell_of(".");
        EXPECT_EQ(PanelGame::of_apply_hidden_code(cell, c.code), c.found);
        EXPECT_EQ(cell.kind, c.kind);
        EXPECT_EQ(cell.sub_kind, c.sub);
        EXPECT_EQ(cell.hp, c.hp);
        EXPECT_EQ(cell.stone_variant, c.variant);
        EXPECT_EQ(cell.stone_hp, c.stone_hp);
        EXPECT_EQ(cell.chocolate, c.chocolate);
        if (c.kind == 9) {
            EXPECT_EQ(cell.obstacle_color, -1);
        }
    }
}

// Empty cells are filled, row by row, from the first of their code, pending chocolate,
// pending special, the second grid and the hidden board; an unmatched code is spent and the
// cell waits for the next call; a hidden board of another size is not used, nor a cake stone
// on it.
TEST_F(PanelGameCoverTest, EmptyCellsAreFilledFromWhatTheyHide) {
    for (const bool same_size : {true, false}) {
        SCOPED_TRACE(same_size ? "hidden board of the level's size" : "hidden board of another size");
        Grid grid = plain_grid();
        for (int c = 0; c < 8; ++c) grid[0][c] = ".";
        board_of(grid);
        hidden_board(same_size ? 9 : 8, 9, "2");
        Cell* cake = g->hidden_model->cell_at(0, 6);
        BoardPicture::set_token(*cake, "X");
        cake->sub_kind = obstacle_kind::cake_a_first;
        cell({0, 0}).have_obstacle = "I";
        cell({0, 1}).have_obstacle = "Z";
        cell({0, 2}).have_tool = special_kind::bomb;
        cell({0, 3}).have_tool = special_kind::same;
        BoardPicture::set_token(*model().under_grid[0][4], "3");
        cell({0, 7}).map = 0;
        PanelGame& b = build_board(720);

        eng::ScriptedRandom draws({13, 4});
        b.of_reveal_hidden_symbols();
        EXPECT_EQ(draws.used(), 2u);
        EXPECT_EQ(cell({0, 0}).kind, cell_kind::chocolate);
        EXPECT_EQ(cell({0, 0}).chocolate, 2);
        EXPECT_EQ(cell({0, 0}).have_obstacle, "0");
        EXPECT_EQ(cell({0, 1}).kind, cell_kind::empty);
        EXPECT_EQ(cell({0, 1}).have_obstacle, "0");
        EXPECT_EQ(cell({0, 2}).kind, 13 % 5);
        EXPECT_EQ(cell({0, 2}).special, special_kind::bomb);
        EXPECT_EQ(cell({0, 2}).special_state, 1);
        EXPECT_EQ(cell({0, 3}).kind, cell_kind::holder);
        EXPECT_EQ(cell({0, 3}).special, special_kind::same);
        EXPECT_EQ(cell({0, 4}).kind, 3);
        EXPECT_EQ(model().under_grid[0][4]->kind, cell_kind::empty);
        EXPECT_EQ(cell({0, 5}).kind, same_size ? 2 : cell_kind::empty);
        EXPECT_EQ(cell({0, 6}).kind, cell_kind::empty);
        EXPECT_EQ(cell({0, 7}).kind, cell_kind::empty);
        for (int c = 0; c < 5; ++c) EXPECT_EQ(b.symbol_at(0, c) != nullptr, c != 1);
        if (same_size) {
            EXPECT_EQ(g->hidden_model->cell_at(0, 5)->kind, cell_kind::empty);
        }

        // The spent code's cell is served by the next call, from the hidden board.
        b.of_reveal_hidden_symbols();
        EXPECT_EQ(cell({0, 1}).kind, same_size ? 2 : cell_kind::empty);
    }
}

}  // namespace
