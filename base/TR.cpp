#include "base/TR.h"

#include <cstddef>
#include <utility>

#include "base/TF.h"

namespace {

bool has_cell(const std::vector<std::vector<int>>& grid, int r, int c) {
    return r >= 0 && c >= 0 && static_cast<std::size_t>(r) < grid.size() &&
           static_cast<std::size_t>(c) < grid[static_cast<std::size_t>(r)].size();
}

}  // namespace

std::int64_t TR::flood_fill(const std::vector<std::vector<int>>& grid, int row, int col,
                            std::vector<std::vector<int>>& marks, int rows, int cols,
                            std::vector<Point>& cells) {
    if (row < 0 || row >= rows || col < 0 || col >= cols) return 0;
    if (!has_cell(grid, row, col)) return 0;
    // The marks matrix is sized from the counts: refuse counts no board can have.
    if (static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(cols) > TF::kMaxMatrixCells)
        return 0;
    const int v = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];

    const auto R = static_cast<std::size_t>(rows);
    const auto C = static_cast<std::size_t>(cols);
    if (marks.size() < R) marks.resize(R);
    for (std::size_t r = 0; r < R; ++r) {
        if (marks[r].size() < C) marks[r].resize(C);
        for (std::size_t c = 0; c < C; ++c) {
            bool same = has_cell(grid, static_cast<int>(r), static_cast<int>(c)) && grid[r][c] == v;
            marks[r][c] = same ? kMarkSame : kMarkOther;
        }
    }

    cells.clear();
    std::int64_t count = 0;
    std::vector<std::pair<int, int>> stack;
    stack.emplace_back(row, col);
    while (!stack.empty()) {
        auto [r, c] = stack.back();
        stack.pop_back();
        int& mark = marks[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        // A cell can be pushed again before its first visit; only a cell marked visited is
        // already in the list (the marks were all reset above), so the mark is the
        // membership test.
        if (mark != kMarkVisited) {
            cells.push_back(Point{static_cast<float>(r), static_cast<float>(c)});
            ++count;
        }
        mark = kMarkVisited;
        auto push_if_same = [&](int nr, int nc) {
            if (marks[static_cast<std::size_t>(nr)][static_cast<std::size_t>(nc)] == kMarkSame)
                stack.emplace_back(nr, nc);
        };
        if (r > 0) push_if_same(r - 1, c);
        if (r < rows - 1) push_if_same(r + 1, c);
        if (c > 0) push_if_same(r, c - 1);
        if (c < cols - 1) push_if_same(r, c + 1);
    }
    return count;
}
