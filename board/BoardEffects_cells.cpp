// BoardEffects: effects on single cells: the rejected swap, the cell light, the coin burst,
// the selection highlight and the (empty) score popup.
#include <algorithm>

#include "board/BoardEffects.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/TUI.h"
#include "level/LevelModel.h"
#include "platform/engine/Actions.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/Sprite.h"

namespace {

// A rejected swap: each leg of the move there and back.
constexpr float kSwapBackLeg = 0.15f;
// Depth of the cell light over the tiles.
constexpr int kCellLightZ = 99;
// The coin burst: at most this many coins, jumping this wide, high and far up.
constexpr int kMaxCoins = 10;
constexpr float kCoinSpread = 128;
constexpr float kCoinRise = 30;
constexpr float kCoinJumpHeight = 80;
// The selection highlight shows the piece's shape where its picture is opaque enough.
constexpr float kSelectAlphaThreshold = 0.6f;

}  // namespace

void BoardEffects::of_play_swap_back(CellPos a, CellPos b) {
    if (!on_board(a.row, a.col) || !on_board(b.row, b.col)) return;
    SymbolSprite* sa = board->symbol_at(a.row, a.col);
    SymbolSprite* sb = board->symbol_at(b.row, b.col);
    if (!sa || !sb || sa->falling || sb->falling) return;
    const eng::Vec2 ca = center(a.row, a.col);
    const eng::Vec2 cb = center(b.row, b.col);
    sa->do_move_and_back(kSwapBackLeg, cb, ca);
    sb->do_move_and_back(kSwapBackLeg, ca, cb);
    play_sound("sound_no_swap.mp3");
}

void BoardEffects::of_play_cell_light(int row, int col) {
    if (!board) return;
    const eng::Vec2 c = center(row, col);
    eng::Sprite* light = TUI::of_create_sprite_by_position_frame(board->tile_layer, c.x, c.y, kFrameCellLight, kCellLightZ);
    if (!light) return;
    light->set_scale(scale());
    run_then_remove(light, eng::fade_out(0.5));
}

void BoardEffects::of_play_coin_burst(int kind, int row, int col, int count) {
    if (!board) return;
    const char* picture = kind == 2 ? "coin2.png" : "coin1.png";
    const eng::Vec2 c = center(row, col);
    const int coins = std::min(count, kMaxCoins);
    for (int i = 0; i < coins; ++i) {
        const float x = c.x + static_cast<float>(draw() - 0.5) * kCoinSpread;
        eng::Sprite* coin = eng::Sprite::make_with_frame_name(picture);
        if (!coin || !board->effect_layer) continue;
        coin->set_position(c);
        board->effect_layer->add_child(coin);
        run_then_remove(coin, eng::jump_to(0.5, {x, c.y + kCoinRise}, kCoinJumpHeight, 1));
    }
    play_sound("sound_coin.mp3");
}

eng::Node* BoardEffects::of_create_select_marker(int row, int col) {
    if (!on_board(row, col) || !board->effect_layer) return nullptr;
    const LevelModel* m = board->model();
    const Cell* cell = m ? m->cell_at(row, col) : nullptr;
    if (!cell || !cell->can_move()) return nullptr;
    SymbolSprite* sprite = board->symbol_at(row, col);
    if (!sprite) return nullptr;

    // The piece's own picture is the stencil, so the white shows the piece's shape.
    eng::Sprite* stencil = eng::Sprite::make_with_frame_name(sprite->frame_name);
    if (!stencil) stencil = eng::Sprite::make();
    eng::ClippingNode* marker = eng::ClippingNode::make(stencil);
    marker->set_alpha_threshold(kSelectAlphaThreshold);
    marker->set_position(sprite->position());
    marker->set_scale(sprite->scale_x());
    marker->set_content_size(sprite->content_size());
    board->effect_layer->add_child(marker, 0);
    if (eng::Sprite* white = eng::Sprite::make_with_file(kPictureWhite)) marker->add_child(white, 1);
    return marker;
}

void BoardEffects::of_play_score_popup(CellPos, std::int64_t, int) {}
