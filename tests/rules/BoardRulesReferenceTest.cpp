// The possible-move search, the clear pass and the match test against a plain reference: the
// straightforward form the rules engine had before its fast paths (a colour matrix of vectors,
// every pair classified in full, every cell tested for a match), kept here as the oracle. On
// thousands of random boards (specials, bars, locks, covers, obstacles, goods, pending and
// marked cells, 2 x 2 squares and the shapes that make specials, hits and specials to create
// left from before; 9 x 9 and 21 x 21) the engine must give the same move, the same hits, the
// same records and cells, and draw nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "level/Cell.h"
#include "level/LevelModel.h"
#include "platform/engine/Random.h"
#include "rules/BoardRules.h"

namespace {

using Matrix = BoardRules::Matrix;

// ==== the reference ====

namespace reference {

bool is_goods_kind(int kind) { return kind == cell_kind::goods_a || kind == cell_kind::goods_b; }

// A view of one model, cheap to build for each call. It keeps references, so it must not outlive
// the model. The size comes from the rules object, and m is not const, so the shape helpers can
// write to the model through a const Board. cell() does no range check; callers test on_board
// first or loop within rows and cols.
struct Board {
    LevelModel& m;
    const BoardRules& rules;
    int rows, cols;
    explicit Board(LevelModel& model) : m(model), rules(*model.rules), rows(model.rules->rows), cols(model.rules->cols) {}
    bool on_board(int r, int c) const { return r >= 0 && c >= 0 && r < rows && c < cols; }
    Cell& cell(int r, int c) const { return *m.grid[r][c]; }
};

// A snapshot of the colours, with -1 for a cell that cannot match. The search passes false, so a
// match_excluded cell still counts with its colour there; the match pass and the match test pass
// true, so such a cell neither matches nor extends a line.
Matrix colour_matrix(const Board& b, bool drop_excluded) {
    Matrix out(b.rows, std::vector<std::int32_t>(b.cols, -1));
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c) {
            const Cell& x = b.cell(r, c);
            out[r][c] = (drop_excluded && x.match_excluded) ? -1 : x.of_get_color();
        }
    return out;
}

// Tells whether the cell lies in a line of three or more or in a 2 x 2 square of its own value. It
// reads values from m and not from the cells, which lets callers test a swapped or partly erased
// matrix. Off the board, at a negative value or with auto_match off, the answer is false.
bool match_at(const Board& b, const Matrix& m, int row, int col) {
    if (!b.rules.switches.auto_match || !b.on_board(row, col)) return false;
    const int c = m[row][col];
    if (c < 0) return false;
    int n = 0;
    // n counts equal neighbours on both sides together and stops at 2. For 3 [3] 3 the left loop
    // gives 1 and the right one 2, a line; for 3 3 [3] the left loop reaches 2 and the right one
    // does not start.
    for (int j = col - 1; j >= 0 && n < 2 && m[row][j] == c; --j) ++n;
    for (int j = col + 1; j < b.cols && n < 2 && m[row][j] == c; ++j) ++n;
    if (n >= 2) return true;
    // The count starts again for the column: one equal neighbour across and one above make an
    // angle, not a line.
    n = 0;
    for (int i = row - 1; i >= 0 && n < 2 && m[i][col] == c; --i) ++n;
    for (int i = row + 1; i < b.rows && n < 2 && m[i][col] == c; ++i) ++n;
    if (n >= 2) return true;
    static constexpr int corners[4][2] = {{0, 0}, {0, -1}, {-1, 0}, {-1, -1}};
    // The four squares that hold the cell, each named by its lowest row and column. For cell (4,6)
    // they start at (4,6), (4,5), (3,6) and (3,5).
    for (const auto& k : corners) {
        const int r0 = row + k[0], c0 = col + k[1];
        if (r0 < 0 || c0 < 0 || r0 + 1 >= b.rows || c0 + 1 >= b.cols) continue;
        if (m[r0][c0] == c && m[r0 + 1][c0] == c && m[r0 + 1][c0 + 1] == c && m[r0][c0 + 1] == c) return true;
    }
    return false;
}

// ---- move classification with the movability check, and the search ----

int effective_special(const Cell& cell) {
    // The special a cell brings to a swap. A pending cell brings none, and a bomb counts only in
    // state 1. A column special is reported as a row special, so the pair table needs one entry
    // for both directions.
    if (cell.fire_pending) return 0;
    const int s = cell.of_get_special();
    if (s == special_kind::bomb && cell.special_state != 1) return 0;
    if (s == special_kind::column) return special_kind::row;
    return s;
}

// Classifies two specials, in either order, as a combination. The colours matter only when no pair
// of specials fits. A row special beside a plain symbol comes out as invalid here, and swap_action
// then decides by its own rule.
ClearAction pair_action(int a, int b, int colour_a, int colour_b) {
    using namespace special_kind;
    auto in_table = [](int s) { return s >= row && s <= wheel; };
    if (!in_table(a) && !in_table(b)) return clear_action::invalid;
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
    // This has to come after the pairs: a same special beside a bomb whose cell has colour 3 must
    // give same_bomb, not same_symbol. Beside a cell with no special and colour 3 it gives
    // same_symbol, and beside one with colour -1 it gives invalid.
    if ((a == same && has_colour(colour_b)) || (b == same && has_colour(colour_a))) return clear_action::same_symbol;
    if ((a == wheel && has_colour(colour_b)) || (b == wheel && has_colour(colour_a))) return clear_action::wheel_symbol;
    return clear_action::invalid;
}

// Reads only the flag on the first cell's side facing the second, so the result can depend on the
// order of the arguments. Rows grow upwards: a step of +1 in the row looks at bar_top. Cells off
// the board or not adjacent count as barred.
bool exists_bar(const Board& b, int r1, int c1, int r2, int c2) {
    if (!b.on_board(r1, c1) || !b.on_board(r2, c2)) return true;
    const int dr = r2 - r1, dc = c2 - c1;
    const Cell& a = b.cell(r1, c1);
    if (dr == 1 && dc == 0) return a.bar_top;
    if (dr == -1 && dc == 0) return a.bar_bottom;
    if (dr == 0 && dc == 1) return a.bar_right;
    if (dr == 0 && dc == -1) return a.bar_left;
    return true;
}

// The swap rule: exchange the two values in the matrix, test both cells, put them back.
ClearAction swap_action(const Board& b, Matrix& m, int r1, int c1, int r2, int c2) {
    // The search asks for column c + 1 and row r + 1 even at the edge, so this test must come
    // before either cell is read.
    if (!b.on_board(r1, c1) || !b.on_board(r2, c2)) return clear_action::invalid;
    if (std::abs(r1 - r2) + std::abs(c1 - c2) != 1) return clear_action::invalid;
    const Cell& a = b.cell(r1, c1);
    const Cell& q = b.cell(r2, c2);
    if (!a.can_swap() || !q.can_swap() || exists_bar(b, r1, c1, r2, c2)) return clear_action::invalid;
    // The pair is judged with the colours as they lie before the exchange, and a combination needs
    // no match.
    const ClearAction combo = pair_action(effective_special(a), effective_special(q), m[r1][c1], m[r2][c2]);
    if (combo != clear_action::invalid) return combo;
    // A cell for which is_line_bomb_fish holds may be swapped with its neighbour even when no
    // match results, so the matrix test is skipped.
    if (a.is_line_bomb_fish() || q.is_line_bomb_fish()) return clear_action::swap;
    std::swap(m[r1][c1], m[r2][c2]);
    const bool hit = match_at(b, m, r1, c1) || match_at(b, m, r2, c2);
    // The same matrix serves the whole search. Without this second exchange every later pair would
    // be tested on a changed board.
    std::swap(m[r1][c1], m[r2][c2]);
    return hit ? clear_action::swap : clear_action::invalid;
}

// Returns the first move in a fixed order: the tutorial's points, the booster tutorial's points,
// then a scan from row 0 and column 0. The result holds two cells for a swap, one for a special
// used alone, and none when there is no move. Tutorial points are returned unchecked, and a
// tutorial switched on without points falls through to the next source.
std::vector<CellPos> find_move(LevelModel& model) {
    const Board b(model);
    if (model.help_on && !model.help_points.empty()) return model.help_points;
    if (!model.helping_magic.empty() && !model.helping_magic_points.empty()) {
        // A single booster point is given twice, so the caller gets two equal positions and can
        // tell it from the one-cell result of the scan.
        if (model.helping_magic_points.size() == 1)
            return {model.helping_magic_points[0], model.helping_magic_points[0]};
        return model.helping_magic_points;
    }
    Matrix m = colour_matrix(b, false);
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c) {
            // Looking right and up is enough: each adjacent pair is met once, from its left or its
            // lower cell. The order right, up, then the cell alone decides which move is found
            // first, and the engine has to keep it because the tests compare positions, not just
            // whether a move exists.
            if (swap_action(b, m, r, c, r, c + 1) != clear_action::invalid) return {CellPos{r, c}, CellPos{r, c + 1}};
            if (swap_action(b, m, r, c, r + 1, c) != clear_action::invalid) return {CellPos{r, c}, CellPos{r + 1, c}};
            const Cell& x = b.cell(r, c);
            // Reached only when neither the swap to the right nor the one upwards is valid, for
            // example because bars or locked neighbours block them.
            if (x.can_swap() && x.is_line_bomb_fish()) return {CellPos{r, c}};
        }
    return {};
}

