#pragma once
// BoardRules: the match-3 rules engine of one board.
//
// It decides which cells a move or a cascade clears, which specials the matched shapes create
// and where, what every special piece and booster reaches, how a clear damages the obstacles
// next to it, and which move the player can still make. It never changes what the player
// sees: it appends hit codes to the level model's per-cell CellClearing records, sets the
// per-turn flags and the special-to-create / gather / group-size matrices, and queues
// ToolNeeding activations. The board view applies the records to the cells, plays the effects
// and runs the queued activations.
//
// The level model owns its BoardRules and builds it at the end of its own construction:
//     rules = std::make_unique<BoardRules>(rows, cols, this);
// The two hub switches the rules obey (automatic matching and clearing) travel in
// RuleSwitches, which the level start copies from the hub; the same-bomb setting is the level
// model's own `same_bomb_type`.
//
// Positions: row 0 is the bottom row; (-1, -1) is no position. Every position argument is
// range-checked here: an off-board position makes an operation return 0, false or an empty
// list without writing anything.
//
// Implementation, by role:
//   BoardRules.cpp           construction, shared helpers, colour matrix
//   BoardRules_match.cpp     clear pass, match finding, special creation
//   BoardRules_action.cpp    move classification
//   BoardRules_tools.cpp     activations of specials and boosters, obstacle damage, resets
//   BoardRules_clear.cpp     the clear step of a move and the combinations of two specials
//   BoardRules_search.cpp    possible-move search and queued activation runs
// The possible-move search, the clear pass and the match test read the board into one flat,
// reused BoardGrid (rules/BoardGrid.h) and work on whole rows of it at a time.
#include <cstdint>
#include <vector>

#include "level/ClearStep.h"
#include "rules/BoardGrid.h"

class Cell;
class LevelModel;

// The hub's switches that the rules read. Defaults are the game's normal play.
struct RuleSwitches {
    bool auto_match = true;  // off: nothing matches by colour (pending, marked and goods still clear)
    bool auto_clear = true;  // off: a clear pass clears nothing
};

class BoardRules {
public:
    // A colour matrix [row][col]: the colour 0..7 of each cell that can match, else -1.
    using Matrix = std::vector<std::vector<std::int32_t>>;

    BoardRules(std::int32_t rows, std::int32_t cols, LevelModel* model);
    BoardRules(const BoardRules&) = delete;
    BoardRules& operator=(const BoardRules&) = delete;

    std::int32_t rows = 0;
    std::int32_t cols = 0;
    LevelModel* model = nullptr;   // not owned: the level model owns us
    // Both cells of every swap or tap since the level started, in order; the most recent
    // qualifying cell of a matched shape receives the special it creates.
    std::vector<CellPos> recent;
    RuleSwitches switches;

    // ---- clear pass and match finding ----

    // The pass the board view runs after every fall: match finding, then obstacle damage.
    // Returns the number of cells with hits (0 and nothing done when auto-clear is off).
    int of_clear_pass();
    int of_clear_pass(bool keep_pending);
    // The match pass alone: pending specials, marked cells, goods on exits and colour matches
    // get their hits, then footcloth and the shapes that create specials. Returns the number
    // of cells with hits after the hit phase.
    int of_find_matches();
    int of_find_matches(bool keep_pending);
    // The cell is part of a line of three or a 2x2 square in `matrix`.
    bool of_match(const Matrix& matrix, int row, int col) const;
    // Some goods stand on an exit, or some cell matches now.
    bool of_has_match();
    // The first 2x2 square of the cell's colour that holds the cell, or empty.
    std::vector<CellPos> of_match_box4(const Matrix& matrix, int row, int col) const;
    // The 2x2 square with lower-left corner (row, col) when all four cells have `colour`.
    std::vector<CellPos> of_match_box4_left_down(const Matrix& matrix, int row, int col,
                                                 int colour) const;
    // Shape passes: a found shape sets its cells to -1 in `matrix` and marks its creation
    // cell. kind 5: a line of five (colour bomb); kind 1: a line of four (line special).
    bool of_match_combine_same_line(Matrix& matrix, int row, int col, int kind);
    bool of_match_combine_bomb(Matrix& matrix, int row, int col);   // L, T or plus
    bool of_match_combine_fish(Matrix& matrix, int row, int col);   // 2x2 square
    // Some other cell of the cell's same-colour run in its row or column has mark 1.
    bool of_footcolth_by_match(const Matrix& matrix, const Matrix& marks, int row,
                               int col) const;
    // Creation-cell rule: of the cells without a special, the one latest in `recent` wins,
    // else the last in shape order. `choice` is the current winner ((-1, -1) for none).
    void of_set_combine_position(CellPos& choice, CellPos candidate) const;
    CellPos of_match_combine_set_source_pos(const std::vector<CellPos>& list,
                                            CellPos choice) const;

