// PanelGame: boosters used on the board.
// Placeholder bodies until this role is built: they change nothing and return neutral
// values, so the rest of the board can call them.
#include "board/PanelGame.h"

bool PanelGame::do_tool_apply(MagicTool& tool, int row, int col, bool moved) { return false; }

void PanelGame::of_clear_ghost_single(int row, int col) {}
