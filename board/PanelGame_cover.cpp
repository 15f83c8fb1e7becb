// PanelGame: coverings, big stones and hidden contents.
// Placeholder bodies until this role is built: they change nothing and return neutral
// values, so the rest of the board can call them.
#include "board/PanelGame.h"

void PanelGame::of_covering_collect(const Cell& before, const Cell& after, int row, int col) {}

int PanelGame::of_covering_check_and_clear_single(int row, int col) { return 0; }

void PanelGame::of_reveal_hidden_symbols() {}

int PanelGame::of_bigstone_check_and_clear() { return 0; }

void PanelGame::of_bigstone_pass_effects() {}
