// PanelGame: special activations, charge stones and the charge bar, colour factories and the
// in-level video gift box.
// Placeholder bodies until this role is built: they change nothing and return neutral
// values, so the rest of the board can call them.
#include "board/PanelGame.h"

int PanelGame::do_tool_needing_run(int group) { return 0; }

float PanelGame::do_clear_big_same() { return 0.4f; }

int PanelGame::do_wheel_tool_run() { return 0; }

void PanelGame::do_power_full_screen() {}

int PanelGame::do_charge_stone_fire() { return 0; }

void PanelGame::do_clear_charge_screen_end(int row, int col, int tool, int colour) {}

void PanelGame::of_charge_stone_progress_refresh(int row, int col) {}

void PanelGame::of_charge_fly_to_bar(int row, int col, int value) {}

void PanelGame::do_charge_add(int row, int col, int value) {}

int PanelGame::do_charge_full_create(float& delay) { return 0; }

bool PanelGame::do_clear_factory_create(float& delay) { return false; }

void PanelGame::do_video_active_begin(int row, int col) {}
