// PanelGame: the live fall and refill.
// Placeholder bodies until this role is built: they change nothing and return neutral
// values, so the rest of the board can call them.
#include "board/PanelGame.h"

void PanelGame::update(double dt) { of_fall_frame(dt); }

void PanelGame::of_fall_frame(double dt) {}

void PanelGame::of_fall_spawn_and_start() {}

void PanelGame::of_fall_advance(double dt) {}

void PanelGame::of_map_play_through(int row, int col, int mode) {}

void PanelGame::of_pending_effect_done() {}
