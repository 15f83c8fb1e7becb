// BoardRules: the clear step of one accepted move and the combinations of two specials.
#include "level/Cell.h"
#include "level/LevelModel.h"
#include "rules/BoardRules.h"

namespace {

// Wheels carry the combination they were swapped into and the way they roll; the board view
// runs the wheel with both when the cell clears.
void set_wheel(Cell& cell, int mode, int dir) {
    cell.wheel_mode = mode;
    cell.wheel_dir = dir;
}

}  // namespace

// ---- the clear step ----

int BoardRules::do_clear(CellPos p, CellPos q, ClearAction action) {
    // Only 0 is refused outright; any other code outside 1..18 starts the move (the reset
    // below) and then finds no handler, as the full-screen blast does.
    if (!model || action == clear_action::invalid) return 0;
    if (!on_board(p) || !on_board(q)) return 0;
    recent.push_back(p);
    recent.push_back(q);

    model->tool_queue.clear();
    model->tool_queue_next.clear();
    of_reset_hits();
    if (action > clear_action::wheel_wheel) return 0;  // the full-screen blast is the board's own

    switch (action) {
        case clear_action::swap:
            if (p == q) {
                add_hit(p, clear_code::plain);
            } else {
                of_find_matches(false);
                // A special swapped without a match still goes off.
                const CellPos pair[2] = {p, q};
                for (int i = 0; i < 2; ++i) {
                    const Cell* cell = cell_at(pair[i]);
                    if (!cell->is_line_bomb_fish()) continue;
                    CellClearing& rec = model->clearings[pair[i].row][pair[i].col];
                    if (rec.hits.empty()) rec.of_add_hit(clear_code::plain);
                    if (cell_at(pair[1 - i])->footcloth == 1) rec.footcloth = 1;
                }
            }
            break;
        case clear_action::line_line: do_clear_line_line(p, q); break;
        case clear_action::bomb_bomb: do_clear_bomb_bomb(p, q); break;
        case clear_action::line_bomb: do_clear_bomb_line(p, q); break;
        case clear_action::same_symbol: do_clear_same(p, q); break;
        case clear_action::same_line: do_clear_same_line(p, q); break;
        case clear_action::same_bomb:
            if (model->same_bomb_type == 2 || model->same_bomb_type == 3)
                do_clear_same_bomb2(p, q);
            else
                do_clear_same_bomb(p, q);
            break;
        case clear_action::same_same: do_clear_same_same(p, q); break;
        case clear_action::fish_same: do_clear_fish_same(p, q); break;
        case clear_action::fish_line: do_clear_fish_line(p, q); break;
        case clear_action::fish_bomb: do_clear_fish_bomb(p, q); break;
        case clear_action::fish_fish: do_clear_fish_fish(p, q); break;
        case clear_action::wheel_symbol:
        case clear_action::wheel_line:
        case clear_action::wheel_bomb:
        case clear_action::wheel_same:
        case clear_action::wheel_fish: do_clear_wheel_tov(p, q, action); break;
        case clear_action::wheel_wheel: do_clear_wheel_wheel(p, q); break;
        default: break;
    }

    of_footcloth_by_exchange_tool(action, p, q);
    do_exp_around_all();
    return count_hits();
}

void BoardRules::of_reset_hits() {
    if (!model) return;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            model->grid[r][c]->of_reset_turn_flags();
            model->clearings[r][c].of_reset();
            model->create_special[r][c] = 0;
        }
}

void BoardRules::of_footcloth_by_exchange_tool(ClearAction action, CellPos p, CellPos q) {
    if (!model || action <= clear_action::swap) return;
    const int cloth = model->of_get_footcolth_by_region({p, q}) ? 1 : 0;
    if (cloth == 0) return;
    if (Cell* a = cell_at(p)) a->footcloth = cloth;
    if (Cell* b = cell_at(q)) b->footcloth = cloth;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (!model->clearings[r][c].hits.empty()) model->clearings[r][c].footcloth = 1;
}

// ---- helpers of the combinations ----

void BoardRules::queue(const ToolNeeding& need) { model->tool_queue.push_back(need); }

std::vector<CellPos> BoardRules::cells_of_kind(int colour) const {
    std::vector<CellPos> out;
    // A colour bomb aims at a colour; an action forced on a pair whose other piece holds no
    // colour (an obstacle, goods, an empty square) aims at nothing.
    if (colour < 0 || colour > cell_kind::colour_last) return out;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (model->grid[r][c]->kind == colour) out.push_back(CellPos{r, c});
    return out;
}

CellPos BoardRules::pick(CellPos p, CellPos q, int special) const {
    if (cell_at(p)->special == special) return p;
    if (cell_at(q)->special == special) return q;
    return p;
}