    // ---- move classification ----

    // A tap (same cell twice) or a swap on the model's colour matrix, without the movability
    // check.
    ClearAction of_get_action(int r1, int c1, int r2, int c2);
    ClearAction of_get_action(CellPos a, CellPos b);
    // A swap on `matrix` (tested as if the two values were exchanged; the matrix is not
    // changed); with `check` both cells must be able to swap and no bar may lie between them.
    ClearAction of_get_action(int r1, int c1, int r2, int c2, const Matrix& matrix, bool check);
    ClearAction of_get_action(CellPos a, CellPos b, const Matrix& matrix, bool check);
    // True when either cell is off the board, they are no orthogonal neighbours, or the first
    // has a bar on the side facing the second.
    bool of_exists_bar(int r1, int c1, int r2, int c2) const;
    bool of_exists_bar(CellPos a, CellPos b) const;

    // ---- clear step of a move and the combinations of two specials ----

    // One accepted move (a tap passes the same cell twice): resets the step, marks what the
    // action clears and creates, spreads footcloth, damages obstacles. Returns the number of
    // cells with hits.
    int do_clear(CellPos p, CellPos q, ClearAction action);
    int do_clear_line_line(CellPos p, CellPos q);     // 2
    int do_clear_bomb_bomb(CellPos p, CellPos q);     // 3
    int do_clear_bomb_line(CellPos p, CellPos q);     // 4
    int do_clear_same(CellPos p, CellPos q);          // 5
    int do_clear_same_line(CellPos p, CellPos q);     // 6
    int do_clear_same_bomb2(CellPos p, CellPos q);    // 7, same-bomb type 2 or 3
    int do_clear_same_bomb(CellPos p, CellPos q);     // 7, other types
    int do_clear_same_same(CellPos p, CellPos q);     // 8
    int do_clear_fish_same(CellPos p, CellPos q);     // 9
    int do_clear_fish_line(CellPos p, CellPos q);     // 10
    int do_clear_fish_bomb(CellPos p, CellPos q);     // 11
    int do_clear_fish_fish(CellPos p, CellPos q);     // 12
    int do_clear_wheel_tov(CellPos p, CellPos q, ClearAction action);  // 13..17
    int do_clear_wheel(CellPos p, CellPos q);         // 13
    int do_clear_wheel_line(CellPos p, CellPos q);    // 14
    int do_clear_wheel_bomb(CellPos p, CellPos q);    // 15
    int do_clear_wheel_same(CellPos p, CellPos q);    // 16
    int do_clear_wheel_fish(CellPos p, CellPos q);    // 17
    int do_clear_wheel_wheel(CellPos p, CellPos q);   // 18
    // Footcloth spread after a combination (action above 1) that starts on footcloth.
    void of_footcloth_by_exchange_tool(ClearAction action, CellPos p, CellPos q);
    // The per-cell reset at the start of a move, without emptying the queues.
    void of_reset_hits();

    // ---- activations of specials and boosters, obstacle damage ----

    int do_tool_line_row(CellPos pos, bool hit_own);
    int do_tool_line_col(CellPos pos, bool hit_own);
    int do_tool_bomb(CellPos pos, bool big);          // 3x3, or 5x5 when big
    int do_tool_bomb_little(CellPos pos);             // the four orthogonal neighbours
    int do_tool_same(ToolNeeding& need);              // kinds 9, 10, 11, 17; re-aims `need`
    int do_tool_fish(const ToolNeeding& need);        // kinds 13..16
    int do_tool_bomb_line(const ToolNeeding& need);   // kinds 7, 8
    // One booster hit (hammer, charge stone) on one cell.
    int do_clear_cell_by_magic(int row, int col, bool stone_hit, bool include_goods);
    // Obstacle damage around every hit symbol cell.
    int do_exp_around_all();
    int do_exp_around_stone(int row, int col, const CellClearing& clearing);
    int do_exp_around_move_stone(int row, int col, const CellClearing& clearing);
    int do_exp_around_chocolate(int row, int col, const CellClearing& clearing);
    int do_exp_around_oil(int row, int col, const CellClearing& clearing);
    int do_exp_around_cake(int row, int col, const CellClearing& clearing);
    // Wind struck this turn (1) becomes no wind (0); run after every valid swap.
    int of_reset_wind_marks();
    // Every record, special-to-create, group size and gather position back to empty.
    int of_reset_all_hits();

