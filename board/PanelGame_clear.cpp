// PanelGame: the clear step and the start effect of a move.
//
// A move is resolved in clear steps. The rules write into the level model what each cell
// takes and what special each matched group creates; one clear step applies that to the
// board (PanelGame_apply.cpp), runs the queued activations one group at a time, and either
// schedules itself again after the group's delay (the activations wrote new hits) or hands
// over to the fall. Every later step is an action on `board_root`, so removing the board
// ends the chain.
#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardEffects.h"
#include "board/BoardHost.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Clock.h"
#include "platform/engine/SpriteFrame.h"
#include "rules/BoardRules.h"
#include "rules/LevelTargets.h"

namespace {

constexpr const char* kSoundBombLineStart = "quillopaz_sound/sound_tool_bomb_line_start.mp3";
constexpr const char* kSoundToolTool = "quillopaz_sound/sound_tool_tool_light.mp3";
constexpr const char* kFootclothPicture = "footcloth.png";

// Start movies of the combinations, "_x" for a swap within a row, "_y" across rows.
constexpr const char* kMovieSameSameX = "csb/tessarune_effect_2021/eff_same_double1_bomb_x.csb";
constexpr const char* kMovieSameSameY = "csb/tessarune_effect_2021/eff_same_double1_bomb_y.csb";
constexpr const char* kMovieBombLineX = "csb/tessarune_effect_2021/eff_bomb_line_x.csb";
constexpr const char* kMovieBombLineY = "csb/tessarune_effect_2021/eff_bomb_line_y.csb";
constexpr const char* kMovieToolToolX = "csb/tessarune_effect_2021/eff_tool_tool_x.csb";
constexpr const char* kMovieToolToolY = "csb/tessarune_effect_2021/eff_tool_tool_y.csb";

// Seconds from an accepted move to its first clear step.
constexpr float kStartPlain = 0.3f;  // plain swaps, taps and the combinations not below
constexpr float kStartTools = 0.8f;  // line + line and the fish combinations
constexpr float kStartBombs = 2.0f;  // bomb + bomb, line + bomb, colour bomb + colour bomb

// Seconds before the next clear step, by what the step ran.
constexpr double kNextAfterBoard = 0.4;         // the whole-board colour bomb
constexpr double kNextAfterOrdinary = 0.2;      // ordinary activations
constexpr double kNextAfterOrdinaryLong = 0.75; // ... when a three-row or -column cross has its second pass
constexpr double kNextAfterFish = 0.9;          // fish
constexpr float kHandOver = 0.33f;              // from the step to the fall, at least
constexpr float kHandOverPushed = 0.5f;         // while a push wave runs or a big stone went
constexpr float kHandOverFullScreen = 1.2f;     // after the full-screen blast

// Textures shorter than this name no special picture.
constexpr std::size_t kMinTextureName = 5;

// A sprite of `frame` where `slot` stands in its parent, when the frame is known.
void dress(eng::Node* slot, const std::string& frame) {
    if (!slot || !slot->parent() || !eng::sprite_frames().has_frame(frame)) return;
    TUI::of_create_sprite_by_position_frame(slot->parent(), slot->x(), slot->y(), frame, 1);
}

}  // namespace

void PanelGame::do_clear(int action) {
    // Skipped success bonus, or a full-screen blast holding the board.
    if ((layer_game && layer_game->skip_bonus()) || suspend_count > 0) return;
    LevelModel* m = model();
    if (!m || !g) return;
    LevelTargets* targets = g->level_targets.get();

    // The step starts: every piece may take one push wave again.
    input_locked = true;
    drop_mode = false;
    cells_to_clear = m->of_count_cells_with_hits();
    float delay = kHandOver;
    for (const auto& line : symbol_sprites)
        for (SymbolSprite* s : line)
            if (s) s->fresh = true;  // each piece takes one push wave per step
    if (targets) {
        if (targets->fall_count == 2 && layer_game) layer_game->of_girl_happy_chain();
        ++targets->clear_steps;
    }
    of_bigstone_pass_effects();

    // The cells take their hits; eggs hatch; matched groups become specials.
    const IntMatrix colours = m->of_get_color_matrix();
    std::vector<CellPos> eggs, good_eggs;
    do_clear_symbol(eggs, good_eggs);
    do_clear_break_eggs(eggs, good_eggs);
    do_clear_combine(colours, delay);

    // The step is applied: the records are spent.
    auto refresh_footcloth = [this, m, targets] {
        of_init_footcloth();
        if (targets) targets->done_footcloth = m->of_count_footcloth_done();
        if (layer_game) layer_game->of_refresh_target(true, kFootclothPicture);
    };
    m->rules->of_reset_all_hits();
    of_reveal_hidden_symbols();
    refresh_footcloth();

    // Targets met: from now on the refill drops plain symbols.
    if (targets && targets->is_passed()) {
        if (layer_game) layer_game->of_girl_win();
        g->level_passed = true;
    }

    // The next step: the first that applies.
    auto again = [this, action](double seconds) { run_later(seconds, [this, action] { do_clear(action); }); };
    if (m->board_tool && m->board_tool->kind == tool_kind::whole_board && !m->board_tool->cells.empty()) {
        do_clear_big_same();
        again(kNextAfterBoard);
        return;
    }
    const bool long_cross = LevelModel::is_have_tool_need_doing(m->tool_queue, tool_kind::three_cols, 2) ||
                            LevelModel::is_have_tool_need_doing(m->tool_queue, tool_kind::three_rows, 2);
    if (do_tool_needing_run(1) > 0) {
        if (layer_game) layer_game->of_girl_cheer();
        again(long_cross ? kNextAfterOrdinaryLong : kNextAfterOrdinary);
        return;
    }
    if (do_tool_needing_run(3) > 0) {
        again(group3_delay);
        return;
    }
    if (do_tool_needing_run(2) > 0) {
        again(kNextAfterFish);
        return;
    }
    if (do_charge_stone_fire() == 1) return;  // the stone starts the next step itself

    // Hand-over to the fall.
    do_clear_factory_create(delay);
    do_charge_full_create(delay);
    refresh_footcloth();
    bool pushed = false;
    for (const auto& line : symbol_sprites)
        for (const SymbolSprite* s : line) pushed = pushed || (s && s->pushed);
    if (pushed) delay = std::max(delay, kHandOverPushed);
    if (of_bigstone_check_and_clear() == 1) delay = std::max(delay, kHandOverPushed);
    if (action == clear_action::full_screen) delay = std::max(delay, kHandOverFullScreen);
    run_later(delay, [this] { do_clear_finish_wait(); });
}