int BoardRules::wheel_direction(CellPos from, CellPos to) {
    if (to.row > from.row) return 4;
    if (to.row < from.row) return 2;
    if (to.col < from.col) return 3;
    return 1;
}

// ---- combinations ----

int BoardRules::do_clear_line_line(CellPos p, CellPos q) {
    if (!model || !on_board(p) || !on_board(q)) return 0;
    add_hit(p, clear_code::plain);
    add_hit(q, clear_code::plain);
    do_tool_line_row(q, false);
    do_tool_line_col(q, false);
    cell_at(p)->in_combination = true;
    cell_at(q)->in_combination = true;
    ToolNeeding need(tool_kind::cross);
    need.pos = q;
    need.colour = cell_at(q)->kind;
    queue(need);
    return 1;
}

int BoardRules::do_clear_bomb_bomb(CellPos p, CellPos q) {
    if (!model || !on_board(p) || !on_board(q)) return 0;
    add_hit(p, clear_code::plain);
    add_hit(q, clear_code::plain);
    // Re-armed: each bomb's next blast is the big one.
    cell_at(p)->special_state = 3;
    cell_at(q)->special_state = 3;
    return 1;
}

int BoardRules::do_clear_bomb_line(CellPos p, CellPos q) {
    if (!model || !on_board(p) || !on_board(q)) return 0;
    for (int r = q.row - 1; r <= q.row + 1; ++r)
        for (int c = q.col - 1; c <= q.col + 1; ++c) blast_at(q, r, c);
    const CellPos line = cell_at(p)->special == special_kind::bomb ? q : p;
    const int colour = cell_at(line)->kind;
    for (CellPos x : {p, q}) {
        Cell* cell = cell_at(x);
        cell->in_combination = true;
        cell->special = 0;
    }
    ToolNeeding need(p.row == q.row ? tool_kind::three_rows : tool_kind::three_cols);
    need.pos = q;
    need.colour = colour;
    need.pass = 1;
    queue(need);
    return 1;
}

// A colour bomb swapped with a symbol, a line or a bomb: the colour bomb is hit and queues one
// run over every cell of the other piece's colour; the run's kind says what each aim becomes.
int BoardRules::queue_colour_bomb_run(CellPos p, CellPos q, ToolKind kind) {
    if (!model || !on_board(p) || !on_board(q)) return 0;
    const CellPos bomb = pick(p, q, special_kind::same);
    const CellPos other = bomb == p ? q : p;
    const int colour = cell_at(other)->kind;
    add_hit(bomb, clear_code::plain);
    cell_at(bomb)->in_combination = true;
    ToolNeeding need(kind);
    need.pos = bomb;
    need.colour = need.aim_colour = colour;
    need.aims = cells_of_kind(colour);
    queue(need);
    return 1;
}

int BoardRules::do_clear_same(CellPos p, CellPos q) {
    return queue_colour_bomb_run(p, q, tool_kind::same_colour);
}

int BoardRules::do_clear_same_line(CellPos p, CellPos q) {
    return queue_colour_bomb_run(p, q, tool_kind::same_to_lines);
}

int BoardRules::do_clear_same_bomb2(CellPos p, CellPos q) {
    return queue_colour_bomb_run(p, q, tool_kind::same_to_bombs);
}

int BoardRules::do_clear_same_bomb(CellPos p, CellPos q) {
    if (!model || !on_board(p) || !on_board(q)) return 0;
    const CellPos same = pick(p, q, special_kind::same);
    const CellPos other = same == p ? q : p;
    Cell* bomb = cell_at(other);
    const int colour = bomb->kind;
    add_hit(same, clear_code::plain);
    cell_at(same)->in_combination = true;
    // The bomb turns into a second colour bomb that waits to go off. Only a piece on a colour
    // symbol can: an action forced on an obstacle or an empty square leaves it as it is.
    if (bomb->of_get_color() >= 0) {
        bomb->kind = cell_kind::holder;
        bomb->special = special_kind::same;
        bomb->fire_pending = true;
        bomb->match_allowed = false;
    }
    ToolNeeding need(tool_kind::same_to_bombs);
    need.pos = same;
    need.colour = need.aim_colour = colour;
    need.aims = cells_of_kind(colour);
    queue(need);
    return 1;
}

int BoardRules::do_clear_same_same(CellPos p, CellPos q) {
    if (!model || !on_board(p) || !on_board(q)) return 0;
    add_hit(p, clear_code::same_same);
    add_hit(q, clear_code::same_same);
    cell_at(p)->in_combination = true;
    cell_at(q)->in_combination = true;
    if (!model->board_tool) model->board_tool = std::make_unique<ToolNeeding>(tool_kind::none);
    ToolNeeding& board = *model->board_tool;
    board = ToolNeeding(tool_kind::whole_board);
    board.pos = q;
    board.pos2 = p;
    board.pos3 = q;
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            const CellPos x{r, c};
            if (x == p || x == q) continue;
            if (model->grid[r][c]->can_match()) board.cells.push_back(x);
        }
    return 1;
}