    // ---- possible moves and queued activation runs ----

    // One move the player can make: two cells (a swap, lower or left cell first), one cell
    // (a tap on a special), or empty. A tutorial's scripted move comes first.
    std::vector<CellPos> of_find_move();
    // Writes the hits of one queued activation; 0 when its kind is 0.
    int do_need_tool_clearing(ToolNeeding& need);
    int do_need_tool_ending(const ToolNeeding& need);

private:
    bool on_board(int row, int col) const { return row >= 0 && col >= 0 && row < rows && col < cols; }
    bool on_board(CellPos p) const { return on_board(p.row, p.col); }
    Cell* cell_at(int row, int col) const;     // main-grid cell; null off the board
    Cell* cell_at(CellPos p) const { return cell_at(p.row, p.col); }
    CellClearing* clearing_at(int row, int col) const;
    // A caller's matrix covers the whole board (else it is refused).
    bool matrix_fits(const Matrix& matrix) const;
    void size_matrix(Matrix& m) const;
    // ---- the flat grid of the search and of the clear pass ----
    // Reads board row r for the search: colours, the flags acts, tap and same_right, and
    // same_up of row r - 1 (rows are read upwards from row 0).
    // Returns the colours met as a mask (bit k = colour k).
    board_grid::Bits read_search_row(int r);
    // The swaps of row r after which a line of three or a 2 x 2 square stands at either cell,
    // from the colour masks and the equal-neighbour flags alone: `right` (bit c: (r, c) with
    // (r, c + 1)) and `up` (bit c: (r, c) with (r + 1, c)). Movability, bars and specials are
    // not looked at. Rows up to r + 3 must be read; `colours`: the colours met in them.
    void plain_swaps(int r, board_grid::Bits colours, board_grid::Bits& right, board_grid::Bits& up) const;
    // The search's full classification of one swap on the grid's colours, with the check.
    ClearAction grid_action(int r1, int c1, int r2, int c2) const;
    // What the clear pass and the match test need of the board.
    struct ClearRead {
        bool other_pending = false;        // a special other than the colour bomb fires pending
        bool bomb_on_colour = false;       // a pending colour bomb stands on a colour and has no hits
        bool goods_on_exit = false;        // goods on an exit (moving oil or not)
        bool flagged = false;              // some cell is pending, marked, goods out or hit
        bool specials_left = false;        // some special to create or group size is not 0
        bool lines = false;                // some line of three or 2 x 2 square of one colour
    };
    // Reads every board row for the clear pass: the matching colours (excluded cells -1), and
    // the flags pending, marked, goods_out, had_hits, same_right and same_up.
    // Also whether some line or square exists (`lines`) and whether an earlier pass left a
    // special to create or a group size. A row of plain colour symbols is read in one quick
    // loop; any other row again in full by read_clear_row_in_full.
    ClearRead read_clear_rows();
    void read_clear_row_in_full(int r, ClearRead& read);
    // Sets the flag `matched` of every cell in a line of three or a 2 x 2 square of the grid's
    // colours: runs of three or more along a row or a column, and squares, from the masks of
    // equal neighbours. True when some cell matches.
    bool mark_matches();
    // The hit phase of the clear pass on the grid; sets the flag `hit`. Returns the count of
    // cells with hits. The in-turn form tests each cell on a matrix that loses the colour of
    // every cell left without hits, as the hit phase is defined; the other form marks all
    // matches first, which gives the same hits unless a pending colour bomb that waits holds a
    // colour.
    int hit_phase(bool keep_pending, bool other_pending);
    int hit_phase_in_turn(bool keep_pending, bool other_pending);
    // The rules cover the model's whole board (its records and matrices).
    bool covers_model() const;

