// Cell: predicates, queries, changes and copies.
#include "level/Cell.h"

namespace {

// Accepts 0 to 7 only, so both the empty kind -1 and the colourless holder 8 fail.
bool is_colour(int kind) { return kind >= 0 && kind <= cell_kind::colour_last; }

}  // namespace

// ---- predicates ----

bool Cell::is_lotus() const {
    // The hp test makes an obstacle with no hit points left answer false even while kind and
    // sub_kind still name it.
    return is_board() && kind == cell_kind::obstacle && hp > 0 && sub_kind == obstacle_kind::lotus;
}

bool Cell::is_big_stone() const {
    return is_board() && kind == cell_kind::obstacle && hp > 0 && sub_kind == obstacle_kind::big_stone;
}

bool Cell::is_bottle() const {
    // Stone-family items keep their hit points in stone_hp, so hp is not consulted here.
    return is_board() && kind == cell_kind::stone && stone_hp > 0 && stone_variant == stone_variant::bottle;
}

bool Cell::is_ghost() const {
    return is_board() && kind == cell_kind::stone && stone_hp > 0 && stone_variant == stone_variant::ghost;
}

bool Cell::is_cake_bomb_a() const {
    return is_board() && kind == cell_kind::obstacle && hp > 0 && sub_kind >= obstacle_kind::cake_a_first &&
           sub_kind <= obstacle_kind::cake_a_last;
}

bool Cell::is_cake_bomb_b() const {
    return is_board() && kind == cell_kind::obstacle && hp > 0 && sub_kind >= obstacle_kind::cake_b_first &&
           sub_kind <= obstacle_kind::cake_b_last;
}

bool Cell::is_firefly() const {
    return is_board() && kind == cell_kind::obstacle && hp > 0 && sub_kind == obstacle_kind::firefly;
}

bool Cell::is_mushroom() const {
    return is_board() && kind == cell_kind::obstacle && hp > 0 && sub_kind == obstacle_kind::mushroom;
}

bool Cell::is_factory_color(int colour) const {
    return is_board() && kind == cell_kind::obstacle && hp > 0 && sub_kind == obstacle_kind::factory &&
           obstacle_color == colour;
}

bool Cell::is_goods() const {
    return is_board() && (kind == cell_kind::goods_a || kind == cell_kind::goods_b);
}

bool Cell::is_space() const { return is_board() && wind <= 0 && kind < 0; }

bool Cell::is_plain_symbol() const {
    // Specials 8 to 12 still count as plain; only 1 to 7 rule a symbol out.
    return is_board() && wind <= 0 && is_colour(kind) && !(special >= 1 && special <= 7) && lock <= 0 &&
           oil <= 0;
}

bool Cell::is_plain_or_empty() const {
    // With no lower bound on kind, the empty kind -1 passes as well.
    return is_board() && wind <= 0 && kind <= cell_kind::colour_last && !(special >= 1 && special <= 7) &&
           lock <= 0 && oil <= 0;
}

bool Cell::can_match() const {
    // Lock and oil do not prevent a match, and match_excluded is not consulted here.
    return is_board() && wind <= 0 && kind >= 0 && kind != cell_kind::goods_a && kind != cell_kind::goods_b &&
           match_allowed;
}

bool Cell::can_move() const { return can_drop() && !is_barred_all_round(); }

bool Cell::is_fall_blocked() const {
    // An empty square does not block by itself, and neither does moving oil.
    return !is_board() || lock > 0 || oil > 0 || wind > 0 || kind == cell_kind::obstacle ||
           kind == cell_kind::chocolate || bar_bottom;
}

bool Cell::can_fall_from(const Cell* upper, int mode) const {
    // Only the upper cell's content is tested. Whether this cell is a board cell and empty is left
    // to the caller.
    if (upper == nullptr || !upper->is_board() || upper->lock > 0 || upper->oil > 0 || upper->kind < 0 ||
        upper->kind == cell_kind::obstacle || upper->kind == cell_kind::chocolate || upper->wind > 0 ||
        upper->is_barred_all_round()) {
        return false;
    }
    if (mode == 1) return !upper->bar_bottom && !bar_top;
    // A diagonal fall needs one open path of two: down and then sideways, or sideways and then
    // down. If upper has bar_bottom in mode 2, the item can still pass when upper's bar_right and
    // this cell's bar_top are both clear.
    if (mode == 2) return (!upper->bar_bottom && !bar_left) || (!upper->bar_right && !bar_top);
    return (!upper->bar_bottom && !bar_right) || (!upper->bar_left && !bar_top);
}

// ---- queries ----

int Cell::of_get_coin_value() const {
    if (!is_board() || kind > cell_kind::holder) return 0;
    switch (special) {
        case special_kind::row:
        case special_kind::column:
        case special_kind::fish:
            return 1;
        case special_kind::bomb:
        case special_kind::same:
        case special_kind::wheel:
            return 2;
        default:
            return 0;
    }
}

