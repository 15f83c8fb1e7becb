// BoardRules: the clear pass, match finding and the creation of specials from matched shapes.
#include "base/TR.h"
#include "level/Cell.h"
#include "level/LevelModel.h"
#include "rules/BoardRules.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>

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
    // No record holds a hit after the match pass (the common still board): no obstacle takes
    // damage and there is nothing to count.
    if (of_find_matches(keep_pending) == 0 && covers_model()) return 0;
    do_exp_around_all();
    return count_hits();
}

bool BoardRules::covers_model() const {
    return rows == model->rows && cols == model->cols &&
           model->clearings.size() == static_cast<std::size_t>(rows);
}

// ---- the board read for the clear pass ----

// A row with something else than plain colour symbols: the colours cell by cell, and the
// flags of the cells that are pending, marked, goods or already hit.
void BoardRules::read_clear_row_in_full(int r, ClearRead& read) {
    using namespace board_grid;
    BoardGrid& g = grid_;
    const int n = cols;
    const std::unique_ptr<Cell>* cells = model->grid[r].data();
    const CellClearing* records = model->clearings[r].data();
    std::int8_t* colour_out = &g.colour(r, 0);
    bool unusual = false;
    for (int c = 0; c < n; ++c) {
        const Cell& cell = *cells[c];
        const int kind = cell.kind;
        const bool coloured =
            (cell.map == 1) & (static_cast<unsigned>(kind) <= cell_kind::colour_last) & !cell.match_excluded;
        unusual |= cell.fire_pending | cell.hit_next | (kind >= cell_kind::goods_a) | !records[c].hits.empty();
        colour_out[c] = static_cast<std::int8_t>(coloured ? kind : -1);  // last: may alias the cell
    }
    Bits pend = 0, mark = 0, goods = 0, had = 0;
    for (int c = 0; unusual && c < n; ++c) {
        const Cell& cell = *cells[c];
        const Bits bit = Bits{1} << c;
        const bool has_hits = !records[c].hits.empty();
        if (has_hits) had |= bit;
        if (cell.kind <= cell_kind::holder && cell.match_allowed) {
            if (cell.fire_pending) {
                pend |= bit;
                // A colour bomb that is pending waits while any other pending special can
                // still fire.
                if (cell.special >= special_kind::row && cell.special <= special_kind::wheel &&
                    cell.special != special_kind::same)
                    read.other_pending = true;
                if (cell.special == special_kind::same && colour_out[c] >= 0 && !has_hits)
                    read.bomb_on_colour = true;
            }
            if (cell.hit_next) mark |= bit;
        } else if (is_goods_kind(cell.kind) && cell.exit) {
            read.goods_on_exit = true;
            if (cell.moveoil <= 0) goods |= bit;
        }
    }
    read.flagged |= (pend | mark | goods | had) != 0;
    g.flag_row(pending, r) = pend;
    g.flag_row(marked, r) = mark;
    g.flag_row(goods_out, r) = goods;
    g.flag_row(had_hits, r) = had;
}

