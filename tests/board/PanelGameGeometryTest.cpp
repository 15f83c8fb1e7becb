// The board's geometry and node tree: cell size, origin and sprite scale from the board's
// shape and the panel's width; the layers under the board's root; the clipping stencil.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "level/LevelModel.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GridNode.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ParticleBatchNode.h"
#include "platform/engine/Sprite.h"
#include "tests/board/BoardLevelText.h"
#include "tests/support/BoardFixture.h"

namespace {

using boardtest::full;
using boardtest::level_text;
using boardtest::section;

class PanelGameGeometryTest : public testsupport::BoardFixture {};

// ---- cell size, origin and sprite scale ----------------------------------------------

struct GeometryCase {
    const char* what;
    std::vector<std::string> map;  // top row first
    float width;
    float cell;
    eng::Vec2 origin;
};

class GeometryTable : public PanelGameGeometryTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(GeometryTable, CellSizeOriginAndScale) {
    const GeometryCase& c = GetParam();
    use_level_text(level_text(c.map));
    PanelGame& b = build_board(c.width);
    EXPECT_FLOAT_EQ(b.cell_width, c.cell);
    EXPECT_FLOAT_EQ(b.cell_height, c.cell);
    EXPECT_FLOAT_EQ(b.sprite_scale.x, c.cell / 128);
    EXPECT_FLOAT_EQ(b.sprite_scale.y, c.cell / 128);
    EXPECT_FLOAT_EQ(b.origin.x, c.origin.x);
    EXPECT_FLOAT_EQ(b.origin.y, c.origin.y);
    // Every layer stands at the origin, so cell centres are the same in all of them.
    for (eng::Node* layer : {static_cast<eng::Node*>(b.tile_layer), static_cast<eng::Node*>(b.jelly_layer),
                             static_cast<eng::Node*>(b.effect_layer), b.symbol_layer->parent()}) {
        EXPECT_FLOAT_EQ(layer->position().x, c.origin.x);
        EXPECT_FLOAT_EQ(layer->position().y, c.origin.y);
    }
}

std::vector<std::string> with_empty(std::vector<std::string> map, const std::vector<int>& rows_from_top,
                                    const std::vector<int>& cols) {
    for (int r : rows_from_top) map[static_cast<std::size_t>(r)] = std::string(map[0].size(), '0');
    for (auto& line : map)
        for (int c : cols) line[static_cast<std::size_t>(c)] = '0';
    return map;
}

INSTANTIATE_TEST_SUITE_P(
    Board, GeometryTable,
    ::testing::Values(
        GeometryCase{"9x9 in 720", full(9, 9), 720, 80, {0, 0}},
        GeometryCase{"9 rows 7 cols in 720", full(9, 7), 720, 80, {80, 0}},
        GeometryCase{"7 rows 9 cols stands on the bottom", full(7, 9), 720, 80, {0, 0}},
        GeometryCase{"10 x 8 in 640", full(10, 8), 640, 64, {64, 0}},
        GeometryCase{"rightmost two columns empty", with_empty(full(9, 9), {}, {7, 8}), 720, 80, {80, 0}},
        GeometryCase{"left column empty", with_empty(full(9, 9), {}, {0}), 720, 80, {-40, 0}},
        GeometryCase{"top row empty", with_empty(full(9, 9), {0}, {}), 720, 80, {0, 40}},
        GeometryCase{"bottom two rows empty", with_empty(full(9, 9), {7, 8}, {}), 720, 80, {0, -80}},
        GeometryCase{"empty rows on both sides balance", with_empty(full(9, 9), {0, 8}, {0, 8}), 720, 80, {0, 0}},
        GeometryCase{"no board cell at all", with_empty(full(9, 9), {}, {0, 1, 2, 3, 4, 5, 6, 7, 8}), 720, 80,
                     {0, 0}}));

TEST_F(PanelGameGeometryTest, ModelWithoutRowsOrColumnsBuildsAnEmptyBoard) {
    struct Case {
        int rows, cols;
        float cell;
        eng::Vec2 origin;
    };
    for (const Case& c : {Case{0, 9, 80, {0, 0}}, Case{9, 0, 80, {360, 0}}, Case{0, 0, 0, {360, 0}}}) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.cols));
        use_level_text(level_text(full(9, 9)));
        g->level_model->rows = c.rows;
        g->level_model->cols = c.cols;
        PanelGame& b = build_board(720);
        EXPECT_FLOAT_EQ(b.cell_width, c.cell);
        EXPECT_TRUE(std::isfinite(b.sprite_scale.x));
        EXPECT_FLOAT_EQ(b.origin.x, c.origin.x);
        EXPECT_FLOAT_EQ(b.origin.y, c.origin.y);
        EXPECT_EQ(b.symbol_sprites.size(), static_cast<std::size_t>(c.rows));
        EXPECT_EQ(b.symbol_layer->child_count(), 0u);
        auto* clip = eng::as<eng::ClippingNode>(b.symbol_layer->parent());
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->stencil()->child_count(), 0u);
    }
    // Without any level in the hub the board is empty too.
    g->of_delete_level_objects();
    PanelGame& b = build_board(720);
    EXPECT_EQ(b.rows(), 0);
    EXPECT_FLOAT_EQ(b.cell_width, 0);
    EXPECT_TRUE(b.symbol_sprites.empty());
}

