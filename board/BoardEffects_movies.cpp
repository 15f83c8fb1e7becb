// BoardEffects: movies of specials being made and going off, the timer-bomb blast and the
// wheel sprite.
#include <string>

#include "board/BoardEffects.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/TUI.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"

namespace {

// Depth of the movies on their layer, over the pieces' own effects.
constexpr int kMovieZ = 9;
// How far the sweep particles of a line beam fly: past the edge of any board.
constexpr float kSweepReach = 1580;

}  // namespace

// ---------------------------------------------------------------- specials made

void BoardEffects::of_play_movie_tool_create(int row, int col) {
    // An off-board cell, or one without a piece, gets neither the pop nor the movie.
    if (!on_board(row, col)) return;
    SymbolSprite* sprite = board->symbol_at(row, col);
    if (!sprite) return;
    sprite->of_play_pop();
    const eng::Vec2 c = center(row, col);
    of_play_movie_tool_create_do(c.x, c.y, 0);
}

// Takes a point on the effect layer instead of a cell, so no piece has to stand there. The last
// argument is ignored.
void BoardEffects::of_play_movie_tool_create_do(float x, float y, int) {
    if (!board) return;
    play_movie(board->effect_layer, kMovieToolCreate, {x, y}, kMovieZ, 1.5f * scale());
}

void BoardEffects::of_play_movie_juneng_create(int row, int col) {
    if (!on_board(row, col)) return;
    SymbolSprite* sprite = board->symbol_at(row, col);
    if (!sprite) return;
    // The movie is attached to the piece itself, so it is placed in the piece's own space, where
    // half the content size is the middle. Scale 1 is enough because a child node takes on its
    // parent's scale.
    const eng::Size size = sprite->content_size();
    play_movie(sprite, kMovieCharge, {size.width / 2, size.height / 2}, kMovieZ, 1.0f);
}

// ---------------------------------------------------------------- lines

void BoardEffects::of_play_movie_line(int row, int col, int direction, int style) {
    if (!board) return;
    // Only styles 1 to kLineStyles - 1 pick a movie of their own; zero, negative and larger values
    // all fall back to movie 0.
    const int movie = (style >= 1 && style < kLineStyles) ? style : 0;
    if (eng::Node* node = play_movie(board->effect_layer, kMovieLinePrefix + std::to_string(movie) + ".csb",
                                     center(row, col), kMovieZ, scale()))
        if (direction == 2) node->set_rotation(90);
    // The sweeps follow a moment after the beam, even when its movie could not be made. The
    // arguments are captured by value because this call has returned by then.
    run_later(0.01, [this, row, col, direction, style] { of_play_movie_line_post(row, col, direction, style); });
}

void BoardEffects::of_play_movie_line_post(int row, int col, int direction, int style) {
    // Tested again because this runs as a delayed step, after the caller's own test.
    if (!board || !board->effect_layer) return;
    const eng::Vec2 c = center(row, col);
    // Two sweeps leave the cell in opposite directions. From c = (200, 300), direction 1 gives the
    // ends (1780, 300) and (-1380, 300), direction 2 gives (200, 1880) and (200, -1280).
    const eng::Vec2 reach = direction == 2 ? eng::Vec2{0, kSweepReach} : eng::Vec2{kSweepReach, 0};
    for (const eng::Vec2 end : {c + reach, c - reach}) {
        eng::ParticleSystem* sweep = eng::ParticleSystem::make_from_file(kLineSweepParticle);
        if (!sweep) return;
        sweep->set_position(c);
        sweep->set_scale(2 * scale());
        // At z 1 the sweep is drawn under the beam movie, which has kMovieZ on the same layer.
        board->effect_layer->add_child(sweep, 1);
        // After the 0.6 s flight the emitter rests for 2 s, so particles already in the air can
        // fade before it is removed.
        run_then_remove(sweep, eng::sequence({eng::move_to(0.6, end), eng::delay(2)}));
    }
}

// ---------------------------------------------------------------- bombs

void BoardEffects::of_play_movie_bomb(int row, int col, int) {
    if (!board) return;
    eng::Node* node = play_movie(board->effect_layer, kMovieBomb, center(row, col), kMovieZ, 1.2f * scale());
    // The smoke turns a different way with every blast.
    if (eng::Node* smoke = TUI::of_find_by_name(node, kBombSmokeNode))
        smoke->set_rotation(static_cast<float>(eng::rand() % 360));
}

void BoardEffects::of_play_movie_bomb_little(int row, int col, int) {
    if (!board) return;
    // The obstacle layer is at z 4 under the board root and the pieces' clip at z 6, so this blast
    // shows behind the pieces; kMovieZ orders it only within its layer. The effect layer, at z 8,
    // shows in front.
    play_movie(board->obstacle_layer, kMovieBombLittle, center(row, col), kMovieZ, scale());
}

void BoardEffects::of_play_movie_bomb_big(int row, int col, int) {
    if (!board) return;
    // The big blast has its own size, the same on every board.
    play_movie(board->obstacle_layer, kMovieBombBig, center(row, col), kMovieZ, 0.3f);
    board->of_play_sound_post(0.1f, std::string(kSoundFolder) + "word/word_cool.mp3");
}

void BoardEffects::of_play_movie_bomb_full_screen(float x, float y) {
    if (!board) return;
    play_movie(board->obstacle_layer, kMovieBombBig, {x, y}, kMovieZ, 0.5f);
    play_sound("sound_tool_samesame.mp3");
    // The blast is shake enough: the board's own shake stays off for a while.
    board->last_shake_time = eng::clock().now();
}

void BoardEffects::of_play_movie_bomb_timer_exp(int row, int col) {
    if (!board || !board->effect_layer) return;
    eng::Vec2 p = center(row, col);
    // Off the board the flash keeps the cell centre; on the board it needs a piece, and an empty
    // cell gets no flash.
    if (on_board(row, col)) {
        SymbolSprite* sprite = board->symbol_at(row, col);
        if (!sprite) return;
        // Over the counter of the piece, wherever the piece stands now.
        p = board->effect_layer->to_node_space(sprite->to_world_space(board->timer_label_offset));
    }
    eng::Sprite* flash = eng::Sprite::make_with_frame_name(kFrameTimerExp);
    if (!flash) return;
    flash->set_position(p);
    board->effect_layer->add_child(flash);
    // Each round grows the flash to 3 in 0.1 s and snaps it back to 1. The loop has no end of its
    // own; the 3 s delay below removes the flash after about 30 rounds.
    flash->run_action(eng::repeat_forever(eng::sequence({eng::scale_to(0.1, 3), eng::scale_to(0, 1)})));
    run_then_remove(flash, eng::delay(3));
}

// ---------------------------------------------------------------- wheel

eng::Sprite* BoardEffects::of_create_wheel(CellPos cell) {
    if (!board || !board->effect_layer) return nullptr;
    eng::Sprite* wheel = eng::Sprite::make_with_frame_name(kFrameWheel);
    if (!wheel) return nullptr;
    wheel->set_position(center(cell.row, cell.col));
    wheel->set_scale(scale());
    board->effect_layer->add_child(wheel);
    // One turn takes 2 s and the turning never ends by itself, so whoever receives the wheel has
    // to move it and take it off the layer.
    wheel->run_action(eng::repeat_forever(eng::rotate_by(2, 360)));
    return wheel;
}