// ---- match finding ----

int recent_index(const Board& b, CellPos pos) {
    // Searches from the back, so a position listed twice gives its latest index. One that is not
    // listed gives -1, below any real index.
    for (int i = static_cast<int>(b.rules.recent.size()) - 1; i >= 0; --i)
        if (b.rules.recent[i] == pos) return i;
    return -1;
}

// Chooses where a shape's special appears: the cell latest in recent, leaving out cells that
// already carry a special above 0. If all of them do, kNoPos comes back and the shape creates
// nothing.
CellPos creation_cell(const Board& b, const std::vector<CellPos>& list) {
    CellPos choice = kNoPos;
    for (const CellPos& p : list) {
        if (b.cell(p.row, p.col).special > 0) continue;
        // With >= a tie goes to the later cell of the list. If no cell is recent, all compare as
        // -1 and the last one wins; if only the second of four is recent, it replaces the first
        // and the other two cannot replace it.
        if (!b.on_board(choice.row, choice.col) || recent_index(b, p) >= recent_index(b, choice)) choice = p;
    }
    return choice;
}

// The run through the cell, of any length from 1 up. The order is the cell itself, then leftwards,
// then rightwards: from column 3 of a run over columns 2 to 5 it is 3, 2, 4, 5. That order
// matters, because creation_cell breaks ties by it. The cell must hold a colour, or cells at -1
// would be joined into a run.
std::vector<CellPos> row_run(const Board& b, const Matrix& m, int row, int col) {
    std::vector<CellPos> out{CellPos{row, col}};
    const int c = m[row][col];
    for (int j = col - 1; j >= 0 && m[row][j] == c; --j) out.push_back(CellPos{row, j});
    for (int j = col + 1; j < b.cols && m[row][j] == c; ++j) out.push_back(CellPos{row, j});
    return out;
}

// Like row_run, but the order is the cell, then down, then up, so with no recent cell the special
// goes to the top of the run when the scan starts at its bottom.
std::vector<CellPos> col_run(const Board& b, const Matrix& m, int row, int col) {
    std::vector<CellPos> out{CellPos{row, col}};
    const int c = m[row][col];
    for (int i = row - 1; i >= 0 && m[i][col] == c; --i) out.push_back(CellPos{i, col});
    for (int i = row + 1; i < b.rows && m[i][col] == c; ++i) out.push_back(CellPos{i, col});
    return out;
}

