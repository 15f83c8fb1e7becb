// BoardEffects: the flights, the colour-bomb beams and the fish.
// Placeholder bodies until this role is built: they show nothing and touch no counter, so
// the activations can already call them.
#include "board/BoardEffects.h"

void BoardEffects::of_play_same_arrow(CellPos from, CellPos to, bool unused, ToolKind kind, float wobble) {}

void BoardEffects::of_create_fish_active(ToolNeeding& need) {}

void BoardEffects::of_play_fish_flights(ToolNeeding& need) {}

void BoardEffects::of_play_power_collect(float x, float y) {}
