// PanelGame: turn end, reshuffle, the level result, the level-end hand-over, the continue
// relief and the board's callbacks.
// Placeholder bodies until this role is built: they change nothing and return neutral
// values, so the rest of the board can call them. The board shake is built (the effects'
// push waves of the biggest blasts use it), and so are the wheel's callback and the end of
// a full-screen blast's suspension (the activations need them).
#include "board/PanelGame.h"

#include "board/BoardEffects.h"
#include "level/LevelModel.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"

namespace {

// Shakes closer together than this are one shake.
constexpr double kShakeGap = 2.0;

}  // namespace

void PanelGame::do_turn_end_check() {}

void PanelGame::do_finish_down_reset_screen_array(bool notice_off) {}

void PanelGame::do_time_over_check() {}

void PanelGame::do_finish_fail(FailReason reason) {}

void PanelGame::of_show_continue_dialog(FailReason reason) {}

void PanelGame::do_finish_succ() {}

void PanelGame::do_finish_succ_step2(std::vector<CellPos>& cells) {}

void PanelGame::do_finish_succ_create_tool(int row, int col) {}

void PanelGame::do_finish_result() {}

void PanelGame::of_show_finish() {}

void PanelGame::do_continue_relief() {}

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

void PanelGame::on_video_box_arrived() {}
