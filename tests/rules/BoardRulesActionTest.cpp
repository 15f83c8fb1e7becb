// Move classification: the pair table in both orders, the plain swap, taps and bars.
#include <gtest/gtest.h>

#include "tests/support/BoardPicture.h"

using testsupport::BoardPicture;

namespace {

struct PairCase {
    const char* a;
    const char* b;
    ClearAction action;
};

class PairTable : public ::testing::TestWithParam<PairCase> {};

// The two pieces stand side by side on an otherwise empty board; they are classified in both
// orders, as a swap to the right and to the left, in both forms of the classifier.
TEST_P(PairTable, BothOrdersBothForms) {
    const PairCase& k = GetParam();
    for (int order = 0; order < 2; ++order) {
        BoardPicture b(". . . .\n. . . .\n. . . .\n. . . .\n");
        BoardPicture::set_token(b.cell(1, 1), order == 0 ? k.a : k.b);
        BoardPicture::set_token(b.cell(1, 2), order == 0 ? k.b : k.a);
        const auto m = b.model().of_get_color_matrix();
        SCOPED_TRACE(std::string(k.a) + " with " + k.b + (order ? " (reversed)" : ""));
        EXPECT_EQ(k.action, b.rules().of_get_action(1, 1, 1, 2));
        EXPECT_EQ(k.action, b.rules().of_get_action(1, 2, 1, 1));
        EXPECT_EQ(k.action, b.rules().of_get_action(1, 1, 1, 2, m, true));
        EXPECT_EQ(k.action, b.rules().of_get_action(CellPos{1, 2}, CellPos{1, 1}, m, false));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PairTable,
    ::testing::Values(PairCase{"1r", "2c", 2}, PairCase{"1r", "1r", 2}, PairCase{"1b", "2b", 3},
                      PairCase{"S", "S", 8}, PairCase{"1c", "2b", 4}, PairCase{"S", "2r", 6},
                      PairCase{"S", "3b", 7}, PairCase{"1f", "2c", 10}, PairCase{"1f", "2b", 11},
                      PairCase{"1f", "S", 9}, PairCase{"1f", "2f", 12}, PairCase{"W", "2r", 14},
                      PairCase{"W", "2b", 15}, PairCase{"W", "S", 16}, PairCase{"W", "2f", 17},
                      PairCase{"W", "W", 18}, PairCase{"S", "2", 5}, PairCase{"W", "2", 13},
                      // A colour symbol with a timer or move bonus is still a colour.
                      PairCase{"S", "2t", 5}, PairCase{"S", "2s", 5},
                      // A pending special counts as none; the line still takes part (1).
                      PairCase{"1r!", "2c", 1}, PairCase{"S", "2r!", 5}, PairCase{"1b!", "2b", 1},
                      // A bomb that has gone off once is no bomb for the table, but it still
                      // makes a plain swap valid.
                      PairCase{"1B", "2r", 1}, PairCase{"1B", "2B", 1}, PairCase{"S", "2B", 5},
                      // Colour bombs and wheels need a colour on the other side.
                      PairCase{"S", ".", 0}, PairCase{"S", "G", 0}, PairCase{"W", "X", 0},
                      // A single line, bomb or fish special makes a swap valid.
                      PairCase{"1r", "2", 1}, PairCase{"1b", "M", 1}, PairCase{"1f", "G", 1},
                      PairCase{"1", "2", 0}, PairCase{"1t", "2", 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Classify, PlainSwapMakingALineOrASquare) {
    BoardPicture b(R"(
        . . . .
        . . . .
        0 0 . .
        0 1 0 .)");
    EXPECT_EQ(1, b.rules().of_get_action(0, 1, 0, 2));  // the 0 moves left: a 2x2 square
    EXPECT_EQ(0, b.rules().of_get_action(0, 2, 0, 3));
    BoardPicture line(R"(
        . . . .
        . . . .
        . . 0 .
        0 0 1 .)");
    EXPECT_EQ(1, line.rules().of_get_action(0, 2, 1, 2));
    EXPECT_EQ(1, line.rules().of_get_action(1, 2, 0, 2));
    // The caller's matrix is used, not the board, and left as it was.
    auto m = line.model().of_get_color_matrix();
    const auto before = m;
    m[0][0] = 3;
    EXPECT_EQ(0, line.rules().of_get_action(0, 2, 1, 2, m, true));
    m[0][0] = 0;
    EXPECT_EQ(before, m);
}

TEST(Classify, NeighboursOnlyAndOnTheBoard) {
    BoardPicture b(R"(
        . . . .
        . . . .
        . . . .
        1r 2c . .)");
    BoardRules& r = b.rules();
    EXPECT_EQ(2, r.of_get_action(0, 0, 0, 1));
    EXPECT_EQ(0, r.of_get_action(0, 0, 1, 1));   // diagonal
    EXPECT_EQ(0, r.of_get_action(0, 0, 0, 2));   // two apart
    EXPECT_EQ(0, r.of_get_action(0, -1, 0, 0));  // off the board
    EXPECT_EQ(0, r.of_get_action(0, 3, 0, 4));
    EXPECT_EQ(0, r.of_get_action(-1, -1, -1, -1));
}

TEST(Classify, Taps) {
    BoardPicture b(R"(
        1r 2c 3b 4f
        S  W  5  1r@
        .  .  .  .
        .  .  .  .)");
    BoardRules& r = b.rules();
    EXPECT_EQ(1, r.of_get_action(3, 0, 3, 0));
    EXPECT_EQ(1, r.of_get_action(3, 1, 3, 1));
    EXPECT_EQ(1, r.of_get_action(3, 2, 3, 2));
    EXPECT_EQ(1, r.of_get_action(3, 3, 3, 3));
    EXPECT_EQ(0, r.of_get_action(2, 0, 2, 0));  // a colour bomb goes off only by a swap
    EXPECT_EQ(0, r.of_get_action(2, 1, 2, 1));
    EXPECT_EQ(0, r.of_get_action(2, 2, 2, 2));
    EXPECT_EQ(0, r.of_get_action(2, 3, 2, 3));  // locked: cannot swap
    EXPECT_EQ(0, r.of_get_action(5, 0, 5, 0));
}

TEST(Classify, CheckRefusesBarsAndCellsThatCannotSwap) {
    BoardPicture b(R"(
        .  .  .  .
        1r 2c .  .
        1r@ 2c . .
        1r 2c .  .)");
    BoardRules& r = b.rules();
    const auto m = b.model().of_get_color_matrix();
    EXPECT_EQ(2, r.of_get_action(0, 0, 0, 1, m, true));
    EXPECT_EQ(0, r.of_get_action(1, 0, 1, 1, m, true));  // locked
    EXPECT_EQ(2, r.of_get_action(1, 0, 1, 1, m, false));
    b.cell(2, 0).bar_right = true;
    b.cell(2, 1).bar_left = true;
    EXPECT_EQ(0, r.of_get_action(2, 0, 2, 1, m, true));
    EXPECT_EQ(0, r.of_get_action(2, 1, 2, 0, m, true));
    EXPECT_EQ(2, r.of_get_action(2, 0, 2, 1, m, false));
}

TEST(Classify, ExistsBar) {
    BoardPicture b(". . . .\n. . . .\n. . . .\n. . . .\n");
    BoardRules& r = b.rules();
    EXPECT_FALSE(r.of_exists_bar(1, 1, 1, 2));
    b.cell(1, 1).bar_top = true;
    b.cell(1, 1).bar_bottom = true;
    b.cell(1, 1).bar_left = true;
    b.cell(1, 1).bar_right = true;
    EXPECT_TRUE(r.of_exists_bar(1, 1, 2, 1));
    EXPECT_TRUE(r.of_exists_bar(1, 1, 0, 1));
    EXPECT_TRUE(r.of_exists_bar(1, 1, 1, 0));
    EXPECT_TRUE(r.of_exists_bar(CellPos{1, 1}, CellPos{1, 2}));
    // Only the first cell's side is read.
    EXPECT_FALSE(r.of_exists_bar(1, 2, 1, 1));
    EXPECT_TRUE(r.of_exists_bar(1, 1, 2, 2));   // not neighbours
    EXPECT_TRUE(r.of_exists_bar(0, 0, -1, 0));  // off the board
    EXPECT_TRUE(r.of_exists_bar(0, 0, 0, 0));
}

TEST(Classify, ABarredInSpecialStillSwaps) {
    BoardPicture b(". . . .\n. . . .\n. 1r 2 .\n. . . .\n");
    Cell& c = b.cell(1, 1);
    c.bar_top = c.bar_bottom = c.bar_left = true;
    c.bar_right = false;
    const auto m = b.model().of_get_color_matrix();
    EXPECT_EQ(1, b.rules().of_get_action(1, 1, 1, 2, m, true));
    c.bar_right = true;
    EXPECT_EQ(0, b.rules().of_get_action(1, 1, 1, 2, m, true));
    EXPECT_EQ(1, b.rules().of_get_action(1, 1, 1, 1));  // barred all round, still tappable
}

}  // namespace

namespace {

// The classifier reads the exchange without writing it; on many random boards its answer
// equals exchanging the two values in the matrix and asking of_match at both cells.
TEST(Classify, SwapTestAgreesWithExchangingTheMatrix) {
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) & 0x7fff);
    };
    for (int round = 0; round < 200; ++round) {
        const int rows = 4 + next() % 5, cols = 3 + next() % 6, colours = 2 + next() % 4;
        std::string picture;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const int v = next() % (colours + 1);
                picture += (v == colours ? std::string(".") : std::to_string(v)) + " ";
            }
            picture += "\n";
        }
        BoardPicture b(picture);
        BoardRules& rules = b.rules();
        auto m = b.model().of_get_color_matrix();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                    const int r2 = r + dr, c2 = c + dc;
                    if (r2 >= rows || c2 >= cols) continue;
                    std::swap(m[r][c], m[r2][c2]);
                    const bool want = rules.of_match(m, r, c) || rules.of_match(m, r2, c2);
                    std::swap(m[r][c], m[r2][c2]);
                    ASSERT_EQ(want ? 1 : 0, rules.of_get_action(r, c, r2, c2, m, false))
                        << "swap " << r << "," << c << " / " << r2 << "," << c2 << "\n" << picture;
                    ASSERT_EQ(want ? 1 : 0, rules.of_get_action(r2, c2, r, c)) << picture;
                }
    }
}

}  // namespace
