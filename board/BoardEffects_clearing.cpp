// BoardEffects: the debris, bursts and sounds of cleared cells.
// Placeholder bodies until this role is built: they show nothing and play nothing, so the
// clear step can already call them.
#include "board/BoardEffects.h"

void BoardEffects::of_play_effect_clearing(CellPos cell, const Cell& before, const Cell& after,
                                           const CellClearing& record) {}
