// LevelModel: construction, destruction, the section order of a level file and the tutorial.
#include "level/LevelModel.h"

#include <algorithm>

#include "base/TF.h"
#include "level/LevelLoader.h"
#include "platform/engine/Files.h"
#include "rules/BoardRules.h"

namespace {

// Keys of the refill sections, by queue.
const char* const kRefillKeys[LevelModel::kRefillQueueCount] = {
    "new_cell_data",         "new_cell_data_step_5",  "new_cell_data_step_10",
    "new_cell_data_step_15", "new_cell_data_step_20", "new_cell_data_step_25",
    "new_cell_data_step_30",
};

// The picture families a jelly bear may use.
const char* const kBearPictureFamilies = "bear,apple,";
// The boosters a tutorial may demonstrate.
const char* const kHelpBoosters = "hammer,bomb";
// The picture name is appended directly, so the trailing slash is part of the path.
const char* const kHelpPictureFolder = "pic/help/";

}  // namespace

// Builds the board in dependency order: the sizes are read and clamped first, then the grids and
// matrices are allocated from them, then the section readers write into those. The rules engine
// and the spawner scan come last, because the scan reads what the sections stored in the cells.
LevelModel::LevelModel(const std::string& level_text) {
    // 1. Header.
    rows = LevelLoader::to_int(TF::key(level_text, "row_count"));
    cols = LevelLoader::to_int(TF::key(level_text, "column_count"));
    colours = LevelLoader::to_int(TF::key(level_text, "color_count"));
    charge_screen_tool_need = LevelLoader::to_int(TF::key(level_text, "charge_screen_tool_need"));

    // 2. Picture family of the jelly bears.
    jelly_bear_png_type = TF::key_format(level_text, "jelly_bear_png_type");
    if (jelly_bear_png_type.empty() ||
        std::string(kBearPictureFamilies).find(jelly_bear_png_type) == std::string::npos)
        jelly_bear_png_type = "bear";

    // 3. Clamps.
    if (rows <= 3) rows = 4;
    // Both sizes are bounded before anything is allocated from them: a row_count of 2 becomes 4,
    // and one of 500 becomes 21.
    if (rows > kMaxRows) rows = kMaxRows;
    if (cols < 3) cols = 3;
    if (cols > kMaxCols) cols = kMaxCols;
    // The refill reader draws colours modulo this value, so it must be in range before the
    // sections are read.
    colours = std::clamp(colours, 3, 6);
    if (charge_screen_tool_need < 1) charge_screen_tool_need = 100;
    // Row 0 is the bottom row, so this starts as the highest row of the board.
    top_row = rows - 1;

    // 4. Grids and clearing records.
    grid.resize(rows);
    under_grid.resize(rows);
    clearings.resize(rows);
    for (std::int32_t r = 0; r < rows; ++r) {
        grid[r].reserve(cols);
        under_grid[r].reserve(cols);
        clearings[r].reserve(cols);
        for (std::int32_t c = 0; c < cols; ++c) {
            // Both grids get a Cell at every position, which lets later code dereference any
            // in-range entry without a null test.
            grid[r].push_back(std::make_unique<Cell>());
            clearings[r].emplace_back();
            under_grid[r].push_back(std::make_unique<Cell>());
        }
    }

    // 5, 6. Per-column values and work matrices.
    top_half.assign(cols, 0);
    // Starts at 1 everywhere, because load_help_screen returns without writing when the mask text
    // is too short, and the whole board must then stay touchable.
    help_region = TF::create_matrix<std::int32_t>(rows, cols, 1);
    create_special = TF::create_matrix<std::int32_t>(rows, cols, 0);
    group_size = TF::create_matrix<std::int32_t>(rows, cols, 0);
    gather_pos = TF::create_matrix<CellPos>(rows, cols, kNoPos);
    board_tool = std::make_unique<ToolNeeding>(tool_kind::none);
    // Each queue needs its full rows by cols shape before of_load, since of_load_data_new assigns
    // to queue[row][col] without resizing.
    for (RefillQueue& queue : refill_queues)
        queue = TF::create_matrix<std::vector<std::int32_t>>(rows, cols, {});

    // 7. Sections.
    of_load(TF::key(level_text, "screen"));
    of_load_help(TF::key(level_text, "help"));

    // 8. The rules engine of this board.
    rules = std::make_unique<BoardRules>(rows, cols, this);

    // 9. Goods spawners (spawn type 1 drops goods).
    for (const CellRow& row : grid) {
        for (const std::unique_ptr<Cell>& cell : row) {
            if (!cell->is_board() || !cell->spawner || cell->spawn_type < 1) continue;
            // The second type matters only for a spawner that does not count. With spawn_type 2
            // and spawn_type_alt 1, a non-counting spawner sets the flag and a counting one does
            // not.
            const bool goods = cell->spawn_counting
                                   ? cell->spawn_type == 1
                                   : (cell->spawn_type == 1 || cell->spawn_type_alt == 1);
            if (goods) has_goods_spawner = true;
        }
    }
}

// Defined here because the header only forward-declares BoardRules, and destroying the unique_ptr
// to it needs the complete type.
LevelModel::~LevelModel() = default;

