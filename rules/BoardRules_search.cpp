// BoardRules: the possible-move search and the run of one queued activation.
#include "level/Cell.h"
#include "level/LevelModel.h"
#include "rules/BoardRules.h"

std::vector<CellPos> BoardRules::of_find_move() {
    if (!model) return {};
    // A tutorial shows its own move, even when others exist.
    if (model->help_on && !model->help_points.empty()) return model->help_points;
    if (!model->helping_magic.empty() && !model->helping_magic_points.empty()) {
        if (model->helping_magic_points.size() == 1)
            return {model->helping_magic_points[0], model->helping_magic_points[0]};
        return model->helping_magic_points;
    }
    // The first move in scan order wins: a swap to the right, a swap upwards, a tap.
    Matrix& m = scratch_m_;
    fill_color_matrix(m, false);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (of_get_action(r, c, r, c + 1, m, true) != clear_action::invalid)
                return {CellPos{r, c}, CellPos{r, c + 1}};
            if (of_get_action(r, c, r + 1, c, m, true) != clear_action::invalid)
                return {CellPos{r, c}, CellPos{r + 1, c}};
            const Cell* cell = model->grid[r][c].get();
            if (cell->can_swap() && cell->is_line_bomb_fish()) return {CellPos{r, c}};
        }
    }
    return {};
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
