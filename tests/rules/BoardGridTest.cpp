// The flat grid's row compare: every form (the word form that every machine runs, and the
// vector form where the machine has one) gives the bits of a plain cell-by-cell compare.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "rules/BoardGrid.h"

namespace {

using board_grid::Bits;

// Bit c: a[c] holds a colour (0 or more) and equals b[c], for c below n.
Bits plain_compare(const std::int8_t* a, const std::int8_t* b, int n) {
    Bits out = 0;
    for (int c = 0; c < n; ++c)
        if (a[c] >= 0 && a[c] == b[c]) out |= Bits{1} << c;
    return out;
}

TEST(BoardGridRows, EveryFormOfTheRowCompareGivesTheCellByCellBits) {
    std::mt19937 rng(7);
    for (int k = 0; k < 4000; ++k) {
        const int n = 1 + static_cast<int>(rng() % board_grid::kMaxCols);
        // Few colours so that many neighbours agree; now and then a byte with only the sign
        // bit or another negative value, which holds no colour either.
        std::vector<std::int8_t> a(n + board_grid::kSlack), b(n + board_grid::kSlack);
        for (int c = 0; c < n + board_grid::kSlack; ++c) {
            static constexpr std::int8_t values[] = {-1, 0, 1, 2, 2, 7, -128, -2};
            a[c] = values[rng() % 8];
            b[c] = rng() % 3 == 0 ? a[c] : values[rng() % 8];
        }
        const Bits mask = n >= 32 ? ~Bits{0} : (Bits{1} << n) - 1;
        const Bits expected = plain_compare(a.data(), b.data(), n);
        EXPECT_EQ(expected, (board_grid::equal_colours_by<8, board_grid::equal_colours8>(a.data(), b.data(), n) & mask))
            << "n " << n;
#if defined(__SSE2__)
        EXPECT_EQ(expected,
                  (board_grid::equal_colours_by<16, board_grid::equal_colours16>(a.data(), b.data(), n) & mask))
            << "n " << n;
#endif
        EXPECT_EQ(expected, board_grid::equal_colours(a.data(), b.data(), n) & mask) << "n " << n;
    }
}

}  // namespace