BoardRules::ClearRead BoardRules::read_clear_rows() {
    using namespace board_grid;
    BoardGrid& g = grid_;
    g.shape(rows, cols);
    ClearRead read;
    const int n = cols;
    const Bits row_mask = g.inside(), right_mask = row_mask >> 1;
    const auto* cell_rows = model->grid.data();
    const auto* record_rows = model->clearings.data();
    const auto* special_rows = model->create_special.data();
    const auto* size_rows = model->group_size.data();
    std::int8_t* colour_out = &g.colour(0, 0);
    Bits* flags = g.flag_rows(0);
    std::int32_t leftover = 0;
    // Whether any line of three or square exists, from the masks of equal neighbours as they
    // come (see mark_matches): the pass marks the matches only when one does.
    Bits right_below = 0, up_below = 0, lines = 0;
    for (int r = 0; r < rows; ++r, colour_out += n, flags += kFlagCount) {
        const std::unique_ptr<Cell>* cells = cell_rows[r].data();
        const CellClearing* records = record_rows[r].data();
        const std::int32_t* specials = special_rows[r].data();
        const std::int32_t* sizes = size_rows[r].data();
        // Most rows hold only colour symbols on board squares, none pending, marked or hit:
        // read the kinds as the colours and check the row as a whole. On the way, whether a
        // special to create or a group size is left from an earlier pass.
        int kinds = 0, odd = 0;
        std::uint8_t marks = 0;
        std::uintptr_t hits = 0;
        // Unrolled: the loop's own count and jump are a fair share of so short a body.
#pragma GCC unroll 3
        for (int c = 0; c < n; ++c) {
            const Cell& cell = *cells[c];
            const int kind = cell.kind;
            kinds |= kind;
            odd |= cell.map ^ 1;
            marks |= cell.match_excluded;
            marks |= cell.fire_pending;
            marks |= cell.hit_next;
            // Non-zero when the record holds hits (its list's ends differ).
            const std::vector<ClearCode>& list = records[c].hits;
            hits |= reinterpret_cast<std::uintptr_t>(std::to_address(list.begin())) ^
                    reinterpret_cast<std::uintptr_t>(std::to_address(list.end()));
            leftover |= specials[c] | sizes[c];
            colour_out[c] = static_cast<std::int8_t>(kind);  // last: the byte may alias the cell
        }
        if (((kinds & ~cell_kind::colour_last) | odd | marks) == 0 && hits == 0) {
            flags[pending] = flags[marked] = flags[goods_out] = flags[had_hits] = 0;
        } else {
            read_clear_row_in_full(r, read);
        }
        flags[matched] = flags[hit] = 0;
    }
    // Equal neighbours, row by row, once every colour is in.
    colour_out = &g.colour(0, 0);
    flags = g.flag_rows(0);
    for (int r = 0; r < rows; ++r, colour_out += n, flags += kFlagCount) {
        const Bits right = equal_colours(colour_out, colour_out + 1, n - 1) & right_mask;
        const Bits up = r + 1 < rows ? equal_colours(colour_out, colour_out + n, n) & row_mask : 0;
        flags[same_right] = right;
        flags[same_up] = up;
        // A run along row r, a square on rows r - 1 and r, a run up from row r - 1.
        lines |= (right & (right >> 1)) | (right_below & up_below & right) | (up_below & up);
        right_below = right;
        up_below = up;
    }
    read.specials_left = leftover != 0;
    read.lines = lines != 0;
    return read;
}

bool BoardRules::mark_matches() {
    using namespace board_grid;
    BoardGrid& g = grid_;
    // Equal neighbours chain: three cells of a row with both neighbour pairs equal are a run of
    // three or more of one colour; likewise up a column; and a cell equal to its right and
    // upper neighbours with the upper one equal to its own right neighbour is a 2 x 2 square.
    bool any = false;
    for (int r = 0; r < rows; ++r) {
        const Bits right = g.flag_row(same_right, r), up = g.flag_row(same_up, r);
        const Bits across = right & (right >> 1);
        const Bits down = up & g.flag_row(same_up, r + 1);
        const Bits square = right & up & g.flag_row(same_right, r + 1);
        if ((across | down | square) == 0) continue;
        g.flag_row(matched, r) |= across | (across << 1) | (across << 2) | down | square | (square << 1);
        g.flag_row(matched, r + 1) |= down | square | (square << 1);
        g.flag_row(matched, r + 2) |= down;
        any = true;
    }
    return any;
}

// ---- the hit phase ----

