// PanelGame: construction, geometry and the board's delayed steps.
#include "board/PanelGame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/BoardEffects.h"
#include "board/SymbolSprite.h"
#include "base/TF.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Actions.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GridNode.h"
#include "platform/engine/Layer.h"
#include "platform/engine/ParticleBatchNode.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/LayoutReader.h"

namespace {

// Capacity of each of the board's particle batches.
constexpr int kParticleCapacity = 500;

bool row_has_board_cell(const LevelModel& m, int row, int cols) {
    for (int c = 0; c < cols; ++c)
        if (const Cell* cell = m.cell_at(row, c); cell && cell->is_board()) return true;
    return false;
}

bool col_has_board_cell(const LevelModel& m, int col, int rows) {
    for (int r = 0; r < rows; ++r)
        if (const Cell* cell = m.cell_at(r, col); cell && cell->is_board()) return true;
    return false;
}

// A rows x cols matrix of one value.
template <class T>
std::vector<std::vector<T>> matrix_of(const PanelGame& b, T value) {
    return TF::create_matrix<T>(static_cast<std::uint64_t>(b.rows()), static_cast<std::uint64_t>(b.cols()), value);
}

}  // namespace

// ---------------------------------------------------------------- construction

PanelGame::PanelGame(BoardHost* host, eng::Node* layer)
    : layer_game(host), layer_node(layer), alive_(std::make_shared<const PanelGame*>(this)) {
    // Every flag and counter has its starting value from its declaration; the one-shots of
    // the end of turn and of the level result start cleared, the fail reaction allowed.
    const double now = eng::clock().now();
    last_shake_time = now;
    clear_times = matrix_of<double>(*this, 0.0);

    // Where a timer bomb's counter sits on its piece comes from a small layout made for it.
    if (eng::Node* layout = eng::ui::LayoutReader::create_node(kTimerPosLayout)) {
        if (eng::Node* pos = TUI::of_find_by_name(layout, kTimerPosNodeName)) timer_label_offset = pos->position();
    }

    of_init();
}

PanelGame::~PanelGame() {
    // Nothing the board started may call into it any more: stop every action under its root
    // (the nodes stay; the game layer removes them), and let guarded callbacks elsewhere see
    // that the board is gone.
    alive_.reset();
    effects.reset();
    if (root_ref_) root_ref_->cleanup();
}

void PanelGame::of_init() {
    const double now = eng::clock().now();
    fall_frame_count = 0;
    drop_mode = false;
    last_fall_match_check = now;
    pending_effects = 0;
    fall_match_deadline = now;
    fall_match_pending = false;

    of_init_panel();
    of_create_map();
    of_init_symbol_all();
    of_init_footcloth();
    effects = std::make_unique<BoardEffects>(board_root, this);
}

void PanelGame::of_init_panel() {
    eng::Node* panel = TUI::of_find_by_name(layer_node, kPanelNodeName);
    const float w = panel ? panel->content_size().width : 0;

    board_grid = eng::GridNode::make();
    grid_ref_ = board_grid;
    board_grid->set_position(0, 0);
    // Without its panel the board is built but stands nowhere, so nothing of it shows.
    if (panel) panel->add_child(board_grid, 0);

    board_root = eng::Node::make();
    root_ref_ = board_root;
    board_root->set_position(0, 0);
    board_grid->add_child(board_root);

    const int n = std::max(rows(), cols());
    const float cell = n > 0 ? w / static_cast<float>(n) : 0;
    cell_width = cell;
    cell_height = cell;
    origin = {(w - cell * static_cast<float>(cols())) / 2, 0};
    of_init_center_offset();
    sprite_scale = {cell * 0.0078125f, cell * 0.0078125f};

    tile_layer = of_init_back_create_batch_new("", 1, false);
    footcloth_layer = of_init_back_create_batch_new("", 1, false);
    jelly_layer = of_init_back_create_batch_new("", 2, false);
    road_layer = of_init_back_create_batch_new("", 3, false);
    obstacle_layer = of_init_back_create_batch_new("", 4, false);
    of_init_clipping_mask();
    effect_layer = of_init_back_create_batch_new("", 8, false);
    if (g && g->green_model) tile_layer->set_visible(false);

    // The clearing effects put their debris emitters into the batch at z 7 and take its
    // texture; the empty layer and the second batch stay empty.
    particle_batch = eng::ParticleBatchNode::make(kParticlePicture, kParticleCapacity);
    particle_batch->set_position(origin);
    board_root->add_child(particle_batch, 7);
    eng::Layer* spare_layer = eng::Layer::make();
    spare_layer->set_position(origin);
    board_root->add_child(spare_layer, 8);
    eng::ParticleBatchNode* spare_batch = eng::ParticleBatchNode::make(kParticlePicture, kParticleCapacity);
    spare_batch->set_position(origin);
    board_root->add_child(spare_batch, 9);
}

eng::Sprite* PanelGame::of_init_back_create_batch_new(const std::string& name, int z, bool antialias) {
    eng::Sprite* layer = eng::Sprite::make_with_frame_name(kLayerFrame);
    if (!layer) layer = eng::Sprite::make();
    layer->set_position(origin);
    layer->set_anchor({0, 0});
    board_root->add_child(layer, z);
    return layer;
}