// Takes a found shape out of the matrix, so that no later shape can use its cells. This happens
// even when there is no creation cell; then create_special and gather_pos stay as they were.
void take_shape(const Board& b, Matrix& m, const std::vector<CellPos>& shape, CellPos creation, int special) {
    for (const CellPos& p : shape) m[p.row][p.col] = -1;
    if (!b.on_board(creation.row, creation.col)) return;
    b.m.create_special[creation.row][creation.col] = special;
    for (const CellPos& p : shape) b.m.gather_pos[p.row][p.col] = creation;
}

// Kind 1 looks for runs of four or more, any other value for five or more. The row is tried first
// and the column only if the row is too short. A horizontal run of four gives a column special and
// a vertical one a row special, while five give a same special in both directions.
void same_line(const Board& b, Matrix& m, int row, int col, int kind) {
    const std::size_t need = kind == 1 ? 4 : 5;
    std::vector<CellPos> run = row_run(b, m, row, col);
    int special = kind == 1 ? special_kind::column : special_kind::same;
    if (run.size() < need) {
        run = col_run(b, m, row, col);
        if (run.size() < need) return;
        special = kind == 1 ? special_kind::row : special_kind::same;
    }
    take_shape(b, m, run, creation_cell(b, run), special);
}

// Finds L, T and plus shapes: a horizontal run of at least three with a vertical run of at least
// three through one of its cells. Starting from a cell of the vertical arm returns at once, since
// its own row run is short; the shape is found when the scan reaches the horizontal arm.
void bomb_shape(const Board& b, Matrix& m, int row, int col) {
    const std::vector<CellPos> across = row_run(b, m, row, col);
    if (across.size() < 3) return;
    for (const CellPos& h : across) {
        const std::vector<CellPos> down = col_run(b, m, h.row, h.col);
        if (down.size() < 3) continue;
        for (const CellPos& p : across) m[p.row][p.col] = -1;
        for (const CellPos& p : down) m[p.row][p.col] = -1;
        // The bomb goes to the crossing itself, not to the cell creation_cell would choose, so
        // neither recent nor a special already there plays a part. With several crossings the
        // first in row_run's order is taken.
        b.m.create_special[h.row][h.col] = special_kind::bomb;
        for (const CellPos& p : across) b.m.gather_pos[p.row][p.col] = h;
        for (const CellPos& p : down) b.m.gather_pos[p.row][p.col] = h;
        return;
    }
}

void fish_shape(const Board& b, Matrix& m, int row, int col) {
    const int colour = m[row][col];
    static constexpr int corners[4][2] = {{0, 0}, {0, -1}, {-1, 0}, {-1, -1}};
    for (const auto& k : corners) {
        const int r0 = row + k[0], c0 = col + k[1];
        // Testing two opposite corners is enough to know that all four cells are on the board.
        if (!b.on_board(r0, c0) || !b.on_board(r0 + 1, c0 + 1)) continue;
        if (m[r0][c0] != colour || m[r0 + 1][c0] != colour || m[r0 + 1][c0 + 1] != colour || m[r0][c0 + 1] != colour)
            continue;
        // The order decides ties in creation_cell: with no recent cell and no specials in the
        // square, the fish goes to the lower row's right-hand cell, the last one listed.
        const std::vector<CellPos> square{CellPos{r0, c0}, CellPos{r0 + 1, c0}, CellPos{r0 + 1, c0 + 1},
                                          CellPos{r0, c0 + 1}};
        take_shape(b, m, square, creation_cell(b, square), special_kind::fish);
        return;
    }
}

