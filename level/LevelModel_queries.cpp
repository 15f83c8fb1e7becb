// LevelModel: random colours, colour matrix, counts and simple tests.
#include <vector>

#include "level/LevelModel.h"
#include "platform/engine/Random.h"

// Draws a colour that does not complete a line of three or a 2x2 square with the cells around.
// Matching neighbours rule their colour out, and the draw is made among the colours that are left.
std::int32_t LevelModel::of_get_rand_symbol(std::int32_t row, std::int32_t col) {
    // The raw kind of the twelve cells around: a locked or covered candy counts with its
    // colour, and kinds that are no colour index exclude nothing.
    auto kind = [this](std::int32_t r, std::int32_t c) -> std::int32_t {
        // Rows grow upwards, so row + 1 is the cell above. Positions outside the grid read as -1.
        return is_inside(r, c) ? grid[r][c]->kind : -1;
    };
    const std::int32_t l1 = kind(row, col - 1), l2 = kind(row, col - 2);
    const std::int32_t r1 = kind(row, col + 1), r2 = kind(row, col + 2);
    const std::int32_t u1 = kind(row + 1, col), u2 = kind(row + 2, col);
    const std::int32_t d1 = kind(row - 1, col), d2 = kind(row - 2, col);
    const std::int32_t dl = kind(row - 1, col - 1), dr = kind(row - 1, col + 1);
    const std::int32_t ul = kind(row + 1, col - 1), ur = kind(row + 1, col + 1);

    // A negative colour count must not become a vector size, so it is taken as 0 here.
    std::vector<bool> excluded(colours > 0 ? colours : 0, false);
    auto exclude = [&](std::int32_t v) {
        // Two neighbours outside the grid compare equal as -1; this range test makes such a pair
        // exclude nothing.
        if (v >= 0 && v < colours) excluded[v] = true;
    };
    // Lines of three through the cell.
    if (l1 == r1 || l1 == l2) exclude(l1);
    // Equal colours above and below put the cell in the middle of a line, and two equal ones above
    // put it at the end. If u1 and d1 are both 3, colour 3 is out.
    if (u1 == d1 || u1 == u2) exclude(u1);
    if (r1 == r2) exclude(r1);
    if (d1 == d2) exclude(d1);
    // 2x2 squares holding the cell.
    if (l1 == dl && l1 == d1) exclude(l1);
    // A square needs all three other cells alike: the side neighbour, the diagonal one and the one
    // above or below.
    if (r1 == dr && r1 == d1) exclude(r1);
    if (l1 == ul && l1 == u1) exclude(l1);
    if (r1 == ur && r1 == u1) exclude(r1);

    if (colours <= 0) return 0;
    // Drawn before it is known to be needed, so a call takes two random numbers, or one when no
    // candidate is left. Moving it would shift the random sequence.
    const std::int32_t first = eng::rand() % colours;
    std::vector<std::int32_t> candidates;
    for (std::int32_t v = 0; v < colours; ++v)
        if (!excluded[v]) candidates.push_back(v);
    // The excluded values all come from the four direct neighbours, so this can happen only with
    // four colours or fewer.
    if (candidates.empty()) return first;
    return candidates[eng::rand() % static_cast<int>(candidates.size())];
}

// Neighbours are collected with repeats, which weights the draw: colours 2, 2 and 5 around give 2
// two chances in three. With no coloured neighbour it falls back to a draw from all colours.
std::int32_t LevelModel::of_get_same_color_random(std::int32_t row, std::int32_t col) {
    std::vector<std::int32_t> found;
    for (const CellPos& p : CellPos::get_around(row, col)) {
        const Cell* cell = cell_at(p);
        if (cell && cell->of_get_color() >= 0) found.push_back(cell->of_get_color());
    }
    if (!found.empty()) return found[eng::rand() % static_cast<int>(found.size())];
    return colours > 0 ? eng::rand() % colours : 0;
}

