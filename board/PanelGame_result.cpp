// PanelGame: turn end, reshuffle, the level result, the level-end hand-over, the continue
// relief and the board's callbacks.
//
// A turn ends when its cascade and its end-of-turn phases are over: timer bombs tick, lotus
// flowers grow back, a bug may escape, the move or time budget may be spent, or the board has
// no possible move left and is reshuffled (before the budget is looked at, so a board that
// is stuck on its last move is reshuffled first). The level ends in one of two sequences:
// success turns the leftover moves or seconds into line specials and fires every special
// left, failure offers the continue dialog (or ends at once when the board stays stuck).
// Both end in do_finish_result, which stores the result once and hands the level to the
// level-end flow. Every delay is an action on `board_root`.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/TF.h"
#include "board/BoardEffects.h"
#include "board/BoardHost.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelList.h"
#include "level/LevelModel.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/ui/Button.h"
#include "rules/BoardRules.h"
#include "rules/LevelTargets.h"

namespace {

// Shakes closer together than this are one shake.
constexpr double kShakeGap = 2.0;

// The level set without reshuffles and without praise words.
constexpr const char* kNoReshuffleSet = "100";

// Seconds of the turn end and the reshuffle.
constexpr double kReshuffleAfterTurn = 1.0;   // a board without a possible move is reshuffled
constexpr double kReshuffleJumpWait = 0.1;    // polls while the pieces of a reshuffle jump
constexpr double kReshuffleMatch = 1.5;       // the reshuffled board matched: clear it
constexpr double kReshuffleMove = 1.0;        // the reshuffled board has a move: settle it
constexpr double kReshuffleAgain = 3.0;       // still stuck: one more reshuffle
constexpr double kStuckFail = 2.0;            // nothing to shuffle, or stuck twice: fail
constexpr int kMaxReshuffles = 2;             // reshuffles of one stuck board before it fails
constexpr double kTimeOverPoll = 0.2;         // the time-over check waits for the cascade

// Seconds of the failure.
constexpr double kContinueDelay = 1.0;        // to the continue dialog
constexpr double kNoContinueDelay = 3.0;      // to the result when no continue is offered

// Seconds of the success sequence.
constexpr double kSuccAgain = 2.5;            // after the last target picture landed
constexpr double kSuccClear = 0.5;            // to the clear step that fires the specials left
constexpr double kSuccToolStep = 0.1;         // between two bonus specials
constexpr double kSuccToolsClear = 0.6;       // from the last bonus special to its clear step
constexpr double kSuccResult = 0.01;          // to the result when nothing is left to fire
constexpr std::int64_t kSecondsPerTool = 3;   // a bonus special of a timed level costs 3 s
constexpr std::int32_t kBonusColours = 6;

// Seconds of the result and the hand-over.
constexpr double kSkippedFade = 1.0;
constexpr double kSkippedFinish = 0.8;
constexpr double kFinishAfterBonus = 3.0;
constexpr double kSlideAway = 0.1;

// The continue relief.
constexpr int kReliefTimerAtMost = 5;         // timer bombs at this or less get more moves
constexpr int kReliefTimerMoves = 5;
constexpr double kReliefClear = 1.0;
constexpr float kReliefHammerScale = 2.0f;
constexpr int kMovieZ = 9;

// What a turn end calls a big move.
constexpr std::int64_t kPraiseCells = 60;
constexpr std::int64_t kPraiseSteps = 3;

constexpr const char* kFailCountFile = "_mmm_sss_file_xxx_1273";
constexpr const char* kContinueDialogName = "dialog_continue_csb";
constexpr const char* kTextMovesOut = "fail_moves_out";
constexpr const char* kTextTimeOut = "fail_time_out";
constexpr const char* kTextBugEscape = "fail_bug_escape";

constexpr const char* kSoundTimerBomb = "quillopaz_sound/sound_tool_bomb.mp3";
constexpr const char* kSoundTimeOver = "quillopaz_sound/sound_time_over.mp3";
constexpr const char* kSoundCreate = "quillopaz_sound/sound_create.mp3";
constexpr const char* kSoundSucc = "quillopaz_sound/sound_succ.mp3";
constexpr const char* kSoundAddCharge = "quillopaz_sound/sound_add_charge.mp3";
constexpr const char* kMovieVideoBox = "csb/tessarune_effect_2021/eff_hecheng.csb";

void play_sound(const char* path) {
    if (g) g->play_sound(path);
}

bool is_timer_bomb(const Cell& cell) {
    return cell.is_board() && cell.kind >= 0 && cell.kind <= cell_kind::colour_last &&
           cell.special == special_kind::timer_bomb;
}

// Reasons that offer the continue dialog; any other ends the level without it.
bool offers_continue(FailReason reason) {
    return reason == MOVES_OUT || reason == TIME_OUT || reason == TIMER_BOMB || reason == BUG_ESCAPED;
}

}  // namespace