// The 4-connected region of g's value around (row, col).
std::vector<CellPos> region(const Board& b, const Matrix& g, int row, int col) {
    // The list is both the result and the queue: k walks over it while new cells are added at its
    // end. A cell is marked in seen when it is added, so it enters only once.
    std::vector<CellPos> out{CellPos{row, col}};
    std::vector<std::vector<bool>> seen(b.rows, std::vector<bool>(b.cols, false));
    seen[row][col] = true;
    for (std::size_t k = 0; k < out.size(); ++k) {
        // A copy, not a reference: push_back below may move the vector's storage.
        const CellPos p = out[k];
        static constexpr int steps[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        for (const auto& s : steps) {
            const int r = p.row + s[0], c = p.col + s[1];
            if (!b.on_board(r, c) || seen[r][c] || g[r][c] != g[row][col]) continue;
            seen[r][c] = true;
            out.push_back(CellPos{r, c});
        }
    }
    return out;
}

// The match pass. First it gives the hits, erasing from m the cells that get none; then it clears
// the old shape records, spreads the footcloth mark, takes the shapes and measures their groups.
// The result counts all cells holding hits, including those left from before the call.
int find_matches(LevelModel& model, bool keep_pending) {
    const Board b(model);
    if (b.rows <= 0 || b.cols <= 0) return 0;
    Matrix m = colour_matrix(b, true);

    // Worked out before any hit is given, because a pending same special at the top must know
    // about another pending special further down that the scan has not reached.
    bool other_pending = false;
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c) {
            const Cell& x = b.cell(r, c);
            if (x.kind <= cell_kind::holder && x.match_allowed && x.fire_pending && x.special >= special_kind::row &&
                x.special <= special_kind::wheel && x.special != special_kind::same)
                other_pending = true;
        }

    int fired = 0, marked = 0, count = 0;
    // The scan runs from the top row down and from left to right. Both the limits on fired and
    // marked cells and the erasing below depend on this order, so another order would give other
    // hits.
    for (int r = b.rows - 1; r >= 0; --r)
        for (int c = 0; c < b.cols; ++c) {
            const Cell& x = b.cell(r, c);
            CellClearing& rec = model.clearings[r][c];
            bool done = false;
            if (x.kind <= cell_kind::holder && x.match_allowed) {
                // At most three pending cells fire in one pass, and none with keep_pending. A
                // pending cell past that limit is not finished: it may still get a hit as a marked
                // cell or through a match.
                if (x.fire_pending && fired < 3 && !keep_pending) {
                    // A waiting same special gets no hit and does not use up one of the three, yet
                    // it is done, so the match test below is skipped for it too.
                    if (!(x.special == special_kind::same && other_pending)) {
                        rec.of_add_hit(clear_code::plain, x.of_get_color());
                        ++fired;
                    }
                    done = true;
                } else if (x.hit_next && marked < 100) {
                    rec.of_add_hit(clear_code::plain);
                    ++marked;
                    done = true;
                }
            }
            if (!done) {
                // Goods on an exit leave without a match, unless moveoil is above 0; in that case
                // they go through the match test like any other cell.
                if (is_goods_kind(x.kind) && x.exit && x.moveoil <= 0)
                    rec.of_add_hit(clear_code::plain);
                else if (match_at(b, m, r, c))
                    rec.of_add_hit(clear_code::plain, x.of_get_color());
            }
            // Erasing a cell that failed the match test changes nothing for the others, as it was
            // in no line or square. Erasing a waiting same special does: cells tested later no
            // longer see its colour, while those tested earlier did.
            if (rec.hits.empty())
                m[r][c] = -1;
            else
                ++count;
        }

    // Done even when nothing was hit, so values from an earlier step never survive the pass.
    // gather_pos is not cleared here; cells in no shape keep their old entry.
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c) {
            model.create_special[r][c] = 0;
            model.group_size[r][c] = 0;
        }
    if (count == 0) return 0;

    // The shape passes erase cells from m, but the footcloth runs and the groups need the colours
    // of all hit cells, so they read this copy.
    const Matrix g = m;
    auto on_footcloth = [&b](int i, int j) { return b.cell(i, j).is_board() && b.cell(i, j).footcloth == 1; };
    // Looks along the row and the column for a cell with footcloth among neighbours of the same
    // colour. Runs of two count as well, and the cell's own footcloth is not looked at.
    auto run_has_cloth = [&](int row, int col) {
        const int c = g[row][col];
        if (c < 0) return false;
        for (int j = col - 1; j >= 0 && g[row][j] == c; --j)
            if (on_footcloth(row, j)) return true;
        for (int j = col + 1; j < b.cols && g[row][j] == c; ++j)
            if (on_footcloth(row, j)) return true;
        for (int i = row - 1; i >= 0 && g[i][col] == c; --i)
            if (on_footcloth(i, col)) return true;
        for (int i = row + 1; i < b.rows && g[i][col] == c; ++i)
            if (on_footcloth(i, col)) return true;
        return false;
    };
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c)
            if (!model.clearings[r][c].hits.empty() && run_has_cloth(r, c)) model.clearings[r][c].footcloth = 1;

    // The order sets which shape wins, as each pass takes its cells out of m: lines of five,
    // crossings, squares, lines of four. In a block of 2 x 4 no column is long enough for a
    // crossing, so the squares take it as two fish, and the last pass finds no line of four.
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c)
            if (m[r][c] >= 0) same_line(b, m, r, c, 5);
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c)
            if (m[r][c] >= 0) bomb_shape(b, m, r, c);
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c)
            if (m[r][c] >= 0) fish_shape(b, m, r, c);
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c)
            if (m[r][c] >= 0) same_line(b, m, r, c, 1);

    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c) {
            if (model.create_special[r][c] <= 0) continue;
            const std::vector<CellPos> group = region(b, g, r, c);
            // The group is the whole connected region of that colour among the hit cells, not just
            // the shape. In the 2 x 4 block both fish get a group size of 8.
            model.group_size[r][c] = static_cast<int>(group.size());
            const bool touches = std::any_of(group.begin(), group.end(),
                                             [&](const CellPos& p) { return on_footcloth(p.row, p.col); });
            // One cell with footcloth is enough to mark the whole region, including cells that
            // run_has_cloth left out because they share no straight run with it.
            if (touches)
                for (const CellPos& p : group) model.clearings[p.row][p.col].footcloth = 1;
        }
    return count;
}

// With auto_clear off the model is left untouched, old hits included. Otherwise the cells are
// counted again at the end, since the damage step runs after the match pass has made its own
// count.
int clear_pass(LevelModel& model, bool keep_pending) {
    if (!model.rules->switches.auto_clear) return 0;
    find_matches(model, keep_pending);
    model.rules->do_exp_around_all();  // obstacle damage: not under test here
    return model.of_count_cells_with_hits();
}

// Only asks, and writes nothing. Goods on an exit count even with moveoil above 0 or with
// auto_match off, which differs from find_matches. Pending and marked cells do not count by
// themselves.
bool has_match(LevelModel& model) {
    const Board b(model);
    if (b.rows <= 0 || b.cols <= 0) return false;
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c)
            if (is_goods_kind(b.cell(r, c).kind) && b.cell(r, c).exit) return true;
    const Matrix m = colour_matrix(b, true);
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.cols; ++c)
            if (match_at(b, m, r, c)) return true;
    return false;
}

}  // namespace reference

// ==== random boards ====

using Rng = std::mt19937;

