#pragma once
// LevelModel: one board of a level.
//
// It holds the board's size and colour count, two grids of Cells (the main grid and the
// second grid with the content lying under coverings), what the level file adds to them
// (spawners, feed links, conveyor roads, refill queues, tutorial data), the per-cell work
// matrices that one clear step fills, the queued special activations and the board's rules
// engine. The level start builds two of them from the level file's text (the main board and
// the hidden board) and keeps both until the next start; the board view reads and changes the
// main one all through play. Main thread only; no virtual operations.
//
// Grids and matrices are indexed [row][col]; row 0 is the bottom row and row + 1 the row
// above (level-file grids list the top row first). Inside the board means 0 <= row < rows and
// 0 <= col < cols; every position argument is range-checked here, and an off-board position
// makes a query answer 0, false, -1 or an empty list without writing anything.
//
// The effective cell of a position is the main-grid cell, or the second-grid cell when the
// main cell is covered (`covered` == 1, set only by the section "covering").
//
// The text of a level comes from outside (designers, packed downloads): construction never
// fails, never throws and bounds every size it allocates. Missing keys read as defaults.
//
// Implementation, by role:
//   LevelModel.cpp          construction, destruction, of_load, of_load_help, bear stamping
//   LevelLoader*.cpp        the section readers (see level/LevelLoader.h)
//   LevelModel_queries.cpp  random colours, colour matrix, counts and simple tests
//   LevelModel_aims.cpp     aims of specials, wind and stone groups
//   LevelModel_sources.cpp  refill sources, obstacles and placements
//   LevelModel_counts.cpp   board counts for targets
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "level/Cell.h"
#include "level/ClearStep.h"

class BoardRules;
class LevelTargets;

class LevelModel {
public:
    using IntMatrix = std::vector<std::vector<std::int32_t>>;
    using CellRow = std::vector<std::unique_ptr<Cell>>;
    using CellGrid = std::vector<CellRow>;
    // Scripted refill codes of every cell, front first.
    using RefillQueue = std::vector<std::vector<std::vector<std::int32_t>>>;

    // Number of refill queues: "new_cell_data" and its six "_step_" variants.
    static constexpr int kRefillQueueCount = 7;
    // Largest board a level file may ask for. Cells keep anchors of coverings and big stones
    // in 0..20, so a wider or taller board would corrupt them; the bound also keeps a huge
    // header value from allocating without limit.
    static constexpr std::int32_t kMaxRows = 21;
    static constexpr std::int32_t kMaxCols = 21;

    // Builds the whole board from the text of one level (the level file's main or hidden
    // part): header, grids, every section of "screen", the tutorial of "help", then the rules
    // engine. Never fails.
    explicit LevelModel(const std::string& level_text);
    ~LevelModel();
    LevelModel(const LevelModel&) = delete;
    LevelModel& operator=(const LevelModel&) = delete;

    // ---- position helpers ----

    bool is_inside(std::int32_t row, std::int32_t col) const {
        return row >= 0 && col >= 0 && row < rows && col < cols;
    }
    bool is_inside(CellPos p) const { return is_inside(p.row, p.col); }
    // Main-grid cell; null off the board.
    Cell* cell_at(std::int32_t row, std::int32_t col) const {
        return is_inside(row, col) ? grid[row][col].get() : nullptr;
    }
    Cell* cell_at(CellPos p) const { return cell_at(p.row, p.col); }
    // The effective cell: the second-grid cell where the main cell is covered; null off the
    // board.
    Cell* effective_cell(std::int32_t row, std::int32_t col) const;

    // ---- loading (called by the constructor only) ----

    // Reads every section of the level text's "screen" part, in the file's fixed order.
    void of_load(const std::string& screen);
    // Reads the tutorial of the level text's "help" part.
    void of_load_help(const std::string& help);
    // Writes each jelly bear's origin into `bear_origin` of every cell its area covers.
    void of_stamp_bear_origin();

    // ---- random colours, colour matrix, counts and simple tests ----

