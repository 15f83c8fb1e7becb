#pragma once
// Cell: one square of a level board, the record on which the level model, the rules and the
// board view all work. One plain record stacks every layer of the square:
//   - the board layer: is there a playable square (`map` 1), jelly, footcloth, the four bars,
//     exit, road, feed links, spawner settings, membership in a jelly bear;
//   - the covering over the square;
//   - and, in its base CellDynamic, the part that travels with the item: the item layer, what
//     stands on the square (a colour symbol, a special, an obstacle with hit points,
//     chocolate, the stone family, goods) and the covers on it (lock, oil, moving oil, wind,
//     coin), with the content hidden under an obstacle; big-stone membership; a wheel's roll;
//     the per-turn flags used by the clear step.
// Copied by value (member-wise). "Board cell" below always means `map` == 1; the other map
// values (2..5) only decorate and fail every board-cell test.
//
// Implementation split by role:
//   Cell.cpp           predicates, queries, changes and copies
//   Cell_hit.cpp       hit and clear rules, of_format
//   Cell_pictures.cpp  picture names and the fixed-type spawner drop
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "level/CellClearing.h"
#include "level/CellDynamic.h"
#include "level/CellPos.h"
#include "level/ClearCodes.h"

// Item kinds (`kind`).
namespace cell_kind {
inline constexpr int empty = -1;
inline constexpr int colour_last = 7;   // 0..7: a symbol of that colour
inline constexpr int holder = 8;        // colourless holder of a colour bomb or a wheel
inline constexpr int obstacle = 9;      // `sub_kind` tells which
inline constexpr int chocolate = 10;
inline constexpr int stone = 11;        // stone family, `stone_variant` tells which
inline constexpr int goods_a = 12;
inline constexpr int goods_b = 13;
}  // namespace cell_kind

// Obstacle sub-kinds (`sub_kind` of kind 9).
namespace obstacle_kind {
inline constexpr int stone = 0;         // optionally coloured
inline constexpr int stone_oil = 1;     // stone of the second sort
inline constexpr int cake_a_first = 10, cake_a_last = 13;
inline constexpr int cake_b_first = 20, cake_b_last = 23;
inline constexpr int factory = 30;      // colour factory; hits never take it below 1
inline constexpr int charge = 40;       // charge stone
inline constexpr int firefly = 50;
inline constexpr int hard_stone = 60;
inline constexpr int mushroom = 70;
inline constexpr int cover_piece = 80;
inline constexpr int lotus = 90;
inline constexpr int big_stone = 100;
}  // namespace obstacle_kind

// Stone family variants (`stone_variant` of kind 11).
namespace stone_variant {
inline constexpr int move_stone = 0;
inline constexpr int ghost = 1;
inline constexpr int move_static = 2;   // never swaps
inline constexpr int hard_move = 3;
inline constexpr int bottle = 4;
}  // namespace stone_variant

// Specials (`special`).
namespace special_kind {
inline constexpr int none = 0;
inline constexpr int row = 1;
inline constexpr int column = 2;
inline constexpr int legacy_row = 3;    // turned into 1 by of_format on a colour symbol
inline constexpr int bomb = 4;          // phases in `special_state`
inline constexpr int same = 5;          // colour bomb (kind 8)
inline constexpr int fish = 6;
inline constexpr int wheel = 7;         // kind 8
inline constexpr int add_seconds = 8;   // +5 seconds
inline constexpr int add_moves = 9;     // +5 moves
inline constexpr int timer_bomb = 10;   // moves left in `timer`
inline constexpr int egg = 11;
inline constexpr int lucky = 12;
}  // namespace special_kind

class Cell : public CellDynamic {
public:
    // ---- board layer ----
    int map = 1;                  // 0..5; 1 = board cell, 0 = no square, 2..5 decoration
    int jelly = 0;                // jelly layers 0..5
    int footcloth = 0;            // 0..1
    int bear_origin_flag = 0;     // 1 = origin of a jelly bear
    int bear_rows = 0;            // rows covered by that bear, 0..9
    int bear_cols = 0;            // columns covered by that bear, 0..9
    CellPos bear_origin{-1, -1};  // origin of the bear covering this cell
    bool spawner = false;         // new items enter the board through this cell
    int spawn_type = 0;           // fixed drop 0..4: none, goods, timer-bomb candy, move stone, chocolate
    int spawn_type_alt = -1;      // second fixed drop type, -1..4
    int spawn_period = 1;         // 1-in-N chance (counting spawner: every N moves), 1..10000
    int spawn_period_alt = -1;    // 1-in-N chance of the second type; of_format makes -1 into 1
    int spawn_cycle = 0;          // burst length of a counting spawner (no level section sets it)
    bool spawn_counting = false;  // counting spawner
    int spawn_counter = 0;        // moves counted since the last fixed drop
    int spawn_cycle_pos = 0;      // position in the burst
    int last_drop_color = -1;     // colour of this spawner's previous drop (refill assist)
    bool bar_top = false;         // bar on the side towards row + 1
    bool bar_left = false;
    bool bar_right = false;
    bool bar_bottom = false;
    std::vector<CellPos> feed_links_in;   // feed links of section "from"
    std::vector<CellPos> feed_links_out;  // second list of feed links of section "from"
    bool exit = false;            // goods that reach it leave the board
    bool road = false;            // conveyor road
    bool portal_in = false;       // refilled through a feed link
    bool portal_out = false;      // feeds another cell through a feed link