// n must be above 0. The raw draw modulo n is used because the standard fixes the output of
// mt19937 but not the algorithm of its distributions.
int roll(Rng& rng, int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
// Draws once whatever the percentage, 0 and 100 included, so a share of 0 does not shift the draws
// after it.
bool chance(Rng& rng, int percent) { return roll(rng, 100) < percent; }

// How a board is dealt: the share of each feature, in percent per cell.
struct Profile {
    int colours;        // plain colours dealt, 3..8
    int non_colour;     // cells holding no colour symbol
    int specials;       // colour symbols carrying a special
    int covers;         // locks, oil, wind, moving oil
    int bars;
    int flags;          // pending, marked, excluded, can-match cleared, footcloth, exit
    int marked;         // extra share of marked cells (above 100 on a big board caps the pass)
    int shapes;         // shapes of one colour planted on the board
    bool no_move;       // dealt from a pattern without moves, then sprinkled
    int pending = 0;    // extra share of pending cells (a pending colour bomb may wait on others)
};

const Profile kProfiles[] = {
    {5, 0, 0, 0, 0, 0, 0, 0, false},     // plain candies
    {3, 5, 5, 5, 5, 5, 0, 2, false},     // dense colours: many matches and shapes
    {6, 20, 10, 10, 10, 10, 0, 3, false},
    {8, 30, 15, 15, 20, 15, 0, 4, false},
    {5, 10, 10, 10, 10, 10, 60, 2, false},
    {5, 3, 3, 3, 5, 3, 0, 0, true},      // few moves: the search tries most pairs
    {5, 0, 2, 0, 2, 0, 0, 0, true},
    {4, 15, 20, 20, 25, 20, 0, 6, false},
    {4, 5, 40, 5, 5, 10, 0, 3, false, 5},
};

// Deals one cell from scratch; nothing of the previous board remains, which is what lets the same
// generator state deal the same board again. A pattern_colour of -1 means a random colour.
void deal_cell(Rng& rng, const Profile& p, Cell& x, int pattern_colour) {
    x = Cell{};
    // The division is on integers: a share of 5 gives 1 percent of cells with a map value other
    // than 1, and a share of 0 gives none.
    x.map = chance(rng, p.non_colour / 3) ? (chance(rng, 50) ? 0 : 2 + roll(rng, 4)) : 1;
    x.kind = pattern_colour >= 0 ? pattern_colour : roll(rng, p.colours);
    if (chance(rng, p.non_colour)) {
        // Kinds listed twice come up twice as often, here 2 times in 10.
        static constexpr int kinds[] = {-1, 8, 8, 9, 9, 10, 11, 11, 12, 13};
        x.kind = kinds[roll(rng, 10)];
        if (x.kind == cell_kind::holder) x.special = chance(rng, 50) ? special_kind::same : special_kind::wheel;
        if (x.kind == cell_kind::obstacle) {
            static constexpr int subs[] = {0, 1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
            x.sub_kind = subs[roll(rng, 12)];
            x.hp = roll(rng, 4);
            x.obstacle_color = roll(rng, 9) - 1;
        }
        if (x.kind == cell_kind::chocolate) x.chocolate = roll(rng, 3);
        if (x.kind == cell_kind::stone) {
            x.stone_variant = roll(rng, 5);
            x.stone_hp = roll(rng, 4);
            x.bottle_color = roll(rng, 7) - 1;
        }
    }
    if (x.kind >= 0 && x.kind <= cell_kind::colour_last && chance(rng, p.specials)) {
        static constexpr int specials[] = {1, 2, 3, 4, 4, 6, 5, 7, 8, 9, 10, 11, 12, -1};
        x.special = specials[roll(rng, 14)];
        // States 0 to 4 are equally likely, so about one bomb in five has the state 1 that
        // effective_special asks for.
        x.special_state = roll(rng, 5);
    }
    if (chance(rng, p.covers)) {
        switch (roll(rng, 4)) {
            case 0: x.lock = 1 + roll(rng, 3); break;
            case 1: x.oil = 1 + roll(rng, 2); break;
            case 2: x.wind = 1 + roll(rng, 2); break;
            default: x.moveoil = 1 + roll(rng, 2); break;
        }
    }
    if (chance(rng, p.bars)) {
        if (chance(rng, 20)) {
            x.bar_top = x.bar_left = x.bar_right = x.bar_bottom = true;
        } else {
            // Bars are dealt for each cell alone and not mirrored on the neighbour, so the two
            // sides of an edge may disagree. This shows whether the engine reads the same side as
            // exists_bar.
            x.bar_top = chance(rng, 40);
            x.bar_left = chance(rng, 40);
            x.bar_right = chance(rng, 40);
            x.bar_bottom = chance(rng, 40);
        }
    }
    if (chance(rng, p.flags)) {
        switch (roll(rng, 6)) {
            case 0: x.fire_pending = true; break;
            case 1: x.hit_next = true; break;
            case 2: x.match_excluded = true; break;
            case 3: x.match_allowed = false; break;
            case 4: x.exit = true; break;
            default: x.footcloth = 1; break;
        }
    }
    if (chance(rng, p.marked)) x.hit_next = true;
    if (chance(rng, p.pending)) x.fire_pending = true;
    // A second chance for footcloth, apart from the switch above, so that it also occurs together
    // with the other flags.
    if (chance(rng, p.flags)) x.footcloth = 1;
}

// A shape of one colour: lines of 3 to 6, L, T, plus, 2 x 2 and 2 x 3 blocks.
void plant_shape(Rng& rng, LevelModel& m, int colours) {
    static const std::vector<std::vector<std::pair<int, int>>> shapes = {
        {{0, 0}, {0, 1}, {0, 2}},
        {{0, 0}, {1, 0}, {2, 0}},
        {{0, 0}, {0, 1}, {0, 2}, {0, 3}},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
        {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
        {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}},          // L
        {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}},          // T
        {{1, 0}, {1, 1}, {1, 2}, {0, 1}, {2, 1}},          // plus
        {{0, 0}, {0, 1}, {1, 0}, {1, 1}},                  // 2 x 2
        {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}},  // 2 x 3
        {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {1, 3}},
    };
    const auto& shape = shapes[roll(rng, static_cast<int>(shapes.size()))];
    const int colour = roll(rng, colours);
    const int r0 = roll(rng, m.rows), c0 = roll(rng, m.cols);
    // Turns the shape upside down, so an L or T opens both ways. Columns are not mirrored.
    const bool flip = chance(rng, 50);
    for (const auto& [dr, dc] : shape) {
        const int r = flip ? r0 - dr : r0 + dr, c = c0 + dc;
        // Cells past the edge are dropped, so a shape planted near a border may come out smaller.
        if (r < 0 || c < 0 || r >= m.rows || c >= m.cols) continue;
        Cell& x = *m.grid[r][c];
        x.map = 1;
        x.kind = colour;
        // Only these two specials are removed. Other specials, covers, bars and flags stay, so a
        // planted shape can still be broken, for instance by an excluded cell.
        if (x.special == special_kind::same || x.special == special_kind::wheel) x.special = 0;
    }
}