// ---------------------------------------------------------------- the turn end

void PanelGame::do_turn_end_check() {
    ++turn_count;
    reshuffle_count = 0;
    LevelModel* m = model();
    if (!m || !g) return;
    LevelTargets* targets = g->level_targets.get();

    // A stuck board is reshuffled before anything else of the turn is looked at.
    if (m->rules->of_find_move().empty()) {
        run_later(kReshuffleAfterTurn, [this] { do_finish_down_reset_screen_array(false); });
        return;
    }

    // A bug that reached its way out, from the second turn end on and not in a turn in which
    // the bugs moved up.
    if (turn_count >= 2 && !bug_phase_done) {
        const std::vector<CellPos> leaving = m->of_get_ghosts_to_leave();
        if (!leaving.empty()) {
            if (layer_game) layer_game->of_play_fail_bug_up(leaving);
            do_finish_fail(BUG_ESCAPED);
            return;
        }
    }

    // Timer bombs count the turns that had a swap; one made in this turn waits for the next.
    if (swapped_this_turn >= 1) {
        swapped_this_turn = 0;
        for (int r = 0; r < m->rows; ++r) {
            for (int c = 0; c < m->cols; ++c) {
                Cell* cell = m->cell_at(r, c);
                if (!is_timer_bomb(*cell) || cell->timer_hold) continue;
                cell->timer = std::max(cell->timer - 1, 0);
                of_init_symbol_single(r, c);
            }
        }
        for (auto& line : m->grid)
            for (auto& cell : line) cell->timer_hold = false;
    }

    // A lotus that was not hit again since its last hit grows back.
    for (int r = 0; r < m->rows; ++r) {
        for (int c = 0; c < m->cols; ++c) {
            Cell* cell = m->cell_at(r, c);
            if (!cell->is_lotus()) continue;
            if (cell->lotus_mark == 1 && cell->hp == 1) {
                cell->hp = 2;
                of_init_symbol_single(r, c);
            }
            cell->lotus_mark = 1;
        }
    }

    const std::vector<CellPos> expired = m->of_get_expired_timers();
    if (!expired.empty()) {
        do_finish_fail(TIMER_BOMB);
        if (effects)
            for (const CellPos& p : expired) effects->of_play_movie_bomb_timer_exp(p.row, p.col);
        play_sound(kSoundTimerBomb);
        return;
    }

    if (g->moves_total >= 1 && g->moves_left < 1) {
        do_finish_fail(MOVES_OUT);
        return;
    }
    if (g->time_total >= 1 && g->time_left < 1) {
        input_locked = false;
        do_time_over_check();
        return;
    }

    // The move is over.
    if (targets && (targets->cleared_cells > kPraiseCells || targets->clear_steps > kPraiseSteps) &&
        g->level_model_id != kNoReshuffleSet && layer_game)
        layer_game->of_play_word_praise();
    input_locked = false;
}

// ---------------------------------------------------------------- the reshuffle

