// BoardRules: the clear pass, match finding and the creation of specials from matched shapes.
#include "base/TR.h"
#include "level/Cell.h"
#include "level/LevelModel.h"
#include "rules/BoardRules.h"

namespace {

// Pending specials that may fire in one pass, and marked cells hit in one pass: a board that
// queues more waits for the following passes.
constexpr int kPendingPerPass = 3;
constexpr int kMarkedPerPass = 100;

bool is_goods_kind(int kind) { return kind == cell_kind::goods_a || kind == cell_kind::goods_b; }

}  // namespace

// ---- the clear pass ----

int BoardRules::count_hits() const {
    return model ? model->of_count_cells_with_hits() : 0;
}

int BoardRules::of_clear_pass() { return of_clear_pass(false); }

int BoardRules::of_clear_pass(bool keep_pending) {
    if (!switches.auto_clear || !model) return 0;
    of_find_matches(keep_pending);
    do_exp_around_all();
    return count_hits();
}

int BoardRules::of_find_matches() { return of_find_matches(false); }

int BoardRules::of_find_matches(bool keep_pending) {
    if (!model || rows <= 0 || cols <= 0) return 0;
    Matrix& m = scratch_m_;
    fill_color_matrix(m, true);

    // A colour bomb that is pending waits while any other pending special can still fire.
    bool other_pending = false;
    for (int r = 0; r < rows && !other_pending; ++r) {
        for (int c = 0; c < cols; ++c) {
            const Cell* cell = model->grid[r][c].get();
            if (cell->kind <= cell_kind::holder && cell->match_allowed && cell->fire_pending &&
                cell->special >= special_kind::row && cell->special <= special_kind::wheel &&
                cell->special != special_kind::same) {
                other_pending = true;
                break;
            }
        }
    }

    // Hit phase: from the top row down, left to right.
    int fired = 0;
    int marked = 0;
    int count = 0;
    for (int r = rows - 1; r >= 0; --r) {
        for (int c = 0; c < cols; ++c) {
            const Cell* cell = model->grid[r][c].get();
            CellClearing& rec = model->clearings[r][c];
            bool done = false;
            if (cell->kind <= cell_kind::holder && cell->match_allowed) {
                if (cell->fire_pending && fired < kPendingPerPass && !keep_pending) {
                    if (!(cell->special == special_kind::same && other_pending)) {
                        rec.of_add_hit(clear_code::plain, cell->of_get_color());
                        ++fired;
                    }
                    done = true;
                } else if (cell->hit_next && marked < kMarkedPerPass) {
                    rec.of_add_hit(clear_code::plain);
                    ++marked;
                    done = true;
                }
            }
            if (!done) {
                if (is_goods_kind(cell->kind) && cell->exit && cell->moveoil <= 0) {
                    rec.of_add_hit(clear_code::plain);
                } else if (match_at([&m](int i, int j) { return m[i][j]; }, r, c)) {
                    rec.of_add_hit(clear_code::plain, cell->of_get_color());
                }
            }
            if (rec.hits.empty())
                m[r][c] = -1;
            else
                ++count;
        }
    }

    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            model->create_special[r][c] = 0;
            model->group_size[r][c] = 0;
        }
    }
    if (count == 0) return 0;  // M holds no colour any more: no run and no shape can form

    // Footcloth along matches: a matched run that touches footcloth spreads it. G keeps the
    // hit colours for the group sizes below, while the shape passes use up M.
    Matrix& g = scratch_g_;
    size_matrix(g);
    for (int r = 0; r < rows; ++r) g[r] = m[r];
    auto on_footcloth = [this](int i, int j) {
        const Cell* cell = model->grid[i][j].get();
        return cell->is_board() && cell->footcloth == 1;
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (!model->clearings[r][c].hits.empty() && run_has_other(g, r, c, on_footcloth))
                model->clearings[r][c].footcloth = 1;

    // Shape passes, largest first; a found shape takes its cells out of M.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (m[r][c] >= 0) of_match_combine_same_line(m, r, c, 5);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (m[r][c] >= 0) of_match_combine_bomb(m, r, c);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (m[r][c] >= 0) of_match_combine_fish(m, r, c);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (m[r][c] >= 0) of_match_combine_same_line(m, r, c, 1);

    // Groups: the whole connected group of the colour counts towards the new special.
    std::vector<TR::Point> cells;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (model->create_special[r][c] <= 0) continue;
            const auto size = TR::flood_fill(g, r, c, scratch_marks_, rows, cols, cells);
            model->group_size[r][c] = static_cast<int>(size);
            bool touches = false;
            for (const auto& p : cells) {
                if (on_footcloth(static_cast<int>(p.x), static_cast<int>(p.y))) {
                    touches = true;
                    break;
                }
            }
            if (touches)
                for (const auto& p : cells)
                    model->clearings[static_cast<int>(p.x)][static_cast<int>(p.y)].footcloth = 1;
        }
    }
    return count;
}

