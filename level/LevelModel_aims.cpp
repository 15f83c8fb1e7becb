// LevelModel: aims of specials (fish, colour bombs), wind, jelly bears and stone groups.
#include <algorithm>
#include <vector>

#include "level/LevelModel.h"
#include "platform/engine/Random.h"
#include "rules/LevelTargets.h"

namespace {

// A target is open while the level asks for it and it is not yet met.
bool open(std::int64_t need, std::int64_t done) { return need >= 1 && done < need; }

bool is_fish(ToolKind kind) {
    return kind == tool_kind::fish || kind == tool_kind::fish_bomb || kind == tool_kind::fish_line;
}

// Draws one entry of `list`, removes it and appends it to `out`.
void take_random(std::vector<CellPos>& list, std::vector<CellPos>& out) {
    // The list must not be empty, or the remainder divides by zero; both callers check this before
    // they call. Erasing the drawn entry means a position listed once cannot be drawn twice.
    const std::size_t k = static_cast<std::size_t>(eng::rand()) % list.size();
    out.push_back(list[k]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
}

}  // namespace

// Answers only for the bear's origin cell. The bear covers bear_rows by bear_cols cells from there
// towards higher rows and columns, and one board cell with jelly left blocks it. An origin at (2,
// 3) with 2 rows and 3 columns tests rows 2 to 3 and columns 3 to 5.
bool LevelModel::is_bear_can_clear(std::int32_t row, std::int32_t col) const {
    const Cell* origin = cell_at(row, col);
    if (!origin || origin->bear_origin_flag != 1) return false;
    // The end of the range is computed in 64 bits so that a large size cannot overflow the sum.
    for (std::int64_t r = row; r < std::int64_t{row} + origin->bear_rows; ++r) {
        for (std::int64_t c = col; c < std::int64_t{col} + origin->bear_cols; ++c) {
            // A bear reaching past the grid cannot be cleared; this test must come before the grid
            // is indexed.
            if (r >= rows || c >= cols) return false;
            const Cell& cell = *grid[r][c];
            // Cells that are not part of the board are passed over, so jelly values there do not
            // hold the bear back.
            if (cell.is_board() && cell.jelly > 0) return false;
        }
    }
    return true;
}

// Says whether a strike on this cell brings an open target forward. The refusals come first and
// win over all targets; after them the first matching target decides, and a cell matching none
// returns false. The tool kind matters only for big stones and footcloth_allowed only for the
// footcloth step.
bool LevelModel::of_is_target_area(std::int32_t row, std::int32_t col, const Cell& cell, ToolKind kind,
                                   bool footcloth_allowed) const {
    // 1, 2. Cells no strike can serve.
    const bool goods = cell.kind == cell_kind::goods_a || cell.kind == cell_kind::goods_b;
    // Goods are aimed at only while moveoil still covers them, since then there is a layer to hit.
    if (goods && cell.moveoil <= 0) return false;
    // An empty cell with its footcloth laid and no jelly left has nothing more to give.
    if (cell.kind < 0 && cell.jelly <= 0 && cell.footcloth >= 1) return false;
    // A mushroom on its last hit point is left to of_trigger_stone70_group, which removes the
    // mushrooms together. A lotus is refused until of_mark_lotus has set its mark.
    if (cell.is_ghost() || cell.wind > 0 || (cell.is_mushroom() && cell.hp < 2) ||
        (cell.is_lotus() && cell.lotus_mark == 0) || cell.covered > 0)
        return false;
    // Without a target list no cell serves, and the fish then draw from the ordinary cells.
    if (!targets) return false;
    const LevelTargets& t = *targets;

    // 3. Cake bombs serve their own target until their last hit point.
    if (open(t.need_stone_10, t.done_stone_10) && cell.is_cake_bomb_a() && cell.hp > 1) return true;
    if (open(t.need_stone_20, t.done_stone_20) && cell.is_cake_bomb_b() && cell.hp > 1) return true;
    // Must follow the two tests above and precede the jelly step: a cake bomb with hp 1 is refused
    // even with jelly on it. One with hp 2 whose own target is closed goes on and may still serve
    // a later step.
    if ((cell.is_cake_bomb_a() || cell.is_cake_bomb_b()) && cell.hp < 2) return false;

    // 4. Jelly.
    if (open(t.need_jelly, t.done_jelly) && cell.jelly > 0) return true;

    // 5. Colours: the symbol itself, then a factory of the colour.
    const std::int64_t* need_s[8] = {&t.need_s0, &t.need_s1, &t.need_s2, &t.need_s3,
                                     &t.need_s4, &t.need_s5, &t.need_s6, &t.need_s7};
    // The need and done arrays are read as pairs, and the index is also the colour compared with
    // cell.kind, so both must keep the order s0 to s7.
    const std::int64_t* done_s[8] = {&t.done_s0, &t.done_s1, &t.done_s2, &t.done_s3,
                                     &t.done_s4, &t.done_s5, &t.done_s6, &t.done_s7};
    for (int c = 0; c < 8; ++c)
        if (open(*need_s[c], *done_s[c]) && cell.kind == c) return true;
    for (int c = 0; c < 8; ++c)
        if (open(*need_s[c], *done_s[c]) && cell.is_factory_color(c)) return true;

    // 6, 7. Goods: clearing the cell lets goods above it (or feeding into it) come down.
    auto serves_goods = [&](int goods_kind) {
        // Walks up the column, towards higher rows, until the board ends or a bar_bottom stops the
        // fall. For a cell at (2, 4), goods at (5, 4) count if (3, 4) and (4, 4) are open board
        // cells; a bar_bottom at (4, 4) ends the walk before them. The bar is tested before the
        // kind, so goods in the barred cell itself do not count either.
        for (std::int32_t r = row + 1; is_inside(r, col); ++r) {
            const Cell& above = *grid[r][col];
            if (!above.is_board() || above.bar_bottom) break;
            if (above.kind == goods_kind) return true;
        }
        // Goods in the cell itself get this far only with moveoil above 0, because of the refusal
        // at the top.
        if (cell.kind == goods_kind) return true;
        // Feeding cells are looked at one link deep; the column above a source is not searched.
        for (const CellPos& p : cell.feed_links_in) {
            const Cell* source = cell_at(p);
            if (source && source->kind == goods_kind) return true;
        }
        return false;
    };
    // An empty cell has a negative kind and is left out here, as clearing it would not let
    // anything drop.
    if (open(t.need_s12, t.done_s12) && cell.kind >= 0 && serves_goods(cell_kind::goods_a)) return true;
    if (open(t.need_s13, t.done_s13) && cell.kind >= 0 && serves_goods(cell_kind::goods_b)) return true;

    // 8. Specials.
    const bool colour = cell.kind >= 0 && cell.kind <= cell_kind::colour_last;
    if (open(t.need_line, t.done_line) && colour &&
        (cell.special == special_kind::row || cell.special == special_kind::column))
        return true;
    if (open(t.need_bomb, t.done_bomb) && colour && cell.special == special_kind::bomb) return true;
    // The special of type same sits in a holder cell and not on a colour, so it cannot share the
    // colour test of the lines and bombs.
    if (open(t.need_same, t.done_same) && cell.kind == cell_kind::holder && cell.special == special_kind::same)
        return true;

    // 9. Obstacles with hit points.
    if (cell.kind == cell_kind::obstacle && cell.hp > 0) {
        if (open(t.need_stone_0, t.done_stone_0) && cell.sub_kind == obstacle_kind::stone) return true;
        if (open(t.need_stone_1, t.done_stone_1) && cell.sub_kind == obstacle_kind::stone_oil) return true;
        if (open(t.need_hardstone1, t.done_hardstone1) && cell.sub_kind == obstacle_kind::hard_stone) return true;
        if (open(t.need_firefly, t.done_firefly) && cell.sub_kind == obstacle_kind::firefly) return true;
    }

    // 10. The stone family.
    if (cell.kind == cell_kind::stone && cell.stone_hp > 0) {
        if (open(t.need_movestone, t.done_movestone) && cell.stone_variant == stone_variant::move_stone)
            return true;
        if (open(t.need_move_static_stone, t.done_move_static_stone) &&
            cell.stone_variant == stone_variant::move_static)
            return true;
        if (open(t.need_hard_move_stone, t.done_hard_move_stone) && cell.stone_variant == stone_variant::hard_move)
            return true;
    }
    // Stands outside the stone block because it needs stone_hp to be exactly 1; a bottle with 2
    // does not serve this target yet.
    if (open(t.need_bottle, t.done_bottle) && cell.is_bottle() && cell.stone_hp == 1) return true;

    // 11. Chocolate and covers.
    if (open(t.need_chocolate, t.done_chocolate) && cell.kind == cell_kind::chocolate && cell.chocolate > 0)
        return true;
    if (open(t.need_lock, t.done_lock) && cell.lock > 0) return true;
    if (open(t.need_oil, t.done_oil) && cell.oil > 0) return true;

    // 12. Footcloth spreads only from a strike that starts on it.
    if (footcloth_allowed && open(t.need_footcloth, t.done_footcloth) && cell.footcloth == 0) return true;

    // 13. Collect types.
    const std::int64_t* need_collect[9] = {&t.need_collect1, &t.need_collect2, &t.need_collect3,
                                           &t.need_collect4, &t.need_collect5, &t.need_collect6,
                                           &t.need_collect7, &t.need_collect8, &t.need_collect9};
    const std::int64_t* done_collect[9] = {&t.done_collect1, &t.done_collect2, &t.done_collect3,
                                           &t.done_collect4, &t.done_collect5, &t.done_collect6,
                                           &t.done_collect7, &t.done_collect8, &t.done_collect9};
    for (int k = 0; k < 9; ++k)
        if (open(*need_collect[k], *done_collect[k]) && cell.collect_type == k + 1) return true;

    // 14. Big stones; a fish carrying a bomb or a line aims at the stone's anchor only.
    const bool anchor_only = kind == tool_kind::fish_bomb || kind == tool_kind::fish_line;
    // A plain fish, or the kind none, may hit a big stone on any of its cells, while the two
    // carrying kinds need bigstone_is_anchor to be set.
    if (!anchor_only || cell.bigstone_is_anchor != 0) {
        const std::int64_t* need_big[8] = {&t.need_bigstone_type1, &t.need_bigstone_type2,
                                           &t.need_bigstone_type3, &t.need_bigstone_type4,
                                           &t.need_bigstone_type5, &t.need_bigstone_type6,
                                           &t.need_bigstone_type7, &t.need_bigstone_type8};
        const std::int64_t* done_big[8] = {&t.done_bigstone_type1, &t.done_bigstone_type2,
                                           &t.done_bigstone_type3, &t.done_bigstone_type4,
                                           &t.done_bigstone_type5, &t.done_bigstone_type6,
                                           &t.done_bigstone_type7, &t.done_bigstone_type8};
        // Types count from 1 and the arrays from 0: type 3 is checked against the need and done at
        // index 2.
        for (int k = 0; k < 8; ++k)
            if (open(*need_big[k], *done_big[k]) && cell.bigstone_type == k + 1) return true;
    }

    // 15. Jelly over a bear that is still on the board.
    if (open(t.need_bear, t.done_bear) && cell.jelly > 0) {
        // Reached with jelly only when the jelly target is not open, since step 4 has returned
        // otherwise. The bear's state is read from its origin cell: a flag other than 1 there
        // means that this jelly no longer helps the bear target.
        const Cell* origin = cell_at(cell.bear_origin);
        if (origin && origin->bear_origin_flag == 1) return true;
    }
    return false;
}

// Sorts the free cells into those that serve a target and the others, then draws up to n of them
// at random, serving cells first. The result is shorter than n when both lists run out. The picks
// are not reserved here: they count as taken once they stand in the fish_targets of tool_queue, so
// queue them before asking for the next fish.
std::vector<CellPos> LevelModel::of_get_fish_positions(CellPos from, CellPos to, std::int32_t n,
                                                       ToolKind kind) const {
    const Cell* from_cell = cell_at(from);
    const Cell* to_cell = cell_at(to);
    // One end of the move lying on laid footcloth is enough to make uncovered cells worth a
    // strike.
    const bool footcloth_allowed = (from_cell && from_cell->footcloth == 1) || (to_cell && to_cell->footcloth == 1);

    // Cells another queued fish already flies to.
    std::vector<std::vector<std::uint8_t>> aimed(rows, std::vector<std::uint8_t>(cols, 0));
    for (const ToolNeeding& need : tool_queue) {
        if (!is_fish(need.kind)) continue;
        // Positions outside the grid are dropped before they could index the table.
        for (const CellPos& p : need.fish_targets)
            if (is_inside(p)) aimed[p.row][p.col] = 1;
    }

    std::vector<CellPos> serving;
    std::vector<CellPos> others;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            const CellPos p{r, c};
            if (p == from || p == to || aimed[r][c]) continue;
            // Each grid slot holds a Cell, even where there is no board, so the pointer is used
            // without a null test and is_board() decides.
            const Cell& cell = *grid[r][c];
            if (!cell.is_board() || cell.wind != 0 || !cell.match_allowed) continue;
            // of_is_target_area refuses these goods as well, but that alone would put them among
            // the others, where a fish could still draw them.
            if ((cell.kind == cell_kind::goods_a || cell.kind == cell_kind::goods_b) && cell.moveoil <= 0) continue;
            (of_is_target_area(r, c, cell, kind, footcloth_allowed) ? serving : others).push_back(p);
        }
    }

    // Too many serving cells: empty ones give way first, from the end of the list.
    const std::size_t want = n > 0 ? static_cast<std::size_t>(n) : 0;
    // Going from the end keeps the indexes still to be visited valid after an erase. With want 2
    // and the list empty, full, empty, full, both empty cells go; with want 3 only the later one
    // does. Filled cells are never dropped, so the list may stay longer than want.
    for (std::size_t i = serving.size(); i-- > 0 && serving.size() > want;) {
        if (grid[serving[i].row][serving[i].col]->kind < 0) serving.erase(serving.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // With n 3, one serving cell and five others, the first pick is the serving cell and the next
    // two come from the others.
    std::vector<CellPos> result;
    // Picks after both lists ran dry add nothing, so they are not made.
    for (std::size_t i = 0; i < want && (!serving.empty() || !others.empty()); ++i)
        take_random(serving.empty() ? others : serving, result);
    return result;
}

std::vector<CellPos> LevelModel::of_get_fish_positions(CellPos from, CellPos to) const {
    return of_get_fish_positions(from, to, 1, tool_kind::none);
}

// Lists the board cells of one kind for a colour strike, leaving out both cells of the move and
// those already hit enough.
std::vector<CellPos> LevelModel::of_get_same_aims(std::int32_t kind, CellPos from, CellPos to) const {
    std::vector<CellPos> out;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            const CellPos p{r, c};
            if (p == from || p == to) continue;
            const Cell& cell = *grid[r][c];
            if (!cell.is_board() || cell.kind != kind) continue;
            // Cells whose hits so far were all taken by their covers are still worth a strike.
            const std::int64_t covers = std::int64_t{cell.lock} + cell.oil + cell.moveoil;
            // A cell with lock 1 and no oil or moveoil is listed with 0 or 1 hits but not with 2,
            // as the second hit already reaches the candy.
            const std::size_t hits = clearings[r][c].hits.size();
            if (hits == 0 || static_cast<std::int64_t>(hits) == covers) out.push_back(p);
        }
    }
    return out;
}

