// LayerGame: the dialog listener of the level, the continue of a lost level, and the two
// buttons of the layout that end or shorten a level (tap-to-continue after a win, the
// test-mode win).
//
// Every dialog of a level reports here, and the level-end flow gives its final answer here
// with a null dialog. The codes that leave the level (1, 5, 6, 9, 10, 20) end in do_close,
// which may replace the scene from inside the sender's callback; the layer defers deleting
// its panels to the end of the frame, so the sender returns safely through its own code.
#include "scene/LayerGame.h"

#include <algorithm>
#include <string>

#include "board/BoardEffects.h"
#include "board/PanelGame.h"
#include "core/DialogBase.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/TreasureStreak.h"
#include "level/Cell.h"
#include "level/LevelList.h"
#include "level/LevelModel.h"
#include "platform/engine/ui/TextBMFont.h"
#include "rules/LevelTargets.h"
#include "scene/PanelDown.h"
#include "scene/PanelUp.h"

namespace {

// Continues of a move level bring the moves up to this; a timed level's clock comes up to
// this many seconds (never above its whole budget).
constexpr std::int64_t kContinueMoves = 5;
constexpr std::int64_t kContinueMovesBelow = 4;
constexpr std::int64_t kContinueSeconds = 21;

// Every target counts as met: done := need.
void meet_every_target() {
    if (g == nullptr || !g->level_targets) return;
    for (const TargetItem& target : g->level_targets->of_get_target_list())
        if (target.need != nullptr && target.done != nullptr) *target.done = *target.need;
}

void lose_treasure_streak() {
    if (g != nullptr && g->treasure_streak) g->treasure_streak->of_fail();
}

void use_life() {
    if (g != nullptr && g->player_items) g->player_items->of_use_life();
}

// The continue's movie on a top-panel counter, at the middle of the label.
void play_on_label(eng::Node* label, const char* movie, int z) {
    if (label == nullptr || g == nullptr) return;
    const eng::Size size = label->content_size();
    TUI::of_create_movie_by_csb_once(label, movie, size.width / 2, size.height / 2, z, 0.3f * g->fit_scale_w);
}

}  // namespace

void LayerGame::doDialogAction(DialogBase* dialog, DialogAction action) {
    if (dialog != nullptr) dialog->of_close();
    if (g == nullptr) return;

    switch (action) {
        case ACTION_PLAY:
            of_show_gaming();
            break;
        case ACTION_START_CLOSED:
            do_close(false);
            break;
        case ACTION_FINISH_RETRY:
            g->of_retry();
            do_close(true);
            break;
        case ACTION_FINISH_MENU:
            do_close(false);
            break;
        case ACTION_PAUSE_RESUME:
            input_on = true;
            if (panel_game && panel_game->board_root != nullptr) panel_game->board_root->set_visible(true);
            break;
        case ACTION_PAUSE_HOME:
            use_life();
            lose_treasure_streak();
            do_close(false);
            break;
        case ACTION_PAUSE_RETRY:
            g->of_retry();
            use_life();
            lose_treasure_streak();
            do_close(true);
            break;
        case ACTION_MAGIC_CLOSED:
            input_on = true;
            if (panel_down) panel_down->of_refresh();
            if (panel_up) panel_up->of_refresh_counters();
            break;
        case ACTION_CONTINUE_GIVE_UP:
            run_later(kGiveUpDelay, [this] {
                if (panel_game) panel_game->do_finish_result();
            });
            lose_treasure_streak();
            break;
        case ACTION_CONTINUE_GO:
            of_continue_level();
            break;
        case ACTION_CONTINUE_JUMP:
            meet_every_target();
            if (panel_game) panel_game->do_finish_result();
            break;
        case ACTION_MAGIC_BOUGHT:
            if (panel_down) panel_down->of_refresh();
            if (panel_up) panel_up->of_refresh_counters();
            break;
        case ACTION_FINISH_DONE:
            // The next level when the list has one; the last level of the list is replayed.
            if (g->level_list && g->level_list->has_level_index(g->level))
                g->of_next();
            else
                g->of_retry();
            do_close(true);
            break;
        case ACTION_RANK_START:
        case ACTION_SNOWMAN_START:
        case ACTION_SEVENDAY_DONE:
            of_open_level_start();
            break;
        default:
            // Any other code only closes its dialog (an award dialog's ACTION_AWARD_DONE).
            break;
    }
}

void LayerGame::of_continue_level() {
    if (g == nullptr) return;
    if (panel_game) panel_game->fail_allowed = true;
    // The continue dialog leaves its gift in the hand-over text; it stays there.
    const std::string gift = g->message;

    if (g->moves_total >= 1) {
        if (g->moves_left <= kContinueMovesBelow) g->moves_left = kContinueMoves;
        input_on = true;
        if (panel_game) panel_game->input_locked = false;
        if (panel_up) {
            panel_up->of_refresh_counters();
            panel_up->of_girl_happy_combo();
            play_on_label(panel_up->label_moves, kContinueMovie, kContinueMovieZ);
        }
    }
    if (g->time_total >= 1) {
        g->time_left = std::min(std::max(g->time_left, kContinueSeconds), g->time_total);
        input_on = true;
        if (panel_game) {
            panel_game->input_locked = false;
            panel_game->time_over_done = false;
        }
        if (panel_up) {
            panel_up->of_girl_happy_combo();
            play_on_label(panel_up->label_time, kContinueMovie, kContinueMovieZ);
        }
    }

    if (panel_game) panel_game->do_continue_relief();
    if (panel_down) panel_down->of_refresh();
    if (panel_up) panel_up->of_refresh_counters();

    if (gift != kGiftBomb || !g->level_model) return;
    for (const CellPos& p : g->level_model->of_get_finish_succ_tool_create(1)) {
        Cell* cell = g->level_model->cell_at(p);
        if (cell == nullptr || !cell->is_board()) continue;
        cell->special = special_kind::bomb;
        cell->special_state = 1;
        if (panel_game) {
            panel_game->of_init_symbol_single(p.row, p.col);
            if (panel_game->effects) panel_game->effects->of_play_movie_tool_create(p.row, p.col);
        }
        g->play_sound(kSoundCreate);
    }
}

void LayerGame::on_tap_continue() {
    skip_bonus_pressed = true;
    TUI::of_find_by_name_set_visible(layout_root_, kButtonTapContinue, false);
    if (g == nullptr) return;
    if (g->first_pass && g->level_model) {
        std::int64_t bonus = g->moves_left;
        for (const auto& row : g->level_model->grid)
            for (const auto& cell : row)
                if (cell) bonus += cell->of_get_coin_value();
        if (panel_up) panel_up->level_coins += bonus;
    }
    if (panel_game) panel_game->do_finish_result();
}

void LayerGame::on_test_win() {
    if (g == nullptr) return;
    meet_every_target();
    if (g->level_targets && g->level_targets->need_footcloth >= 1 && g->level_model)
        for (auto& row : g->level_model->grid)
            for (auto& cell : row)
                if (cell) cell->footcloth = 1;
    if (panel_game) panel_game->do_clear(1);
}
