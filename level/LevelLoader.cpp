// LevelLoader: numbers and the board-structure sections "map", "map_top_half", "jelly",
// "new", "from", "exit", "bar", "road" and "covering".
#include "level/LevelLoader.h"

#include <algorithm>
#include <cstdlib>

#include "base/TF.h"

std::int32_t LevelLoader::to_int(std::string_view text) { return TF::leading_int(std::string(text)); }

std::vector<std::vector<std::string>> LevelLoader::list_lines(const std::string& text,
                                                              std::size_t min_length) {
    std::vector<std::vector<std::string>> out;
    for (const std::string& line : TF::spilt(text, "\n")) {
        if (line.size() < min_length) continue;
        out.push_back(TF::spilt(line, ","));
    }
    return out;
}

void LevelLoader::load_map(const std::string& text) {
    const auto values = TF::read_int_matrix(text, "", rows, cols, 0);
    for (std::int32_t r = 0; r < rows; ++r)
        for (std::int32_t c = 0; c < cols; ++c) at(r, c)->map = values[r][c];

    // The entry row sits right above the highest row holding a board cell.
    for (std::int32_t r = rows - 1; r >= 0; --r) {
        bool has_board = false;
        for (std::int32_t c = 0; c < cols && !has_board; ++c) has_board = at(r, c)->is_board();
        if (has_board) break;
        model->top_row = r;
    }
}

void LevelLoader::load_map_top_half(const std::string& text) {
    const auto values = TF::read_int_matrix(text, "", 1, cols, 0);
    if (values.empty()) return;
    for (std::int32_t c = 0; c < cols; ++c) model->top_half[c] = values[0][c];
}

void LevelLoader::load_jelly(const std::string& text) {
    const auto values = TF::read_int_matrix(text, "", rows, cols, 0);
    for (std::int32_t r = 0; r < rows; ++r)
        for (std::int32_t c = 0; c < cols; ++c) at(r, c)->jelly = values[r][c];
}

void LevelLoader::load_new(const std::string& text) {
    if (text.size() < 3) {
        // No spawner list: the whole top grid row spawns.
        for (std::int32_t c = 0; c < cols; ++c) {
            Cell* cell = at(rows - 1, c);
            cell->spawner = true;
            cell->spawn_type = 0;
            cell->spawn_period = 1;
        }
        return;
    }
    for (const auto& f : list_lines(text)) {
        if (f.size() != 2 && f.size() < 7) continue;
        Cell* cell = at(to_int(f[0]), to_int(f[1]));
        if (!cell) continue;
        cell->spawner = true;
        if (f.size() >= 7) {
            // row, column, type, (unused), second type, period, counting flag
            cell->spawn_type = std::max(to_int(f[2]), 0);
            cell->spawn_type_alt = to_int(f[4]);
            cell->spawn_period = to_int(f[5]);
            cell->spawn_counting = f[6] == "true";
        }
    }
}

void LevelLoader::load_from(std::string text) {
    TF::replaceall(text, ":", ",");
    for (const auto& f : list_lines(text)) {
        if (f.size() < 4) continue;
        const CellPos fed{to_int(f[0]), to_int(f[1])};
        const CellPos source{to_int(f[2]), to_int(f[3])};
        Cell* a = at(fed.row, fed.col);
        Cell* b = at(source.row, source.col);
        if (!a || !b || fed == source || !a->is_board() || !b->is_board()) continue;
        a->feed_links_in.push_back(source);
        b->feed_links_out.push_back(fed);
        a->portal_in = true;
        b->portal_out = true;
    }
}

void LevelLoader::load_exit(const std::string& text) {
    if (text.size() < 3) {
        // No exit list: goods leave the board through the bottom row.
        for (std::int32_t c = 0; c < cols; ++c) at(0, c)->exit = true;
        return;
    }
    for (const auto& f : list_lines(text)) {
        if (f.size() < 2) continue;
        if (Cell* cell = at(to_int(f[0]), to_int(f[1]))) cell->exit = true;
    }
}