// ---- the node tree --------------------------------------------------------------------

TEST_F(PanelGameGeometryTest, LayersStandUnderTheRootInTheirOrder) {
    use_level_text(level_text(full(9, 7)));
    PanelGame& b = build_board(720);

    ASSERT_NE(b.board_grid, nullptr);
    EXPECT_TRUE(eng::is<eng::GridNode>(b.board_grid));
    EXPECT_EQ(b.board_grid->parent(), panel);
    EXPECT_EQ(b.board_grid->local_z(), 0);
    EXPECT_EQ(b.board_root->parent(), b.board_grid);
    EXPECT_EQ(b.board_root->position(), eng::Vec2(0, 0));

    struct Layer {
        eng::Node* node;
        int z;
    };
    eng::Node* clip = b.symbol_layer->parent();
    for (const Layer& l : {Layer{b.tile_layer, 1}, Layer{b.footcloth_layer, 1}, Layer{b.jelly_layer, 2},
                           Layer{b.road_layer, 3}, Layer{b.obstacle_layer, 4}, Layer{clip, 6},
                           Layer{b.particle_batch, 7}, Layer{b.effect_layer, 8}}) {
        ASSERT_NE(l.node, nullptr);
        EXPECT_EQ(l.node->parent(), b.board_root);
        EXPECT_EQ(l.node->local_z(), l.z);
        EXPECT_EQ(l.node->anchor(), eng::Vec2(0, 0));
        EXPECT_EQ(l.node->position(), b.origin);
    }
    for (eng::Sprite* s : {b.tile_layer, b.footcloth_layer, b.jelly_layer, b.road_layer, b.obstacle_layer,
                           b.effect_layer, b.symbol_layer})
        EXPECT_EQ(s->eng::Sprite::frame_name(), PanelGame::kLayerFrame);

    EXPECT_EQ(b.symbol_layer->local_z(), 1);
    EXPECT_EQ(b.symbol_layer->position(), eng::Vec2(0, 0));
    EXPECT_EQ(clip->content_size(), eng::Size(7 * 80, 9 * 80));
    EXPECT_EQ(b.particle_batch->capacity(), 500);
    ASSERT_NE(b.particle_batch->texture(), nullptr);

    // Ten children: six layer sprites, the clipping node, two particle batches (z 7 and 9)
    // and an empty layer at z 8.
    EXPECT_EQ(b.board_root->child_count(), 10u);
    EXPECT_EQ(b.help_mask, nullptr);
    EXPECT_EQ(b.help_layer, nullptr);
    EXPECT_EQ(b.select_marker, nullptr);
    EXPECT_NE(b.effects, nullptr);
    EXPECT_EQ(b.layer_game, &host);
    EXPECT_EQ(b.layer_node, static_cast<eng::Node*>(layer));
}

TEST_F(PanelGameGeometryTest, GreenModelHidesOnlyTheTiles) {
    use_level_text(level_text(full(9, 9)));
    g->green_model = true;
    PanelGame& b = build_board(720);
    EXPECT_FALSE(b.tile_layer->visible());
    for (eng::Node* n : {static_cast<eng::Node*>(b.jelly_layer), static_cast<eng::Node*>(b.obstacle_layer),
                         static_cast<eng::Node*>(b.symbol_layer), static_cast<eng::Node*>(b.effect_layer),
                         static_cast<eng::Node*>(b.footcloth_layer)})
        EXPECT_TRUE(n->visible());
}