float PanelGame::play_big_tool_effect(CellPos a, CellPos b, int action) {
    if (action != clear_action::swap && layer_game) layer_game->of_girl_happy_combo();
    LevelModel* m = model();
    if (!m || !m->is_inside(a) || !m->is_inside(b)) return kStartPlain;

    const bool across_rows = a.row != b.row;
    const eng::Vec2 at_b = cell_center(b.row, b.col);
    auto hide_pieces = [this, a, b] {
        for (const CellPos& p : {a, b})
            if (SymbolSprite* s = symbol_at(p.row, p.col)) s->set_visible(false);
    };
    // The special pictures of the two cells, when both name one.
    const std::string tex_a = m->cell_at(a)->of_get_special_tex();
    const std::string tex_b = m->cell_at(b)->of_get_special_tex();
    const bool dressable = tex_a.size() >= kMinTextureName && tex_b.size() >= kMinTextureName;

    switch (action) {
        case clear_action::same_same: {
            hide_pieces();
            const eng::Vec2 mid = (cell_center(a.row, a.col) + at_b) * 0.5f;
            TUI::of_create_movie_by_csb_once(effect_layer, across_rows ? kMovieSameSameY : kMovieSameSameX, mid.x,
                                             mid.y, 9, 1.5f * sprite_scale.x);
            if (g) g->play_sound(kSoundBombLineStart);
            return kStartBombs;
        }
        case clear_action::bomb_bomb:
        case clear_action::line_bomb: {
            hide_pieces();
            eng::Node* movie = TUI::of_create_movie_by_csb_once(effect_layer, across_rows ? kMovieBombLineY : kMovieBombLineX,
                                                                at_b.x, at_b.y, 9, 1.5f * sprite_scale.x);
            eng::Node* bomb1 = movie ? TUI::of_find_by_name(movie, "symbol_effect_bomb1") : nullptr;
            eng::Node* bomb2 = movie ? TUI::of_find_by_name(movie, "symbol_effect_bomb2") : nullptr;
            eng::Node* line = movie ? TUI::of_find_by_name(movie, "symbol_effect_line") : nullptr;
            if (bomb1 && bomb2 && line) {
                bomb1->set_visible(false);
                bomb2->set_visible(false);
                line->set_visible(false);
                if (dressable) {
                    // The line's picture goes to the two bomb slots and the bomb's to the line
                    // slot, whichever of the two cells holds which.
                    std::string t1 = tex_a, t2 = tex_b;
                    if (tex_a.find("bomb") != std::string::npos) std::swap(t1, t2);
                    dress(bomb1, t1);
                    dress(bomb2, t1);
                    dress(line, t2);
                }
            }
            play_panel_shake(1.8f);
            if (g) g->play_sound(kSoundBombLineStart);
            return kStartBombs;
        }
        case clear_action::line_line:
        case clear_action::fish_line:
        case clear_action::fish_bomb:
        case clear_action::fish_fish: {
            hide_pieces();
            eng::Node* movie = TUI::of_create_movie_by_csb_once(
                effect_layer, across_rows ? kMovieToolToolY : kMovieToolToolX, at_b.x, at_b.y, 9, sprite_scale.x);
            eng::Node* demo1 = movie ? TUI::of_find_by_name(movie, "effect_tool_demo1") : nullptr;
            eng::Node* demo2 = movie ? TUI::of_find_by_name(movie, "effect_tool_demo2") : nullptr;
            if (demo1 && demo2) {
                demo1->set_visible(false);
                demo2->set_visible(false);
                if (dressable) {
                    dress(demo1, tex_a);
                    dress(demo2, tex_b);
                }
            }
            play_panel_shake(0.8f);
            if (g) g->play_sound(kSoundToolTool);
            return kStartTools;
        }
        default: return kStartPlain;
    }
}

void PanelGame::of_play_sound_post(float delay, const std::string& path) {
    run_later(delay, [this, path] { of_play_sound_post_do(path); });
}