Cell* LevelModel::effective_cell(std::int32_t row, std::int32_t col) const {
    if (!is_inside(row, col)) return nullptr;
    Cell* main = grid[row][col].get();
    // The returned pointer is still owned by its grid, so callers must not delete it.
    return main->covered == 1 ? under_grid[row][col].get() : main;
}

void LevelModel::of_load(const std::string& screen) {
    LevelLoader loader(rows, cols, this);
    auto section = [&screen](const char* key) { return TF::key_format(screen, key); };

    // 1. Board structure.
    loader.load_map(section("map"));
    loader.load_map_top_half(section("map_top_half"));
    loader.load_jelly(section("jelly"));
    loader.load_new(section("new"));
    loader.load_from(section("from"));
    loader.load_exit(section("exit"));
    loader.load_bar(section("bar"));
    loader.load_road(section("road"));

    // 2. Content.
    loader.load_symbol(section("symbol"));
    loader.load_tool(section("tool"));
    loader.load_timer(section("timer"));
    loader.load_color2(section("color2"));
    loader.load_layer(section("lock"), &Cell::lock, 10);
    loader.load_layer(section("oil"), &Cell::oil, 10);
    loader.load_layer(section("coin"), &Cell::coin, 10);
    loader.load_layer(section("wind"), &Cell::wind, 10);
    loader.load_layer(section("moveoil"), &Cell::moveoil, 10);
    loader.load_layer(section("havechocolate"), &Cell::have_chocolate, 10);
    loader.load_layer(section("havetool"), &Cell::have_tool, 10);
    loader.load_have_obstacle(section("haveobstacle"));
    loader.load_layer(section("collect_type"), &Cell::collect_type, 10);
    // Only the exact text "true" turns automatic movement on; a missing key or any other spelling
    // leaves it off.
    loader.load_jelly_bear(section("jelly_bear"), section("jelly_bear_auto_move") == "true");
    loader.load_factory_symbol(section("factory_symbol"));
    loader.load_charge(section("charge_need_color"), section("charge_tool"));
    loader.load_stone_0_color(section("stone_0_color"));
    loader.load_firefly(section("firefly"));
    loader.load_mushroom(section("mushroom"));
    loader.load_hardstone(section("hardstone"));
    loader.load_move_static_stone(section("move_static_stone"));
    loader.load_hard_move_stone(section("hard_move_stone"));
    loader.load_layer(section("footcloth"), &Cell::footcloth, 0);
    loader.load_lotus(section("lotus"));
    loader.load_bigstone(section("bigstone"));

    // 3. Every field into its range, the layers made to agree.
    for (CellRow& row : grid)
        for (std::unique_ptr<Cell>& cell : row) cell->of_format();

    // 4. Coverings copy the formatted content under them.
    loader.load_covering(section("covering"));

    // 5. Refill scripts.
    for (int q = 0; q < kRefillQueueCount; ++q)
        loader.of_load_data_new(section(kRefillKeys[q]), refill_queues[q]);
}

// Needs the board size and help_region to be set up already. The tutorial becomes active only if a
// picture name survives both the booster test and the file test below.
void LevelModel::of_load_help(const std::string& help) {
    LevelLoader loader(rows, cols, this);

    help_png = TF::key_format(help, "help_png_begin");
    const std::string screen = TF::key_format(help, "help_screen");
    const std::string points = TF::key_format(help, "help_points");
    helping_magic = TF::key_format(help, "helping_magic_gaming");

    // A booster this game cannot demonstrate drops the whole tutorial picture.
    if (!helping_magic.empty() && std::string(kHelpBoosters).find(helping_magic) == std::string::npos) {
        helping_magic.clear();
        help_png.clear();
    } else {
        loader.load_helping_magic_points(TF::key_format(help, "helping_magic_gaming_points"));
    }

    // The mask and the points are read even when the picture was dropped above, so they can be
    // filled while help_on stays false.
    loader.load_help_screen(screen);
    loader.load_help_points(points);

    // With an empty name this tests the bare folder path, but either answer leaves help_png empty
    // and the tutorial off.
    if (!eng::files::exists(kHelpPictureFolder + help_png)) {
        help_png.clear();
        helping_magic.clear();
    }
    // Five characters is the length of a one-letter name with its extension, such as "a.png".
    if (help_png.size() >= 5) help_on = true;
}

// Works in two passes: every old stamp is erased first, so cells that a bear no longer covers do
// not keep its origin. Where areas overlap, the origin scanned last wins.
void LevelModel::of_stamp_bear_origin() {
    for (CellRow& row : grid)
        for (std::unique_ptr<Cell>& cell : row) cell->bear_origin = kNoPos;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            const Cell& origin = *grid[r][c];
            if (origin.bear_origin_flag != 1) continue;
            // The area grows from the origin towards higher rows and columns and is cut at the
            // board edge. On a 9-row board, an origin in row 7 with bear_rows 3 gives min(9, 10) =
            // 9, so rows 7 and 8 are stamped. A negative size counts as 0 and stamps nothing.
            const std::int32_t r_end = std::min<std::int32_t>(rows, r + std::max(origin.bear_rows, 0));
            const std::int32_t c_end = std::min<std::int32_t>(cols, c + std::max(origin.bear_cols, 0));
            for (std::int32_t rr = r; rr < r_end; ++rr)
                for (std::int32_t cc = c; cc < c_end; ++cc) grid[rr][cc]->bear_origin = CellPos{r, c};
        }
    }
}