void LevelLoader::load_bar(const std::string& text) {
    for (const auto& f : list_lines(text)) {
        if (f.size() < 4) continue;
        const std::int32_t r1 = to_int(f[0]), c1 = to_int(f[1]);
        const std::int32_t r2 = to_int(f[2]), c2 = to_int(f[3]);
        Cell* a = at(r1, c1);
        Cell* b = at(r2, c2);
        if (!a || !b || !a->is_board() || !b->is_board()) continue;
        // Both are inside the grid, so the differences cannot overflow.
        if (std::abs(r1 - r2) + std::abs(c1 - c2) != 1) continue;
        if (c1 < c2) { a->bar_right = true; b->bar_left = true; }
        if (c2 < c1) { a->bar_left = true; b->bar_right = true; }
        if (r1 < r2) { a->bar_top = true; b->bar_bottom = true; }
        if (r2 < r1) { a->bar_bottom = true; b->bar_top = true; }
    }
}

void LevelLoader::load_road(const std::string& text) {
    for (const auto& f : list_lines(text)) {
        if (f.size() < 4) continue;
        std::vector<CellPos> path;
        for (std::size_t i = 0; i + 1 < f.size(); i += 2) {
            const CellPos p{to_int(f[i]), to_int(f[i + 1])};
            if (model->is_inside(p)) path.push_back(p);
        }
        if (path.size() < 2) continue;
        for (const CellPos& p : path) at(p.row, p.col)->road = true;
        model->roads.push_back(std::move(path));
    }
}

void LevelLoader::load_covering(const std::string& text) {
    for (const auto& f : list_lines(text, 7)) {
        if (f.size() < 6) continue;
        const std::int32_t row = to_int(f[0]), col = to_int(f[1]);
        if (!model->is_inside(row, col)) continue;
        const std::int32_t height = to_int(f[2]), width = to_int(f[3]);

        // The covered content moves to the second grid; the main cell becomes a cover piece.
        auto cover = [&](std::int32_t r, std::int32_t c) -> Cell* {
            Cell* cell = at(r, c);
            Cell::of_copy_dynamic(cell, model->under_grid[r][c].get());
            cell->covered = 1;
            cell->cover_is_anchor = 0;
            cell->cover_anchor = CellPos{row, col};
            cell->kind = cell_kind::obstacle;
            cell->sub_kind = obstacle_kind::cover_piece;
            cell->hp = 1;
            // The content keeps its special, covers and kind fields in the second grid; the
            // cover piece is an obstacle and carries none of them (as of_format leaves every
            // obstacle), so no rule mistakes it for the colour bomb or the lock under it.
            cell->special = special_kind::none;
            cell->special_state = 0;
            cell->lock = 0;
            cell->oil = 0;
            cell->coin = 0;
            cell->moveoil = 0;
            cell->obstacle_color = -1;
            cell->chocolate = 0;
            cell->stone_hp = 0;
            cell->stone_variant = 0;
            return cell;
        };

        Cell* anchor = cover(row, col);
        anchor->cover_is_anchor = 1;
        // The stored size, colour and count keep the ranges every cell keeps.
        anchor->cover_rows = std::clamp(height, 0, 20);
        anchor->cover_cols = std::clamp(width, 0, 20);
        anchor->cover_color = std::clamp(to_int(f[4]), 0, 7);
        anchor->cover_count = std::clamp(to_int(f[5]), 0, 300);

        if (height < 1) continue;
        // Only the part of the block inside the grid; sizes are bounded by the grid, so a huge
        // height or width costs nothing.
        const std::int32_t r_end = static_cast<std::int32_t>(
            std::min<std::int64_t>(rows, std::int64_t{row} + height));
        const std::int32_t c_end = static_cast<std::int32_t>(
            std::min<std::int64_t>(cols, std::int64_t{col} + std::max(width, 0)));
        for (std::int32_t r = row; r < r_end; ++r)
            for (std::int32_t c = col; c < c_end; ++c)
                if (r != row || c != col) cover(r, c);
    }
}
