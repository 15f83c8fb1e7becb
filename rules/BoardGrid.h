#pragma once
// BoardGrid: the board read once into flat, reused storage, for the rules' passes that look at
// every cell (the possible-move search, the clear pass, the match test). Cells are scattered
// records with every layer of a square; these passes need a colour and a few flags of each, and
// they need them for whole rows at a time.
//
// It holds the colour of every cell (row-major, row 0 first, with a row of no colour below
// row 0) and, for every board row, bit masks (bit c = column c): one per flag below, and one
// per colour 0..7, packed several to a 64-bit word, one lane per colour, so that one run of
// bit operations looks at several colours.
// The mask rows start three rows below row 0 and end three rows above the top row; those rows
// stay zero, so a pass may read three rows past either edge without a test. The owner fills
// the rows itself and may fill only the rows it needs (the search fills as it scans).
//
// Internal to the rules engine; not part of its interface.
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace board_grid {

using Bits = std::uint32_t;   // one board row
using Lanes = std::uint64_t;  // colour masks of one row, one lane per colour
inline constexpr int kMaxCols = 30;  // a row and two spare bits fit a 32-bit lane
inline constexpr int kPad = 3;
inline constexpr int kColours = 8;
inline constexpr int kSlack = 16;    // readable bytes past the last colour

// Flags, one mask row each. The search and the clear pass use their own flags.
enum Flag : int {
    // search
    acts = 0,        // a special the pair table knows, or a line, bomb or fish: classify in full
    tap,             // can swap and holds a line, bomb or fish: a tap is a move
    // clear pass
    pending,         // may match now (item kind <= 8, can-match) and fires pending
    marked,          // may match now and is marked to be hit
    goods_out,       // goods on an exit, without moving oil
    had_hits,        // the record held hits before the pass
    matched,         // in a line of three or a 2 x 2 square of the pass's colours
    hit,             // the record holds hits after the hit phase
    // both
    same_right,      // holds a colour, and (row, col + 1) holds the same one
    same_up,         // holds a colour, and (row + 1, col) holds the same one
    kFlagCount
};

class BoardGrid {
public:
    // Sizes the storage for a board (kept when the size is the same); every mask starts at 0.
    void shape(int rows, int cols) {
        if (rows == rows_ && cols == cols_) return;
        rows_ = rows;
        cols_ = cols;
        const auto height = static_cast<std::size_t>(rows + 2 * kPad);
        // Sixteen bytes of slack at the end: a pass may read the rows up to sixteen bytes at a
        // time.
        colour_.assign(static_cast<std::size_t>(rows + 1) * static_cast<std::size_t>(cols) + kSlack, -1);
        flag_rows_.assign(height * kFlagCount, 0);
        // Lanes of cols + 2 bits: a shift by one or two keeps a row inside its own lane.
        lane_width_ = cols + 2;
        lanes_ = 64 / lane_width_ < kColours ? 64 / lane_width_ : kColours;
        groups_ = (kColours + lanes_ - 1) / lanes_;
        for (int k = 0; k < kColours; ++k) {
            group_of_[k] = k / lanes_;
            shift_of_[k] = (k % lanes_) * lane_width_;
        }
        packed_rows_.assign(height * static_cast<std::size_t>(groups_), 0);
    }

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // Columns of the board as a mask.
    Bits inside() const { return cols_ >= 32 ? ~Bits{0} : (Bits{1} << cols_) - 1; }

    // r may be -1 (no colour anywhere).
    std::int8_t& colour(int r, int c) { return colour_[static_cast<std::size_t>((r + 1) * cols_ + c)]; }
    std::int8_t colour(int r, int c) const { return colour_[static_cast<std::size_t>((r + 1) * cols_ + c)]; }
    // Colour read through get(row, col): -1 off the board.
    int operator()(int r, int c) const {
        if (r < 0 || c < 0 || r >= rows_ || c >= cols_) return -1;
        return colour(r, c);
    }

    // Mask rows: r may lie up to kPad rows past either edge.
    Bits& flag_row(Flag f, int r) { return flag_rows_[index(r) * kFlagCount + f]; }
    Bits flag_row(Flag f, int r) const { return flag_rows_[index(r) * kFlagCount + f]; }
    // Every flag of row r, indexed by Flag; the block of row r + 1 follows it.
    Bits* flag_rows(int r) { return &flag_rows_[index(r) * kFlagCount]; }

    // Colour masks: colour k lies in group k / lanes(), at bit (k % lanes()) * lane_width()
    // of the group's word.
    int lane_width() const { return lane_width_; }
    int lanes() const { return lanes_; }
    int groups() const { return groups_; }
    int group_of(int k) const { return group_of_[k]; }
    int shift_of(int k) const { return shift_of_[k]; }
    Lanes& packed_row(int group, int r) { return packed_rows_[index(r) * static_cast<std::size_t>(groups_) + group]; }
    Lanes packed_row(int group, int r) const {
        return packed_rows_[index(r) * static_cast<std::size_t>(groups_) + group];
    }

private:
    static std::size_t index(int r) { return static_cast<std::size_t>(r + kPad); }

    int rows_ = -1, cols_ = -1;
    int lane_width_ = 32, lanes_ = 2, groups_ = 4;
    int group_of_[kColours] = {};
    int shift_of_[kColours] = {};
    std::vector<std::int8_t> colour_;
    std::vector<Bits> flag_rows_;     // [row + kPad][flag]
    std::vector<Lanes> packed_rows_;  // [row + kPad][group]
};

// ---- colour rows compared a step of cells at a time ----

// Bit k: byte k at `a` holds a colour (sign bit clear) and equals byte k at `b`, for the eight
// bytes at each, read as one 64-bit word (lowest address in the lowest byte) on any machine.
static_assert(std::endian::native == std::endian::little, "equal_colours8 reads rows as little-endian words");
inline Bits equal_colours8(const std::int8_t* a, const std::int8_t* b) {
    constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL, kHigh = 0x8080808080808080ULL;
    std::uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    const std::uint64_t t = x ^ y;
    const std::uint64_t differ = (((t & kLow7) + kLow7) | t) & kHigh;
    const std::uint64_t m = ~differ & ~x & kHigh;
    // One bit per byte, gathered into the top byte (bytes in memory order, low first).
    return static_cast<Bits>(((m >> 7) * 0x0102040810204080ULL) >> 56);
}

#if defined(__SSE2__)
// The same for sixteen bytes, in one vector compare.
inline Bits equal_colours16(const std::int8_t* a, const std::int8_t* b) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    return static_cast<Bits>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)) & ~_mm_movemask_epi8(x));
}
#endif

// Bit c of the result, for c below n <= 32: byte c at `a` holds a colour and equals byte c at
// `b`. The bits from n up to the end of the last step are left as they come. Reads whole
// steps: both must have Step - 1 readable bytes past n.
template <int Step, Bits (*Compare)(const std::int8_t*, const std::int8_t*)>
inline Bits equal_colours_by(const std::int8_t* a, const std::int8_t* b, int n) {
    Bits out = Compare(a, b);
    for (int c = Step; c < n; c += Step) out |= Compare(a + c, b + c) << c;
    return out;
}

// The widest compare the machine has.
#if defined(__SSE2__)
inline constexpr int kEqualStep = 16;
inline Bits equal_colours(const std::int8_t* a, const std::int8_t* b, int n) {
    return equal_colours_by<16, equal_colours16>(a, b, n);
}
#else
inline constexpr int kEqualStep = 8;
inline Bits equal_colours(const std::int8_t* a, const std::int8_t* b, int n) {
    return equal_colours_by<8, equal_colours8>(a, b, n);
}
#endif
static_assert(kEqualStep <= kSlack, "a step that starts on the last colour stays inside the grid");

}  // namespace board_grid