// Fills the model with a random board. All choices come from rng and the board's size, not from
// what the model held, so the tests can deal a board again from a saved generator.
void deal(Rng& rng, LevelModel& m) {
    const Profile& p = kProfiles[roll(rng, static_cast<int>(std::size(kProfiles)))];
    // In the pattern a step right adds 1 and a step up adds 2, modulo 5, so no two neighbours are
    // alike.
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.cols; ++c) deal_cell(rng, p, *m.grid[r][c], p.no_move ? (c + 2 * r) % 5 : -1);
    for (int k = 0; k < p.shapes; ++k) plant_shape(rng, m, p.colours);
    // Has to come before the leftover hits are added below, or it would wipe them out.
    m.rules->of_reset_all_hits();
    // Hits left from an earlier step, now and then.
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.cols; ++c)
            if (chance(rng, 2)) m.clearings[r][c].of_add_hit(1 + roll(rng, 6), roll(rng, 9) - 1);
    // Specials to create and group sizes left from an earlier step, now and then.
    if (chance(rng, 20))
        for (int r = 0; r < m.rows; ++r)
            for (int c = 0; c < m.cols; ++c) {
                if (chance(rng, 3)) m.create_special[r][c] = 1 + roll(rng, 6);
                if (chance(rng, 3)) m.group_size[r][c] = 1 + roll(rng, 9);
            }
    m.rules->recent.clear();
    // Up to seven positions, and the same one may come twice, which tests that the latest entry
    // counts.
    for (int k = roll(rng, 8); k > 0; --k) m.rules->recent.push_back(CellPos{roll(rng, m.rows), roll(rng, m.cols)});
    m.rules->switches.auto_match = !chance(rng, 4);
    m.rules->switches.auto_clear = !chance(rng, 4);
    // The tutorial fields are emptied, since otherwise find_move would return their points and
    // never look at the board. The tutorial test sets them after dealing.
    m.help_on = false;
    m.help_points.clear();
    m.helping_magic.clear();
    m.helping_magic_points.clear();
}

// Makes `to` a copy of the board state of `from` (same size).
void copy_board(const LevelModel& from, LevelModel& to) {
    // Copies the cells' values through the pointers, so each model keeps its own Cell objects.
    // State that the rules come to read in addition must be copied here as well, or the two boards
    // would start out different.
    for (int r = 0; r < from.rows; ++r)
        for (int c = 0; c < from.cols; ++c) *to.grid[r][c] = *from.grid[r][c];
    to.clearings = from.clearings;
    to.create_special = from.create_special;
    to.group_size = from.group_size;
    to.gather_pos = from.gather_pos;
    to.rules->recent = from.rules->recent;
    to.rules->switches = from.rules->switches;
    to.help_on = from.help_on;
    to.help_points = from.help_points;
    to.helping_magic = from.helping_magic;
    to.helping_magic_points = from.helping_magic_points;
}

std::unique_ptr<LevelModel> empty_board(int rows, int cols) {
    std::string map;
    for (int r = 0; r < rows; ++r) map += std::string(static_cast<std::size_t>(cols), '1') + "\n";
    return std::make_unique<LevelModel>("[row_count]" + std::to_string(rows) + "[row_count][column_count]" +
                                        std::to_string(cols) + "[column_count][color_count]5[color_count]"
                                        "[screen][map]\n" + map + "[map][screen]");
}

// ==== comparison ====

std::string at(int r, int c) { return " at (" + std::to_string(r) + "," + std::to_string(c) + ")"; }

// The first difference between the two boards' cells, records and matrices, or "".
std::string first_difference(const LevelModel& a, const LevelModel& b) {
    for (int r = 0; r < a.rows; ++r)
        for (int c = 0; c < a.cols; ++c) {
            const Cell& x = *a.grid[r][c];
            const Cell& y = *b.grid[r][c];
// Puts the field's name into the message. A field added to Cell is compared only once it is listed
// below.
#define SAME(f) \
    if (!(x.f == y.f)) return "cell field " #f + at(r, c);
            SAME(map) SAME(jelly) SAME(footcloth) SAME(bear_origin_flag) SAME(bear_rows) SAME(bear_cols)
            SAME(bear_origin) SAME(spawner) SAME(spawn_type) SAME(spawn_type_alt) SAME(spawn_period)
            SAME(spawn_period_alt) SAME(spawn_cycle) SAME(spawn_counting) SAME(spawn_counter) SAME(spawn_cycle_pos)
            SAME(bar_top) SAME(bar_left) SAME(bar_right) SAME(bar_bottom) SAME(feed_links_in) SAME(feed_links_out)
            SAME(exit) SAME(road) SAME(portal_in) SAME(portal_out) SAME(kind) SAME(sub_kind) SAME(lotus_mark)
            SAME(hp) SAME(block_marked) SAME(obstacle_color) SAME(charge_tool) SAME(stone_hp) SAME(stone_variant)
            SAME(bottle_color) SAME(chocolate) SAME(special) SAME(special_state) SAME(timer) SAME(timer_hold)
            SAME(color2) SAME(lock) SAME(oil) SAME(coin) SAME(wind) SAME(moveoil) SAME(have_chocolate)
            SAME(have_tool) SAME(have_obstacle) SAME(collect_type) SAME(last_drop_color) SAME(covered)
            SAME(cover_color) SAME(cover_count) SAME(cover_rows) SAME(cover_cols) SAME(cover_anchor)
            SAME(cover_is_anchor) SAME(bigstone_type) SAME(bigstone_count) SAME(bigstone_rows) SAME(bigstone_cols)
            SAME(bigstone_anchor) SAME(bigstone_is_anchor) SAME(wheel_mode) SAME(wheel_dir) SAME(match_allowed)
            SAME(hit_next) SAME(fire_pending) SAME(in_combination) SAME(match_excluded)
#undef SAME
            const CellClearing& p = a.clearings[r][c];
            const CellClearing& q = b.clearings[r][c];
            if (p.hits != q.hits) return "hits" + at(r, c);
            if (p.colours != q.colours) return "hit colours" + at(r, c);
            if (p.footcloth != q.footcloth) return "record footcloth" + at(r, c);
            if (p.delay != q.delay) return "delay" + at(r, c);
            if (p.source != q.source || p.follow_kind != q.follow_kind || p.follow_pos != q.follow_pos)
                return "record source or follow-up" + at(r, c);
            if (a.create_special[r][c] != b.create_special[r][c]) return "special to create" + at(r, c);
            if (a.group_size[r][c] != b.group_size[r][c]) return "group size" + at(r, c);
            if (a.gather_pos[r][c] != b.gather_pos[r][c]) return "gather position" + at(r, c);
        }
    // For the queues only the lengths are compared, not their entries.
    if (a.tool_queue.size() != b.tool_queue.size() || a.tool_queue_next.size() != b.tool_queue_next.size())
        return "queues";
    return {};
}

