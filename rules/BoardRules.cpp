// BoardRules: construction and the helpers every role shares.
#include "rules/BoardRules.h"

#include "level/Cell.h"
#include "level/LevelModel.h"

// Without a model the board is 0 x 0, so every position is off the board and the lookups below
// return null before touching the model. A 9 x 9 request on an 8 x 7 model becomes 8 x 7.
BoardRules::BoardRules(std::int32_t rows_, std::int32_t cols_, LevelModel* model_)
    : rows(model_ && rows_ > 0 ? rows_ : 0), cols(model_ && cols_ > 0 ? cols_ : 0), model(model_) {
    // The model's matrices are the ground truth of the board's size: never index past them,
    // whatever size we were handed.
    if (model) {
        if (rows > model->rows) rows = model->rows;
        if (cols > model->cols) cols = model->cols;
    }
}

Cell* BoardRules::cell_at(int row, int col) const {
    return on_board(row, col) ? model->grid[row][col].get() : nullptr;
}

CellClearing* BoardRules::clearing_at(int row, int col) const {
    return on_board(row, col) ? &model->clearings[row][col] : nullptr;
}

// A larger matrix passes too; only missing rows or columns refuse it.
bool BoardRules::matrix_fits(const Matrix& matrix) const {
    if (matrix.size() < static_cast<std::size_t>(rows)) return false;
    for (int r = 0; r < rows; ++r)
        if (matrix[r].size() < static_cast<std::size_t>(cols)) return false;
    return true;
}

// Values already in the matrix survive, so a pass must fill it before reading.
void BoardRules::size_matrix(Matrix& m) const {
    if (m.size() != static_cast<std::size_t>(rows)) m.resize(rows);
    for (auto& row : m)
        if (row.size() != static_cast<std::size_t>(cols)) row.resize(cols);
}

// Searches from the back, so a higher result means a more recent move.
int BoardRules::recent_index(CellPos pos) const {
    for (int i = static_cast<int>(recent.size()) - 1; i >= 0; --i)
        if (recent[i] == pos) return i;
    return -1;
}

// Does no range check: the caller must pass a cell on the board.
void BoardRules::add_hit(int row, int col, ClearCode code, int colour) {
    model->clearings[row][col].of_add_hit(code, colour);
}