LevelModel::IntMatrix LevelModel::of_get_color_matrix() const {
    IntMatrix out(rows, std::vector<std::int32_t>(cols, -1));
    for (std::int32_t r = 0; r < rows; ++r)
        for (std::int32_t c = 0; c < cols; ++c) out[r][c] = grid[r][c]->of_get_color();
    return out;
}

std::int32_t LevelModel::of_count_symbol(std::int32_t kind) const {
    std::int32_t n = 0;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            const Cell* cell = effective_cell(r, c);
            if (cell->is_board() && cell->kind == kind) ++n;
        }
    }
    return n;
}

// Counts cells and not hits: a cell with three recorded hits adds 1.
std::int32_t LevelModel::of_count_cells_with_hits() const {
    std::int32_t n = 0;
    for (const auto& row : clearings)
        for (const CellClearing& record : row) n += record.hits.empty() ? 0 : 1;
    return n;
}

bool LevelModel::can_move_path(const std::vector<CellPos>& points) const {
    // A single point is no path, and neither is an empty list. Whether neighbouring points touch
    // is not tested here.
    if (points.size() < 2) return false;
    for (const CellPos& p : points) {
        const Cell* cell = cell_at(p);
        if (!cell || !cell->can_move()) return false;
    }
    return true;
}

bool LevelModel::is_have_tool_need_doing(const std::vector<ToolNeeding>& list, ToolKind kind,
                                         std::int32_t pass) {
    for (const ToolNeeding& need : list)
        if (need.kind == kind && need.pass == pass) return true;
    return false;
}

// One board cell with footcloth exactly 1 is enough; points outside the grid are skipped, and an
// empty list gives false.
bool LevelModel::of_get_footcolth_by_region(const std::vector<CellPos>& points) const {
    for (const CellPos& p : points) {
        const Cell* cell = cell_at(p);
        if (cell && cell->is_board() && cell->footcloth == 1) return true;
    }
    return false;
}

// From here on fish may aim at lotus cells, which of_is_target_area refuses while the mark is 0.
void LevelModel::of_mark_lotus() {
    for (CellRow& row : grid)
        for (std::unique_ptr<Cell>& cell : row)
            if (cell->is_lotus()) cell->lotus_mark = 1;
}

void LevelModel::of_format_all_cells() {
    for (CellRow& row : grid)
        for (std::unique_ptr<Cell>& cell : row) cell->of_format();
}

// Gaps in a column do not matter: with board cells in rows 0 to 5 and in row 7, only row 7 is the
// top.
bool LevelModel::is_top_cell(std::int32_t row, std::int32_t col) const {
    const Cell* cell = cell_at(row, col);
    if (!cell || !cell->is_board()) return false;
    for (std::int32_t r = row + 1; r < rows; ++r)
        if (grid[r][col]->is_board()) return false;
    return true;
}

// Gives for one cell the answer that of_get_fish_positions builds as a table, so the fish kinds
// tested in both places must stay the same.
bool LevelModel::is_at_fish_aims(std::int32_t row, std::int32_t col) const {
    const CellPos pos{row, col};
    for (const ToolNeeding& need : tool_queue) {
        if (need.kind != tool_kind::fish && need.kind != tool_kind::fish_bomb && need.kind != tool_kind::fish_line)
            continue;
        for (const CellPos& p : need.fish_targets)
            if (p == pos) return true;
    }
    return false;
}

// Looks at the kind alone, so an entry counts in whichever pass it is due.
bool LevelModel::is_have_tool_need_doing_same(const std::vector<ToolNeeding>& list) {
    for (const ToolNeeding& need : list) {
        if (need.kind == tool_kind::same_colour || need.kind == tool_kind::same_to_lines ||
            need.kind == tool_kind::same_to_bombs || need.kind == tool_kind::same_to_fish)
            return true;
    }
    return false;
}

bool LevelModel::is_footcolth(std::int32_t row, std::int32_t col) const {
    const Cell* cell = cell_at(row, col);
    return cell && cell->footcloth == 1;
}
