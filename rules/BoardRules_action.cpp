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

// The pair table, in its order of precedence; either cell may hold either piece.
ClearAction pair_action(int a, int b, int colour_a, int colour_b) {
    using namespace special_kind;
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

    const ClearAction combo = pair_action(effective_special(a), effective_special(b), get(r1, c1), get(r2, c2));
    if (combo != clear_action::invalid) return combo;

    // A plain swap: valid when it makes a match or a line, bomb or fish special takes part.
    if (a.is_line_bomb_fish() || b.is_line_bomb_fish()) return clear_action::swap;
    auto swapped = [&get, r1, c1, r2, c2](int i, int j) {
        if (i == r1 && j == c1) return get(r2, c2);
        if (i == r2 && j == c2) return get(r1, c1);
        return get(i, j);
    };
    if (match_at(swapped, r1, c1) || match_at(swapped, r2, c2)) return clear_action::swap;
    return clear_action::invalid;
}

ClearAction BoardRules::of_get_action(int r1, int c1, int r2, int c2) {
    if (!model) return clear_action::invalid;
    if (r1 == r2 && c1 == c2) {
        const Cell* cell = cell_at(r1, c1);
        return cell && cell->can_swap() && cell->is_line_bomb_fish() ? clear_action::swap
                                                                     : clear_action::invalid;
    }
    // The live board is the model's colour matrix; reading it in place spares building one.
    auto live = [this](int i, int j) { return model->grid[i][j]->of_get_color(); };
    return swap_action(live, r1, c1, r2, c2, false);
}

ClearAction BoardRules::of_get_action(CellPos a, CellPos b) { return of_get_action(a.row, a.col, b.row, b.col); }

ClearAction BoardRules::of_get_action(int r1, int c1, int r2, int c2, const Matrix& matrix, bool check) {
    if (!model || !matrix_fits(matrix)) return clear_action::invalid;
    return swap_action([&matrix](int i, int j) { return matrix[i][j]; }, r1, c1, r2, c2, check);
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
