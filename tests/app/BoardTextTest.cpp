// The board as text in the host's transcript: one token per cell for every layer a player
// can see, a board laid out with its row and column numbers, and the targets by name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/BoardText.h"
#include "level/Cell.h"
#include "rules/LevelTargets.h"
#include "tests/support/BoardPicture.h"

namespace {

// One row of the token table: `make` edits a default cell, and `token` is the exact text that cell
// must print.
struct TokenCase {
    const char* what;
    std::function<void(Cell&)> make;
    const char* token;
};

// A token starts with what stands on the cell: a colour number with an optional letter for its
// special, or a letter of its own for stones, goods and the like. The marks follow in a fixed
// order. Jelly, lock and moving oil repeat their mark for each layer, so kind 3 with jelly 2
// prints 3jj.
TEST(BoardTextTest, EachCellPrintsWhatStandsOnItWithItsMarks) {
    // Hit points are printed from 2 up: a stone with hp 1 is X, with hp 3 it is X3. Some rows
    // leave `kind` at its default on purpose: the big stone's anchor still prints Z:9, so the big
    // stone wins over the empty cell's dot. A covered cell prints ? in place of its piece, and an
    // anchor adds colour and count, as in ?2:12.
    const TokenCase cases[] = {
        {"no square", [](Cell& c) { c.map = 0; }, "#"},
        {"a decoration square", [](Cell& c) { c.map = 3; c.kind = 2; }, "#"},
        {"an empty cell", [](Cell&) {}, "."},
        {"a plain piece", [](Cell& c) { c.kind = 4; }, "4"},
        {"a row blaster", [](Cell& c) { c.kind = 1; c.special = special_kind::row; }, "1r"},
        {"an old row blaster", [](Cell& c) { c.kind = 1; c.special = special_kind::legacy_row; }, "1r"},
        {"a column blaster", [](Cell& c) { c.kind = 0; c.special = special_kind::column; }, "0c"},
        {"an armed bomb", [](Cell& c) { c.kind = 3; c.special = special_kind::bomb; c.special_state = 1; }, "3b"},
        {"a bomb fired once", [](Cell& c) { c.kind = 3; c.special = special_kind::bomb; c.special_state = 2; }, "3B"},
        {"a fish", [](Cell& c) { c.kind = 5; c.special = special_kind::fish; }, "5f"},
        {"a timer bomb", [](Cell& c) { c.kind = 2; c.special = special_kind::timer_bomb; c.timer = 7; }, "2t7"},
        {"+5 moves", [](Cell& c) { c.kind = 2; c.special = special_kind::add_moves; }, "2s"},
        {"+5 seconds", [](Cell& c) { c.kind = 2; c.special = special_kind::add_seconds; }, "2+"},
        {"an egg", [](Cell& c) { c.kind = 1; c.special = special_kind::egg; }, "1e"},
        {"a lucky piece", [](Cell& c) { c.kind = 1; c.special = special_kind::lucky; }, "1l"},
        {"two colours", [](Cell& c) { c.kind = 1; c.color2 = 4; }, "1/4"},
        {"a colour bomb", [](Cell& c) { c.kind = cell_kind::holder; c.special = special_kind::same; }, "S"},
        {"a wheel", [](Cell& c) { c.kind = cell_kind::holder; c.special = special_kind::wheel; }, "W"},
        {"goods", [](Cell& c) { c.kind = cell_kind::goods_a; }, "G"},
        {"other goods", [](Cell& c) { c.kind = cell_kind::goods_b; }, "H"},
        {"a stone of one hit", [](Cell& c) { c.kind = cell_kind::obstacle; c.hp = 1; }, "X"},
        {"a stone of three hits", [](Cell& c) { c.kind = cell_kind::obstacle; c.hp = 3; }, "X3"},
        {"a second stone", [](Cell& c) { c.kind = cell_kind::obstacle; c.sub_kind = obstacle_kind::stone_oil; c.hp = 2; }, "Y2"},
        {"a cake", [](Cell& c) { c.kind = cell_kind::obstacle; c.sub_kind = 21; c.hp = 3; }, "K3"},
        {"a factory", [](Cell& c) { c.kind = cell_kind::obstacle; c.sub_kind = obstacle_kind::factory; c.hp = 4; }, "F4"},
        {"a charge stone", [](Cell& c) { c.kind = cell_kind::obstacle; c.sub_kind = obstacle_kind::charge; }, "Q"},
        {"a firefly", [](Cell& c) { c.kind = cell_kind::obstacle; c.sub_kind = obstacle_kind::firefly; c.hp = 5; }, "V5"},
        {"a hard stone", [](Cell& c) { c.kind = cell_kind::obstacle; c.sub_kind = obstacle_kind::hard_stone; }, "D"},
        {"a mushroom", [](Cell& c) { c.kind = cell_kind::obstacle; c.sub_kind = obstacle_kind::mushroom; }, "R"},
        {"a cover piece", [](Cell& c) { c.kind = cell_kind::obstacle; c.sub_kind = obstacle_kind::cover_piece; }, "P"},
        {"a lotus", [](Cell& c) { c.kind = cell_kind::obstacle; c.sub_kind = obstacle_kind::lotus; c.hp = 2; }, "O2"},
        {"chocolate", [](Cell& c) { c.kind = cell_kind::chocolate; c.chocolate = 1; }, "C"},
        {"thick chocolate", [](Cell& c) { c.kind = cell_kind::chocolate; c.chocolate = 2; }, "C2"},
        {"a move stone", [](Cell& c) { c.kind = cell_kind::stone; c.stone_hp = 2; }, "M2"},
        {"a bug", [](Cell& c) { c.kind = cell_kind::stone; c.stone_variant = stone_variant::ghost; }, "E"},
        {"a static stone", [](Cell& c) { c.kind = cell_kind::stone; c.stone_variant = stone_variant::move_static; }, "N"},
        {"a hard move stone", [](Cell& c) { c.kind = cell_kind::stone; c.stone_variant = stone_variant::hard_move; }, "A"},
        {"a bottle", [](Cell& c) { c.kind = cell_kind::stone; c.stone_variant = stone_variant::bottle; }, "U"},
        {"a big stone's cell", [](Cell& c) { c.kind = cell_kind::obstacle; c.sub_kind = obstacle_kind::big_stone; c.bigstone_type = 2; }, "Z"},
        {"a big stone's anchor", [](Cell& c) { c.bigstone_type = 5; c.bigstone_is_anchor = 1; c.bigstone_count = 9; }, "Z:9"},
        {"a covered cell", [](Cell& c) { c.kind = 2; c.covered = 1; }, "?"},
        {"a covering's anchor", [](Cell& c) { c.covered = 1; c.cover_is_anchor = 1; c.cover_color = 2; c.cover_count = 12; }, "?2:12"},
        {"double jelly under a piece", [](Cell& c) { c.kind = 3; c.jelly = 2; }, "3jj"},
        {"jelly on an empty cell", [](Cell& c) { c.jelly = 1; }, ".j"},
        {"two locks", [](Cell& c) { c.kind = 1; c.lock = 2; }, "1@@"},
        {"oil", [](Cell& c) { c.kind = 1; c.oil = 1; }, "1%"},
        {"moving oil", [](Cell& c) { c.kind = 1; c.moveoil = 2; }, "1~~"},
        {"wind", [](Cell& c) { c.kind = 1; c.wind = 2; }, "1w"},
        {"wind struck this turn is gone", [](Cell& c) { c.kind = 1; c.wind = 1; }, "1"},
        {"footcloth", [](Cell& c) { c.kind = 1; c.footcloth = 1; }, "1^"},
        {"a coin", [](Cell& c) { c.kind = 1; c.coin = 1; }, "1$"},
        {"under a jelly bear", [](Cell& c) { c.kind = 1; c.jelly = 1; c.bear_origin = {2, 3}; }, "1j&"},
        {"every mark in order", [](Cell& c) { c.kind = 0; c.special = special_kind::row; c.jelly = 1; c.lock = 1; c.oil = 1; c.moveoil = 1; c.wind = 2; c.footcloth = 1; c.coin = 1; }, "0rj@%~w^$"},
    };
    // The loop uses EXPECT, so one wrong token doesn't hide the rows after it.
    for (const TokenCase& c : cases) {
        // A fresh cell for each row, so no field set by one case leaks into the next.
        Cell cell;
        c.make(cell);
        EXPECT_EQ(board_text::cell_token(&cell), c.token) << c.what;
    }
    // A null cell prints like a square that isn't on the board.
    EXPECT_EQ(board_text::cell_token(nullptr), "#");
}

// Checks the layout of the whole board: the prefix on each line, the column numbers on top, and
// the row numbers counting down to 0 at the bottom.
TEST(BoardTextTest, TheBoardPrintsTopRowFirstWithItsNumbersAndPaddedTokens) {
    // The picture is written as the board is seen, so its first line is row 3 and its last is row
    // 0.
    testsupport::BoardPicture picture(
        "# 1 2 .\n"
        "0 1r 2 3\n"
        "X 0 1 2\n"
        "3 3 0 1\n");
    // Row 1 is the line "X 0 1 2", and its column 2 holds the piece 1, which now prints as 1jj.
    // That makes it the longest token on the board.
    picture.cell(1, 2).jelly = 2;  // row 1 counts from the bottom
    // Columns are as wide as the longest token plus one space, here 3 + 1 = 4, so "#" is followed
    // by three spaces and "1r" by two. The last column gets no padding, and a trailing space would
    // fail the comparison.
    EXPECT_EQ(board_text::board(picture.model(), "> "),
              ">   0   1   2   3\n"
              "> 3 #   1   2   .\n"
              "> 2 0   1r  2   3\n"
              "> 1 X   0   1jj 2\n"
              "> 0 3   3   0   1\n");
}

// A target is listed when its need is set, as done/need. The needs set here cover the different
// kinds of names: plain ones, colours, goods, collect items and big stones.
TEST(BoardTextTest, TargetsAreNamedAndCountedAsDoneOverNeed) {
    LevelTargets targets("");
    targets.need_score = 800;
    // More than the need on purpose: the text must show 1240/800 and not cap the score at 800.
    targets.score = 1240;
    targets.need_jelly = 30;
    targets.done_jelly = 4;
    // The done count stays at its default, so this target must still appear, as 0/16.
    targets.need_s2 = 16;
    // The number after `s` decides the wording: 2 prints as "colour 2", while 12 prints as "goods
    // G".
    targets.need_s12 = 3;
    targets.done_s12 = 1;
    targets.need_collect3 = 5;
    targets.need_bigstone_type6 = 1;
    // The whole line is compared, so the order of the targets and the separators are fixed along
    // with the numbers.
    EXPECT_EQ(board_text::targets(targets),
              "score 1240/800, jelly 4/30, colour 2 0/16, goods G 1/3, collect 3 0/5, big stones 6 0/1");
    // With no need set, the text is the word "none" and not an empty line.
    EXPECT_EQ(board_text::targets(*std::make_unique<LevelTargets>("")), "none");
    // A known picture name has a wording of its own. An unknown one falls back to the file name
    // without "target_" and ".png", so a new target still prints something readable.
    EXPECT_EQ(board_text::target_name("lock1.png"), "locks");
    EXPECT_EQ(board_text::target_name("target_something_new.png"), "something_new");
}

}  // namespace
