// BoardRules: classification of a tap or a swap into a ClearAction.
#include "level/Cell.h"
#include "level/LevelModel.h"
#include "rules/BoardRules.h"

namespace {

// What a cell brings to a combination: its special on a symbol or holder, none while it
// waits to fire, and none for a bomb that has gone off already.
int effective_special(const Cell& cell) {
    if (cell.fire_pending) return 0;
    const int s = cell.of_get_special();
    if (s == special_kind::bomb && cell.special_state != 1) return 0;
    if (s == special_kind::column) return special_kind::row;  // both are "line"
    return s;
}

// The effective special has a row in the pair table below. Asked of every cell by the search,
// so the pending flag is read only for a special.
bool in_pair_table(const Cell& cell) {
    const int s = cell.of_get_special();
    if (s < special_kind::row || s > special_kind::wheel) return false;
    return effective_special(cell) != 0;
}

// What the search needs of a cell that holds a special (or any special value but none): does
// a tap on it go off, and does a pair with it need the full classification (a combination,
// or a special swapped without a match). Kept out of the search's loop over cells, which
// sees few such cells.
enum : unsigned { kTaps = 1, kActs = 2 };
[[gnu::noinline]] unsigned search_flags(const Cell& cell) {
    const bool fires = cell.is_line_bomb_fish();
    unsigned flags = 0;
    if (fires && cell.can_swap()) flags |= kTaps;
    if (fires || in_pair_table(cell)) flags |= kActs;
    return flags;
}

// The pair table, in its order of precedence; either cell may hold either piece.
ClearAction pair_action(int a, int b, int colour_a, int colour_b) {
    using namespace special_kind;
    auto in_table = [](int s) { return s >= row && s <= wheel; };
    if (!in_table(a) && !in_table(b)) return clear_action::invalid;  // the common plain swap
    auto pair = [a, b](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
    if (pair(row, row)) return clear_action::line_line;
    if (pair(bomb, bomb)) return clear_action::bomb_bomb;
    if (pair(same, same)) return clear_action::same_same;
    if (pair(row, bomb)) return clear_action::line_bomb;
    if (pair(same, row)) return clear_action::same_line;
    if (pair(same, bomb)) return clear_action::same_bomb;
    if (pair(fish, row)) return clear_action::fish_line;
    if (pair(fish, bomb)) return clear_action::fish_bomb;
    if (pair(fish, same)) return clear_action::fish_same;
    if (pair(fish, fish)) return clear_action::fish_fish;
    if (pair(wheel, row)) return clear_action::wheel_line;
    if (pair(wheel, bomb)) return clear_action::wheel_bomb;
    if (pair(wheel, same)) return clear_action::wheel_same;
    if (pair(wheel, fish)) return clear_action::wheel_fish;
    if (pair(wheel, wheel)) return clear_action::wheel_wheel;
    auto has_colour = [](int c) { return c >= 0 && c <= 7; };
    if ((a == same && has_colour(colour_b)) || (b == same && has_colour(colour_a)))
        return clear_action::same_symbol;
    if ((a == wheel && has_colour(colour_b)) || (b == wheel && has_colour(colour_a)))
        return clear_action::wheel_symbol;
    return clear_action::invalid;
}

}  // namespace

// Would (row, col) match holding `centre` while its neighbour (orow, ocol) holds `other`?
// This is of_match on the colours with the two values exchanged, read without writing the
// exchange. Every line of three and every 2x2 square through the cell holds one of its four
// orthogonal neighbours, so the farther cells are read only when one of those shares the
// colour.
template <class Get>
bool BoardRules::swap_matches(const Get& get, int row, int col, int centre, int orow, int ocol, int other) const {
    const int c = centre;
    if (!switches.auto_match || c < 0) return false;
    auto at = [&](int i, int j) { return (i == orow && j == ocol) ? other : get(i, j); };
    const bool l1 = at(row, col - 1) == c;
    const bool r1 = at(row, col + 1) == c;
    const bool d1 = at(row - 1, col) == c;
    const bool u1 = at(row + 1, col) == c;
    if (!(l1 || r1 || d1 || u1)) return false;
    // Three in a line.
    if (l1 && (r1 || at(row, col - 2) == c)) return true;
    if (r1 && at(row, col + 2) == c) return true;
    if (d1 && (u1 || at(row - 2, col) == c)) return true;
    if (u1 && at(row + 2, col) == c) return true;
    // A 2x2 square.
    if (u1 && r1 && at(row + 1, col + 1) == c) return true;
    if (l1 && u1 && at(row + 1, col - 1) == c) return true;
    if (d1 && r1 && at(row - 1, col + 1) == c) return true;
    if (l1 && d1 && at(row - 1, col - 1) == c) return true;
    return false;
}

template <class Get>
ClearAction BoardRules::swap_action(const Get& get, int r1, int c1, int r2, int c2, bool check) const {
    if (!on_board(r1, c1) || !on_board(r2, c2)) return clear_action::invalid;
    const int dr = r1 > r2 ? r1 - r2 : r2 - r1;
    const int dc = c1 > c2 ? c1 - c2 : c2 - c1;
    if (dr + dc != 1) return clear_action::invalid;
    const Cell& a = *model->grid[r1][c1];
    const Cell& b = *model->grid[r2][c2];
    if (check && (!a.can_swap() || !b.can_swap() || of_exists_bar(r1, c1, r2, c2)))
        return clear_action::invalid;

    const int colour_a = get(r1, c1);
    const int colour_b = get(r2, c2);
    const ClearAction combo = pair_action(effective_special(a), effective_special(b), colour_a, colour_b);
    if (combo != clear_action::invalid) return combo;

    // A plain swap: valid when a line, bomb or fish special takes part or it makes a match.
    if (a.is_line_bomb_fish() || b.is_line_bomb_fish()) return clear_action::swap;
    if (swap_matches(get, r1, c1, colour_b, r2, c2, colour_a) ||
        swap_matches(get, r2, c2, colour_a, r1, c1, colour_b))
        return clear_action::swap;
    return clear_action::invalid;
}

namespace {

// Colours of a caller's matrix, which holds at least one row per board row (checked on
// entry). A row shorter than the board reads as no colour past its end.
struct MatrixColours {
    const BoardRules::Matrix& m;
    int rows, cols;
    int operator()(int i, int j) const {
        if (i < 0 || j < 0 || i >= rows || j >= cols) return -1;
        const auto& r = m[static_cast<std::size_t>(i)];
        return static_cast<std::size_t>(j) < r.size() ? r[static_cast<std::size_t>(j)] : -1;
    }
};

// Colours of the live board: the colour query of each main-grid cell.
struct LiveColours {
    const LevelModel& model;
    int rows, cols;
    int operator()(int i, int j) const {
        if (i < 0 || j < 0 || i >= rows || j >= cols) return -1;
        return model.grid[i][j]->of_get_color();
    }
};

}  // namespace

ClearAction BoardRules::of_get_action(int r1, int c1, int r2, int c2) {
    if (!model) return clear_action::invalid;
    if (r1 == r2 && c1 == c2) {
        const Cell* cell = cell_at(r1, c1);
        return cell && cell->can_swap() && cell->is_line_bomb_fish() ? clear_action::swap
                                                                     : clear_action::invalid;
    }
    // The live board is the model's colour matrix; reading it in place spares building one.
    return swap_action(LiveColours{*model, rows, cols}, r1, c1, r2, c2, false);
}

ClearAction BoardRules::of_get_action(CellPos a, CellPos b) { return of_get_action(a.row, a.col, b.row, b.col); }

ClearAction BoardRules::of_get_action(int r1, int c1, int r2, int c2, const Matrix& matrix, bool check) {
    if (!model || matrix.size() < static_cast<std::size_t>(rows)) return clear_action::invalid;
    return swap_action(MatrixColours{matrix, rows, cols}, r1, c1, r2, c2, check);
}

ClearAction BoardRules::of_get_action(CellPos a, CellPos b, const Matrix& matrix, bool check) {
    return of_get_action(a.row, a.col, b.row, b.col, matrix, check);
}

bool BoardRules::of_exists_bar(int r1, int c1, int r2, int c2) const {
    if (!on_board(r1, c1) || !on_board(r2, c2)) return true;
    const int dr = r2 - r1, dc = c2 - c1;
    const Cell& a = *model->grid[r1][c1];
    if (dr == 1 && dc == 0) return a.bar_top;
    if (dr == -1 && dc == 0) return a.bar_bottom;
    if (dr == 0 && dc == 1) return a.bar_right;
    if (dr == 0 && dc == -1) return a.bar_left;
    return true;
}

bool BoardRules::of_exists_bar(CellPos a, CellPos b) const { return of_exists_bar(a.row, a.col, b.row, b.col); }

// ---- the board read for the possible-move search ----

board_grid::Bits BoardRules::read_search_row(int r) {
    using namespace board_grid;
    BoardGrid& g = grid_;
    const int n = cols;
    const std::unique_ptr<Cell>* cells = model->grid[r].data();
    const std::int8_t* below = &g.colour(r - 1, 0);
    std::int8_t* colour_out = &g.colour(r, 0);
    // Colours, and the specials: only a cell that holds one is asked more. Whether a cell can
    // swap and where the bars stand is left to the full classification of the pairs that can
    // be moves at all.
    Bits special = 0, taps = 0, same = 0, same_below = 0;
    Bits by_colour[kColours] = {};
    int left = -1;
    for (int c = 0; c < n; ++c) {
        const Cell& cell = *cells[c];
        const Bits bit = Bits{1} << c;
        const int colour = cell.of_get_color();
        if (cell.special != special_kind::none) {
            const unsigned f = search_flags(cell);
            if (f & kTaps) taps |= bit;
            if (f & kActs) special |= bit;
        }
        if (colour >= 0) {
            by_colour[colour] |= bit;
            if (colour == left) same |= bit >> 1;
            if (colour == below[c]) same_below |= bit;
        }
        left = colour;
        colour_out[c] = static_cast<std::int8_t>(colour);  // last: the byte may alias the cell
    }
    // The colour masks into their lanes.
    Bits colours = 0;
    Lanes words[kColours] = {};
    for (int k = 0; k < kColours; ++k) {
        if (by_colour[k] == 0) continue;
        words[g.group_of(k)] |= Lanes{by_colour[k]} << g.shift_of(k);
        colours |= Bits{1} << k;
    }
    for (int group = 0; group < g.groups(); ++group) g.packed_row(group, r) = words[group];
    g.flag_row(acts, r) = special;
    g.flag_row(tap, r) = taps;
    g.flag_row(same_right, r) = same;
    g.flag_row(same_up, r) = 0;
    if (r > 0) g.flag_row(same_up, r - 1) = same_below;
    return colours;
}

ClearAction BoardRules::grid_action(int r1, int c1, int r2, int c2) const {
    return swap_action(grid_, r1, c1, r2, c2, true);
}
