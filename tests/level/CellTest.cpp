// Cell layers, predicates, changes and copies.
#include <gtest/gtest.h>

#include "level/Cell.h"

namespace {

// Builds a symbol by changing only colour and special on a default Cell, so a test can add one
// layer at a time and see its effect alone. The tests move from predicates and queries, which only
// read a cell, to changes made in place and then to exchanges and copies between two cells. Each
// test makes its own cells, so nothing carries over from one to the next.
Cell symbol(int colour, int special = 0) {
    Cell c;
    c.kind = colour;
    c.special = special;
    return c;
}

void bar_all(Cell& c) { c.bar_top = c.bar_left = c.bar_right = c.bar_bottom = true; }

TEST(CellPredicates, EmptyAndDecorationCells) {
    Cell empty;
    EXPECT_TRUE(empty.is_space());
    EXPECT_TRUE(empty.is_plain_or_empty());
    EXPECT_FALSE(empty.is_plain_symbol());
    Cell deco;
    // The content is still that of an empty cell; map 2 alone stops it from counting as space.
    deco.map = 2;
    EXPECT_FALSE(deco.is_space());
    EXPECT_FALSE(deco.is_plain_or_empty());
    EXPECT_FALSE(deco.is_plain_symbol());
    // A colour stored in such a cell must not be reported, so the query gives -1 and not 1.
    deco.kind = 1;
    EXPECT_EQ(deco.of_get_color(), -1);
}

TEST(CellPredicates, PlainSymbolNeedsNoCoverNoWindNoSpecial) {
    Cell c = symbol(2);
    EXPECT_TRUE(c.is_plain_symbol());
    c.special = special_kind::add_moves;  // bonus candies still count as plain
    EXPECT_TRUE(c.is_plain_symbol());
    c.special = special_kind::fish;
    EXPECT_FALSE(c.is_plain_symbol());
    // Each layer is put back to 0 before the next is tried, so that every refusal has a single
    // cause.
    c.special = 0;
    c.oil = 1;
    EXPECT_FALSE(c.is_plain_symbol());
    c.oil = 0;
    c.wind = 2;
    EXPECT_FALSE(c.is_plain_symbol());
    EXPECT_FALSE(c.can_match());
}

TEST(CellPredicates, BarredCellsSwapOnlyFiringSpecials) {
    Cell row = symbol(1, special_kind::row);
    bar_all(row);
    // Bars on all four sides stop the cell from moving, yet a row special may still be swapped.
    // Adding moveoil takes that exception away, and a plain symbol never has it.
    EXPECT_TRUE(row.can_swap());
    EXPECT_FALSE(row.can_move());
    row.moveoil = 1;
    EXPECT_FALSE(row.can_swap());
    Cell plain = symbol(1);
    bar_all(plain);
    EXPECT_FALSE(plain.can_swap());
    Cell unbarred = symbol(1);
    EXPECT_TRUE(unbarred.can_swap());
    Cell statik;
    statik.kind = cell_kind::stone;
    statik.stone_variant = stone_variant::move_static;
    statik.stone_hp = 1;
    // Dropping and swapping are separate permissions: this stone falls but cannot be swapped.
    EXPECT_TRUE(statik.can_drop());
    EXPECT_FALSE(statik.can_swap());
}

TEST(CellPredicates, MatchDropAndFall) {
    Cell goods;
    goods.kind = cell_kind::goods_a;
    EXPECT_TRUE(goods.is_goods());
    EXPECT_FALSE(goods.can_match());
    EXPECT_TRUE(goods.can_drop());
    Cell fired = symbol(3, special_kind::bomb);
    // The flag alone rules out a match, although the cell still has a valid colour and no cover.
    fired.match_allowed = false;
    EXPECT_FALSE(fired.can_match());
    Cell chocolate;
    chocolate.kind = cell_kind::chocolate;
    EXPECT_FALSE(chocolate.can_drop());
    EXPECT_TRUE(chocolate.is_fall_blocked());
    Cell locked = symbol(1);
    locked.lock = 1;
    EXPECT_FALSE(locked.can_drop());
    EXPECT_TRUE(locked.is_fall_blocked());
    Cell barred_below = symbol(1);
    // A bar on the cell's own lower edge is enough to block its fall, even with nothing on top of
    // the symbol.
    barred_below.bar_bottom = true;
    EXPECT_TRUE(barred_below.is_fall_blocked());
    EXPECT_FALSE(symbol(1).is_fall_blocked());
}

TEST(CellPredicates, FallDirections) {
    Cell below;
    Cell upper = symbol(2);
    EXPECT_TRUE(below.can_fall_from(&upper, 1));
    EXPECT_FALSE(below.can_fall_from(nullptr, 1));
    // The bars added to this cell pile up on purpose. The top bar closes direction 1 but leaves 2
    // and 3 open through the sides; the left bar then closes 2, and the right bar closes 3.
    below.bar_top = true;
    EXPECT_FALSE(below.can_fall_from(&upper, 1));
    // From the upper left: down then right, or right then down.
    EXPECT_TRUE(below.can_fall_from(&upper, 2));  // down past upper's bottom, into our left side
    below.bar_left = true;
    EXPECT_FALSE(below.can_fall_from(&upper, 2));
    EXPECT_TRUE(below.can_fall_from(&upper, 3));
    below.bar_right = true;
    EXPECT_FALSE(below.can_fall_from(&upper, 3));
    Cell free_below;
    Cell barred_upper = symbol(2);
    // Bars on the source cell count as well, even when the receiving cell has none.
    bar_all(barred_upper);
    EXPECT_FALSE(free_below.can_fall_from(&barred_upper, 1));
    Cell empty_upper;
    EXPECT_FALSE(free_below.can_fall_from(&empty_upper, 1));
}

TEST(CellQueries, ColourSpecialAndCoins) {
    Cell holder;
    holder.kind = cell_kind::holder;
    // A holder has no colour, but its special is still reported and is worth 2 coins, like a bomb;
    // a fish is worth 1 and a timer bomb 0.
    holder.special = special_kind::same;
    EXPECT_EQ(holder.of_get_color(), -1);
    EXPECT_EQ(holder.of_get_special(), special_kind::same);
    EXPECT_EQ(holder.of_get_coin_value(), 2);
    EXPECT_EQ(symbol(1, special_kind::fish).of_get_coin_value(), 1);
    EXPECT_EQ(symbol(1, special_kind::bomb).of_get_coin_value(), 2);
    EXPECT_EQ(symbol(1, special_kind::timer_bomb).of_get_coin_value(), 0);
    Cell stone;
    stone.kind = cell_kind::obstacle;
    // The special field is set here but must read as 0, because an obstacle does not carry
    // specials.
    stone.special = special_kind::row;
    EXPECT_EQ(stone.of_get_special(), 0);
}

TEST(CellChanges, SetSpecial) {
    Cell a = symbol(1);
    // For this special the colour argument is dropped and the cell becomes a holder. A bomb keeps
    // the colour it was given and gets special_state 1.
    EXPECT_TRUE(a.of_set_special(3, special_kind::same));
    EXPECT_EQ(a.kind, cell_kind::holder);
    EXPECT_EQ(a.special, special_kind::same);
    Cell b = symbol(1);
    EXPECT_TRUE(b.of_set_special(3, special_kind::bomb));
    EXPECT_EQ(b.kind, 3);
    EXPECT_EQ(b.special_state, 1);
    Cell c = symbol(1, special_kind::row);
    // A refused call, whether for special 0 or for colour 9, must leave both kind and special as
    // they were.
    EXPECT_FALSE(c.of_set_special(3, 0));
    EXPECT_FALSE(c.of_set_special(9, special_kind::row));
    EXPECT_EQ(c.kind, 1);
    EXPECT_EQ(c.special, special_kind::row);
}

TEST(CellChanges, SecondColourAndReset) {
    Cell c = symbol(2);
    EXPECT_EQ(c.do_color2(), 0);
    c.color2 = 5;
    // The two colours trade places: kind 2 with color2 5 becomes kind 5 with color2 2. Without a
    // second colour the call returns 0.
    EXPECT_EQ(c.do_color2(), 1);
    EXPECT_EQ(c.kind, 5);
    EXPECT_EQ(c.color2, 2);

    c.lock = 2;
    c.jelly = 3;
    c.coin = 1;
    c.have_obstacle = "B";
    // Resetting removes the item, its lock and the obstacle mark, which goes back to "0" and not
    // to an empty text. Jelly, coin and the second colour survive.
    EXPECT_EQ(c.of_reset_content(), 1);
    EXPECT_EQ(c.kind, -1);
    EXPECT_EQ(c.special, -1);
    EXPECT_EQ(c.lock, 0);
    EXPECT_EQ(c.have_obstacle, "0");
    EXPECT_EQ(c.jelly, 3);
    EXPECT_EQ(c.coin, 1);
    EXPECT_EQ(c.color2, 2);
    // -1 is no special to any test.
    EXPECT_TRUE(c.is_plain_or_empty());
    EXPECT_EQ(c.of_get_coin_value(), 0);
}

TEST(CellChanges, TurnFlags) {
    Cell c;
    // This flag has the opposite sense to the four below: its rest state is true, so a reset must
    // raise it while clearing the others.
    c.match_allowed = false;
    c.hit_next = c.fire_pending = c.in_combination = c.match_excluded = true;
    c.of_reset_turn_flags();
    EXPECT_TRUE(c.match_allowed);
    EXPECT_FALSE(c.hit_next || c.fire_pending || c.in_combination || c.match_excluded);
}

TEST(CellCopies, ExchangeMovesItemsNotBoard) {
    Cell red = symbol(0);
    red.lock = 1;
    red.bar_left = true;
    red.jelly = 2;
    Cell empty;
    empty.spawner = true;
    empty.exit = true;
    // The item and its lock change places, while bars, jelly, spawner and exit belong to the board
    // position and stay. With a null cell the exchange returns 0.
    EXPECT_EQ(Cell::do_exchange(&red, &empty), 1);
    EXPECT_EQ(red.kind, -1);
    EXPECT_EQ(red.lock, 0);
    EXPECT_TRUE(red.bar_left);
    EXPECT_EQ(red.jelly, 2);
    EXPECT_FALSE(red.spawner);
    EXPECT_EQ(empty.kind, 0);
    EXPECT_EQ(empty.lock, 1);
    EXPECT_TRUE(empty.spawner);
    EXPECT_TRUE(empty.exit);
    EXPECT_EQ(empty.jelly, 0);
    EXPECT_EQ(Cell::do_exchange(&red, nullptr), 0);
}

TEST(CellCopies, CopyAllKeepsLinksAndCovering) {
    Cell from = symbol(4);
    from.feed_links_in = {{1, 1}};
    from.covered = 1;
    from.cover_count = 7;
    from.jelly = 2;
    from.last_drop_color = 3;
    Cell to;
    to.feed_links_out = {{2, 2}};
    to.cover_anchor = {0, 0};
    // Copies content, jelly and the last drop colour, but not links or covering. The target keeps
    // its own outgoing link and anchor, and the source keeps its incoming link.
    Cell::of_copy_all(&from, &to);
    EXPECT_EQ(to.kind, 4);
    EXPECT_EQ(to.jelly, 2);
    EXPECT_EQ(to.last_drop_color, 3);
    EXPECT_TRUE(to.feed_links_in.empty());
    EXPECT_EQ(to.feed_links_out.size(), 1u);
    EXPECT_EQ(to.covered, 0);
    EXPECT_EQ(to.cover_count, 0);
    EXPECT_EQ(to.cover_anchor, (CellPos{0, 0}));
    EXPECT_EQ(from.feed_links_in.size(), 1u);

    // A clone follows the same rule, so it starts without links and uncovered.
    auto clone = from.of_clone();
    EXPECT_EQ(clone->kind, 4);
    EXPECT_TRUE(clone->feed_links_in.empty());
    EXPECT_EQ(clone->covered, 0);

    Cell dyn;
    // The narrower copy takes the item only; jelly and the last drop colour keep the target's
    // defaults.
    Cell::of_copy_dynamic(&from, &dyn);
    EXPECT_EQ(dyn.kind, 4);
    EXPECT_EQ(dyn.jelly, 0);
    EXPECT_EQ(dyn.last_drop_color, -1);
}

}  // namespace
