// PanelGame: the clear step and the start effect of a move.
// Placeholder bodies until this role is built: they change nothing and return neutral
// values, so the rest of the board can call them.
#include "board/PanelGame.h"

void PanelGame::do_clear(int action) {}

float PanelGame::play_big_tool_effect(CellPos a, CellPos b, int action) { return 0.3f; }

void PanelGame::of_play_sound_post(float delay, const std::string& path) {}
