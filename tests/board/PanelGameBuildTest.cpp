// Boards built from the levels of the shipped set "001": one piece per occupied cell, with
// the cell's picture, at the cell's centre, on its layer; and the board's own layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/BoardDecor.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/TUI.h"
#include "level/LevelList.h"
#include "level/LevelModel.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/ui/LayoutReader.h"
#include "tests/board/BoardLevelText.h"
#include "tests/support/BoardFixture.h"

namespace {

class PanelGameBuildTest : public testsupport::BoardFixture {
protected:
    // The frame a cell's piece is drawn with: its item picture, or the empty frame when the
    // picture name is too short or a skeleton draws the special.
    static std::string expected_frame(const Cell& cell) {
        std::string f = cell.of_get_tex_file_symbol(g->use_line_movie);
        if (f.size() < 3 || (f.size() > 3 && !cell.of_get_special_name().empty())) f = PanelGame::kLayerFrame;
        return f;
    }

    // Pieces among the other sprites of a layer (covers, wind, big stones).
    static std::size_t pieces_on(const eng::Node* layer) {
        std::size_t n = 0;
        for (const eng::Node* child : layer->children()) n += eng::is<SymbolSprite>(child) ? 1 : 0;
        return n;
    }

    // Every occupied board cell has exactly its piece; every other slot is empty; the layers
    // hold no other piece.
    void expect_pieces_match_model(const PanelGame& b) {
        const LevelModel& m = *g->level_model;
        std::size_t on_symbols = 0, on_obstacles = 0;
        for (int r = 0; r < m.rows; ++r) {
            for (int c = 0; c < m.cols; ++c) {
                SCOPED_TRACE("cell " + std::to_string(r) + "," + std::to_string(c));
                const Cell& cell = *m.grid[r][c];
                SymbolSprite* s = b.symbol_sprites[r][c];
                if (!cell.is_board() || cell.kind < 0) {
                    EXPECT_EQ(s, nullptr);
                    continue;
                }
                ASSERT_NE(s, nullptr) << cell.of_get_tex_file_symbol(false);
                EXPECT_EQ(s->frame_name, expected_frame(cell));
                EXPECT_EQ(s->eng::Sprite::frame_name(), s->frame_name);
                EXPECT_EQ(s->kind, cell.kind);
                EXPECT_EQ(s->sub_kind, cell.sub_kind);
                EXPECT_EQ(s->special, cell.special);
                EXPECT_EQ(s->board, &b);
                EXPECT_EQ(s->position(), eng::Vec2((c + 0.5f) * b.cell_width, (r + 0.5f) * b.cell_height));
                EXPECT_FLOAT_EQ(s->scale_x(), b.sprite_scale.x);
                EXPECT_FLOAT_EQ(s->scale_y(), b.sprite_scale.y);
                if (cell.kind == cell_kind::obstacle) {
                    EXPECT_EQ(s->parent(), b.obstacle_layer);
                    EXPECT_EQ(s->local_z(), -1);
                    ++on_obstacles;
                } else {
                    EXPECT_EQ(s->parent(), b.symbol_layer);
                    // A bug walks over its neighbours.
                    const bool bug = cell.kind == cell_kind::stone && cell.stone_variant == stone_variant::ghost &&
                                     cell.stone_hp == 1;
                    EXPECT_EQ(s->local_z(), bug ? 9 : 1);
                    ++on_symbols;
                }
            }
        }
        EXPECT_EQ(pieces_on(b.symbol_layer), on_symbols);
        EXPECT_EQ(pieces_on(b.obstacle_layer), on_obstacles);
    }
};

TEST_F(PanelGameBuildTest, FirstLevelShowsItsPieces) {
    ASSERT_TRUE(start_level(1));
    PanelGame& b = build_board(720);
    ASSERT_EQ(b.rows(), 9);
    EXPECT_FLOAT_EQ(b.cell_width, 80);
    // The level deals a symbol into every cell.
    EXPECT_EQ(b.symbol_layer->child_count(), 81u);
    expect_pieces_match_model(b);
    EXPECT_FALSE(b.symbol_error_tracked);
}

// Every level of the set builds, and every picture its pieces need is in the shipped sheets
// (a piece whose frame were missing would have no sprite).
TEST_F(PanelGameBuildTest, EveryLevelOfTheSetBuildsItsPieces) {
    ASSERT_TRUE(start_level(1));
    const int count = static_cast<int>(g->level_list->entries.size());
    ASSERT_GE(count, 40);
    for (int n = 1; n <= count; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        ASSERT_TRUE(start_level(n));
        PanelGame& b = build_board(720);
        expect_pieces_match_model(b);
        delete_board();
        panel->remove_all_children();
    }
}

TEST_F(PanelGameBuildTest, RebuildingACellReplacesItsPiece) {
    using boardtest::full;
    use_level_text(boardtest::level_text(full(4, 3), "", "z,z,z\nz,z,z\nz,z,z\n0,1,2"));
    PanelGame& b = build_board(720);
    SymbolSprite* before = b.symbol_sprites[0][1];
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->frame_name, "f1.png");

    Cell& cell = *g->level_model->grid[0][1];
    cell.kind = 3;
    cell.special = special_kind::fish;
    b.of_init_symbol_single(0, 1);
    SymbolSprite* after = b.symbol_sprites[0][1];
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->frame_name, "fish3.png");
    // The plain piece pops before it goes.
    step_seconds(0.3);
    EXPECT_EQ(b.symbol_layer->child_count(), 3u);

    cell.kind = cell_kind::empty;
    b.of_init_symbol_single(0, 1);
    EXPECT_EQ(b.symbol_sprites[0][1], nullptr);
    EXPECT_EQ(b.symbol_layer->child_count(), 2u);

    // Off the board, or a square that is no board cell: nothing happens.
    b.of_init_symbol_single(-1, 0);
    b.of_init_symbol_single(0, 3);
    g->level_model->grid[0][0]->map = 0;
    b.of_init_symbol_single(0, 0);
    EXPECT_NE(b.symbol_sprites[0][0], nullptr);
}

TEST_F(PanelGameBuildTest, APieceWithoutAPictureGetsTheEmptyFrameAndOneErrorEvent) {
    using boardtest::full;
    use_level_text(boardtest::level_text(full(4, 3), "", "z,z,z\nz,z,z\nz,z,z\n0,1,2"));
    PanelGame& b = build_board(720);
    for (int c = 0; c < 3; ++c) {
        // A holder without a colour-bomb or wheel special has no picture.
        g->level_model->grid[0][c]->kind = cell_kind::holder;
        g->level_model->grid[0][c]->special = special_kind::none;
        b.of_init_symbol_single(0, c);
        ASSERT_NE(b.symbol_sprites[0][c], nullptr);
        EXPECT_EQ(b.symbol_sprites[0][c]->frame_name, PanelGame::kLayerFrame);
    }
    EXPECT_TRUE(b.symbol_error_tracked);
}

// ---- the board's layouts --------------------------------------------------------------

TEST(BoardLayouts, EveryLayoutHoldsTheNodesTheBoardLooksUp) {
    struct Case {
        const char* layout;
        const char* node;
    };
    for (const Case& c : {Case{PanelGame::kTimerPosLayout, PanelGame::kTimerPosNodeName}}) {
        SCOPED_TRACE(c.layout);
        eng::Node* root = eng::ui::LayoutReader::create_node(c.layout);
        ASSERT_NE(root, nullptr);
        EXPECT_NE(TUI::of_find_by_name(root, c.node), nullptr);
    }
}

}  // namespace