    // A colour 0..colours-1 for (row, col) that makes no line of three and no 2x2 square
    // with the cells already placed around it (two draws; one when every colour is blocked,
    // and then the result may match).
    std::int32_t of_get_rand_symbol(std::int32_t row, std::int32_t col);
    // A colour of one of the four neighbours (right, left, up, down) that holds a colour, or
    // any colour when none does. One draw.
    std::int32_t of_get_same_color_random(std::int32_t row, std::int32_t col);
    // Colour of every main-grid cell (0..7 for a board cell holding a candy, else -1).
    IntMatrix of_get_color_matrix() const;
    // Positions whose effective cell is a board cell of exactly this kind.
    std::int32_t of_count_symbol(std::int32_t kind) const;
    // Positions whose clearing record holds at least one hit.
    std::int32_t of_count_cells_with_hits() const;
    // At least two points, each inside the board with a main-grid cell that can move.
    bool can_move_path(const std::vector<CellPos>& points) const;
    // Some record of the list has this kind and this pass value.
    static bool is_have_tool_need_doing(const std::vector<ToolNeeding>& list, ToolKind kind,
                                        std::int32_t pass);
    // Some point inside the board is a board cell with footcloth 1.
    bool of_get_footcolth_by_region(const std::vector<CellPos>& points) const;
    // Sets the lotus mark on every main-grid lotus.
    void of_mark_lotus();
    // of_format on every main-grid cell.
    void of_format_all_cells();
    // A board cell with no board cell above it in its column.
    bool is_top_cell(std::int32_t row, std::int32_t col) const;
    // Some fish activation (13..15) of tool_queue aims at the position.
    bool is_at_fish_aims(std::int32_t row, std::int32_t col) const;
    // Some record belongs to the colour-bomb family (9, 10, 11, 17).
    static bool is_have_tool_need_doing_same(const std::vector<ToolNeeding>& list);
    // Inside the board with footcloth 1 (the board flag is not tested).
    bool is_footcolth(std::int32_t row, std::int32_t col) const;

    // ---- aims of specials, wind and stone groups ----

    // The jelly bear whose origin is (row, col) has no jelly left under its area.
    bool is_bear_can_clear(std::int32_t row, std::int32_t col) const;
    // The cell at (row, col) serves an open level target (a fish prefers such cells).
    bool of_is_target_area(std::int32_t row, std::int32_t col, const Cell& cell, ToolKind kind,
                           bool footcloth_allowed) const;
    // At most n fish targets: cells serving an open target first, then plain cells; never
    // `from`, `to` or a cell another queued fish already aims at.
    std::vector<CellPos> of_get_fish_positions(CellPos from, CellPos to, std::int32_t n,
                                               ToolKind kind) const;
    std::vector<CellPos> of_get_fish_positions(CellPos from, CellPos to) const;
    // Board cells of this kind (other than from and to) whose hits so far were all taken by
    // their covers, in scan order. No draw.
    std::vector<CellPos> of_get_same_aims(std::int32_t kind, CellPos from, CellPos to) const;
    // One (-1, -1) for every wind step counter past 4 (removed), then every wind cell.
    std::vector<CellPos> of_get_wind_from_positions();
    // At most n cells without wind that wind may reach, in random order.
    std::vector<CellPos> of_get_wind_to_positions(std::int32_t n) const;
    // Marks the first cake bomb block whose four pieces are at 1 hit point.
    bool of_mark_stone_square();
    // When every mushroom is at 1 hit point, marks them all with clear code 11.
    bool of_trigger_stone70_group();

    // ==== refill sources, obstacles and placements (LevelModel_sources.cpp) ====
    // Lists scan the main grid from row 0 up and, within a row, from column 0.

    // Where the item that refills the empty cell (row, col) comes from: its feed links,
    // then the nearest item straight above across empty cells (diagonal false) or, when the
    // column is blocked, the cells beside it from the blocking row down (diagonal true,
    // higher rows first, left before right). `marks` > 0 at an empty spawner that has
    // nothing more to drop blocks the column. (-1, -1) when nothing can come. Counts every
    // examined cell in scan_counter.
    CellPos of_get_from_point(std::int32_t row, std::int32_t col, const IntMatrix& marks, bool diagonal,
                              bool unused = false);
    // One more counted move on every counting spawner.
    void of_count_up_spawners();
    // Every movable candy or special holder (specials 0..9, no moving oil) once, in random
    // order (one draw per cell).
    std::vector<CellPos> of_get_shuffle_positions() const;
    // Ghosts with 1 hit point that leave the board at the top: nothing but gaps above them,
    // or only a square they cannot pass above them. Rows from top_row down.
    std::vector<CellPos> of_get_ghosts_to_leave() const;
    // Where the ghost at (row, col) moves up to: the cell above, else the one above that,
    // when it can move; (-1, -1) otherwise.
    CellPos of_get_bug_up_to(std::int32_t row, std::int32_t col) const;
    // A neighbour of a chocolate (and of a map-5 source when `also_sources`) that the
    // chocolate grows into, a plain one first; (-1, -1) when none. At most one draw.
    CellPos of_get_chocolate_position(bool also_sources) const;
    // Timer bombs whose moves have run out.
    std::vector<CellPos> of_get_expired_timers() const;
    // Specials 1..7 free of lock, oil and wind.
    std::vector<CellPos> of_get_special_candies() const;
    // At most n random plain symbols for the specials of a passed level (outside the
    // tutorial's region while a tutorial runs).
    std::vector<CellPos> of_get_finish_succ_tool_create(std::int32_t n) const;
    // At most n random plain or empty cells for the specials placed at level start.
    std::vector<CellPos> of_get_start_game_tool_create(std::int32_t n) const;
    // At most n random plain or empty cells not of `kind` and not yet marked in `marks`;
    // each picked cell is marked with 1.
    std::vector<CellPos> of_get_pos_create_symbol_or_tool(std::int32_t n, std::int32_t kind, IntMatrix& marks) const;
    // May the player touch (row, col) now (tutorial move, booster tutorial)?
    bool of_check_help_region_can_clicked(std::int32_t row, std::int32_t col) const;

