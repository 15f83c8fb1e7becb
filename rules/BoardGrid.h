#pragma once
// BoardGrid: the board read once into flat, reused storage, for the rules' passes that look at
// every cell (the possible-move search, the clear pass, the match test). Cells are scattered
// records with every layer of a square; these passes need a colour and a few flags of each, and
// they need them for whole rows at a time.
//
// It holds the colour of every cell (row-major, row 0 first) and, for every board row, bit
// masks (bit c = column c): one per colour 0..7, and one per flag below. The mask rows start
// three rows below row 0 and end three rows above the top row; those rows stay zero, so a pass
// may read three rows past either edge without a test. The owner fills rows through read_row-style
// loops of its own and may fill only the rows it needs (the search fills as it scans).
//
// Internal to the rules engine; not part of its interface.
#include <cstdint>
#include <vector>

namespace board_grid {

using Bits = std::uint32_t;   // one board row; boards have at most 21 columns
inline constexpr int kPad = 3;
inline constexpr int kColours = 8;

// Flags, one mask row each. The search and the clear pass use their own flags.
enum Flag : int {
    // search
    swappable = 0,   // the cell can swap
    acts,            // a special the pair table knows, or a line, bomb or fish: classify in full
    bar_right,       // bar on the side towards col + 1
    bar_top,         // bar on the side towards row + 1
    tap,             // can swap and holds a line, bomb or fish: a tap is a move
    // clear pass
    pending,         // may match now (item kind <= 8, can-match) and fires pending
    marked,          // may match now and is marked to be hit
    goods_out,       // goods on an exit, without moving oil
    had_hits,        // the record held hits before the pass
    same_right,      // holds a colour, and (row, col + 1) holds the same one
    same_up,         // holds a colour, and (row + 1, col) holds the same one
    matched,         // in a line of three or a 2 x 2 square of the pass's colours
    hit,             // the record holds hits after the hit phase
    kFlagCount
};

class BoardGrid {
public:
    // Sizes the storage for a board (kept when the size is the same) and zeroes every mask.
    void shape(int rows, int cols) {
        if (rows != rows_ || cols != cols_) {
            rows_ = rows;
            cols_ = cols;
            height_ = rows + 2 * kPad;
            colour_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), -1);
            colour_rows_.assign(static_cast<std::size_t>(height_) * kColours, 0);
            flag_rows_.assign(static_cast<std::size_t>(height_) * kFlagCount, 0);
        }
    }
    // Zeroes the masks of one board row before it is read again.
    void clear_row(int r) {
        Bits* c = &colour_rows_[static_cast<std::size_t>(r + kPad) * kColours];
        for (int k = 0; k < kColours; ++k) c[k] = 0;
        Bits* f = &flag_rows_[static_cast<std::size_t>(r + kPad) * kFlagCount];
        for (int k = 0; k < kFlagCount; ++k) f[k] = 0;
    }

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // Columns of the board as a mask.
    Bits inside() const { return cols_ >= 32 ? ~Bits{0} : (Bits{1} << cols_) - 1; }

    std::int8_t& colour(int r, int c) { return colour_[static_cast<std::size_t>(r * cols_ + c)]; }
    std::int8_t colour(int r, int c) const { return colour_[static_cast<std::size_t>(r * cols_ + c)]; }
    // r may lie up to kPad rows past either edge.
    Bits& colour_row(int k, int r) { return colour_rows_[static_cast<std::size_t>(r + kPad) * kColours + k]; }
    Bits colour_row(int k, int r) const { return colour_rows_[static_cast<std::size_t>(r + kPad) * kColours + k]; }
    Bits& flag_row(Flag f, int r) { return flag_rows_[static_cast<std::size_t>(r + kPad) * kFlagCount + f]; }
    Bits flag_row(Flag f, int r) const { return flag_rows_[static_cast<std::size_t>(r + kPad) * kFlagCount + f]; }

    // Colour read through get(row, col): -1 off the board.
    int operator()(int r, int c) const {
        if (r < 0 || c < 0 || r >= rows_ || c >= cols_) return -1;
        return colour(r, c);
    }

private:
    int rows_ = -1, cols_ = -1, height_ = 0;
    std::vector<std::int8_t> colour_;
    std::vector<Bits> colour_rows_;   // [row + kPad][colour]
    std::vector<Bits> flag_rows_;     // [row + kPad][flag]
};

}  // namespace board_grid
