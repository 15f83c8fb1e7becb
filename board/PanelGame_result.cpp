// PanelGame: turn end, reshuffle, the level result, the level-end hand-over, the continue
// relief and the board's callbacks.
// Placeholder bodies until this role is built: they change nothing and return neutral
// values, so the rest of the board can call them. The board shake is built (the effects'
// push waves of the biggest blasts use it).
#include "board/PanelGame.h"

#include "board/BoardEffects.h"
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

void PanelGame::do_tool_need_ending_wheel_do(int row, int col, int wheel_kind, int direction, int footcloth) {}

void PanelGame::of_release_suspend() {}

void PanelGame::on_video_box_arrived() {}