// ---- match tests ----

bool BoardRules::of_match(const Matrix& matrix, int row, int col) const {
    if (!model || !matrix_fits(matrix)) return false;
    return match_at([&matrix](int i, int j) { return matrix[i][j]; }, row, col);
}

bool BoardRules::of_has_match() {
    if (!model || rows <= 0 || cols <= 0) return false;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const Cell* cell = model->grid[r][c].get();
            if (is_goods_kind(cell->kind) && cell->exit) return true;
        }
    }
    Matrix& m = scratch_action_;
    fill_color_matrix(m, true);
    auto get = [&m](int i, int j) { return m[i][j]; };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (match_at(get, r, c)) return true;
    return false;
}

std::vector<CellPos> BoardRules::of_match_box4(const Matrix& matrix, int row, int col) const {
    if (!model || !on_board(row, col) || !matrix_fits(matrix)) return {};
    const int colour = matrix[row][col];
    if (colour < 0) return {};
    static constexpr int corners[4][2] = {{0, 0}, {0, -1}, {-1, 0}, {-1, -1}};
    for (const auto& k : corners) {
        auto square = of_match_box4_left_down(matrix, row + k[0], col + k[1], colour);
        if (!square.empty()) return square;
    }
    return {};
}

std::vector<CellPos> BoardRules::of_match_box4_left_down(const Matrix& matrix, int row, int col,
                                                         int colour) const {
    if (!model || !matrix_fits(matrix)) return {};
    if (!on_board(row, col) || !on_board(row + 1, col + 1)) return {};
    if (matrix[row][col] != colour || matrix[row + 1][col] != colour ||
        matrix[row + 1][col + 1] != colour || matrix[row][col + 1] != colour)
        return {};
    return {CellPos{row, col}, CellPos{row + 1, col}, CellPos{row + 1, col + 1}, CellPos{row, col + 1}};
}

// ---- runs and the creation cell ----

void BoardRules::row_run(const Matrix& m, int row, int col, std::vector<CellPos>& out) const {
    out.clear();
    const int c = m[row][col];
    out.push_back(CellPos{row, col});
    for (int j = col - 1; j >= 0 && m[row][j] == c; --j) out.push_back(CellPos{row, j});
    for (int j = col + 1; j < cols && m[row][j] == c; ++j) out.push_back(CellPos{row, j});
}

void BoardRules::col_run(const Matrix& m, int row, int col, std::vector<CellPos>& out) const {
    out.clear();
    const int c = m[row][col];
    out.push_back(CellPos{row, col});
    for (int i = row - 1; i >= 0 && m[i][col] == c; --i) out.push_back(CellPos{i, col});
    for (int i = row + 1; i < rows && m[i][col] == c; ++i) out.push_back(CellPos{i, col});
}

