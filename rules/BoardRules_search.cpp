// BoardRules: the possible-move search and the run of one queued activation.
#include "level/Cell.h"
#include "level/LevelModel.h"
#include "rules/BoardRules.h"

#include <bit>

std::vector<CellPos> BoardRules::of_find_move() {
    if (!model) return {};
    // A tutorial shows its own move, even when others exist.
    if (model->help_on && !model->help_points.empty()) return model->help_points;
    if (!model->helping_magic.empty() && !model->helping_magic_points.empty()) {
        if (model->helping_magic_points.size() == 1)
            return {model->helping_magic_points[0], model->helping_magic_points[0]};
        return model->helping_magic_points;
    }
    // The first move in scan order wins: a swap to the right, a swap upwards, a tap. Rows are
    // read as the scan needs them (three rows ahead), so a move low on the board is found
    // without reading the rest. Only the pairs that can be moves at all go through the full
    // classification: both cells swap, no bar between them, and either a special takes part
    // or the colours can make a line or a square.
    using namespace board_grid;
    BoardGrid& g = grid_;
    g.shape(rows, cols);
    Bits colours = 0;
    int read = 0;
    const Bits across = g.inside() >> 1;  // columns with a right-hand neighbour
    for (int r = 0; r < rows; ++r) {
        for (; read < rows && read <= r + 3; ++read) colours |= read_search_row(read);
        Bits right = 0, up = 0;
        if (switches.auto_match) plain_swaps(r, colours, right, up);
        const Bits swap = g.flag_row(swappable, r), swap_up = g.flag_row(swappable, r + 1);
        const Bits special = g.flag_row(acts, r), special_up = g.flag_row(acts, r + 1);
        right = (right | special | (special >> 1)) & swap & (swap >> 1) & ~g.flag_row(bar_right, r) & across;
        up = (up | special | special_up) & swap & swap_up & ~g.flag_row(bar_top, r);
        const Bits taps = g.flag_row(tap, r);
        for (Bits todo = right | up | taps; todo != 0; todo &= todo - 1) {
            const int c = std::countr_zero(todo);
            const Bits bit = Bits{1} << c;
            if ((right & bit) && grid_action(r, c, r, c + 1) != clear_action::invalid)
                return {CellPos{r, c}, CellPos{r, c + 1}};
            if ((up & bit) && grid_action(r, c, r + 1, c) != clear_action::invalid)
                return {CellPos{r, c}, CellPos{r + 1, c}};
            if (taps & bit) return {CellPos{r, c}};
        }
    }
    return {};
}

// For each colour k, the columns where k would complete a line of three or a 2 x 2 square
// with the cells around, leaving out the one neighbour a swap moves away: the swap partner.
// A swap of colours a and b then matches exactly when b completes a shape at the first cell
// without the second, or a at the second without the first. A swap of two cells of one colour
// changes nothing: it matches when either cell matches already. Rows up to r + 3 must be read.
void BoardRules::plain_swaps(int r, board_grid::Bits colours, board_grid::Bits& right,
                             board_grid::Bits& up) const {
    using namespace board_grid;
    const BoardGrid& g = grid_;
    // Pairs of one colour: the swap changes nothing, so it matches when either cell matches
    // now. A shape through one cell and not the other is found by the colour terms below; the
    // shapes that hold both come from the chains of equal neighbours: a line of three along the
    // pair, or a square on either side of it.
    const Bits e = g.flag_row(same_right, r), e_up = g.flag_row(same_right, r + 1),
               e_down = g.flag_row(same_right, r - 1);
    const Bits u = g.flag_row(same_up, r), u_up = g.flag_row(same_up, r + 1),
               u_down = g.flag_row(same_up, r - 1);
    right |= e & ((e << 1) | (e >> 1) | (u & e_up) | (u_down & e_down));
    up |= u & (u_down | u_up | (e & e_up) | ((e & e_up) << 1));
    for (; colours != 0; colours &= colours - 1) {
        const int k = std::countr_zero(colours);
        const Bits b = g.colour_row(k, r), u1 = g.colour_row(k, r + 1);
        if ((b | u1) == 0) continue;  // every term below needs k in row r or r + 1
        const Bits d1 = g.colour_row(k, r - 1), d2 = g.colour_row(k, r - 2);
        const Bits u2 = g.colour_row(k, r + 2), u3 = g.colour_row(k, r + 3);
        // Neighbours of k in row r: bit c set when (r, c - 1) holds k (l1), (r, c - 2) (l2),
        // (r, c + 1) (r1), (r, c + 2) (r2); likewise in row r + 1.
        const Bits l1 = b << 1, l2 = b << 2, r1 = b >> 1, r2 = b >> 2;
        const Bits ul1 = u1 << 1, ul2 = u1 << 2, ur1 = u1 >> 1, ur2 = u1 >> 2;
        const Bits column = (d1 & d2) | (u1 & u2) | (d1 & u1);
        const Bits row = (l1 & l2) | (r1 & r2) | (l1 & r1);
        const Bits row_up = (ul1 & ul2) | (ur1 & ur2) | (ul1 & ur1);

        // (r, c) and (r, c + 1) swap.
        const Bits no_right = (l1 & l2) | column | (l1 & ((u1 & (u1 << 1)) | (d1 & (d1 << 1))));
        const Bits no_left = (r1 & r2) | column | (r1 & ((u1 & (u1 >> 1)) | (d1 & (d1 >> 1))));
        right |= (no_right & r1) | ((no_left & l1) >> 1);

        // (r, c) and (r + 1, c) swap.
        const Bits no_up = row | (d1 & d2) | (d1 & ((l1 & (d1 << 1)) | (r1 & (d1 >> 1))));
        const Bits no_down = row_up | (u2 & u3) | (u2 & ((ul1 & (u2 << 1)) | (ur1 & (u2 >> 1))));
        up |= (no_up & u1) | (no_down & b);
    }
}

int BoardRules::do_need_tool_clearing(ToolNeeding& need) {
    if (!model || need.kind == tool_kind::none) return 0;
    const Cell* own = cell_at(need.pos);
    const int cloth = own ? own->footcloth : 0;
    std::vector<std::int32_t>& before = scratch_counts_;
    if (cloth == 1) {
        before.assign(static_cast<std::size_t>(rows) * cols, 0);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                before[r * cols + c] = static_cast<std::int32_t>(model->clearings[r][c].hits.size());
    }

    switch (need.kind) {
        case tool_kind::row: do_tool_line_row(need.pos, !need.skip_own_cell); break;
        case tool_kind::column: do_tool_line_col(need.pos, !need.skip_own_cell); break;
        case tool_kind::bomb_3x3: do_tool_bomb(need.pos, false); break;
        case tool_kind::bomb_small: do_tool_bomb_little(need.pos); break;
        case tool_kind::bomb_5x5: do_tool_bomb(need.pos, true); break;
        default: break;
    }
    do_tool_same(need);
    do_tool_fish(need);
    do_tool_bomb_line(need);

    // An activation set off on footcloth spreads it to everything it reached.
    if (cloth == 1) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                CellClearing& rec = model->clearings[r][c];
                if (static_cast<std::int32_t>(rec.hits.size()) > before[r * cols + c]) rec.footcloth = 1;
            }
    }
    do_exp_around_all();
    return 1;
}

int BoardRules::do_need_tool_ending(const ToolNeeding& need) { return 1; }
