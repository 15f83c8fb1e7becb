#pragma once
// Plays moves on a level board through the calls the board view makes on the rules engine,
// with a crude stand-in for the board view's apply step (hit cells clear, specials that go
// off queue their activation, created specials appear, empty squares get a random colour),
// and checks what must always hold of the records, the queues and the cells. Shared by the
// soak test and the rules fuzz target, so both drive the engine the same way.
//
// Header only: the fuzz build includes it without the test support library.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/TF.h"
#include "level/Cell.h"
#include "level/LevelModel.h"
#include "platform/engine/Random.h"
#include "rules/BoardRules.h"
#include "rules/LevelTargets.h"

namespace rules_soak {

// One move as the board view may ask it: any two positions (neighbours or not, on the board
// or not; the same one twice is a tap), optionally a forced action code, then a booster hit.
struct Move {
    CellPos a;
    CellPos b;
    bool force_action = false;        // use `action` instead of the classifier's answer
    ClearAction action = clear_action::invalid;
    bool exchange = true;             // exchange the two items of a move before its clear step
    bool keep_pending = false;        // the cascade passes keep pending specials
    int cascade_passes = 4;           // clear passes after the move, at most
    CellPos magic{-1, -1};            // booster hit after the cascade
    bool stone_hit = false;
    bool include_goods = false;
};

namespace detail {

inline std::string at(const char* what, int row, int col) {
    return std::string(what) + " at (" + std::to_string(row) + "," + std::to_string(col) + ")";
}

inline bool none_or_inside(const LevelModel& m, CellPos p) { return p.is_none() || m.is_inside(p); }

inline std::string check_need(const LevelModel& m, const ToolNeeding& need, const char* where) {
    const std::string w(where);
    if (need.kind < tool_kind::none || need.kind > tool_kind::wheel_last) return w + ": kind out of range";
    if (need.kind != tool_kind::none && !m.is_inside(need.pos) && !need.pos.is_none())
        return w + ": position off the board";
    if (!none_or_inside(m, need.pos2) || !none_or_inside(m, need.pos3)) return w + ": second position off the board";
    for (const CellPos& p : need.fish_targets)
        if (!m.is_inside(p)) return w + ": fish target off the board";
    for (const CellPos& p : need.aims)
        if (!m.is_inside(p)) return w + ": aim off the board";
    for (const CellPos& p : need.cells)
        if (!m.is_inside(p)) return w + ": cell off the board";
    return {};
}

}  // namespace detail

// The records, matrices and queues keep the board's shape and point only at the board.
inline std::string check_records(const LevelModel& m) {
    const auto R = static_cast<std::size_t>(m.rows), C = static_cast<std::size_t>(m.cols);
    if (!m.rules || m.rules->rows != m.rows || m.rules->cols != m.cols) return "rules engine size differs";
    if (m.grid.size() != R || m.clearings.size() != R || m.create_special.size() != R ||
        m.group_size.size() != R || m.gather_pos.size() != R)
        return "a matrix lost its rows";
    for (std::size_t r = 0; r < R; ++r) {
        if (m.grid[r].size() != C || m.clearings[r].size() != C || m.create_special[r].size() != C ||
            m.group_size[r].size() != C || m.gather_pos[r].size() != C)
            return "a matrix row lost its columns";
        for (std::size_t c = 0; c < C; ++c) {
            const int ri = static_cast<int>(r), ci = static_cast<int>(c);
            const CellClearing& rec = m.clearings[r][c];
            if (rec.colours.size() > rec.hits.size()) return detail::at("record has more colours than hits", ri, ci);
            for (ClearCode code : rec.hits)
                if (code < clear_code::none || code > clear_code::wind_sweep)
                    return detail::at("hit code out of range", ri, ci);
            // A hit's colour is a colour, or the item kind a forced colour-bomb run aimed at.
            for (std::int32_t colour : rec.colours)
                if (colour < -1 || colour > 13) return detail::at("hit colour out of range", ri, ci);
            if (rec.footcloth < 0 || rec.footcloth > 1) return detail::at("record footcloth out of range", ri, ci);
            if (!std::isfinite(rec.delay) || rec.delay < 0 || rec.delay > 100)
                return detail::at("delay not a small time", ri, ci);
            if (!detail::none_or_inside(m, rec.follow_pos)) return detail::at("follow-up off the board", ri, ci);
            if (!detail::none_or_inside(m, rec.source)) return detail::at("source off the board", ri, ci);
            const int s = m.create_special[r][c];
            if (s < 0 || s > special_kind::lucky) return detail::at("special to create out of range", ri, ci);
            if (m.group_size[r][c] < 0 || m.group_size[r][c] > m.rows * m.cols)
                return detail::at("group size out of range", ri, ci);
            if (!detail::none_or_inside(m, m.gather_pos[r][c])) return detail::at("gather position off the board", ri, ci);
        }
    }
    for (const ToolNeeding& need : m.tool_queue) {
        std::string e = detail::check_need(m, need, "tool_queue");
        if (!e.empty()) return e;
    }
    for (const ToolNeeding& need : m.tool_queue_next) {
        std::string e = detail::check_need(m, need, "tool_queue_next");
        if (!e.empty()) return e;
    }
    if (m.board_tool) {
        std::string e = detail::check_need(m, *m.board_tool, "board_tool");
        if (!e.empty()) return e;
    }
    for (const CellPos& p : m.rules->recent)
        if (!m.is_inside(p)) return "a recent move off the board";
    return {};
}

// Every main-grid cell keeps its fields in the ranges of Cell::of_format, after the rules and
// the stand-in apply step worked on it. Fields only the level file or the board view sets are
// left out; these are the ones the rules write or the hits change.
inline std::string check_cells(const LevelModel& m) {
    for (int r = 0; r < m.rows; ++r) {
        for (int c = 0; c < m.cols; ++c) {
            const Cell& x = *m.grid[r][c];
            auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
            if (!in(x.kind, -1, 13)) return detail::at("kind", r, c);
            if (!in(x.special, 0, 12)) return detail::at("special", r, c);
            if (!in(x.special_state, 0, 4)) return detail::at("special_state", r, c);
            if (!in(x.footcloth, 0, 1)) return detail::at("footcloth", r, c);
            if (!in(x.jelly, 0, 5)) return detail::at("jelly", r, c);
            if (!in(x.lock, 0, 3)) return detail::at("lock", r, c);
            if (!in(x.oil, 0, 2)) return detail::at("oil", r, c);
            if (!in(x.moveoil, 0, 2)) return detail::at("moveoil", r, c);
            if (!in(x.wind, 0, 2)) return detail::at("wind", r, c);
            if (!in(x.coin, 0, 2)) return detail::at("coin", r, c);
            if (!in(x.color2, -1, 7)) return detail::at("color2", r, c);
            if (!in(x.bigstone_count, 0, 16)) return detail::at("bigstone_count", r, c);
            if (!in(x.wheel_mode, 0, 5)) return detail::at("wheel_mode", r, c);
            if (!in(x.wheel_dir, -1, 4)) return detail::at("wheel_dir", r, c);
            if (x.kind == cell_kind::chocolate && !in(x.chocolate, 0, 2)) return detail::at("chocolate", r, c);
            if (x.kind == cell_kind::stone && !in(x.stone_hp, 0, 5)) return detail::at("stone_hp", r, c);
            if (x.kind == cell_kind::obstacle && x.hp < 0) return detail::at("hp", r, c);
            if (!in(x.bottle_color, -1, 7)) return detail::at("bottle_color", r, c);
            // Only symbols and holders carry a special; colour bombs and wheels stand on the
            // holder and the holder carries one of them.
            const bool holder_special = x.special == special_kind::same || x.special == special_kind::wheel;
            if ((x.kind < 0 || x.kind > cell_kind::holder) && x.special != 0)
                return detail::at("special on an item that carries none", r, c);
            if (x.kind == cell_kind::holder && !holder_special) return detail::at("holder without its special", r, c);
            if (x.kind >= 0 && x.kind <= cell_kind::colour_last && holder_special)
                return detail::at("colour bomb or wheel off the holder", r, c);
        }
    }
    return {};
}

// Runs every queued activation once, as the board view takes them from the queues, then
// empties the queues; the whole-board activation is the board view's own and is dropped.
inline void run_queued(LevelModel& m) {
    BoardRules& rules = *m.rules;
    for (std::size_t i = 0; i < m.tool_queue.size(); ++i) rules.do_need_tool_clearing(m.tool_queue[i]);
    for (std::size_t i = 0; i < m.tool_queue_next.size(); ++i) rules.do_need_tool_clearing(m.tool_queue_next[i]);
    if (m.board_tool && m.board_tool->kind != tool_kind::none) rules.do_need_tool_clearing(*m.board_tool);
}

inline void drop_queues(LevelModel& m) {
    m.tool_queue.clear();
    m.tool_queue_next.clear();
    if (m.board_tool) *m.board_tool = ToolNeeding(tool_kind::none);
}

// The stand-in apply step: every record is applied to its cell; a line, bomb, fish or colour
// bomb that went queues its activation for the next round; created specials appear on cleared
// cells; every empty board square gets a random colour with fresh per-turn flags; the records
// go back to empty.
inline void apply(LevelModel& m) {
    BoardRules& rules = *m.rules;
    std::vector<ToolNeeding> next;
    for (int r = 0; r < m.rows; ++r) {
        for (int c = 0; c < m.cols; ++c) {
            const CellClearing& rec = m.clearings[r][c];
            if (rec.hits.empty()) continue;
            Cell& cell = *m.grid[r][c];
            const int special = cell.of_get_special();
            const int colour = cell.of_get_color();
            cell.do_clear(rec);
            if (cell.kind >= 0) continue;
            const CellPos pos{r, c};
            ToolNeeding need(tool_kind::none);
            need.pos = pos;
            need.colour = colour;
            switch (special) {
                case special_kind::row: need.kind = tool_kind::row; break;
                case special_kind::column: need.kind = tool_kind::column; break;
                case special_kind::bomb: need.kind = tool_kind::bomb_3x3; break;
                case special_kind::fish:
                    need.kind = tool_kind::fish;
                    need.fish_colour = colour;
                    need.fish_targets = m.of_get_fish_positions(pos, pos, 1, tool_kind::fish);
                    break;
                case special_kind::same:
                    need.kind = tool_kind::same_colour;
                    need.aim_colour = m.colours > 0 ? eng::rand() % m.colours : 0;
                    break;
                default: break;
            }
            if (need.kind != tool_kind::none) next.push_back(std::move(need));
            cell.special = 0;
            cell.special_state = 0;
        }
    }
    for (int r = 0; r < m.rows; ++r) {
        for (int c = 0; c < m.cols; ++c) {
            Cell& cell = *m.grid[r][c];
            const int s = m.create_special[r][c];
            if (s > 0 && cell.kind < 0 && cell.is_board()) cell.of_set_special(eng::rand() % m.colours, s);
        }
    }
    for (int r = 0; r < m.rows; ++r) {
        for (int c = 0; c < m.cols; ++c) {
            Cell& cell = *m.grid[r][c];
            if (!cell.is_board() || cell.kind >= 0 || cell.wind > 0) continue;
            cell.kind = eng::rand() % m.colours;
            cell.special = 0;
            cell.special_state = 0;
            cell.of_reset_turn_flags();
        }
    }
    rules.of_reset_all_hits();
    drop_queues(m);
    m.tool_queue = std::move(next);
}

// One move with its cascade. Returns "" or the first broken invariant.
inline std::string play(LevelModel& m, const Move& mv) {
    if (!m.rules) return "no rules engine";
    BoardRules& rules = *m.rules;
    std::string e;

    // Classification, as the board view asks before it lets the pieces swap.
    ClearAction action = rules.of_get_action(mv.a, mv.b);
    const BoardRules::Matrix colours = m.of_get_color_matrix();
    (void)rules.of_get_action(mv.a, mv.b, colours, true);
    (void)rules.of_exists_bar(mv.a, mv.b);
    if (mv.force_action) action = mv.action;

    if (action != clear_action::invalid) {
        if (mv.exchange && mv.a != mv.b) Cell::do_exchange(m.cell_at(mv.a), m.cell_at(mv.b));
        std::vector<int> kinds;
        for (const auto& row : m.grid)
            for (const auto& cell : row) kinds.push_back(cell->kind);
        rules.do_clear(mv.a, mv.b, action);
        rules.of_reset_wind_marks();
        if (!(e = check_records(m)).empty()) return "do_clear: " + e;
        // The clear step only marks; the one item it changes is a bomb on a colour symbol
        // that becomes a colour bomb.
        for (int r = 0, i = 0; r < m.rows; ++r)
            for (int c = 0; c < m.cols; ++c, ++i) {
                const int now = m.grid[r][c]->kind;
                if (now != kinds[i] && !(now == cell_kind::holder && kinds[i] >= 0 && kinds[i] <= cell_kind::colour_last))
                    return "do_clear: " + detail::at("the clear step changed an item", r, c);
            }
        run_queued(m);
        if (!(e = check_records(m)).empty()) return "activations of the move: " + e;
        apply(m);
        if (!(e = check_cells(m)).empty()) return "apply of the move: " + e;
    }

    // The cascade: passes after every fall, with what went off in the previous round.
    for (int pass = 0; pass < mv.cascade_passes; ++pass) {
        run_queued(m);
        const int hit = rules.of_clear_pass(mv.keep_pending);
        (void)rules.of_has_match();
        if (!(e = check_records(m)).empty()) return "clear pass: " + e;
        if (hit == 0 && m.tool_queue.empty()) break;
        apply(m);
        if (!(e = check_cells(m)).empty()) return "apply of a pass: " + e;
    }
    drop_queues(m);
    rules.of_reset_all_hits();

    for (const CellPos& p : rules.of_find_move())
        if (!m.is_inside(p)) return "of_find_move gave a position off the board";

    // A booster after the turn.
    if (rules.do_clear_cell_by_magic(mv.magic.row, mv.magic.col, mv.stone_hit, mv.include_goods) != 0) {
        rules.do_exp_around_all();
        if (!(e = check_records(m)).empty()) return "booster: " + e;
        apply(m);
        if (!(e = check_cells(m)).empty()) return "apply of a booster: " + e;
    }
    (void)m.of_mark_stone_square();
    (void)m.of_trigger_stone70_group();
    rules.of_reset_all_hits();
    return check_records(m);
}

// ---- the fuzz input: a level text and a byte stream of moves ----

inline constexpr std::size_t kMoveBytes = 8;
inline constexpr std::size_t kMaxMoves = 48;

// A coordinate from one byte: mostly on the board, sometimes one step off it, rarely far off.
inline int coord(std::uint8_t b, int size) {
    if (b >= 250) return b == 255 ? 1 << 30 : -(b - 248);
    return static_cast<int>(b % (size + 2)) - 1;
}

// Eight bytes: first cell (row, col), how the second is chosen (a neighbour, the same cell,
// any cell, or the move the search offers), its coordinates, flags (forced action code, no
// exchange, keep pending, cascade length, booster, stone hit, goods), the action code and the
// booster's column.
inline Move decode(const LevelModel& m, const std::uint8_t* p) {
    Move mv;
    mv.a = CellPos{coord(p[0], m.rows), coord(p[1], m.cols)};
    const std::uint8_t how = p[2];
    switch (how & 3) {
        case 0: {
            static constexpr int d[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
            const int k = (how >> 2) & 3;
            mv.b = CellPos{mv.a.row + d[k][0], mv.a.col + d[k][1]};
            break;
        }
        case 1: mv.b = mv.a; break;
        case 2: mv.b = CellPos{coord(p[3], m.rows), coord(p[4], m.cols)}; break;
        default: {
            const std::vector<CellPos> found = m.rules->of_find_move();
            if (found.size() >= 2) {
                mv.a = found[0];
                mv.b = found[1];
            } else if (found.size() == 1) {
                mv.a = mv.b = found[0];
            } else {
                mv.b = mv.a;
            }
            break;
        }
    }
    const std::uint8_t flags = p[5];
    if (flags & 1) {
        mv.force_action = true;
        mv.action = static_cast<ClearAction>(p[6] % 24) - 2;  // -2..21: every code and a few beyond
    }
    mv.exchange = (flags & 2) == 0;
    mv.keep_pending = (flags & 4) != 0;
    mv.cascade_passes = 1 + ((flags >> 3) & 3);
    if (flags & 32) mv.magic = CellPos{coord(p[3], m.rows), coord(p[7], m.cols)};
    mv.stone_hit = (flags & 64) != 0;
    mv.include_goods = (flags & 128) != 0;
    return mv;
}

// Builds one board as the level start does (targets counted from the board, the hub's
// switches and same-bomb setting from `setup`) and plays the move stream on it.
inline std::string play_level(const std::string& text, const std::vector<std::uint8_t>& moves, std::uint8_t setup) {
    LevelModel m(text);
    LevelTargets targets(text);
    targets.need_jelly = m.of_count_jelly();
    targets.need_bear = m.of_count_jelly_bear();
    targets.need_footcloth = m.of_count_footcloth_need();
    targets.done_footcloth = m.of_count_footcloth_done();
    m.targets = &targets;
    m.same_bomb_type = 1 + setup % 3;
    m.rules->switches.auto_match = (setup & 8) == 0;
    m.rules->switches.auto_clear = (setup & 16) == 0;
    std::string e = check_records(m);
    for (std::size_t i = 0; e.empty() && i + kMoveBytes <= moves.size() && i / kMoveBytes < kMaxMoves;
         i += kMoveBytes)
        e = play(m, decode(m, moves.data() + i));
    m.targets = nullptr;
    return e;
}

// The level text ends at the input's first NUL byte and the move stream follows it; an input
// without a NUL is all level text and plays moves of a generator seeded by its length (mostly
// the searched move). The last byte of the stream sets the hub's switches. The random source
// is the caller's. Returns "" or the first broken invariant.
inline std::string play_input(const std::uint8_t* data, std::size_t size) {
    std::size_t split = size;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            split = i;
            break;
        }
    }
    const std::string text(reinterpret_cast<const char*>(data), split);
    std::vector<std::uint8_t> moves;
    std::uint8_t setup = 0;
    if (split < size) {
        moves.assign(data + split + 1, data + size);
        if (!moves.empty()) setup = moves.back();
    } else {
        std::uint32_t s = static_cast<std::uint32_t>(size) * 2654435761u + 1;
        moves.resize(kMoveBytes * 32);
        for (std::uint8_t& b : moves) {
            s = s * 1664525u + 1013904223u;
            b = static_cast<std::uint8_t>(s >> 24);
        }
        for (std::size_t i = 0; i < moves.size(); i += kMoveBytes) {
            moves[i + 2] = static_cast<std::uint8_t>((moves[i + 2] & ~3u) | (i % 3 == 0 ? 0u : 3u));
            moves[i + 5] &= 0xfe;  // the classifier's action
        }
        setup = static_cast<std::uint8_t>(size % 3);
    }

    std::string e = play_level(text, moves, setup);
    if (!e.empty()) return "level text: " + e;
    const std::string hide = TF::key(text, "hide_level_data");
    if (hide.size() >= 11) {
        e = play_level(TF::key(text, "main_level_data"), moves, setup);
        if (!e.empty()) return "main board: " + e;
        e = play_level(hide, moves, setup);
        if (!e.empty()) return "hidden board: " + e;
    }
    return {};
}

}  // namespace rules_soak