template <class Pred>
bool BoardRules::run_has_other(const Matrix& g, int row, int col, const Pred& pred) const {
    const int c = g[row][col];
    if (c < 0) return false;
    for (int j = col - 1; j >= 0 && g[row][j] == c; --j)
        if (pred(row, j)) return true;
    for (int j = col + 1; j < cols && g[row][j] == c; ++j)
        if (pred(row, j)) return true;
    for (int i = row - 1; i >= 0 && g[i][col] == c; --i)
        if (pred(i, col)) return true;
    for (int i = row + 1; i < rows && g[i][col] == c; ++i)
        if (pred(i, col)) return true;
    return false;
}

bool BoardRules::of_footcolth_by_match(const Matrix& matrix, const Matrix& marks, int row,
                                       int col) const {
    if (!model || !on_board(row, col) || !matrix_fits(matrix) || !matrix_fits(marks)) return false;
    return run_has_other(matrix, row, col, [&marks](int i, int j) { return marks[i][j] == 1; });
}

void BoardRules::of_set_combine_position(CellPos& choice, CellPos candidate) const {
    const Cell* cell = cell_at(candidate);
    if (!cell || cell->special > 0) return;  // a cell that holds a special keeps it
    // The most recently swapped or tapped cell wins; among cells never swapped, the last.
    if (!on_board(choice) || recent_index(candidate) >= recent_index(choice)) choice = candidate;
}

CellPos BoardRules::of_match_combine_set_source_pos(const std::vector<CellPos>& list,
                                                    CellPos choice) const {
    for (const CellPos& p : list) of_set_combine_position(choice, p);
    return choice;
}

void BoardRules::take_shape(Matrix& m, const std::vector<CellPos>& shape, CellPos creation,
                            int special) {
    for (const CellPos& p : shape) m[p.row][p.col] = -1;
    if (!on_board(creation)) return;
    model->create_special[creation.row][creation.col] = special;
    for (const CellPos& p : shape) model->gather_pos[p.row][p.col] = creation;
}

// ---- shape passes ----

bool BoardRules::of_match_combine_same_line(Matrix& matrix, int row, int col, int kind) {
    if (!model || !on_board(row, col) || !matrix_fits(matrix) || matrix[row][col] < 0) return false;
    const std::size_t need = kind == 1 ? 4 : 5;
    std::vector<CellPos>& run = scratch_run_;
    int special = 0;
    row_run(matrix, row, col, run);
    if (run.size() >= need) {
        special = kind == 1 ? special_kind::column : special_kind::same;
    } else {
        col_run(matrix, row, col, run);
        if (run.size() < need) return false;
        special = kind == 1 ? special_kind::row : special_kind::same;
    }
    take_shape(matrix, run, of_match_combine_set_source_pos(run, kNoPos), special);
    return true;
}

bool BoardRules::of_match_combine_bomb(Matrix& matrix, int row, int col) {
    if (!model || !on_board(row, col) || !matrix_fits(matrix) || matrix[row][col] < 0) return false;
    std::vector<CellPos>& across = scratch_run_;
    std::vector<CellPos>& down = scratch_run2_;
    row_run(matrix, row, col, across);
    if (across.size() < 3) return false;
    for (const CellPos& h : across) {
        col_run(matrix, h.row, h.col, down);
        if (down.size() < 3) continue;
        // The crossing cell becomes the bomb, whatever it holds.
        for (const CellPos& p : across) matrix[p.row][p.col] = -1;
        for (const CellPos& p : down) matrix[p.row][p.col] = -1;
        model->create_special[h.row][h.col] = special_kind::bomb;
        for (const CellPos& p : across) model->gather_pos[p.row][p.col] = h;
        for (const CellPos& p : down) model->gather_pos[p.row][p.col] = h;
        return true;
    }
    return false;
}

bool BoardRules::of_match_combine_fish(Matrix& matrix, int row, int col) {
    if (!model) return false;
    const std::vector<CellPos> square = of_match_box4(matrix, row, col);
    if (square.empty()) return false;
    take_shape(matrix, square, of_match_combine_set_source_pos(square, kNoPos), special_kind::fish);
    return true;
}
