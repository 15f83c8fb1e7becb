#pragma once
// CellDynamic: the part of a board square that travels with what stands on it. When an item
// falls, swaps or moves under a covering, Cell::of_copy_dynamic and Cell::do_exchange copy
// this part whole, so a field added here travels with the item without further code, and a
// field of the square itself (board layer, covering, a spawner's last drop) belongs in Cell.
#include <string>

#include "level/CellPos.h"

struct CellDynamic {
    // ---- item layer and covers ----
    int kind = -1;                // -1..13, see cell_kind
    int sub_kind = 0;             // obstacle sub-kind of kind 9, see obstacle_kind
    int lotus_mark = 0;           // 1 = the lotus may take its next hit (set once per turn)
    int hp = 0;                   // hit points of a kind-9 obstacle
    bool block_marked = false;    // the multi-cell block (cake bomb, mushroom group) is marked for removal
    int obstacle_color = -1;      // -1..7, colour of a stone 0, a colour factory or a charge stone
    int charge_tool = 0;          // 0..7, decoration of a charge stone
    int stone_hp = 0;             // 0..5, hit points of a kind-11 item
    int stone_variant = 0;        // see stone_variant
    int bottle_color = -1;        // -1..5, colour shown inside a bottle
    int chocolate = 0;            // level 0..2 of a kind-10 chocolate
    int special = 0;              // 0..12, see special_kind
    int special_state = 0;        // 0..4; bomb: 1 armed, 2 fired once, 3 re-armed, 4 fired twice
    int timer = 0;                // moves left on a timer bomb, 0..30
    bool timer_hold = true;       // the timer bomb skips its next countdown
    int color2 = -1;              // second colour -1..7 of a two-colour symbol
    int lock = 0;                 // lock layers 0..3
    int oil = 0;                  // oil layers 0..2
    int coin = 0;                 // coin layer 0..2
    int wind = 0;                 // 0 none, 2 wind stands here, 1 wind struck this turn
    int moveoil = 0;              // moving-oil layers 0..2
    int have_chocolate = 0;       // chocolate level 0..2 that comes out when the obstacle goes
    int have_tool = 0;            // special 0..7 (not 3) that comes out when the obstacle goes
    std::string have_obstacle = "0";  // hidden-content code, one of "0ABCDEHIJKOPQRSTUVXY"
    int collect_type = 0;         // collect-target type 0..9

    // ---- big-stone membership ----
    int bigstone_type = 0;        // 0..8: 1..4 a 2x2 stone, 5..8 a 3x3 stone
    int bigstone_count = 0;       // hits still needed, 0..16
    int bigstone_rows = 0;
    int bigstone_cols = 0;
    CellPos bigstone_anchor{-1, -1};
    int bigstone_is_anchor = 0;

    // ---- a wheel's roll (set by the combination it was swapped into) ----
    int wheel_mode = 0;   // 0 colour symbol, 1 line, 2 colour bomb, 3 wheel, 4 bomb, 5 fish
    int wheel_dir = -1;   // 1 right, 2 down, 3 left, 4 up; -1 not set

    // ---- per-turn flags (of_reset_turn_flags at the start of every move) ----
    bool match_allowed = true;    // may take part in a match now; false once its bomb fired
    bool hit_next = false;        // hit by the next match pass (a bomb's second blast)
    bool fire_pending = false;    // the special fires in the next match pass
    bool in_combination = false;  // used in a combination of two specials: a bomb does not re-arm
    // Excluded from matching for now: the board view marks cells whose pieces are still
    // falling, so the rules leave them out of the match search. Unlike match_allowed it says
    // nothing about the item itself.
    bool match_excluded = false;
};