int BoardRules::hit_phase(bool keep_pending, bool other_pending) {
    using namespace board_grid;
    BoardGrid& g = grid_;
    int fired = 0;
    int marked_hits = 0;
    int count = 0;
    // From the top row down, left to right: the order decides which pending and marked cells
    // are within the limits of this pass.
    for (int r = rows - 1; r >= 0; --r) {
        const Bits pend = g.flag_row(pending, r), mark = g.flag_row(marked, r);
        const Bits goods = g.flag_row(goods_out, r), match = g.flag_row(matched, r);
        Bits hits = g.flag_row(had_hits, r);
        for (Bits todo = pend | mark | goods | match; todo != 0; todo &= todo - 1) {
            const int c = std::countr_zero(todo);
            const Bits bit = Bits{1} << c;
            CellClearing& rec = model->clearings[r][c];
            bool done = false;
            if ((pend & bit) && fired < kPendingPerPass && !keep_pending) {
                const Cell& cell = *model->grid[r][c];
                if (!(cell.special == special_kind::same && other_pending)) {
                    rec.of_add_hit(clear_code::plain, cell.of_get_color());
                    ++fired;
                    hits |= bit;
                }
                done = true;
            } else if ((mark & bit) && marked_hits < kMarkedPerPass) {
                rec.of_add_hit(clear_code::plain);
                ++marked_hits;
                hits |= bit;
                done = true;
            }
            if (!done) {
                if (goods & bit) {
                    rec.of_add_hit(clear_code::plain);
                    hits |= bit;
                } else if (match & bit) {
                    rec.of_add_hit(clear_code::plain, g.colour(r, c));
                    hits |= bit;
                }
            }
        }
        g.flag_row(hit, r) = hits;
        for (; hits != 0; hits &= hits - 1) ++count;
    }
    return count;
}

int BoardRules::hit_phase_in_turn(bool keep_pending, bool other_pending) {
    using namespace board_grid;
    BoardGrid& g = grid_;
    Matrix& m = scratch_m_;
    size_matrix(m);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) m[r][c] = g.colour(r, c);
    int fired = 0;
    int marked_hits = 0;
    int count = 0;
    for (int r = rows - 1; r >= 0; --r) {
        Bits hits = 0;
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
                } else if (cell->hit_next && marked_hits < kMarkedPerPass) {
                    rec.of_add_hit(clear_code::plain);
                    ++marked_hits;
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
            if (rec.hits.empty()) {
                m[r][c] = -1;
            } else {
                hits |= Bits{1} << c;
                ++count;
            }
        }
        g.flag_row(hit, r) = hits;
    }
    return count;
}

// ---- the match pass ----

int BoardRules::of_find_matches() { return of_find_matches(false); }

int BoardRules::of_find_matches(bool keep_pending) {
    if (!model || rows <= 0 || cols <= 0) return 0;
    using namespace board_grid;
    const ClearRead read = read_clear_rows();

    // Hit phase. Matching against all matches of the board at once gives what testing each
    // cell in turn gives, as long as no cell holding a colour ends the phase without hits
    // ahead of a cell that needs its colour: only a waiting colour bomb on a colour can.
    int count = 0;
    if (read.bomb_on_colour && read.other_pending && !keep_pending) {
        count = hit_phase_in_turn(keep_pending, read.other_pending);
    } else {
        const bool matches = switches.auto_match && read.lines && mark_matches();
        // A still board: nothing pending, marked, goods, hit or matched.
        if (matches || read.flagged) count = hit_phase(keep_pending, read.other_pending);
    }

    // No special to create yet (the read saw whether an earlier pass left any).
    if (read.specials_left)
        for (int r = 0; r < rows; ++r) {
            std::fill(model->create_special[r].begin(), model->create_special[r].begin() + cols, 0);
            std::fill(model->group_size[r].begin(), model->group_size[r].begin() + cols, 0);
        }
    if (count == 0) return 0;  // M holds no colour any more: no run and no shape can form

    // M: the colour of every cell with hits, -1 elsewhere.
    Matrix& m = scratch_m_;
    size_matrix(m);
    for (int r = 0; r < rows; ++r) {
        const Bits hits = grid_.flag_row(hit, r);
        for (int c = 0; c < cols; ++c) m[r][c] = (hits >> c) & 1 ? grid_.colour(r, c) : -1;
    }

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
    const ClearRead read = read_clear_rows();
    if (read.goods_on_exit) return true;
    return switches.auto_match && read.lines;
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