// Changes the model: each wind_steps entry above 4 is removed and reported as one kNoPos, ahead of
// the real positions. With the entries 5, 2 and 7 the result starts with two kNoPos and only the 2
// remains. Callers must test for kNoPos before using a result as a grid index.
std::vector<CellPos> LevelModel::of_get_wind_from_positions() {
    std::vector<CellPos> out;
    for (std::size_t i = wind_steps.size(); i-- > 0;) {
        if (wind_steps[i] > 4) {
            out.push_back(kNoPos);
            wind_steps.erase(wind_steps.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (std::int32_t r = 0; r < rows; ++r)
        for (std::int32_t c = 0; c < cols; ++c)
            if (grid[r][c]->is_board() && grid[r][c]->wind == 2) out.push_back(CellPos{r, c});
    return out;
}

std::vector<CellPos> LevelModel::of_get_wind_to_positions(std::int32_t n) const {
    std::vector<CellPos> candidates;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            const Cell& cell = *grid[r][c];
            // The whole range of sub kinds from first to last is barred, so wind does not land on
            // any part of such a cake.
            const bool cake_a = cell.kind == cell_kind::obstacle && cell.sub_kind >= obstacle_kind::cake_a_first &&
                                cell.sub_kind <= obstacle_kind::cake_a_last;
            if (cell.is_board() && cell.wind == 0 && !cake_a) candidates.push_back(CellPos{r, c});
        }
    }
    std::vector<CellPos> out;
    // Capping at the number of candidates keeps take_random off an empty list; n of 0 or less
    // picks nothing.
    const std::size_t picks = std::min(n > 0 ? static_cast<std::size_t>(n) : 0, candidates.size());
    for (std::size_t i = 0; i < picks; ++i) take_random(candidates, out);
    return out;
}

// Marks at most one square per call, the first in row order whose four cells all have hp 1. The
// scan does not look at block_marked, so a repeated call on an unchanged board finds the same
// square again.
bool LevelModel::of_mark_stone_square() {
    // Stopping one short of the last row and column keeps the three neighbours inside the grid.
    for (std::int32_t r = 0; r + 1 < rows; ++r) {
        for (std::int32_t c = 0; c + 1 < cols; ++c) {
            const Cell& corner = *grid[r][c];
            if (corner.kind != cell_kind::obstacle ||
                (corner.sub_kind != obstacle_kind::cake_a_first && corner.sub_kind != obstacle_kind::cake_b_first))
                continue;
            Cell* block[4] = {grid[r][c].get(), grid[r + 1][c].get(), grid[r + 1][c + 1].get(), grid[r][c + 1].get()};
            // Hit points of 1, 1, 2 and 1 leave the square alone: all four parts must be down to
            // the last one.
            if (std::all_of(std::begin(block), std::end(block), [](const Cell* p) { return p->hp == 1; })) {
                for (Cell* p : block) p->block_marked = true;
                return true;
            }
        }
    }
    return false;
}

// Works in two passes, so that nothing is marked unless the whole group is ready. Mushrooms with
// hp 1, 1 and 2 give false and no change; once the last is at 1, all three are marked and get a
// removal hit.
bool LevelModel::of_trigger_stone70_group() {
    bool any = false;
    for (const CellRow& row : grid) {
        for (const std::unique_ptr<Cell>& cell : row) {
            if (!cell->is_mushroom()) continue;
            if (cell->hp > 1) return false;
            any = true;
        }
    }
    // Without this a board with no mushroom would report a trigger.
    if (!any) return false;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            if (!grid[r][c]->is_mushroom()) continue;
            grid[r][c]->block_marked = true;
            clearings[r][c].of_add_hit(clear_code::mushroom_remove);
        }
    }
    return true;
}