void PanelGame::do_finish_down_reset_screen_array(bool notice_off) {
    for (const auto& line : symbol_sprites) {
        for (const SymbolSprite* s : line) {
            if (s && s->jumping) {
                run_later(kReshuffleJumpWait, [this, notice_off] { do_finish_down_reset_screen_array(notice_off); });
                return;
            }
        }
    }
    LevelModel* m = model();
    if (!m || !g) return;
    if (g->level_model_id == kNoReshuffleSet) {
        input_locked = false;
        return;
    }
    if (!notice_off) ++reshuffle_count;
    input_locked = true;

    auto fail_stuck = [this] { run_later(kStuckFail, [this] { do_finish_fail(NO_MOVE); }); };
    shuffle_positions = m->of_get_shuffle_positions();
    if (shuffle_positions.size() < 2) {
        fail_stuck();
        return;
    }

    // The pairs change places; each piece jumps to its new cell.
    int swapped = 0;
    for (std::size_t i = 0; i + 1 < shuffle_positions.size(); i += 2) {
        const CellPos a = shuffle_positions[i];
        const CellPos b = shuffle_positions[i + 1];
        if (!m->is_inside(a) || !m->is_inside(b) || symbol_sprites.empty()) continue;
        Cell::do_exchange(m->cell_at(a), m->cell_at(b));
        SymbolSprite*& at_a = symbol_sprites[static_cast<std::size_t>(a.row)][static_cast<std::size_t>(a.col)];
        SymbolSprite*& at_b = symbol_sprites[static_cast<std::size_t>(b.row)][static_cast<std::size_t>(b.col)];
        std::swap(at_a, at_b);
        if (at_a) at_a->do_jump(cell_center(a.row, a.col));
        if (at_b) at_b->do_jump(cell_center(b.row, b.col));
        ++swapped;
    }
    if (swapped == 0) {
        fail_stuck();
        return;
    }
    if (!notice_off && layer_game) layer_game->of_play_word_shuffling();

    if (m->rules->of_clear_pass() > 0) {
        run_later(kReshuffleMatch, [this] { do_clear(clear_action::swap); });
    } else if (!m->rules->of_find_move().empty()) {
        run_later(kReshuffleMove, [this] { do_wait_jump_then_clear(); });
    } else if (reshuffle_count < kMaxReshuffles) {
        run_later(kReshuffleAgain, [this] { do_finish_down_reset_screen_array(false); });
    } else {
        fail_stuck();
    }
}

// ---------------------------------------------------------------- time over

void PanelGame::do_time_over_check() {
    // The cascade that still runs ends first.
    if (input_locked && !time_over_done) {
        run_later(kTimeOverPoll, [this] { do_time_over_check(); });
        return;
    }
    if (time_over_done || bonus_mode || !g) return;
    time_over_done = true;
    play_sound(kSoundTimeOver);
    const LevelTargets* targets = g->level_targets.get();
    if (targets && targets->is_passed()) {
        bonus_mode = true;
        g->level_passed = true;
        do_finish_succ();
    } else {
        do_finish_fail(TIME_OUT);
    }
}

// ---------------------------------------------------------------- failure

void PanelGame::do_finish_fail(FailReason reason) {
    if (!fail_allowed || !g) return;
    fail_allowed = false;

    if (layer_game) {
        switch (reason) {
            case MOVES_OUT: layer_game->of_play_word_no_more_move(); break;
            case TIME_OUT: layer_game->of_play_word_out_of_time(); break;
            case NO_MOVE: layer_game->of_play_word_no_more_match(); break;
            case TIMER_BOMB: layer_game->of_play_word_timer_bomb(); break;
            default: break;  // an escaped bug, or a reason without a word
        }
        if (reason != BUG_ESCAPED) layer_game->of_girl_fail();
    }
    ++g->fail_count;
    TF::write_string(kFailCountFile, TF::tostring(g->fail_count));

    if (offers_continue(reason)) {
        run_later(kContinueDelay, [this, reason] { of_show_continue_dialog(reason); });
    } else {
        run_later(kNoContinueDelay, [this] { do_finish_result(); });
    }
}

void PanelGame::of_show_continue_dialog(FailReason reason) {
    if (!g || TUI::of_find_by_name(layer_node, kContinueDialogName)) return;
    // A timer bomb shows the title of the spent moves.
    const char* text = reason == TIME_OUT ? kTextTimeOut : reason == BUG_ESCAPED ? kTextBugEscape : kTextMovesOut;
    ++g->continue_count;
    g->message = text;
    if (layer_game) layer_game->of_open_continue_dialog();
}

// ---------------------------------------------------------------- success