TEST_F(PanelGameGeometryTest, FieldsStartAtTheirValues) {
    eng::clock().set_now(12.5);
    use_level_text(level_text(full(9, 9)));
    PanelGame& b = build_board(720);
    EXPECT_DOUBLE_EQ(b.last_shake_time, 12.5);
    EXPECT_DOUBLE_EQ(b.last_fall_match_check, 12.5);
    EXPECT_DOUBLE_EQ(b.fall_match_deadline, 12.5);
    EXPECT_TRUE(b.fail_allowed);
    EXPECT_FALSE(b.input_locked);
    EXPECT_FALSE(b.result_done);
    EXPECT_EQ(b.touch_start, eng::Vec2(-1, -1));
    EXPECT_FLOAT_EQ(b.group3_delay, 1.7f);
    ASSERT_EQ(b.clear_times.size(), 9u);
    EXPECT_EQ(b.clear_times[8], std::vector<double>(9, 0.0));
    for (const auto* m : {&b.footcloth_nodes, &b.covering_nodes, &b.bigstone_nodes}) {
        ASSERT_EQ(m->size(), 9u);
        EXPECT_EQ((*m)[0].size(), 9u);
    }
    // The timer bomb's counter sits where the shipped layout puts "sp_pos".
    EXPECT_EQ(b.timer_label_offset, eng::Vec2(94, 34));
}

TEST_F(PanelGameGeometryTest, LayoutWithoutItsPanelBuildsADetachedBoard) {
    use_level_text(level_text(full(9, 9)));
    panel->set_name("not_the_panel");
    PanelGame& b = build_board(720);
    EXPECT_EQ(b.board_grid->parent(), nullptr);
    EXPECT_FLOAT_EQ(b.cell_width, 0);
    step_frames(2);  // the detached nodes stay alive with the board
    EXPECT_EQ(b.board_root->parent(), b.board_grid);
}

// ---- the clipping stencil -------------------------------------------------------------

// The stencil's open cells as a picture, top row first: "1" open, "." closed.
std::string stencil_picture(const PanelGame& b) {
    auto* clip = eng::as<eng::ClippingNode>(b.symbol_layer->parent());
    std::vector<std::string> lines(static_cast<std::size_t>(b.rows()), std::string(static_cast<std::size_t>(b.cols()), '.'));
    for (eng::Node* hole : clip->stencil()->children()) {
        const int col = static_cast<int>(std::floor(hole->position().x / b.cell_width));
        const int row = static_cast<int>(std::floor(hole->position().y / b.cell_height));
        EXPECT_EQ(hole->position(), b.cell_center(row, col));
        EXPECT_FLOAT_EQ(hole->scale_x(), b.sprite_scale.x);
        EXPECT_EQ(eng::as<eng::Sprite>(hole)->frame_name(), PanelGame::kStencilFrame);
        lines[static_cast<std::size_t>(b.rows() - 1 - row)][static_cast<std::size_t>(col)] = '1';
    }
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

struct StencilCase {
    const char* what;
    std::vector<std::string> map;  // top row first
    std::string screen;            // spawners ("new") and feed links ("from")
    std::string expected;          // open cells, top row first
};

class StencilTable : public PanelGameGeometryTest, public ::testing::WithParamInterface<StencilCase> {};

TEST_P(StencilTable, OpensBoardCellsAndTheirVerticalNeighbours) {
    const StencilCase& c = GetParam();
    use_level_text(level_text(c.map, c.screen));
    PanelGame& b = build_board(720);
    EXPECT_EQ(stencil_picture(b), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Board, StencilTable,
    ::testing::Values(
        // The top row spawns (no spawner list); the cells below an empty gap open it.
        StencilCase{"gap rows open from above and below",
                    {"111", "000", "000", "111", "111"},
                    "",
                    "111\n"
                    "111\n"
                    "111\n"
                    "111\n"
                    "111\n"},
        // Row 2 is the top of the board: its spawners keep the row above closed, a cell
        // that is no spawner opens it; nothing opens above the top row of the grid.
        StencilCase{"above a spawner stays closed",
                    {"000", "000", "111", "111", "111"},
                    section("new", "2,0\n2,1"),
                    "...\n"
                    "..1\n"
                    "111\n"
                    "111\n"
                    "111\n"},
        // A board cell two rows above a spawner does not open the gap between them.
        StencilCase{"gap above a spawner stays closed",
                    {"111", "010", "111", "111", "111"},
                    section("new", "4,0\n4,1\n4,2\n2,0"),
                    "111\n"
                    ".11\n"
                    "111\n"
                    "111\n"
                    "111\n"},
        // Across a feed-link door: the fed cell (1, 0) opens nothing above, its source
        // (3, 0) nothing below.
        StencilCase{"feed-link doors keep the gap closed",
                    {"111", "111", "000", "111", "111"},
                    section("new", "4,0\n4,1\n4,2") + section("from", "1,0:3,0"),
                    "111\n"
                    "111\n"
                    ".11\n"
                    "111\n"
                    "111\n"},
        // Row 0 opens nothing below, the top grid row nothing above; only board cells and
        // their neighbours open.
        StencilCase{"edges open nothing outside",
                    {"010", "000", "000", "000", "010"},
                    section("new", "0,1"),
                    ".1.\n"
                    ".1.\n"
                    "...\n"
                    "...\n"
                    ".1.\n"}));

}  // namespace