    // ---- covering ----
    int covered = 0;              // 1 = under a covering: the content is the second grid's cell
    int cover_color = 0;          // 0..7, colour the covering counts
    int cover_count = 0;          // 0..300, items of that colour still needed
    int cover_rows = 0;           // 0..20
    int cover_cols = 0;           // 0..20
    CellPos cover_anchor{-1, -1};
    int cover_is_anchor = 0;

    // ---- predicates ----
    bool is_board() const { return map == 1; }
    bool is_lotus() const;
    bool is_big_stone() const;
    bool is_bottle() const;
    bool is_ghost() const;
    bool is_cake_bomb_a() const;
    bool is_cake_bomb_b() const;
    bool is_firefly() const;
    bool is_mushroom() const;
    bool is_factory_color(int colour) const;
    bool is_goods() const;
    bool is_space() const;
    bool is_plain_symbol() const;
    bool is_plain_or_empty() const;
    bool is_line_bomb_fish() const;   // no board-cell test
    bool can_match() const;
    bool can_drop() const;            // inline below, with can_swap and the colour queries:
    bool can_move() const;            // the possible-move search and the clear pass ask them
    bool can_swap() const;            // of every cell
    bool is_fall_blocked() const;
    // May the item of `upper` fall into this cell? mode 1: straight down; mode 2: `upper` is
    // the upper-left neighbour; any other mode: the upper-right neighbour.
    bool can_fall_from(const Cell* upper, int mode) const;
    bool is_barred_all_round() const { return bar_top && bar_left && bar_right && bar_bottom; }

    // ---- queries ----
    int of_get_color() const;         // kind on a board cell with kind 0..7, else -1
    int of_get_special() const;       // special on a board cell with kind <= 8, else 0
    int of_get_coin_value() const;    // coins of specials 1..7 on a board cell with kind <= 8
    // The code that reaches the symbol once lock and oil have taken the codes before it.
    int of_get_symbol_hit(const CellClearing& record) const;
    // The first code of the record when it hits a lock on a symbol, else 0.
    int of_get_lock_hit(const CellClearing& record) const;

    // ---- changes ----
    // Puts special `special` of colour 0..8 on a board cell (kind 8 for colour bombs and
    // wheels, an armed bomb gets phase 1). False and no change otherwise.
    bool of_set_special(int colour, int special);
    // Swaps kind and color2 of a two-colour symbol; 1 when done.
    int do_color2();
    // Empties the item layer and its covers; jelly, coin, color2, bottle_color and the board
    // layer stay. Returns 1.
    int of_reset_content();
    // Start of a move: match_allowed true, the other per-turn flags false.
    void of_reset_turn_flags();

    // ---- copies (all do nothing when either cell is null) ----
    // The part that travels with the item: the whole CellDynamic (the item layer and its
    // covers, the six big-stone fields, a wheel's roll and the per-turn flags).
    static void of_copy_dynamic(const Cell* from, Cell* to);
    // Every field but the two feed-link lists and the seven covering fields.
    static void of_copy_all(const Cell* from, Cell* to);
    // A fresh cell with of_copy_all from this one.
    std::unique_ptr<Cell> of_clone() const;
    // The item parts of a and b change places; their board layers stay. 0 when either is null.
    static int do_exchange(Cell* a, Cell* b);

    // ---- hit and clear rules ----
    // One code takes one layer from the top of the stack: wind, moving oil, lock, oil, then
    // the item by its kind. 1 when a layer of this cell took the code.
    int do_hit(ClearCode code);
    // Feeds the record's codes to do_hit in order, stopping as each kind of item requires;
    // 1 when any code was taken.
    int do_clear(const CellClearing& record);
    // Clamps every field into its range and makes the layers agree (may draw one random
    // colour for a kind 6 or 7 symbol).
    void of_format();

    // ---- pictures (never fail: "" when there is no picture) ----
    // Picture of the item; `plain_lines` shows row and column blasters as the plain symbol.
    std::string of_get_tex_file_symbol(bool plain_lines) const;
    std::string of_get_special_name() const;   // skin of the special's animation
    std::string of_get_overlay_tex() const;    // mark laid over a colour symbol
    std::string of_get_special_tex() const;    // picture of the special alone

    // ---- spawner drops ----
    // Called on a spawner whose spawn_type is not 0: writes this time's fixed drop into
    // `out` (a fresh default cell) and answers true, or answers false for no drop. Counting
    // spawners update their counter and burst position.
    bool of_create_by_new_type(int colours, int timer_value, bool more12, bool more13, bool none12,
                               bool none13, Cell& out);
};

// ---- the predicates and queries the rules' hot passes ask of every cell ----

inline bool Cell::is_line_bomb_fish() const {
    return kind >= 0 && kind <= cell_kind::colour_last &&
           (special == special_kind::row || special == special_kind::column || special == special_kind::bomb ||
            special == special_kind::fish);
}

inline bool Cell::can_drop() const {
    return is_board() && lock <= 0 && oil <= 0 && wind <= 0 && kind >= 0 && kind != cell_kind::obstacle &&
           kind != cell_kind::chocolate;
}

inline bool Cell::can_swap() const {
    if (!can_drop()) return false;
    // A line, bomb or fish special fires where it stands, so bars cannot hold it.
    if (is_barred_all_round()) return is_line_bomb_fish() && moveoil <= 0;
    if (kind == cell_kind::stone && stone_variant == stone_variant::move_static) return false;
    return moveoil <= 0;
}

inline int Cell::of_get_color() const { return is_board() && kind >= 0 && kind <= cell_kind::colour_last ? kind : -1; }

inline int Cell::of_get_special() const { return is_board() && kind <= cell_kind::holder ? special : 0; }
