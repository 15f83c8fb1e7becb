#pragma once
// Drives the level loader with arbitrary level text, for the fuzz target fuzz_level and for
// the test that replays its seeds and the inputs kept in tests/level/fuzz_regressions/.
// load_level returns "" when every check held, else what broke.
//
// The input is a level file. It is loaded as the level start builds its boards (the whole
// text, and the main and hidden boards of a packed file) and every board must keep its shape
// and answer the board queries. Then the file is laid as level 1 of a one-level list in a
// scratch asset folder and the hub starts it, as the map does: the boards, the targets and
// their display list, the three spawn tables and the level's holdings settings are read from
// it. Whatever the file, the start either refuses it or builds every level object; the
// display list points into the targets, and the spawners, the refill tables and the egg
// tables make cells of known kinds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/TF.h"
#include "core/TovGame.h"
#include "level/Cell.h"
#include "level/LevelList.h"
#include "level/LevelModel.h"
#include "level/SpawnTable.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/java/JavaStandIn.h"
#include "rules/BoardRules.h"
#include "rules/LevelTargets.h"
#include "tests/support/FuzzHub.h"
#include "tests/support/FuzzSupport.h"

namespace levelfuzz {

// A refill queue longer than this means a level file multiplied its codes.
inline constexpr std::size_t kMaxRefillQueue = 1024;

namespace detail {

// "" when the board keeps its shape and answers the board queries, else what broke.
inline std::string check_board(LevelModel& m, const char* which) {
    const std::string at = std::string(" (") + which + ")";
    if (m.rows < 4 || m.rows > LevelModel::kMaxRows) return "rows out of range" + at;
    if (m.cols < 3 || m.cols > LevelModel::kMaxCols) return "columns out of range" + at;
    if (m.colours < 3 || m.colours > 6) return "colours out of range" + at;
    if (m.grid.size() != static_cast<std::size_t>(m.rows)) return "grid rows differ from the header" + at;
    if (m.under_grid.size() != static_cast<std::size_t>(m.rows)) return "second grid rows differ" + at;
    if (m.top_row < 0 || m.top_row >= m.rows) return "top row outside the board" + at;
    for (std::int32_t r = 0; r < m.rows; ++r) {
        if (m.grid[r].size() != static_cast<std::size_t>(m.cols)) return "grid columns differ" + at;
        for (std::int32_t c = 0; c < m.cols; ++c) {
            const Cell& cell = *m.grid[r][c];
            for (const CellPos& p : cell.feed_links_in)
                if (!m.is_inside(p)) return "a feed link from outside the board" + at;
            for (const CellPos& p : cell.feed_links_out)
                if (!m.is_inside(p)) return "a feed link to outside the board" + at;
            if (m.effective_cell(r, c) == nullptr) return "no effective cell" + at;
        }
    }
    for (const auto& road : m.roads)
        for (const CellPos& p : road)
            if (!m.is_inside(p)) return "a road step outside the board" + at;
    for (const CellPos& p : m.help_points)
        if (!m.is_inside(p)) return "a tutorial point outside the board" + at;
    for (const CellPos& p : m.helping_magic_points)
        if (!m.is_inside(p)) return "a booster tutorial point outside the board" + at;
    for (const auto& queue : m.refill_queues)
        for (const auto& row : queue)
            for (const auto& codes : row)
                if (codes.size() > kMaxRefillQueue) return "a refill queue ran away" + at;
    if (m.rules == nullptr || m.rules->model != &m) return "rules not tied to their board" + at;

    // The board queries must hold on whatever the file built.
    if (m.of_get_color_matrix().size() != static_cast<std::size_t>(m.rows)) return "colour matrix rows" + at;
    (void)m.of_count_symbol(cell_kind::goods_a);
    for (std::int32_t r = -1; r <= m.rows; ++r) {
        for (std::int32_t c = -1; c <= m.cols; ++c) {
            (void)m.is_bear_can_clear(r, c);
            (void)m.of_get_same_color_random(r, c);
        }
    }
    const CellPos corner{0, 0};
    for (const CellPos& p : m.of_get_fish_positions(corner, corner, 3, tool_kind::fish_line))
        if (!m.is_inside(p)) return "a fish target outside the board" + at;
    for (const CellPos& p : m.of_get_same_aims(1, corner, corner))
        if (!m.is_inside(p)) return "a colour-bomb aim outside the board" + at;
    for (const CellPos& p : m.of_get_wind_to_positions(4))
        if (!m.is_inside(p)) return "a wind target outside the board" + at;
    (void)m.of_get_wind_from_positions();
    (void)m.of_mark_stone_square();
    (void)m.of_trigger_stone70_group();
    (void)m.can_move_path(m.roads.empty() ? std::vector<CellPos>{} : m.roads.front());
    return {};
}

inline std::string check_cell(const std::unique_ptr<Cell>& cell, const char* what) {
    if (!cell) return {};
    if (cell->kind < cell_kind::empty || cell->kind > cell_kind::goods_b) return std::string(what) + " made a cell of kind " + std::to_string(cell->kind);
    return {};
}

// The level started through the hub from a scratch asset folder.
inline std::string start_level(const std::string& text) {
    const fuzzsupport::Scratch& scratch = fuzzsupport::Scratch::of("fuzz_level");
    scratch.clear();
    fuzzsupport::FilesScope files({scratch.assets}, scratch.writable);
    fuzzsupport::put_file(scratch.assets, LevelList::of_get_level_path("001", 1), text);
    eng::clock().reset();
    eng::java::StandInScope java;
    fuzzsupport::HubScope hub;
    hub->visible_size = VisibleSize{1080, 1920};
    hub->level_list = std::make_unique<LevelList>("001");
    hub->level_list->of_init("[level_count]1[level_count]");
    if (hub->level_list->entries.size() != 1) return "the one-level list has no level";
    const int started = hub->of_start(0);
    tov_c_string_temp_pie2_targets.clear();  // one line per start: the process would pile them up
    if (started != 1) {
        if (hub->level_model || hub->level_targets) return "a refused start left level objects";
        return {};
    }
    if (!hub->level_model || !hub->hidden_model || !hub->level_targets) return "a start without its level objects";
    for (const auto& t : hub->spawn_tables)
        if (t == nullptr) return "a start without its spawn tables";
    if (hub->moves_total > 0 && hub->time_total != 0) return "both a move and a time budget";
    if (std::string broken = check_board(*hub->level_model, "started main"); !broken.empty()) return broken;
    if (std::string broken = check_board(*hub->hidden_model, "started hidden"); !broken.empty()) return broken;

    LevelTargets& t = *hub->level_targets;
    if (hub->level_model->targets != &t) return "the board does not know its targets";
    const auto* base = reinterpret_cast<const char*>(&t);
    auto inside = [&](const std::int64_t* p) {
        const auto* c = reinterpret_cast<const char*>(p);
        return c >= base && c + sizeof(std::int64_t) <= base + sizeof(LevelTargets);
    };
    if (t.target_list.size() > 64) return "a display list of " + std::to_string(t.target_list.size()) + " entries";
    for (const TargetItem& item : t.target_list) {
        if (!inside(item.need) || !inside(item.done)) return "a display entry points outside the targets: " + item.picture;
    }
    (void)t.is_passed();
    (void)t.of_get_target_list();

    // Refills from every spawner and the spawn tables, as the board's drops ask for them.
    LevelModel& m = *hub->level_model;
    int made = 0;
    for (std::int32_t r = 0; r < m.rows && made < 64; ++r) {
        for (std::int32_t c = 0; c < m.cols && made < 64; ++c) {
            const Cell* spawner = m.cell_at(r, c);
            if (spawner == nullptr || !spawner->spawner) continue;
            for (int i = 0; i < 3; ++i, ++made) {
                if (std::string broken = check_cell(hub->of_create_new_cell(r, c), "a spawner"); !broken.empty())
                    return broken;
            }
            hub->moves_used += 5;
        }
    }
    for (const auto& table_ptr : hub->spawn_tables) {
        const SpawnTable* table = table_ptr.get();
        for (int moves : {0, 1, 7, 30}) {
            if (std::string broken = check_cell(table->of_create_cell_by_new(m.colours, moves, moves % 2 == 0, moves > 5),
                                                "a spawn table");
                !broken.empty())
                return broken;
        }
        if (std::string broken = check_cell(table->of_create_cell_by_tool_11(m.colours), "an egg table"); !broken.empty())
            return broken;
        if (std::string broken = check_cell(table->of_create_cell_by_tool_12(m.colours), "a good egg table"); !broken.empty())
            return broken;
    }
    return {};
}

}  // namespace detail

inline std::string load_level(const std::uint8_t* data, std::size_t size) {
    eng::set_log_echo(false);
    fuzzsupport::DrawScope draws;
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        LevelModel whole(text);
        if (std::string broken = detail::check_board(whole, "whole text"); !broken.empty()) return broken;
    }
    const std::string hide = TF::key(text, "hide_level_data");
    if (hide.size() >= 11) {
        LevelModel main_board(TF::key(text, "main_level_data"));
        if (std::string broken = detail::check_board(main_board, "main board"); !broken.empty()) return broken;
        LevelModel hidden_board(hide);
        if (std::string broken = detail::check_board(hidden_board, "hidden board"); !broken.empty()) return broken;
    }
    return detail::start_level(text);
}

}  // namespace levelfuzz
