// PanelGame: touch input and swap.
// Placeholder bodies until this role is built: they change nothing and return neutral
// values, so the rest of the board can call them.
#include "board/PanelGame.h"

CellPos PanelGame::of_get_touch_cell(eng::Vec2 point) { return kNoPos; }

void PanelGame::do_touch_apptype_1(eng::Vec2 point, bool moved, bool tap) {}

bool PanelGame::do_touch_tool(int row, int col, bool moved) { return false; }

void PanelGame::do_unlock() { input_locked = false; }

void PanelGame::do_exchange(CellPos a, CellPos b, float duration) {}