    // Index of the last occurrence of `pos` in `recent`, or -1.
    int recent_index(CellPos pos) const;
    void add_hit(int row, int col, ClearCode code, int colour = -1);
    void add_hit(CellPos p, ClearCode code, int colour = -1) { add_hit(p.row, p.col, code, colour); }
    int count_hits() const;

    // Match test on any colour source get(row, col): three in a line through the cell or a
    // 2x2 square holding it. Shared by the matrix form and the live-board swap test.
    template <class Get>
    bool match_at(const Get& get, int row, int col) const;
    // The swap rule with colours read through get(row, col) from the board before the swap.
    template <class Get>
    ClearAction swap_action(const Get& get, int r1, int c1, int r2, int c2, bool check) const;
    // Would (row, col) match holding `centre` while its neighbour (orow, ocol) holds `other`?
    template <class Get>
    bool swap_matches(const Get& get, int row, int col, int centre, int orow, int ocol, int other) const;

    // Runs of one colour in `m` through (row, col): the cell first, then left (down), then
    // right (up).
    void row_run(const Matrix& m, int row, int col, std::vector<CellPos>& out) const;
    void col_run(const Matrix& m, int row, int col, std::vector<CellPos>& out) const;
    // Some other cell of the cell's run of one colour in `g` (row or column) passes `pred`.
    template <class Pred>
    bool run_has_other(const Matrix& g, int row, int col, const Pred& pred) const;
    // Marks a found shape: -1 in `m`, and the creation cell with its gather position.
    void take_shape(Matrix& m, const std::vector<CellPos>& shape, CellPos creation, int special);
    // Line beams and bombs.
    void beam(CellPos pos, int dr, int dc);
    void blast_at(CellPos from, int row, int col);
    // Queues an activation on the ordinary queue.
    void queue(const ToolNeeding& need);
    // Every cell whose item kind is `colour`, in row order from row 0.
    std::vector<CellPos> cells_of_kind(int colour) const;
    // The cell of the pair holding `special` (p when both or neither do).
    CellPos pick(CellPos p, CellPos q, int special) const;
    // A colour bomb with a symbol, line or bomb: hits the bomb and queues one run of `kind`.
    int queue_colour_bomb_run(CellPos p, CellPos q, ToolKind kind);
    // A fish with a line or bomb: hits both, queues the fish run of `kind` and a small blast.
    int queue_fish_special_run(CellPos p, CellPos q, ToolKind kind);
    // Wheel + anything: the wheel cell takes `mode` and a direction towards the other cell.
    static int wheel_direction(CellPos from, CellPos to);

    // Scratch buffers reused by every pass, so the hot paths do not allocate.
    board_grid::BoardGrid grid_;  // the board as the search and the clear pass read it
    Matrix scratch_m_;        // colour matrix of a pass (M)
    Matrix scratch_g_;        // hit colours of a pass (G)
    Matrix scratch_marks_;    // flood-fill marks
    std::vector<CellPos> scratch_run_;
    std::vector<CellPos> scratch_run2_;
    std::vector<std::int32_t> scratch_counts_;
};

template <class Get>
bool BoardRules::match_at(const Get& get, int row, int col) const {
    if (!switches.auto_match || !on_board(row, col)) return false;
    const int c = get(row, col);
    if (c < 0) return false;
    int n = 0;
    for (int j = col - 1; j >= 0 && n < 2 && get(row, j) == c; --j) ++n;
    for (int j = col + 1; j < cols && n < 2 && get(row, j) == c; ++j) ++n;
    if (n >= 2) return true;
    n = 0;
    for (int i = row - 1; i >= 0 && n < 2 && get(i, col) == c; --i) ++n;
    for (int i = row + 1; i < rows && n < 2 && get(i, col) == c; ++i) ++n;
    if (n >= 2) return true;
    // A 2x2 square holding the cell, lower-left corners in the order of of_match_box4.
    static constexpr int corners[4][2] = {{0, 0}, {0, -1}, {-1, 0}, {-1, -1}};
    for (const auto& k : corners) {
        const int r0 = row + k[0], c0 = col + k[1];
        if (r0 < 0 || c0 < 0 || r0 + 1 >= rows || c0 + 1 >= cols) continue;
        if (get(r0, c0) == c && get(r0 + 1, c0) == c && get(r0 + 1, c0 + 1) == c && get(r0, c0 + 1) == c)
            return true;
    }
    return false;
}
