// PanelGame: the idle hint and the tutorial help.
// Placeholder bodies until this role is built: they change nothing and return neutral
// values, so the rest of the board can call them.
#include "board/PanelGame.h"

void PanelGame::of_idle_hint_tick() {}

void PanelGame::of_show_help() {}

void PanelGame::of_remove_help() {}

int PanelGame::of_create_help_mask() { return -1; }

void PanelGame::of_create_help_hand() {}
