// PanelGame: the drop hand-over and the end-of-turn phases.
//
// The end of the delayed sound is built; the other bodies are placeholders until this role
// is built: they change nothing and return neutral values, so the rest of the board can call
// them.
#include "board/PanelGame.h"
#include "core/TovGame.h"

void PanelGame::do_clear_finish_wait() {}

void PanelGame::do_down_finish() {}

CellPos PanelGame::of_get_fall_target(int row, int col) { return kNoPos; }

void PanelGame::of_flight_done() {}

void PanelGame::of_play_sound_post_do(const std::string& path) {
    if (g) g->play_sound(path);
}

bool PanelGame::do_color_change_all() { return false; }

bool PanelGame::do_wind_move() { return false; }

bool PanelGame::do_road_move() { return false; }

bool PanelGame::do_bug_move_up() { return false; }

bool PanelGame::do_charge_gift_create() { return false; }

bool PanelGame::do_gift_box_create() { return false; }

void PanelGame::do_wait_jump_then_clear() {}

void PanelGame::of_snap_symbols_to_cells() {}