void PanelGame::of_init_center_offset() {
    const LevelModel* m = model();
    if (!m) return;
    const int nr = rows();
    const int nc = cols();
    int bottom = 0, top = 0, left = 0, right = 0;
    for (int r = 0; r < nr && !row_has_board_cell(*m, r, nc); ++r) ++bottom;
    for (int r = nr - 1; r >= 0 && !row_has_board_cell(*m, r, nc); --r) ++top;
    for (int c = 0; c < nc && !col_has_board_cell(*m, c, nr); ++c) ++left;
    for (int c = nc - 1; c >= 0 && !col_has_board_cell(*m, c, nr); --c) ++right;
    if (std::abs(left - right) > 0.1) origin.x += static_cast<float>(right - left) * 0.5f * cell_width;
    if (std::abs(top - bottom) > 0.1) origin.y += static_cast<float>(top - bottom) * 0.5f * cell_height;
}

void PanelGame::of_init_clipping_mask() {
    const int nr = rows();
    const int nc = cols();
    const LevelModel* m = model();

    // Pieces show over the board cells and one cell beyond them vertically, so they can slide
    // in and out of the board; not above a spawner (new pieces appear out of nothing) and not
    // across a feed-link door.
    auto mask = matrix_of<int>(*this, 0);
    auto is_spawner = [m](int r, int c) {
        const Cell* cell = m ? m->cell_at(r, c) : nullptr;
        return cell && cell->spawner;
    };
    for (int r = 0; r < nr && m; ++r) {
        for (int c = 0; c < nc; ++c) {
            const Cell* cell = m->cell_at(r, c);
            if (!cell || !cell->is_board()) continue;
            mask[r][c] = 1;
            if (r > 0 && !cell->portal_out && (r < 2 || !is_spawner(r - 2, c))) mask[r - 1][c] = 1;
            if (r < nr - 1 && !cell->portal_in && !cell->spawner) mask[r + 1][c] = 1;
        }
    }

    eng::Node* stencil = eng::Node::make();
    for (int r = 0; r < nr; ++r) {
        for (int c = 0; c < nc; ++c) {
            if (!mask[r][c]) continue;
            eng::Sprite* hole = eng::Sprite::make_with_frame_name(kStencilFrame);
            if (!hole) continue;
            hole->set_scale(sprite_scale.x, sprite_scale.y);
            hole->set_position(cell_center(r, c));
            stencil->add_child(hole);
        }
    }

    eng::ClippingNode* clip = eng::ClippingNode::make(stencil);
    clip->set_content_size({static_cast<float>(nc) * cell_width, static_cast<float>(nr) * cell_height});
    clip->set_anchor({0, 0});
    clip->set_position(origin);
    board_root->add_child(clip, 6);

    symbol_layer = eng::Sprite::make_with_frame_name(kLayerFrame);
    if (!symbol_layer) symbol_layer = eng::Sprite::make();
    symbol_layer->set_position(0, 0);
    symbol_layer->set_anchor({0, 0});
    clip->add_child(symbol_layer, 1);
}

void PanelGame::of_init_symbol_all() {
    of_init_symbol_create_sp_matrix(jelly_sprites);
    footcloth_nodes = matrix_of<eng::Node*>(*this, nullptr);
    covering_nodes = matrix_of<eng::Node*>(*this, nullptr);
    bigstone_nodes = matrix_of<eng::Node*>(*this, nullptr);
    of_init_symbol_create_sp_matrix(bear_sprites);
    of_init_symbol_create_sp_matrix(symbol_sprites);
    of_init_symbol_create_sp_matrix(lock_sprites);
    of_init_symbol_create_sp_matrix(oil_sprites);
    of_init_symbol_create_sp_matrix(wind_sprites);
    of_init_symbol_create_sp_matrix(wind_move_sprites);

    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c) of_init_symbol_single(r, c);
}

void PanelGame::of_init_symbol_create_sp_matrix(NodeMatrix& matrix) { matrix = matrix_of<eng::Node*>(*this, nullptr); }

void PanelGame::of_init_symbol_create_sp_matrix(SpriteMatrix& matrix) {
    matrix = matrix_of<eng::Sprite*>(*this, nullptr);
}

void PanelGame::of_init_symbol_create_sp_matrix(SymbolMatrix& matrix) {
    matrix = matrix_of<SymbolSprite*>(*this, nullptr);
}

// ---------------------------------------------------------------- geometry

LevelModel* PanelGame::model() const { return g ? g->level_model.get() : nullptr; }

int PanelGame::rows() const {
    const LevelModel* m = model();
    return m ? std::max(m->rows, 0) : 0;
}

int PanelGame::cols() const {
    const LevelModel* m = model();
    return m ? std::max(m->cols, 0) : 0;
}

bool PanelGame::is_inside(int row, int col) const { return row >= 0 && col >= 0 && row < rows() && col < cols(); }

eng::Vec2 PanelGame::cell_center(int row, int col) const {
    return {(static_cast<float>(col) + 0.5f) * cell_width, (static_cast<float>(row) + 0.5f) * cell_height};
}

SymbolSprite* PanelGame::symbol_at(int row, int col) const {
    if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= symbol_sprites.size()) return nullptr;
    const auto& line = symbol_sprites[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(col) < line.size() ? line[static_cast<std::size_t>(col)] : nullptr;
}

// ---------------------------------------------------------------- delayed steps

eng::Action* PanelGame::run_later(double seconds, std::function<void()> fn) {
    auto* step = eng::sequence({eng::delay(seconds), eng::call(guarded(std::move(fn)))});
    board_root->run_action(step);
    return step;
}

std::function<void()> PanelGame::guarded(std::function<void()> fn) const {
    std::weak_ptr<const PanelGame*> alive = alive_;
    return [alive, fn = std::move(fn)] {
        if (alive.expired() || !fn) return;
        fn();
    };
}
