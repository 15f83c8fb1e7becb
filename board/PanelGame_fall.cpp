// PanelGame: the live fall and refill.
// Placeholder bodies until this role is built: they change nothing and return neutral
// values, so the rest of the board can call them.
#include "board/PanelGame.h"

void PanelGame::update(double dt) { of_fall_frame(dt); }

void PanelGame::of_fall_frame(double dt) {}

void PanelGame::of_fall_spawn_and_start() {}

void PanelGame::of_fall_advance(double dt) {}

void PanelGame::of_map_play_through(int row, int col, int mode) {}

// One colour-bomb beam or fish fewer in the air (each ends its pending effect exactly once,
// however its flight ends); the counter never goes below 0.
void PanelGame::of_pending_effect_done() {
    if (pending_effects > 0) --pending_effects;
}
