#pragma once
// TR: grid routines on integer boards. flood_fill collects the 4-connected region of equal
// values around a cell; the match finder uses it to size the group behind a new special.
// Static operations only, plain C++ (the rules engine calls it without any engine code).
#include <cstdint>
#include <vector>

class TR {
public:
    // A region cell: x = row, y = column.
    struct Point {
        float x = 0;
        float y = 0;
    };

    // Flood-fill marks.
    static constexpr int kMarkSame = 0;     // same value as the start cell, not yet visited
    static constexpr int kMarkVisited = 2;  // visited: part of the region
    static constexpr int kMarkOther = 3;    // a different value

    // Fills `cells` with the region of cells equal to grid[row][col] that is connected to it
    // through its four orthogonal neighbours, and returns their number. `marks` is rewritten
    // as a rows x cols matrix of the marks above (it is resized when it is smaller). The
    // visit is depth first: column + 1 first, then column - 1, row + 1, row - 1.
    // An off-board start (or counts beyond TF::kMaxMatrixCells) gives 0 and changes nothing; grid cells missing from a ragged or
    // short grid count as different values.
    static std::int64_t flood_fill(const std::vector<std::vector<int>>& grid, int row, int col,
                                   std::vector<std::vector<int>>& marks, int rows, int cols,
                                   std::vector<Point>& cells);
};