int Cell::of_get_symbol_hit(const CellClearing& record) const {
    if (record.hits.empty() || !is_board() || kind > cell_kind::holder || wind > 0) return 0;
    // Each lock or oil layer uses up one code. With lock 2 and oil 1 the symbol gets hits[3], the
    // fourth code; a record of three hits gives 0.
    int index = lock + oil;
    if (index < 0) index = 0;
    if (static_cast<std::size_t>(index) >= record.hits.size()) return 0;
    return record.hits[static_cast<std::size_t>(index)];
}

int Cell::of_get_lock_hit(const CellClearing& record) const {
    if (!is_board() || kind > cell_kind::holder || wind > 0 || lock <= 0 || record.hits.empty()) return 0;
    return record.hits.front();
}

// ---- changes ----

bool Cell::of_set_special(int colour, int new_special) {
    if (colour < 0 || colour > 8 || new_special <= 0 || !is_board()) return false;
    // The holder kind drops the colour passed in, so a colour bomb or wheel reads back as colour
    // -1 from of_get_color.
    kind = (new_special == special_kind::same || new_special == special_kind::wheel) ? cell_kind::holder : colour;
    special = new_special;
    if (new_special == special_kind::bomb) special_state = 1;
    return true;
}

int Cell::do_color2() {
    // The color2 range test keeps the swap from putting -1 into kind, which would empty the cell.
    // A second call restores the first colour.
    if (!is_board() || !is_colour(kind) || color2 < 0 || color2 > 7) return 0;
    const int first = kind;
    kind = color2;
    color2 = first;
    return 1;
}

int Cell::of_reset_content() {
    kind = -1;
    // Cleared to -1 rather than special_kind::none, so code testing for an absent special must
    // accept both values.
    special = -1;
    sub_kind = 0;
    hp = 0;
    stone_hp = 0;
    stone_variant = 0;
    special_state = 0;
    timer = 0;
    timer_hold = false;
    lock = 0;
    oil = 0;
    wind = 0;
    moveoil = 0;
    have_chocolate = 0;
    have_tool = 0;
    have_obstacle = "0";
    collect_type = 0;
    return 1;
}

void Cell::of_reset_turn_flags() {
    match_allowed = true;
    hit_next = false;
    fire_pending = false;
    in_combination = false;
    match_excluded = false;
}

// ---- copies ----

void Cell::of_copy_dynamic(const Cell* from, Cell* to) {
    if (from == nullptr || to == nullptr || from == to) return;
    // Assigning through the base type copies the CellDynamic part alone and leaves the board layer
    // and covering of the target untouched.
    static_cast<CellDynamic&>(*to) = static_cast<const CellDynamic&>(*from);
}

void Cell::of_copy_all(const Cell* from, Cell* to) {
    if (from == nullptr || to == nullptr || from == to) return;
    // The feed links and the covering belong to the position, not to what is copied.
    std::vector<CellPos> links_in = std::move(to->feed_links_in);
    std::vector<CellPos> links_out = std::move(to->feed_links_out);
    const int covered = to->covered, cover_color = to->cover_color, cover_count = to->cover_count;
    const int cover_rows = to->cover_rows, cover_cols = to->cover_cols, cover_is_anchor = to->cover_is_anchor;
    const CellPos cover_anchor = to->cover_anchor;
    *to = *from;
    // Restoring must follow the whole-cell assignment, which has just overwritten these fields
    // with the source's. A new field that belongs to the position has to be saved above and put
    // back here, or it will travel with the copy.
    to->feed_links_in = std::move(links_in);
    to->feed_links_out = std::move(links_out);
    to->covered = covered;
    to->cover_color = cover_color;
    to->cover_count = cover_count;
    to->cover_rows = cover_rows;
    to->cover_cols = cover_cols;
    to->cover_anchor = cover_anchor;
    to->cover_is_anchor = cover_is_anchor;
}

// Because of_copy_all keeps the target's own links and covering, the clone has empty feed-link
// lists and default covering fields, whatever this cell holds. The caller owns it.
std::unique_ptr<Cell> Cell::of_clone() const {
    auto copy = std::make_unique<Cell>();
    of_copy_all(this, copy.get());
    return copy;
}

int Cell::do_exchange(Cell* a, Cell* b) {
    if (a == nullptr || b == nullptr) return 0;
    Cell temp;
    // The first cell is saved before it is overwritten, since its item is still needed for b.
    // Passing the same cell twice changes nothing and still returns 1.
    of_copy_all(a, &temp);
    of_copy_dynamic(b, a);
    of_copy_dynamic(&temp, b);
    return 1;
}
