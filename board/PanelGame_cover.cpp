// PanelGame: coverings, big stones and hidden contents.
//
// Three kinds of board content outlast a single cell. A covering lies over a rectangle and
// collects pieces of its colour cleared anywhere; at 0 it slides away and frees the cells
// under it. A big stone fills a 2x2 or 3x3 block whose hits all count on its anchor; used up,
// it is knocked off the board. And a cell may hide content (an obstacle, chocolate, a
// special, or a piece kept in the level's second grid or on the hidden board) that fills it
// once it is empty. The nodes of coverings and big stones are built by the cell view
// (of_covering_ui_refresh, of_bigstone_ui_refresh); this role removes them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/PanelGame.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "core/TUI.h"

namespace {

constexpr const char* kSoundCoveringGone = "quillopaz_sound/sound_clear_bear.mp3";

// Collect flights travel at this many units a second, before their own factor.
constexpr double kFlightSpeed = 480.0;
// An anchor loses at most this many hits of its big stone in one clear step.
constexpr int kBigStoneHitsPerStep = 4;

// Hidden-content codes, each looked up as a part of these letter strings in this order
// (position i in a string gives i + 1 hit points).
constexpr const char* kStoneCodes = "ABCDE";
constexpr const char* kChocolateOne = "H";
constexpr const char* kChocolateTwo = "I";
constexpr const char* kMoveStoneCodes = "JKOPQ";
constexpr const char* kHardMoveStoneCodes = "RSTUV";
constexpr const char* kGoodsACode = "X";
constexpr const char* kGoodsBCode = "Y";

bool has_slot(const PanelGame::NodeMatrix& m, int row, int col) {
    return row >= 0 && col >= 0 && static_cast<std::size_t>(row) < m.size() &&
           static_cast<std::size_t>(col) < m[static_cast<std::size_t>(row)].size();
}

eng::Node*& slot_of(PanelGame::NodeMatrix& m, int row, int col) {
    return m[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

// The record back to empty: no hits, no delay, no source, no follow-up.
void reset_record(CellClearing& rec) { rec.of_reset(); }

}  // namespace

// ---------------------------------------------------------------- coverings

void PanelGame::of_covering_collect(const Cell& before, const Cell& after, int row, int col) {
    LevelModel* m = model();
    if (!m || !m->is_inside(row, col) || before.kind < 0 || before.kind > cell_kind::colour_last || after.kind >= 0)
        return;
    const int colour = before.kind;

    // Only the first covering of the colour that still needs pieces takes this one.
    for (int i = 0; i < m->rows; ++i) {
        for (int j = 0; j < m->cols; ++j) {
            Cell* anchor = m->cell_at(i, j);
            if (anchor->covered != 1 || anchor->cover_color != colour || anchor->cover_count <= 0) continue;
            // The model is ahead of the view: the label counts down when the piece lands.
            --anchor->cover_count;

            const eng::Vec2 from = cell_center(row, col);
            eng::Vec2 to{(static_cast<float>(j) + 0.5f) * cell_width + anchor->cover_cols * cell_width / 2,
                         (static_cast<float>(i) + 0.5f) * cell_height + anchor->cover_rows * cell_height / 2};
            if (has_slot(covering_nodes, i, j))
                if (eng::Node* node = slot_of(covering_nodes, i, j))
                    if (eng::Node* demo = TUI::of_find_by_name(node, kCoveringDemo); demo && demo->parent())
                        to = effect_layer->to_node_space(demo->parent()->to_world_space(demo->position()));

            // A missing picture flies as an empty node, so the counter still counts down.
            eng::Node* piece = eng::Sprite::make_with_frame_name("f" + std::to_string(colour) + ".png");
            if (!piece) piece = eng::Node::make();
            piece->set_position(from);
            piece->set_scale(sprite_scale.x, sprite_scale.y);
            effect_layer->add_child(piece, 1);
            const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
            const double seconds = std::sqrt(dx * dx + dy * dy) * 1.2 / kFlightSpeed;
            piece->run_action(eng::sequence({eng::jump_to(seconds, to, 2 * cell_height, 1), eng::delay(0.05),
                                             eng::call(guarded([this, i, j] { of_covering_ui_refresh(i, j, true); })),
                                             eng::remove_self()}));
            return;
        }
    }
}

int PanelGame::of_covering_check_and_clear_single(int row, int col) {
    LevelModel* m = model();
    Cell* anchor = m ? m->cell_at(row, col) : nullptr;
    if (!anchor || anchor->covered != 1 || anchor->cover_is_anchor != 1 || anchor->cover_count > 0) return 0;

    // The cover pieces go; what lay under them comes back when the caller reveals it.
    for (int r = row; r < row + anchor->cover_rows && r < m->rows; ++r) {
        for (int c = col; c < col + anchor->cover_cols && c < m->cols; ++c) {
            if (r == row && c == col) continue;
            Cell* cell = m->cell_at(r, c);
            cell->kind = cell_kind::empty;
            cell->sub_kind = 0;
            cell->covered = 0;
            of_init_symbol_single(r, c);
        }
    }
    anchor->kind = cell_kind::empty;
    anchor->sub_kind = 0;
    anchor->covered = 0;

    if (has_slot(covering_nodes, row, col)) {
        if (eng::Node*& node = slot_of(covering_nodes, row, col)) {
            node->run_action(eng::sequence(
                {eng::delay(0.3), eng::ease(eng::EaseKind::sine_out, eng::move_by(1.2, {0, -500})), eng::remove_self()}));
            node = nullptr;
            if (g) g->play_sound(kSoundCoveringGone);
        }
    }
    of_init_symbol_single(row, col);
    return 1;
}

// ---------------------------------------------------------------- hidden contents

bool PanelGame::of_apply_hidden_code(Cell& cell, const std::string& code) {
    if (code.empty()) return false;
    // Each string is asked in turn; a later match replaces an earlier one.
    bool found = false;
    auto position = [&code](const char* letters) { return std::string(letters).find(code); };
    if (const std::size_t i = position(kStoneCodes); i != std::string::npos) {
        cell.kind = cell_kind::obstacle;
        cell.sub_kind = obstacle_kind::stone;
        cell.hp = static_cast<int>(i) + 1;
        cell.obstacle_color = -1;
        found = true;
    }
    if (position(kChocolateOne) != std::string::npos) {
        cell.kind = cell_kind::chocolate;
        cell.chocolate = 1;
        found = true;
    }
    if (position(kChocolateTwo) != std::string::npos) {
        cell.kind = cell_kind::chocolate;
        cell.chocolate = 2;
        found = true;
    }
    if (const std::size_t i = position(kMoveStoneCodes); i != std::string::npos) {
        cell.kind = cell_kind::stone;
        cell.stone_variant = stone_variant::move_stone;
        cell.stone_hp = static_cast<int>(i) + 1;
        found = true;
    }
    if (const std::size_t i = position(kHardMoveStoneCodes); i != std::string::npos) {
        cell.kind = cell_kind::stone;
        cell.stone_variant = stone_variant::hard_move;
        cell.stone_hp = static_cast<int>(i) + 1;
        found = true;
    }
    if (position(kGoodsACode) != std::string::npos) {
        cell.kind = cell_kind::goods_a;
        found = true;
    }
    if (position(kGoodsBCode) != std::string::npos) {
        cell.kind = cell_kind::goods_b;
        found = true;
    }
    return found;
}

void PanelGame::of_reveal_hidden_symbols() {
    LevelModel* m = model();
    if (!m) return;
    // The hidden board only serves a level of its own size.
    LevelModel* hidden = g ? g->hidden_model.get() : nullptr;
    if (hidden && (hidden->rows != m->rows || hidden->cols != m->cols)) hidden = nullptr;

    for (int r = 0; r < m->rows; ++r) {
        for (int c = 0; c < m->cols; ++c) {
            Cell* cell = m->cell_at(r, c);
            if (!cell->is_board() || cell->kind != cell_kind::empty) continue;

            if (!cell->have_obstacle.empty() && cell->have_obstacle != "0") {
                // A code of no content is spent all the same; the cell waits for the next call.
                of_apply_hidden_code(*cell, cell->have_obstacle);
                cell->have_obstacle = "0";
            } else if (cell->have_chocolate >= 1) {
                cell->kind = cell_kind::chocolate;
                cell->chocolate = cell->have_chocolate;
                cell->have_chocolate = 0;
            } else if (cell->have_tool >= 1) {
                const int colour = m->colours > 0 ? eng::rand() % m->colours : 0;
                const int special = cell->have_tool;
                cell->kind = special == special_kind::same || special == special_kind::wheel ? cell_kind::holder : colour;
                cell->special = special;
                if (special == special_kind::bomb) cell->special_state = 1;
                cell->have_tool = 0;
            } else {
                // What lay under a covering, else the hidden board's piece (never a cake stone).
                Cell* source = nullptr;
                if (Cell* under = m->under_grid[r][c].get(); under && under->kind >= 0) {
                    source = under;
                } else if (hidden) {
                    Cell* kept = hidden->cell_at(r, c);
                    if (kept && kept->kind >= 0 && !kept->is_cake_bomb_a() && !kept->is_cake_bomb_b()) source = kept;
                }
                if (!source) continue;
                Cell::of_copy_dynamic(source, cell);
                source->of_reset_content();
            }
            cell->of_format();
            of_init_symbol_single(r, c);
        }
    }
}

// ---------------------------------------------------------------- big stones

int PanelGame::of_bigstone_check_and_clear() {
    LevelModel* m = model();
    if (!m) return 0;
    bool removed = false;
    for (int r = 0; r < m->rows; ++r) {
        for (int c = 0; c < m->cols; ++c) {
            Cell* anchor = m->cell_at(r, c);
            if (!anchor->is_big_stone() || anchor->bigstone_is_anchor != 1 || anchor->bigstone_count > 0) continue;
            removed = true;
            const int rows = anchor->bigstone_rows;
            const int cols = anchor->bigstone_cols;
            for (int rr = r; rr < r + rows && rr < m->rows; ++rr) {
                for (int cc = c; cc < c + cols && cc < m->cols; ++cc) {
                    Cell* cell = m->cell_at(rr, cc);
                    cell->kind = cell_kind::empty;
                    cell->sub_kind = 0;
                    cell->hp = 0;
                    cell->bigstone_type = 0;
                    cell->bigstone_count = 0;
                    cell->bigstone_rows = 0;
                    cell->bigstone_cols = 0;
                    cell->bigstone_anchor = {-1, -1};
                    cell->bigstone_is_anchor = 0;
                    of_init_symbol_single(rr, cc);
                }
            }
            // Knocked down and off the board to the right.
            if (has_slot(bigstone_nodes, r, c)) {
                if (eng::Node*& node = slot_of(bigstone_nodes, r, c)) {
                    if (node->parent()) node->parent()->reorder_child(node, 1000);
                    node->run_action(eng::sequence(
                        {eng::spawn({eng::move_by(0.2, {0, -cell_height}), eng::scale_by(0.2, 1.25f)}),
                         eng::spawn({eng::move_by(0.8, {10 * cell_width, -0.2f * cell_height}), eng::scale_by(0.3, 0.8f)}),
                         eng::remove_self()}));
                    node = nullptr;
                }
            }
        }
    }
    if (!removed) return 0;
    of_reveal_hidden_symbols();
    return 1;
}

void PanelGame::of_bigstone_pass_effects() {
    LevelModel* m = model();
    if (!m) return;
    // Every struck cell of a stone hands one hit to its anchor.
    for (int r = 0; r < m->rows; ++r) {
        for (int c = 0; c < m->cols; ++c) {
            const Cell* cell = m->cell_at(r, c);
            CellClearing& rec = m->clearings[r][c];
            if (!cell->is_big_stone() || cell->bigstone_is_anchor == 1 || rec.hits.empty()) continue;
            const CellPos a = cell->bigstone_anchor;
            if (m->is_inside(a)) {
                CellClearing& anchor = m->clearings[a.row][a.col];
                anchor.of_add_hit(clear_code::plain);
                anchor.delay = rec.delay;
                anchor.source = rec.source;
            }
            reset_record(rec);
        }
    }
    // However many of its cells were struck, a stone loses at most four hits a step.
    for (int r = 0; r < m->rows; ++r) {
        for (int c = 0; c < m->cols; ++c) {
            const Cell* cell = m->cell_at(r, c);
            CellClearing& rec = m->clearings[r][c];
            if (!cell->is_big_stone() || cell->bigstone_is_anchor != 1 ||
                rec.hits.size() < static_cast<std::size_t>(kBigStoneHitsPerStep) + 1)
                continue;
            reset_record(rec);
            for (int i = 0; i < kBigStoneHitsPerStep; ++i) rec.of_add_hit(clear_code::plain);
        }
    }
}