// The board as text, top row first: kind/special and the flags that matter, for a failure.
std::string picture(const LevelModel& m) {
    std::string out;
    // Rows are printed from the highest down, because row 0 is the bottom of the board.
    for (int r = m.rows - 1; r >= 0; --r) {
        for (int c = 0; c < m.cols; ++c) {
            const Cell& x = *m.grid[r][c];
            // A cell whose map value is not 1 shows as # and hides its kind. As an example, 3s2.1!
            // is kind 3 with special 2 in state 1, pending.
            out += x.map != 1 ? "#" : x.kind < 0 ? "." : std::to_string(x.kind);
            if (x.special != 0) out += "s" + std::to_string(x.special) + "." + std::to_string(x.special_state);
            if (x.lock + x.oil + x.wind + x.moveoil > 0) out += "@";
            if (x.bar_top || x.bar_left || x.bar_right || x.bar_bottom)
                out += std::string("|") + (x.bar_top ? "t" : "") + (x.bar_left ? "l" : "") +
                       (x.bar_right ? "r" : "") + (x.bar_bottom ? "b" : "");
            if (x.fire_pending) out += "!";
            if (x.hit_next) out += "*";
            if (x.match_excluded) out += "e";
            if (!x.match_allowed) out += "-";
            out += " ";
        }
        out += "\n";
    }
    return out;
}

// Moves are compared as text, so a failure shows the positions. A cell used alone, (1,2), stays
// distinct from a doubled point, (1,2)(1,2).
std::string moves(const std::vector<CellPos>& list) {
    std::string out;
    for (const CellPos& p : list) out += "(" + std::to_string(p.row) + "," + std::to_string(p.col) + ")";
    return out.empty() ? "none" : out;
}

// ==== the comparisons ====

class AgainstReference : public ::testing::TestWithParam<int> {
protected:
    // Two separate models of the same size: the reference works on ref_ and the engine on fast_.
    // They are built once per test and dealt anew for each board.
    void SetUp() override {
        const int n = GetParam();
        ref_ = empty_board(n, n);
        fast_ = empty_board(n, n);
    }
    std::unique_ptr<LevelModel> ref_;
    std::unique_ptr<LevelModel> fast_;
};

// The clear pass (or the match pass alone, or the match test) on the same board.
TEST_P(AgainstReference, ClearPassGivesTheSameRecords) {
    Rng rng(1000u + static_cast<unsigned>(GetParam()));
    const int boards = GetParam() > 9 ? 250 : 1500;
    for (int k = 0; k < boards; ++k) {
        const Rng dealt = rng;  // deals this board again for a failure message
        deal(rng, *ref_);
        copy_board(*ref_, *fast_);
        // Runs only when an assertion fails, as gtest evaluates the streamed message only then. It
        // overwrites fast_, which does no harm because the results and the difference have been
        // taken by that point and the test ends there.
        auto before = [&] {
            Rng again = dealt;
            deal(again, *fast_);
            return picture(*fast_);
        };
        const bool keep = chance(rng, 20);
        const int form = roll(rng, 4);
        eng::reset_draw_count();
        int expected = 0, got = 0;
        if (form == 0) {
            expected = reference::clear_pass(*ref_, keep);
            got = fast_->rules->of_clear_pass(keep);
        } else if (form == 1) {
            // Compares with false to check that of_clear_pass without an argument does not keep
            // pending cells.
            expected = reference::clear_pass(*ref_, false);
            got = fast_->rules->of_clear_pass();
        } else if (form == 2) {
            expected = reference::find_matches(*ref_, keep);
            got = fast_->rules->of_find_matches(keep);
        } else {
            expected = reference::has_match(*ref_) ? 1 : 0;
            got = fast_->rules->of_has_match() ? 1 : 0;
        }
        ASSERT_EQ(expected, got) << "board " << k << " form " << form << " keep " << keep << "\n" << before();
        // Compared after the match test too, where the reference writes nothing, so any change the
        // engine makes to the board shows up.
        const std::string diff = first_difference(*ref_, *fast_);
        ASSERT_EQ("", diff) << "board " << k << " form " << form << " keep " << keep << "\n" << before();
        ASSERT_EQ(0u, eng::draw_count()) << "board " << k;
    }
}

// Takes the move away, mostly by changing one of its cells (the same change on both boards).
void take_away(LevelModel& m, CellPos p, int how, int colour) {
    Cell& x = *m.grid[p.row][p.col];
    switch (how) {
        case 0: x.kind = -1; x.special = 0; break;
        case 1: x.lock = 1; break;
        case 2: x.bar_right = x.bar_top = true; break;
        case 3: x.kind = cell_kind::obstacle; x.sub_kind = 0; x.hp = 1; break;
        case 4: x.fire_pending = true; break;
        // Adds 1 to 7 modulo 8, so a kind from 0 to 7 always changes: kind 3 with colour 7 becomes
        // 4, and with colour 6 it becomes 2.
        case 5: x.special = 0; x.kind = (x.kind + 1 + colour % 7) % 8; break;
        case 6: x.map = 0; break;
        // This may set the colour the cell already has. Then the board stays as it was and the
        // next search has to find the same move again.
        default: x.kind = colour; break;
    }
}