int BoardRules::do_clear_fish_same(CellPos p, CellPos q) {
    if (!model || !on_board(p) || !on_board(q)) return 0;
    const CellPos same = pick(p, q, special_kind::same);
    const CellPos fish = same == p ? q : p;
    const int colour = cell_at(fish)->kind;
    add_hit(same, clear_code::plain);
    cell_at(same)->in_combination = true;
    ToolNeeding need(tool_kind::same_to_fish);
    need.pos = same;
    need.colour = need.aim_colour = colour;
    need.aims = model->of_get_same_aims(colour, p, q);
    queue(need);
    return 1;
}

// A fish swapped with a line or a bomb: both pieces are hit; one fish flies to a target
// carrying the other special, and a small blast goes off where the swap ended.
int BoardRules::queue_fish_special_run(CellPos p, CellPos q, ToolKind kind) {
    if (!model || !on_board(p) || !on_board(q)) return 0;
    const int colour = cell_at(pick(p, q, special_kind::fish))->kind;
    add_hit(p, clear_code::plain);
    add_hit(q, clear_code::plain);
    cell_at(p)->in_combination = true;
    cell_at(q)->in_combination = true;
    ToolNeeding need(kind);
    need.pos = q;
    need.colour = need.fish_colour = colour;
    need.fish_targets = model->of_get_fish_positions(p, q, 1, kind);
    queue(need);
    ToolNeeding small(tool_kind::bomb_small);
    small.pos = q;
    small.colour = colour;
    queue(small);
    return 1;
}

int BoardRules::do_clear_fish_line(CellPos p, CellPos q) {
    return queue_fish_special_run(p, q, tool_kind::fish_line);
}

int BoardRules::do_clear_fish_bomb(CellPos p, CellPos q) {
    return queue_fish_special_run(p, q, tool_kind::fish_bomb);
}

int BoardRules::do_clear_fish_fish(CellPos p, CellPos q) {
    if (!model || !on_board(p) || !on_board(q)) return 0;
    add_hit(p, clear_code::plain);
    add_hit(q, clear_code::fish_centre);
    cell_at(p)->in_combination = true;
    ToolNeeding need(tool_kind::bomb_3x3);
    need.pos = q;
    need.colour = 0;
    queue(need);
    return 1;
}

int BoardRules::do_clear_wheel_tov(CellPos p, CellPos q, ClearAction action) {
    if (!model || !on_board(p) || !on_board(q)) return 0;
    int mode = 0;
    switch (action) {
        case clear_action::wheel_symbol: mode = 0; break;
        case clear_action::wheel_line: mode = 1; break;
        case clear_action::wheel_bomb: mode = 4; break;
        case clear_action::wheel_same: mode = 2; break;
        case clear_action::wheel_fish: mode = 5; break;
        default: return 0;
    }
    add_hit(p, clear_code::plain);
    add_hit(q, clear_code::plain);
    const bool q_is_wheel = cell_at(q)->special == special_kind::wheel;
    const CellPos wheel = q_is_wheel ? q : p;
    const CellPos other = q_is_wheel ? p : q;
    set_wheel(*cell_at(wheel), mode, wheel_direction(wheel, other));
    return 1;
}

int BoardRules::do_clear_wheel(CellPos p, CellPos q) { return do_clear_wheel_tov(p, q, clear_action::wheel_symbol); }
int BoardRules::do_clear_wheel_line(CellPos p, CellPos q) { return do_clear_wheel_tov(p, q, clear_action::wheel_line); }
int BoardRules::do_clear_wheel_bomb(CellPos p, CellPos q) { return do_clear_wheel_tov(p, q, clear_action::wheel_bomb); }
int BoardRules::do_clear_wheel_same(CellPos p, CellPos q) { return do_clear_wheel_tov(p, q, clear_action::wheel_same); }
int BoardRules::do_clear_wheel_fish(CellPos p, CellPos q) { return do_clear_wheel_tov(p, q, clear_action::wheel_fish); }

int BoardRules::do_clear_wheel_wheel(CellPos p, CellPos q) {
    if (!model || !on_board(p) || !on_board(q)) return 0;
    add_hit(p, clear_code::plain);
    add_hit(q, clear_code::plain);
    set_wheel(*cell_at(p), 3, wheel_direction(p, q));
    set_wheel(*cell_at(q), 3, wheel_direction(q, p));
    return 1;
}
