// fuzz-seconds: 60
// fuzz-max-len: 4096
// fuzz-seeds: fuzz/seeds/fuzz_level
// fuzz-seeds: assets/screen/guanqia_001
// fuzz-seeds: tests/level/fuzz_regressions
//
// Feeds arbitrary text to the level loader: a whole level text, and the main and hidden
// boards of a packed file, as the level start builds them. A level file must never crash,
// hang or exhaust memory, and the model must keep its shape.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/TF.h"
#include "level/LevelModel.h"
#include "platform/engine/Random.h"
#include "rules/BoardRules.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void build(const std::string& text) {
    LevelModel m(text);
    check(m.rows >= 4 && m.rows <= LevelModel::kMaxRows);
    check(m.cols >= 3 && m.cols <= LevelModel::kMaxCols);
    check(m.colours >= 3 && m.colours <= 6);
    check(m.grid.size() == static_cast<std::size_t>(m.rows));
    check(m.under_grid.size() == static_cast<std::size_t>(m.rows));
    check(m.top_row >= 0 && m.top_row < m.rows);
    for (std::int32_t r = 0; r < m.rows; ++r) {
        check(m.grid[r].size() == static_cast<std::size_t>(m.cols));
        for (std::int32_t c = 0; c < m.cols; ++c) {
            const Cell& cell = *m.grid[r][c];
            for (const CellPos& p : cell.feed_links_in) check(m.is_inside(p));
            for (const CellPos& p : cell.feed_links_out) check(m.is_inside(p));
            check(m.effective_cell(r, c) != nullptr);
        }
    }
    for (const auto& road : m.roads)
        for (const CellPos& p : road) check(m.is_inside(p));
    for (const CellPos& p : m.help_points) check(m.is_inside(p));
    for (const CellPos& p : m.helping_magic_points) check(m.is_inside(p));
    check(m.rules != nullptr && m.rules->model == &m);

    // The board queries must hold on whatever the file built.
    check(m.of_get_color_matrix().size() == static_cast<std::size_t>(m.rows));
    (void)m.of_count_symbol(cell_kind::goods_a);
    for (std::int32_t r = -1; r <= m.rows; ++r) {
        for (std::int32_t c = -1; c <= m.cols; ++c) {
            (void)m.is_bear_can_clear(r, c);
            (void)m.of_get_same_color_random(r, c);
        }
    }
    const CellPos corner{0, 0};
    for (const CellPos& p : m.of_get_fish_positions(corner, corner, 3, tool_kind::fish_line)) check(m.is_inside(p));
    for (const CellPos& p : m.of_get_same_aims(1, corner, corner)) check(m.is_inside(p));
    for (const CellPos& p : m.of_get_wind_to_positions(4)) check(m.is_inside(p));
    (void)m.of_get_wind_from_positions();
    (void)m.of_mark_stone_square();
    (void)m.of_trigger_stone70_group();
    (void)m.can_move_path(m.roads.empty() ? std::vector<CellPos>{} : m.roads.front());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The same draws for the same input, so that every crash reproduces.
    std::uint32_t state = 12345;
    eng::set_random_source([&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 1) & 0x7fffffff);
    });
    const std::string text(reinterpret_cast<const char*>(data), size);
    build(text);
    const std::string hide = TF::key(text, "hide_level_data");
    if (hide.size() >= 11) {
        build(TF::key(text, "main_level_data"));
        build(hide);
    }
    eng::set_random_source({});
    return 0;
}
