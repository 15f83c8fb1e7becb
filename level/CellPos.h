#pragma once
// CellPos: one board position. Row 0 is the bottom row of the board (the last text line of a
// level grid) and rows grow upwards; column 0 is the left column. (-1, -1) means "no position".
// A plain value type: copied, compared and ordered by value.
#include <compare>
#include <cstdint>
#include <vector>

struct CellPos {
    std::int32_t row = -1;
    std::int32_t col = -1;

    constexpr bool is_none() const { return row == -1 && col == -1; }

    friend constexpr bool operator==(const CellPos&, const CellPos&) = default;
    // Row first, then column: lets positions serve as keys of ordered containers.
    friend constexpr auto operator<=>(const CellPos&, const CellPos&) = default;

    // The four orthogonal neighbours in the order right, left, up, down:
    // (row, col + 1), (row, col - 1), (row + 1, col), (row - 1, col).
    // No bounds test: every caller checks each neighbour against its board.
    static std::vector<CellPos> get_around(std::int32_t row, std::int32_t col);
};

// The "no position" value.
inline constexpr CellPos kNoPos{-1, -1};