void PanelGame::do_finish_succ() {
    if (layer_game) layer_game->of_set_input_on(false);
    LevelModel* m = model();
    if (!m || !g) return;
    LevelTargets* targets = g->level_targets.get();

    // First entry: the win is celebrated once the last target pictures have landed.
    if (!succ_started) {
        if (layer_game) layer_game->of_girl_win();
        succ_started = true;
        const double d = layer_game ? std::max(0.0f, layer_game->of_get_target_fly_delay()) : 0.0;
        if (!win_shown) {
            win_shown = true;
            run_later(d, [this] {
                if (layer_game) layer_game->of_play_win_complete();
            });
        }
        run_later(d + kSuccAgain, [this] { do_finish_succ(); });
        if (targets) targets->clear_steps = 0;
        return;
    }

    if (g->first_pass && layer_game) layer_game->of_show_coin_award();
    m->colours = kBonusColours;
    // Every special left on the board fires in the next clear pass.
    for (const CellPos& p : m->of_get_special_candies()) {
        Cell* cell = m->cell_at(p);
        if (!cell || !cell->is_board() || cell->kind < 0 || cell->kind > cell_kind::holder) continue;
        cell->fire_pending = true;
        of_init_symbol_single(p.row, p.col);
    }

    // The moves or seconds left become line specials.
    const bool moves_left = g->moves_total > 0 && g->moves_left > 0;
    const bool seconds_left = g->time_total > 0 && g->time_left > 0;
    if (moves_left || seconds_left) {
        const std::int64_t n = g->time_total >= 1 ? (g->time_left + kSecondsPerTool - 1) / kSecondsPerTool
                                                  : g->moves_left;
        std::vector<CellPos> cells =
            m->of_get_finish_succ_tool_create(static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, 1 << 20)));
        if (!cells.empty()) {
            do_finish_succ_step2(cells);
            return;
        }
        g->moves_left = 0;
        if (layer_game) layer_game->of_refresh_counters();
    }

    if (m->rules->of_clear_pass() > 0) {
        run_later(kSuccClear, [this] { do_clear(clear_action::swap); });
    } else {
        run_later(kSuccResult, [this] { do_finish_result(); });
    }
}

void PanelGame::do_finish_succ_step2(std::vector<CellPos>& cells) {
    // The player tapped to skip the bonus: no more specials.
    if (layer_game && layer_game->skip_bonus()) return;
    LevelModel* m = model();
    if (!m || !g) return;

    if (!cells.empty()) {
        const CellPos first = cells.front();
        if (m->is_inside(first)) do_finish_succ_create_tool(first.row, first.col);
        cells.erase(cells.begin());
    }
    if (!cells.empty()) {
        // The delayed step owns the cells still to come: the caller's list is gone by then.
        run_later(kSuccToolStep, [this, rest = cells]() mutable { do_finish_succ_step2(rest); });
        return;
    }

    g->moves_left = 0;
    g->time_left = 0;
    if (layer_game) layer_game->of_refresh_counters();
    if (LevelTargets* targets = g->level_targets.get()) {
        targets->fall_count = 0;
        targets->clear_steps = 0;
    }
    if (m->rules->of_clear_pass() == 0) {
        run_later(kSuccResult, [this] { do_finish_result(); });
    } else {
        run_later(kSuccToolsClear, [this] { do_clear(clear_action::swap); });
    }
}

void PanelGame::do_finish_succ_create_tool(int row, int col) {
    LevelModel* m = model();
    Cell* cell = m ? m->cell_at(row, col) : nullptr;
    if (!cell || !g || !cell->is_plain_symbol()) return;
    cell->special = eng::rand() % 2 + 1;  // a row or a column line
    cell->fire_pending = true;
    if (LevelTargets* targets = g->level_targets.get()) {
        targets->of_add_score(targets->move_bonus);
        if (effects) effects->of_play_score_popup({row, col}, targets->move_bonus, 0);
    }
    of_init_symbol_single(row, col);
    if (effects) effects->of_play_movie_tool_create(row, col);
    if (g->moves_left > 0) --g->moves_left;
    if (g->time_left > 0) g->time_left -= std::min<std::int64_t>(g->time_left, kSecondsPerTool);
    if (layer_game) {
        layer_game->of_jump_budget_labels();
        layer_game->of_refresh_counters();
    }
    play_sound(kSoundCreate);
}

// ---------------------------------------------------------------- the result

void PanelGame::do_finish_result() {
    if (result_done || !g) return;
    result_done = true;
    LevelTargets* targets = g->level_targets.get();

    if (!targets || !targets->is_passed()) {
        if (g->player_items) {
            g->player_items->of_use_life();
            g->player_items->of_save();
        }
        of_show_finish();
        return;
    }

    targets->stars = std::max<std::int64_t>(targets->stars, 1);
    g->of_unlock_next_level();
    if (LevelList* list = g->level_list.get()) {
        const std::int64_t index = g->level - 1;
        if (index >= 0 && index < static_cast<std::int64_t>(list->entries.size())) {
            LevelEntry& entry = list->entries[static_cast<std::size_t>(index)];
            entry.stars = std::max(entry.stars, targets->stars);
            entry.best_score = std::max(entry.best_score, targets->best);
        }
        list->of_save_progress();
    }
    play_sound(kSoundSucc);
    g->of_sync_server_level_progress();

    if (layer_game && layer_game->skip_bonus()) {
        if (board_root) board_root->run_action(eng::fade_out(kSkippedFade));
        run_later(kSkippedFinish, [this] { of_show_finish(); });
    } else {
        if (layer_game) layer_game->of_play_bonus_time();
        run_later(kFinishAfterBonus, [this] { of_show_finish(); });
    }
}

