// LevelModel: refill sources, obstacles and placements.
#include <algorithm>

#include "level/LevelModel.h"
#include "platform/engine/Random.h"

namespace {

// A marks or region value at a position; 0 where the matrix has no entry.
std::int32_t value_at(const LevelModel::IntMatrix& m, std::int32_t row, std::int32_t col) {
    // Each row is measured on its own, so an empty matrix or one with rows of different lengths
    // can be passed in.
    if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= m.size()) return 0;
    const auto& line = m[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(col) >= line.size()) return 0;
    return line[static_cast<std::size_t>(col)];
}

bool contains(const std::vector<CellPos>& list, CellPos p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

// Up to n candidates drawn at random, each once: the candidate drawn leaves the list and
// the others keep their order.
std::vector<CellPos> pick_random(std::vector<CellPos> candidates, std::int32_t n) {
    // Zero or negative n gives an empty list, and n above the candidate count gives every
    // candidate in random order.
    std::vector<CellPos> picked;
    while (static_cast<std::int32_t>(picked.size()) < n && !candidates.empty()) {
        // One draw per pick. With {A, B, C} and draws 4 and 1, 4 % 3 takes B, leaving {A, C}, and
        // 1 % 2 then takes C.
        const std::size_t k = static_cast<std::size_t>(eng::rand()) % candidates.size();
        picked.push_back(candidates[k]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return picked;
}

// Only a ghost on its last hit point counts; one with stone_hp 2 or more is ignored by both ghost
// methods below.
bool is_ghost_one(const Cell& c) {
    return c.kind == cell_kind::stone && c.stone_variant == stone_variant::ghost && c.stone_hp == 1;
}

}  // namespace

// Finds the cell that refills (row, col), where higher rows lie above. Candidates are collected in
// order of preference, feed links first, then either the column (diagonal false) or the side cells
// next to a blocked column (diagonal true). The first one able to leave its place is returned,
// kNoPos if none can.
CellPos LevelModel::of_get_from_point(std::int32_t row, std::int32_t col, const IntMatrix& marks, bool diagonal,
                                      bool /*unused*/) {
    const Cell* target = cell_at(row, col);
    if (target == nullptr) return kNoPos;

    std::vector<CellPos> candidates = target->feed_links_in;
    // Marks where the links end, because the final loop tests links with can_drop and the other
    // candidates with can_move.
    const std::size_t feed_count = candidates.size();

    bool blocked = false;
    std::int32_t block_row = -1;
    // Climbs the column until something blocks it or a cell can fall straight down. For a target
    // in the top row the loop doesn't run, which leaves only the feed links.
    for (std::int32_t j = row + 1; j < rows; ++j) {
        const Cell& upper = *grid[j][col];
        ++scan_counter;
        // Besides a cell that blocks falling, a spawner with no kind (below 0) whose mark is above
        // 0 closes the column.
        if (upper.is_fall_blocked() || (upper.spawner && upper.kind < 0 && value_at(marks, j, col) > 0)) {
            blocked = true;
            block_row = j;
            break;
        }
        // Ends the climb in both modes. In diagonal mode nothing is added and blocked stays false,
        // so a column that can feed itself gets no side candidates.
        if (target->can_fall_from(&upper, 1)) {
            if (!diagonal) candidates.push_back({j, col});
            break;
        }
        if (j == rows - 1) {
            // The top cell is fed from elsewhere: a blocked feed blocks the column too.
            for (const CellPos& link : upper.feed_links_in) {
                const Cell* source = cell_at(link);
                if (source != nullptr && source->is_fall_blocked()) {
                    blocked = true;
                    block_row = rows - 1;
                    break;
                }
            }
        }
    }

    if (diagonal && blocked) {
        // Walks down from the block to just above the target, so higher side cells come first, and
        // left before right. With row 2 and block_row 4, the sides in row 4 are tested against the
        // cell in row 3, then the sides in row 3 against the target. The result may therefore
        // refill a gap above the target.
        for (std::int32_t a = block_row; a >= row + 1; --a) {
            const Cell& below = *grid[a - 1][col];
            if (col >= 1 && a < rows) {
                const Cell& side = *grid[a][col - 1];
                if (side.can_move() && below.can_fall_from(&side, 2)) candidates.push_back({a, col - 1});
            }
            if (col + 1 < cols && a < rows) {
                const Cell& side = *grid[a][col + 1];
                if (side.can_move() && below.can_fall_from(&side, 3)) candidates.push_back({a, col + 1});
            }
        }
    }

    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Cell* source = cell_at(candidates[i]);
        if (source == nullptr) continue;
        // A column candidate that can't move gives kNoPos; the search doesn't continue higher up.
        if (i < feed_count ? source->can_drop() : source->can_move()) return candidates[i];
    }
    return kNoPos;
}

void LevelModel::of_count_up_spawners() {
    for (auto& line : grid) {
        for (auto& cell : line) {
            // Adds one per call to the spawners that count; nothing is reset here.
            if (cell->is_board() && cell->spawner && cell->spawn_counting) ++cell->spawn_counter;
        }
    }
}

// Returns every cell that may take part in a shuffle, itself in random order, at the cost of one
// draw per cell.
std::vector<CellPos> LevelModel::of_get_shuffle_positions() const {
    std::vector<CellPos> candidates;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            const Cell& cell = *grid[r][c];
            // The upper limit of 9 keeps out eggs (11) and good eggs (12).
            if (cell.can_move() && cell.kind >= 0 && cell.kind <= cell_kind::holder && cell.special >= 0 &&
                cell.special <= 9 && cell.moveoil <= 0) {
                candidates.push_back({r, c});
            }
        }
    }
    // Read before the list is moved: the order in which arguments are set up is unspecified, so a
    // size() inside the call could see an emptied list.
    const auto all = static_cast<std::int32_t>(candidates.size());
    return pick_random(std::move(candidates), all);
}

