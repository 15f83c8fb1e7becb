#pragma once
// CellClearing: what happened to one cell in one clear step. The level model keeps one per
// cell ([row][col]); the rules append hit codes, the board view applies them to the cell
// (Cell::do_clear), plays the effects after `delay` and resets the record.
#include <vector>

#include "level/CellPos.h"
#include "level/ClearCodes.h"

struct CellClearing {
    std::vector<ClearCode> hits;      // every hit on the cell in this step, in arrival order
    CellPos source{-1, -1};           // position tied to the record by the board view
    std::vector<std::int32_t> colours;  // colour of each hit, index-aligned with hits; -1 = none
    std::int32_t footcloth = 0;       // 1 = footcloth spreads onto this cell when it clears
    float delay = 0;                  // seconds after the step's start; 0 = at once / not set
    ToolKind follow_kind = 0;         // activation following on this cell (14, 15), 0 = none
    CellPos follow_pos{-1, -1};       // where that follow-up starts

    // Appends one hit with its colour, keeping both lists aligned (a shorter colour list is
    // padded with -1 first).
    void of_add_hit(ClearCode code, std::int32_t colour = -1);

    // Back to the empty record: done for every cell before each swap or tap and after the
    // board view has applied a step.
    void of_reset();

    // Delay of a travelling hit that reached `pos` from `from` with `code` (pushed into
    // `hits` before the call): the first travelling hit sets it, later ones only lower it,
    // and a record that also holds a non-travelling code keeps 0.
    void of_set_effect_time_post(CellPos pos, CellPos from, ClearCode code);
};