    // ==== board counts for targets (LevelModel_counts.cpp) ====
    // Jelly, bears and footcloth count the main grid; the rest count the effective cells.

    std::int32_t of_count_jelly() const;           // board cells with jelly
    std::int32_t of_count_jelly_bear() const;      // bear origins (one per bear)
    std::int32_t of_count_footcloth_need() const;  // all board cells once any has footcloth 1, else 0
    std::int32_t of_count_footcloth_done() const;  // board cells with footcloth
    // Effective board cells of collect type `type`; always written to out.
    std::int32_t of_cal_target_collect(std::int32_t type, std::int64_t& out) const;
    // The automatic counts: without their tag ("[target_<name>_auto]" anywhere in the level
    // text) 0 and out unchanged; with it the count, also written to out.
    std::int32_t of_cal_target_stone_0(const std::string& level_text, std::int64_t& out) const;
    std::int32_t of_cal_target_stone_1(const std::string& level_text, std::int64_t& out) const;
    std::int32_t of_cal_target_stone_10(const std::string& level_text, std::int64_t& out) const;
    std::int32_t of_cal_target_stone_20(const std::string& level_text, std::int64_t& out) const;
    std::int32_t of_cal_target_movestone(const std::string& level_text, std::int64_t& out) const;
    std::int32_t of_cal_target_chocolate(const std::string& level_text, std::int64_t& out) const;
    std::int32_t of_cal_target_lock(const std::string& level_text, std::int64_t& out) const;
    std::int32_t of_cal_target_oil(const std::string& level_text, std::int64_t& out) const;
    // Sums the fireflies' hit points.
    std::int32_t of_cal_target_firefly(const std::string& level_text, std::int64_t& out) const;
    std::int32_t of_cal_target_move_static_stone(const std::string& level_text, std::int64_t& out) const;
    std::int32_t of_cal_target_hard_move_stone(const std::string& level_text, std::int64_t& out) const;
    std::int32_t of_cal_target_hardstone1(const std::string& level_text, std::int64_t& out) const;
    std::int32_t of_cal_target_bottle(const std::string& level_text, std::int64_t& out) const;

    // ---- fields, in declaration order ----

    std::int32_t same_bomb_type = 1;           // copy of the hub's setting (1..3), set by the level start
    std::vector<std::vector<std::int32_t>> target_lists_a;  // kept for the board view; not filled here
    std::vector<std::vector<std::int32_t>> target_lists_b;  // as above
    std::int32_t scan_counter = 0;
    LevelTargets* targets = nullptr;           // the level's targets, set by the level start; not owned
    std::int32_t rows = 4;                     // 4..kMaxRows
    std::int32_t cols = 3;                     // 3..kMaxCols
    std::int32_t colours = 3;                  // 3..6
    std::int32_t top_row = 3;                  // entry row above the board (section "map")
    std::int32_t charge_screen_tool_need = 100;  // charge of the whole-board tool, at least 1
    bool has_goods_spawner = false;            // some spawner may drop goods
    std::string jelly_bear_png_type = "bear";  // "bear" or "apple"
    std::unique_ptr<BoardRules> rules;         // the rules engine of this board
    CellGrid grid;                             // main grid [row][col]
    CellGrid under_grid;                       // content under coverings, same shape
    std::vector<std::int32_t> top_half;        // "map_top_half", one value per column
    std::vector<std::vector<CellPos>> roads;   // conveyor paths of "road", in file order
    std::array<RefillQueue, kRefillQueueCount> refill_queues;  // queue 0 "new_cell_data", 1..6 "_step_5".."_30"
    bool help_on = false;                      // a tutorial is active
    std::string help_png;                      // tutorial picture, a file in "pic/help/"
    IntMatrix help_region;                     // 1 where the player may touch during the tutorial
    std::vector<CellPos> help_points;          // cells of the scripted tutorial move
    std::string helping_magic;                 // booster the tutorial shows ("hammer", "bomb") or ""
    std::vector<CellPos> helping_magic_points; // cells of the booster tutorial
    std::vector<std::vector<CellClearing>> clearings;  // per-cell result of one clear step
    IntMatrix create_special;                  // special to create after a clear step; 0 none
    IntMatrix group_size;                      // size of the group that created it
    std::vector<std::vector<CellPos>> gather_pos;  // where the group gathers; (-1, -1)
    std::unique_ptr<ToolNeeding> board_tool;   // the whole-board tool's activation record
    std::vector<ToolNeeding> tool_queue;       // activations queued by the current step
    std::vector<ToolNeeding> tool_queue_next;  // activations queued for the following round
    std::vector<std::int32_t> wind_steps;      // wind step counters
    std::vector<CellPos> create_marks;         // cells marked while specials are created
    std::uint8_t model_flag = 0;
};