// Lists last-hit-point ghosts that have reached the top of their column, or stand just below a top
// square that can't move. If the highest square is in row 6, a ghost there qualifies, and one in
// row 5 does only while the cell in row 6 can't move.
std::vector<CellPos> LevelModel::of_get_ghosts_to_leave() const {
    std::vector<CellPos> result;
    // No square above means the ghost stands at the top of its column.
    auto gaps_above = [this](std::int32_t from_row, std::int32_t col) {
        for (std::int32_t r = from_row + 1; r < rows; ++r) {
            if (grid[r][col]->map != 0) return false;
        }
        return true;
    };
    // top_row limits where ghosts are looked for, while gaps_above still checks up to the last
    // row.
    for (std::int32_t i = std::min(top_row, rows - 1); i >= 0; --i) {
        for (std::int32_t j = 0; j < cols; ++j) {
            const Cell& cell = *grid[i][j];
            if (!is_ghost_one(cell)) continue;
            const bool at_top = cell.map != 0 && gaps_above(i, j);
            const bool under_last = i + 1 < rows && grid[i + 1][j]->map != 0 && gaps_above(i + 1, j) &&
                                    !grid[i + 1][j]->can_move();
            if (at_top || under_last) result.push_back({i, j});
        }
    }
    return result;
}

// A ghost climbs one row if the cell above can move, otherwise it may pass over that cell to the
// one two rows up.
CellPos LevelModel::of_get_bug_up_to(std::int32_t row, std::int32_t col) const {
    const Cell* cell = cell_at(row, col);
    if (cell == nullptr || !cell->is_board() || !is_ghost_one(*cell) || row + 1 >= rows) return kNoPos;
    if (grid[row + 1][col]->can_move()) return {row + 1, col};
    // row + 2 may lie beyond the board, hence cell_at and the null check; row + 1 was already
    // checked.
    const Cell* two_up = cell_at(row + 2, col);
    if (two_up != nullptr && two_up->can_move()) return {row + 2, col};
    return kNoPos;
}

CellPos LevelModel::of_get_chocolate_position(bool also_sources) const {
    std::vector<CellPos> entries;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            const Cell& cell = *grid[r][c];
            const bool chocolate = cell.is_board() && cell.kind == cell_kind::chocolate && cell.chocolate > 0;
            if (!chocolate && !(also_sources && cell.map == 5)) continue;
            // Duplicates are kept on purpose of weight: a cell next to two chocolates is entered
            // twice and is twice as likely to be drawn as a cell next to one.
            for (const CellPos& n : CellPos::get_around(r, c)) entries.push_back(n);
        }
    }
    // Chocolate grows only onto a free candy or special holder.
    std::erase_if(entries, [this](const CellPos& p) {
        const Cell* cell = cell_at(p);
        return cell == nullptr || !cell->can_move() || cell->kind < 0 || cell->kind > cell_kind::holder ||
               cell->moveoil > 0;
    });
    // Cells without a special are preferred; the others are used only when no plain one is left.
    // The filter above has removed null cells, so the dereference holds. At most one draw is made,
    // and none when nothing can be covered.
    std::vector<CellPos> plain;
    for (const CellPos& p : entries) {
        if (cell_at(p)->special == 0) plain.push_back(p);
    }
    if (!plain.empty()) return plain[static_cast<std::size_t>(eng::rand()) % plain.size()];
    if (!entries.empty()) return entries[static_cast<std::size_t>(eng::rand()) % entries.size()];
    return kNoPos;
}