void PanelGame::of_show_finish() {
    // The board slides off to the right; the level-end flow takes over.
    if (board_root && g)
        board_root->run_action(eng::move_to(kSlideAway, {2 * g->visible_size.width, board_root->y()}));
    if (layer_game) layer_game->of_open_level_end();
}

// ---------------------------------------------------------------- the continue relief

void PanelGame::do_continue_relief() {
    LevelModel* m = model();
    if (!m) return;
    bool changed = false;
    for (int r = 0; r < m->rows; ++r) {
        for (int c = 0; c < m->cols; ++c) {
            Cell* cell = m->cell_at(r, c);
            if (cell->kind == cell_kind::stone && cell->stone_variant == stone_variant::ghost) {
                // The hammer knocks the bug off the board.
                const eng::Vec2 p = cell_center(r, c);
                TUI::of_create_movie_by_csb_once(effect_layer, kMovieToolHammer, p.x, p.y, kMovieZ,
                                                 kReliefHammerScale * sprite_scale.x);
                of_clear_ghost_single(r, c);
                changed = true;
            } else if (is_timer_bomb(*cell) && cell->timer <= kReliefTimerAtMost) {
                // A short timer gets more moves and skips its next countdown.
                cell->timer += kReliefTimerMoves;
                cell->timer_hold = true;
                if (effects) effects->of_play_movie_tool_create(r, c);
                of_init_symbol_single(r, c);
                changed = true;
            }
        }
    }
    if (!changed) return;
    input_locked = true;
    run_later(kReliefClear, [this] { do_clear(clear_action::swap); });
}

// ---------------------------------------------------------------- callbacks

void PanelGame::play_panel_shake(float delay) {
    const double now = eng::clock().now();
    if (now - last_shake_time < kShakeGap || !board_root) return;
    last_shake_time = now;
    board_root->run_action(eng::sequence({eng::delay(delay), BoardEffects::create_shake(0.5f, 8, 2)}));
}

void PanelGame::do_tool_need_ending_wheel_do(int row, int col, int wheel_kind, int direction, int footcloth) {
    LevelModel* m = model();
    Cell* cell = m ? m->cell_at(row, col) : nullptr;
    // A plain colour symbol under the wheel takes the wheel's special and is struck, so it
    // goes off in the next clear step; anything else is only rolled over.
    if (cell && cell->is_board() && cell->kind >= 0 && cell->kind <= cell_kind::colour_last &&
        cell->special == special_kind::none && cell->lock <= 0 && cell->oil <= 0) {
        int special = special_kind::none;
        if (wheel_kind == 22) {
            special = special_kind::fish;
        } else if (wheel_kind == 20) {
            special = special_kind::bomb;
        } else if (wheel_kind == 18 || wheel_kind == 19 || wheel_kind == 21 || wheel_kind == 23) {
            special = direction == 1 || direction == 3 ? special_kind::column : special_kind::row;
        }
        if (special != special_kind::none) cell->of_set_special(cell->kind, special);
        CellClearing& rec = m->clearings[row][col];
        rec.of_add_hit(clear_code::plain);
        if (footcloth == 1) rec.footcloth = 1;
        of_init_symbol_single(row, col);
        if (effects) effects->of_play_movie_tool_create(row, col);
    }
    // Every scheduled cell counts, changed or not; the last one to arrive resumes the
    // cascade. A stray call after the count ran out changes nothing.
    if (wheel_cells_pending <= 0) return;
    if (--wheel_cells_pending == 0) of_wheel_resume_cascade();
}

void PanelGame::of_release_suspend() {
    if (suspend_count > 0) --suspend_count;
}

void PanelGame::on_video_box_arrived() {
    eng::Node* button = TUI::of_find_by_name(layer_node, kVideoBoxButton);
    if (!button) return;
    if (auto* widget = eng::as<eng::ui::Widget>(button)) widget->set_enabled(true);
    video_box_ready = true;
    if (eng::Node* slot = TUI::of_find_by_name(button, kVideoBoxParent)) {
        slot->set_visible(true);
        TUI::of_create_movie_by_csb_once(slot, kMovieVideoBox, 0, 0, 1, 1);
    }
    play_sound(kSoundAddCharge);
}
