// BoardRules: the possible-move search and the run of one queued activation.
#include "level/Cell.h"
#include "level/LevelModel.h"
#include "rules/BoardRules.h"

#include <bit>
#include <cstdint>

static_assert(LevelModel::kMaxCols <= board_grid::kMaxCols, "a board row must fit the grid's masks");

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
    // classification (which also asks whether both cells can swap and no bar stands between
    // them): the pairs where a special takes part, and those whose colours make a line or a
    // square.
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
        const Bits special = g.flag_row(acts, r), special_up = g.flag_row(acts, r + 1);
        right = (right | special | (special >> 1)) & across;
        up = r + 1 < rows ? up | special | special_up : 0;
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
    // The colours of a group at once, one lane each: a lane leaves two spare bits above a
    // board row, so a shift by one or two moves no bit of a row into another row; what it moves
    // into the spare bits never reaches a row again and is cleared at the end.
    const int width = g.lane_width(), lanes = g.lanes();
    const Bits group_colours = (Bits{1} << lanes) - 1;
    Lanes right_lanes = 0, up_lanes = 0;
    for (int group = 0, first = 0; first < kColours; ++group, first += lanes) {
        if (((colours >> first) & group_colours) == 0) continue;
        const Lanes b = g.packed_row(group, r), u1 = g.packed_row(group, r + 1);
        if ((b | u1) == 0) continue;  // every term below needs the colour in row r or r + 1
        const Lanes d1 = g.packed_row(group, r - 1), d2 = g.packed_row(group, r - 2);
        const Lanes u2 = g.packed_row(group, r + 2), u3 = g.packed_row(group, r + 3);
        // Neighbours of the colour in row r: bit c set when (r, c - 1) holds it (l1),
        // (r, c - 2) (l2), (r, c + 1) (r1), (r, c + 2) (r2); likewise in row r + 1.
        const Lanes l1 = b << 1, l2 = b << 2, r1 = b >> 1, r2 = b >> 2;
        const Lanes ul1 = u1 << 1, ul2 = u1 << 2, ur1 = u1 >> 1, ur2 = u1 >> 2;
        const Lanes column = (d1 & d2) | (u1 & u2) | (d1 & u1);
        const Lanes row = (l1 & l2) | (r1 & r2) | (l1 & r1);
        const Lanes row_up = (ul1 & ul2) | (ur1 & ur2) | (ul1 & ur1);

        // (r, c) and (r, c + 1) swap.
        const Lanes no_right = (l1 & (l2 | (u1 & (u1 << 1)) | (d1 & (d1 << 1)))) | column;
        const Lanes no_left = (r1 & (r2 | (u1 & (u1 >> 1)) | (d1 & (d1 >> 1)))) | column;
        right_lanes |= (no_right & r1) | ((no_left >> 1) & b);

        // (r, c) and (r + 1, c) swap.
        const Lanes no_up = row | (d1 & d2) | (d1 & ((l1 & (d1 << 1)) | (r1 & (d1 >> 1))));
        const Lanes no_down = row_up | (u2 & u3) | (u2 & ((ul1 & (u2 << 1)) | (ur1 & (u2 >> 1))));
        up_lanes |= (no_up & u1) | (no_down & b);
    }
    for (int lane = 0; lane < lanes; ++lane) {
        right |= static_cast<Bits>(right_lanes >> (lane * width));
        up |= static_cast<Bits>(up_lanes >> (lane * width));
    }
    right &= g.inside();
    up &= g.inside();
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