std::vector<CellPos> LevelModel::of_get_expired_timers() const {
    std::vector<CellPos> result;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            const Cell& cell = *grid[r][c];
            // The test is <= 0, so a timer that has run past zero is still reported.
            if (cell.is_board() && cell.kind >= 0 && cell.kind <= cell_kind::colour_last &&
                cell.special == special_kind::timer_bomb && cell.timer <= 0) {
                result.push_back({r, c});
            }
        }
    }
    return result;
}

std::vector<CellPos> LevelModel::of_get_special_candies() const {
    std::vector<CellPos> result;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            const Cell& cell = *grid[r][c];
            // Specials 8 and above are left out, and so is any cell under a lock, oil or wind.
            if (cell.is_board() && cell.kind >= 0 && cell.kind <= cell_kind::holder && cell.special >= 1 &&
                cell.special <= 7 && cell.lock == 0 && cell.oil == 0 && cell.wind == 0) {
                result.push_back({r, c});
            }
        }
    }
    return result;
}

std::vector<CellPos> LevelModel::of_get_finish_succ_tool_create(std::int32_t n) const {
    std::vector<CellPos> candidates;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            if (!grid[r][c]->is_plain_symbol()) continue;
            // While help is on, cells of the help region are skipped whatever helping_magic holds,
            // unlike in of_get_start_game_tool_create.
            if (help_on && value_at(help_region, r, c) == 1) continue;
            candidates.push_back({r, c});
        }
    }
    return pick_random(std::move(candidates), n);
}

std::vector<CellPos> LevelModel::of_get_start_game_tool_create(std::int32_t n) const {
    std::vector<CellPos> candidates;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            if (!grid[r][c]->is_plain_or_empty()) continue;
            // The tutorial's own cells stay as the tutorial shows them.
            if (help_on && helping_magic.empty() && value_at(help_region, r, c) == 1) continue;
            candidates.push_back({r, c});
        }
    }
    return pick_random(std::move(candidates), n);
}

// Picks up to n cells that don't already hold this kind and marks them with 1, so further calls
// with the same matrix choose other cells.
std::vector<CellPos> LevelModel::of_get_pos_create_symbol_or_tool(std::int32_t n, std::int32_t kind,
                                                                  IntMatrix& marks) const {
    std::vector<CellPos> candidates;
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < cols; ++c) {
            const Cell& cell = *grid[r][c];
            if (cell.is_plain_or_empty() && value_at(marks, r, c) != 1 && cell.kind != kind) {
                candidates.push_back({r, c});
            }
        }
    }
    std::vector<CellPos> picked = pick_random(std::move(candidates), n);
    for (const CellPos& p : picked) {
        // Writes only to entries the matrix has; it is not enlarged to fit the board.
        if (static_cast<std::size_t>(p.row) < marks.size() &&
            static_cast<std::size_t>(p.col) < marks[static_cast<std::size_t>(p.row)].size()) {
            marks[static_cast<std::size_t>(p.row)][static_cast<std::size_t>(p.col)] = 1;
        }
    }
    return picked;
}

bool LevelModel::of_check_help_region_can_clicked(std::int32_t row, std::int32_t col) const {
    if (!is_inside(row, col)) return false;
    const CellPos p{row, col};
    // A tutorial with points is strict: the cell must be in the region and in the list. Without
    // points, the helping_magic rules below decide, and with neither every cell on the board can
    // be clicked.
    if (help_on && !help_points.empty()) return value_at(help_region, row, col) == 1 && contains(help_points, p);
    if (helping_magic.empty()) return true;
    return contains(helping_magic_points, p);
}
