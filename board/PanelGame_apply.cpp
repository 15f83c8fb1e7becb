// PanelGame: applying a clear step to the cells.
// Placeholder bodies until this role is built: they change nothing and return neutral
// values, so the rest of the board can call them.
#include "board/PanelGame.h"

void PanelGame::do_clear_symbol(std::vector<CellPos>& eggs, std::vector<CellPos>& good_eggs) {}

void PanelGame::do_clear_break_eggs(const std::vector<CellPos>& eggs, const std::vector<CellPos>& good_eggs) {}

void PanelGame::do_clear_combine(const IntMatrix& colours, float& delay) {}

void PanelGame::do_clear_symbol_add_charge(const Cell& before, const Cell& after, int row, int col) {}

void PanelGame::do_clear_symbol_add_needing(const Cell& before, const Cell& after, int row, int col,
                                            const CellClearing& record) {}