// The search on a board, then again each time the move it found is taken away, until no move
// is left: the search walks past ever more pairs.
TEST_P(AgainstReference, FindMoveGivesTheSameMove) {
    Rng rng(2000u + static_cast<unsigned>(GetParam()));
    const int boards = GetParam() > 9 ? 80 : 800;
    const int steps = GetParam() > 9 ? 40 : 24;
    int empty = 0, long_searches = 0;
    for (int k = 0; k < boards; ++k) {
        const Rng dealt = rng;
        deal(rng, *ref_);
        copy_board(*ref_, *fast_);
        // Deals the board again into ref_ and shows it as it was at the start, without the changes
        // of the steps before the failure.
        auto board = [&] {
            LevelModel& scratch = *ref_;
            Rng again = dealt;
            deal(again, scratch);
            return picture(scratch);
        };
        for (int step = 0; step < steps; ++step) {
            eng::reset_draw_count();
            const std::vector<CellPos> expected = reference::find_move(*ref_);
            const std::vector<CellPos> got = fast_->rules->of_find_move();
            ASSERT_EQ(moves(expected), moves(got)) << "board " << k << " step " << step << ", as dealt:\n" << board();
            ASSERT_EQ(0u, eng::draw_count());
            if (expected.empty()) {
                ++empty;
                break;
            }
            // Counts moves found in the upper half, from row 4 of 9 or row 10 of 21, which means
            // the search passed over all the rows below.
            if (expected.front().row >= ref_->rows / 2) ++long_searches;
            const CellPos p = expected[roll(rng, static_cast<int>(expected.size()))];
            // Drawn once and used for both boards, so they stay equal from step to step.
            const int how = roll(rng, 8), colour = roll(rng, 8);
            take_away(*ref_, p, how, colour);
            take_away(*fast_, p, how, colour);
        }
        // The search writes nothing.
        ASSERT_EQ("", first_difference(*ref_, *fast_)) << "board " << k;
    }
    // The walk reaches boards without a move and searches that go past half the board.
    EXPECT_GT(empty, boards / 10);
    // These limits guard the test itself: if the dealing changed so that a move nearly always
    // turned up at once, the comparison would still pass but cover little of the search.
    EXPECT_GT(long_searches, boards / 10);
}

// The search with a tutorial's move or a booster tutorial, and with automatic matching off.
TEST_P(AgainstReference, FindMoveTutorialsAndSwitches) {
    Rng rng(3000u + static_cast<unsigned>(GetParam()));
    for (int k = 0; k < (GetParam() > 9 ? 60 : 200); ++k) {
        deal(rng, *ref_);
        ref_->help_on = chance(rng, 50);
        // The points are set whether or not help_on is, so the mix includes a tutorial without
        // points and points without a tutorial, where the search has to go on to the next source.
        if (chance(rng, 50)) ref_->help_points = {CellPos{0, 0}, CellPos{0, 1}};
        if (chance(rng, 50)) ref_->helping_magic = "hammer";
        // Gives no, one or two points; the single one is (1,1), which find_move returns doubled.
        for (int n = roll(rng, 3); n > 0; --n) ref_->helping_magic_points.push_back(CellPos{1, n});
        copy_board(*ref_, *fast_);
        ASSERT_EQ(moves(reference::find_move(*ref_)), moves(fast_->rules->of_find_move())) << "board " << k;
    }
}

// A pending colour bomb on a colour symbol that waits for another pending special gets no hit,
// so the cells tested after it no longer see its colour: the line below it breaks.
TEST_P(AgainstReference, AWaitingColourBombOnAColourBreaksTheLineBelowIt) {
    for (LevelModel* m : {ref_.get(), fast_.get()}) {
        for (int r = 0; r < m->rows; ++r)
            for (int c = 0; c < m->cols; ++c) {
                Cell& x = *m->grid[r][c];
                x = Cell{};
                x.kind = (c + 2 * r) % 5;  // no two neighbours alike
            }
        m->rules->of_reset_all_hits();
        m->rules->recent.clear();
        const int top = m->rows - 1;
        // Colour 7 does not occur in the pattern of 0 to 4, so these three cells in column 4 form
        // the only line on the board.
        for (int r = top - 2; r <= top; ++r) m->grid[r][4]->kind = 7;
        Cell& bomb = *m->grid[top - 1][4];
        bomb.special = special_kind::same;
        bomb.fire_pending = true;
        // A pending row special far from the line. Without it other_pending would be false and the
        // same special would fire instead of waiting.
        Cell& other = *m->grid[0][0];
        other.special = special_kind::row;
        other.fire_pending = true;
    }
    const int expected = reference::find_matches(*ref_, false);
    EXPECT_EQ(expected, fast_->rules->of_find_matches(false));
    EXPECT_EQ("", first_difference(*ref_, *fast_));
    const int top = ref_->rows - 1;
    // The comparison alone would pass if both sides gave the same wrong hits, so the outcome is
    // pinned here. The top cell is tested while all three still have their colour and gets a hit;
    // the middle one waits and is erased; the lowest then stands alone.
    EXPECT_FALSE(ref_->clearings[top][4].hits.empty());
    EXPECT_TRUE(ref_->clearings[top - 1][4].hits.empty());
    EXPECT_TRUE(ref_->clearings[top - 2][4].hits.empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, AgainstReference, ::testing::Values(9, 21),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Gives names such as 9x9. gtest allows only letters, digits and
                             // underscores in them.
                             return std::to_string(info.param) + "x" + std::to_string(info.param);
                         });

}  // namespace
