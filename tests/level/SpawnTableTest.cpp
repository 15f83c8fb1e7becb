// Spawn tables: reading a section, weight lists, and the order of the creation draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/Cell.h"
#include "level/SpawnTable.h"
#include "platform/engine/Random.h"

namespace {

// The key stands in the same brackets before and after the value, with no distinct closing form.
// Since a section is a plain concatenation of such records, tests can list keys in whatever order
// suits them.
std::string rec(const std::string& key, const std::string& value) { return "[" + key + "]" + value + "[" + key + "]\r\n"; }

// The two checks together fix the exact number of draws: leftover values mean a draw was skipped,
// overruns mean an extra one was made. Either would shift each later draw, even where the
// resulting cell happened to look right.
void expect_all_used(const eng::ScriptedRandom& r) {
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
}

TEST(SpawnTableRead, EmptySection) {
    SpawnTable t("", 6);
    EXPECT_EQ(t.bomb_timer_base_number, 0);  // the preset 20 is always overwritten
    // Absent keys do not share one default: this chance reads as 0, while the colour entry below
    // reads as -1, so 0 stays distinguishable as a value there.
    EXPECT_EQ(t.radio_tool_1, 0);
    EXPECT_EQ(t.radio_color_3, -1);
    EXPECT_TRUE(t.color_weight.empty());
}

TEST(SpawnTableRead, KeysAndValues) {
    // The records are deliberately out of table order and carry awkward values: a leading space,
    // spaces on both sides, text that is no number (read as 0) and a number too large for an int.
    const std::string section = rec("radio_tool_4", "12") + rec("bomb_timer_base_number", " 15") +
                                rec("radio_fruit_13", "x") + rec("radio_color_2", " 7 ") +
                                rec("radio_coin_1", "99999999999") + rec("color_weight", "3:1:1:1:1:1");
    SpawnTable t(section, 6);
    EXPECT_EQ(t.radio_tool_4, 12);
    EXPECT_EQ(t.bomb_timer_base_number, 15);
    EXPECT_EQ(t.radio_fruit_13, 0);
    EXPECT_EQ(t.radio_color_2, 7);
    EXPECT_EQ(t.radio_coin_1, 2147483647);  // out-of-range numbers saturate
    EXPECT_EQ(t.color_weight, (std::vector<int>{0, 0, 0, 1, 2, 3, 4, 5}));
}

// One row of the parser test: the weight text, the number of colours in play, and the expected
// list, in which each colour index is repeated as often as its count says. Drawing a uniform
// position from that list gives the weighted choice.
struct WeightCase {
    std::string text;
    int colours;
    std::vector<int> list;
};

class WeightTable : public ::testing::TestWithParam<WeightCase> {};

TEST_P(WeightTable, Parses) {
    // The list starts with junk so that rows expecting an empty result also prove that rejected
    // text clears the output instead of leaving the old entries behind.
    std::vector<int> out{9, 9};
    SpawnTable::of_parse_weight_data(out, GetParam().text, GetParam().colours);
    EXPECT_EQ(out, GetParam().list);
}

INSTANTIATE_TEST_SUITE_P(
    Weights, WeightTable,
    ::testing::Values(WeightCase{"3:1:1:1:1:1", 6, {0, 0, 0, 1, 2, 3, 4, 5}},
                      WeightCase{"2:1:1", 3, {}},  // shorter than 7 characters
                      // The rule needs 7 characters, so this short text gives no list.
                      WeightCase{"0:0:5", 3, {}},
                      WeightCase{"0:0:5:0", 3, {2, 2, 2, 2, 2}},
                      WeightCase{"1:1:1:1:1:1:1:1", 8, {0, 1, 2, 3, 4, 5}},  // the 7th and 8th counts ignored
                      WeightCase{"2:-1:x:1", 4, {0, 0, 3}},
                      WeightCase{"1234567", 6, {}},  // fewer than 3 pieces
                      WeightCase{"1:1:1:1", 0, {}},
                      WeightCase{"2:2:2:2:2", 2, {0, 0, 1, 1}}));

TEST(SpawnTableWeights, HugeCountIsBounded) {
    std::vector<int> out;
    SpawnTable::of_parse_weight_data(out, "2000000000:1:1", 3);
    // The first count is cut to the limit and the other two add one entry each, hence the + 2.
    // Without the cut, the list would need two billion entries.
    EXPECT_EQ(out.size(), static_cast<std::size_t>(SpawnTable::kMaxWeightCount) + 2);
}

TEST(SpawnTablePick, ListByMovesLeft) {
    SpawnTable t(rec("color_weight_tail_5", "0:0:0:5") + rec("color_weight", "5:0:0:0"), 4);
    ASSERT_EQ(t.color_weight_tail_5, (std::vector<int>{3, 3, 3, 3, 3}));
    ASSERT_EQ(t.color_weight, (std::vector<int>{0, 0, 0, 0, 0}));
    {
        // 4 moves left: tail 5; the second colour is drawn from 0, 1, 2.
        eng::ScriptedRandom r{7, 5};
        int colour = -1, second = -1;
        // The first draw selects a position in the weight list: 7 % 5 = 2, which holds colour 3
        // like the other four positions. The second draw runs over the remaining colours, so the
        // two can never be equal here.
        t.of_pick_colors(4, 4, colour, second);
        EXPECT_EQ(colour, 3);
        EXPECT_EQ(second, 5 % 3);
        expect_all_used(r);
    }
    {
        // 6 moves left, no tail-10 list: the general list; the second colour skips colour 0.
        eng::ScriptedRandom r{1, 0};
        int colour = -1, second = -1;
        t.of_pick_colors(4, 6, colour, second);
        EXPECT_EQ(colour, 0);
        EXPECT_EQ(second, 1);
        expect_all_used(r);
    }
    {
        // No moves left, or fewer than 3 colours: no draw, values untouched.
        eng::ScriptedRandom r{};
        // Both variables start with real colours rather than -1, so an accidental write of a
        // default would show up in the checks below.
        int colour = 2, second = 1;
        t.of_pick_colors(4, 0, colour, second);
        t.of_pick_colors(2, 4, colour, second);
        EXPECT_EQ(colour, 2);
        EXPECT_EQ(second, 1);
        EXPECT_EQ(r.used(), 0u);
    }
}

TEST(SpawnTablePick, TailTenBeforeGeneral) {
    SpawnTable t(rec("color_weight_tail_10", "0:4:0:0") + rec("color_weight", "5:0:0:0"), 4);
    eng::ScriptedRandom r{3, 2};
    int colour = -1, second = -1;
    // With 8 moves left and both lists filled, the result tells which one was read: the tail list
    // can give only colour 1, the general list only colour 0.
    t.of_pick_colors(4, 8, colour, second);
    EXPECT_EQ(colour, 1);
    EXPECT_EQ(second, 3);  // others are 0, 2, 3
    expect_all_used(r);
}

TEST(SpawnTableNew, EmptySectionMakesTwoDraws) {
    SpawnTable t("", 5);
    // The two draws are the base colour and a candidate second colour. The second is consumed even
    // though no chance uses it and color2 stays -1, so the following draws keep their positions.
    eng::ScriptedRandom r{13, 6};
    auto cell = t.of_create_cell_by_new(5, 20, true, true);
    EXPECT_EQ(cell->kind, 13 % 5);
    EXPECT_EQ(cell->special, 0);
    EXPECT_EQ(cell->color2, -1);
    expect_all_used(r);
}

TEST(SpawnTableNew, SecondColourSkipsTheFirst) {
    SpawnTable t(rec("radio_color2", "1"), 5);
    {
        // The last value decides the chance, and a chance of 1 in 1 hits on whatever number is
        // drawn. The candidate was already drawn before that decision.
        eng::ScriptedRandom r{2, 2, 0};  // base 2, d 2 equals it: second colour 3
        auto cell = t.of_create_cell_by_new(5, 20, false, false);
        EXPECT_EQ(cell->kind, 2);
        EXPECT_EQ(cell->color2, 3);
        expect_all_used(r);
    }
    {
        // Here the candidate 1 lies below the base colour 4, so it is taken as it is, without a
        // shift.
        eng::ScriptedRandom r{4, 1, 0};
        auto cell = t.of_create_cell_by_new(5, 20, false, false);
        EXPECT_EQ(cell->color2, 1);
        expect_all_used(r);
    }
}

TEST(SpawnTableNew, FewColoursStillDrawOnce) {
    SpawnTable t("", 1);
    for (int colours : {1, 0}) {
        // With one colour or none there is no other colour to choose, so the second base draw is
        // dropped and a single value is enough. A count of 0 must still give colour 0 and not
        // divide by zero.
        eng::ScriptedRandom r{5};
        auto cell = t.of_create_cell_by_new(colours, 20, false, false);
        EXPECT_EQ(cell->kind, 0);
        expect_all_used(r);
    }
}

TEST(SpawnTableNew, LaterSuccessOverwrites) {
    SpawnTable t(rec("radio_tool_1", "1") + rec("radio_tool_2", "1"), 6);
    // After the two base draws, 8 and 9 each decide a chance of 1 in 1, and both hit. The second
    // is read although a special is already set; stopping at the first hit would leave 9 unused.
    eng::ScriptedRandom r{0, 0, 8, 9};
    auto cell = t.of_create_cell_by_new(6, 20, false, false);
    EXPECT_EQ(cell->special, special_kind::column);
    expect_all_used(r);
}

TEST(SpawnTableNew, ChancesDrawInTableOrder) {
    // Each chance of 1 in 2 hits on an even draw; the draws below decide each in turn.
    const std::string section = rec("radio_tool_4", "2") + rec("radio_tool_6", "2") +
                                rec("radio_bomb_timer_7", "2") + rec("radio_bomb_timer_30", "2") +
                                rec("radio_coin_1", "2") + rec("radio_coin_2", "2");
    SpawnTable t(section, 6);
    {
        // bomb hits, fish misses, timers miss, coin 1 hits, coin 2 misses.
        eng::ScriptedRandom r{3, 0, 0, 1, 1, 1, 0, 1};
        // In order, the values are base colour 3, second colour 0, then bomb 0, fish 1, the two
        // timers 1 and 1, and the coins 0 and 1. Misses consume a draw just as hits do.
        auto cell = t.of_create_cell_by_new(6, 20, false, false);
        EXPECT_EQ(cell->kind, 3);
        EXPECT_EQ(cell->special, special_kind::bomb);
        EXPECT_EQ(cell->special_state, 1);
        EXPECT_EQ(cell->coin, 1);
        expect_all_used(r);
    }
    {
        // The 7-move timer bomb hits, the 30-move one too: it wins.
        eng::ScriptedRandom r{3, 0, 1, 1, 0, 0, 1, 1};
        auto cell = t.of_create_cell_by_new(6, 20, false, false);
        EXPECT_EQ(cell->special, special_kind::timer_bomb);
        EXPECT_EQ(cell->timer, 30);
        // The armed state seen on the plain bomb above does not apply to a timer bomb, which
        // carries its countdown in timer instead.
        EXPECT_EQ(cell->special_state, 0);
        expect_all_used(r);
    }
}

TEST(SpawnTableNew, ObstaclesOverwriteTheCandy) {
    const std::string section = rec("radio_tool_1", "1") + rec("radio_chocolate_2", "1") +
                                rec("radio_move_stone_3", "1") + rec("radio_bottle", "2");
    SpawnTable t(section, 6);
    {
        // After the two base draws, the three zeros let the tool, the chocolate and the move stone
        // all hit. The final checks show that the stone removes what the earlier hits had put on
        // the cell.
        eng::ScriptedRandom r{1, 1, 0, 0, 0, 1};  // bottle misses: a move stone with 3 points
        auto cell = t.of_create_cell_by_new(6, 20, false, false);
        EXPECT_EQ(cell->kind, cell_kind::stone);
        EXPECT_EQ(cell->stone_hp, 3);
        EXPECT_EQ(cell->stone_variant, stone_variant::move_stone);
        EXPECT_EQ(cell->special, 0);  // of_format takes the special off a stone
        EXPECT_EQ(cell->chocolate, 0);
        expect_all_used(r);
    }
    {
        eng::ScriptedRandom r{1, 1, 0, 0, 0, 0};
        auto cell = t.of_create_cell_by_new(6, 20, false, false);
        EXPECT_EQ(cell->stone_variant, stone_variant::bottle);
        // The bottle replaces the points as well as the variant: the 3 from the move stone does
        // not survive.
        EXPECT_EQ(cell->stone_hp, 2);
        expect_all_used(r);
    }
}

// The two flags gate the draws themselves, not just the outcome. Switching a flag therefore
// changes how many values are consumed, although both chances are set in the section throughout.
TEST(SpawnTableNew, GoodsOnlyWhenAsked) {
    SpawnTable t(rec("radio_fruit_12", "1") + rec("radio_fruit_13", "1"), 6);
    {
        eng::ScriptedRandom r{2, 2};  // no draw for either goods chance
        auto cell = t.of_create_cell_by_new(6, 20, false, false);
        EXPECT_EQ(cell->kind, 2);
        expect_all_used(r);
    }
    {
        eng::ScriptedRandom r{2, 2, 0};
        auto cell = t.of_create_cell_by_new(6, 20, true, false);
        EXPECT_EQ(cell->kind, cell_kind::goods_a);
        expect_all_used(r);
    }
    {
        eng::ScriptedRandom r{2, 2, 0, 0};  // both hit: the second kind wins
        auto cell = t.of_create_cell_by_new(6, 20, true, true);
        EXPECT_EQ(cell->kind, cell_kind::goods_b);
        expect_all_used(r);
    }
}

TEST(SpawnTableNew, WeightedColourAfterBaseColours) {
    // "0:0:5" is too short to count, so it stays uniform; "0:0:5:0" weights colour 2 only.
    SpawnTable short_tail(rec("color_weight_tail_5", "0:0:5"), 3);
    {
        eng::ScriptedRandom r{1, 0};
        auto cell = short_tail.of_create_cell_by_new(3, 4, false, false);
        EXPECT_EQ(cell->kind, 1);
        expect_all_used(r);
    }
    SpawnTable tail(rec("color_weight_tail_5", "0:0:5:0"), 3);
    {
        // The base colours are drawn first even when a list will replace them, so weighting adds
        // two draws instead of substituting for them. The value 4 picks the last of the five
        // entries, 4 % 5 = 4, which is colour 2.
        eng::ScriptedRandom r{1, 0, 4, 1};  // base 1, then weighted 2 and second colour 1
        auto cell = tail.of_create_cell_by_new(3, 4, false, false);
        EXPECT_EQ(cell->kind, 2);
        expect_all_used(r);
    }
    {
        eng::ScriptedRandom r{1, 0};  // 6 moves left: no list applies
        auto cell = tail.of_create_cell_by_new(3, 6, false, false);
        EXPECT_EQ(cell->kind, 1);
        expect_all_used(r);
    }
}

// The egg chance is set to 1 in 1, yet the script holds only two base draws and two weighted ones.
// That chance is thus never drawn here, and an egg cannot produce another egg. The method takes no
// count of moves left, and the filled tail list is passed over.
TEST(SpawnTableEgg, NeverAnEggAndFixedMoves) {
    const std::string section = rec("radio_tool_11", "1") + rec("color_weight_tail_5", "0:0:5:0") +
                                rec("color_weight", "0:0:0:4");
    SpawnTable t(section, 4);
    eng::ScriptedRandom r{0, 0, 1, 2};  // weighted with the general list: colour 3
    auto cell = t.of_create_cell_by_tool_11(4);
    EXPECT_EQ(cell->kind, 3);
    EXPECT_EQ(cell->special, 0);
    expect_all_used(r);
}

TEST(SpawnTableEgg, StonesLocksAndBottleOrder) {
    const std::string section = rec("radio_stone_4", "1") + rec("radio_lock_2", "1") + rec("radio_oil_1", "1") +
                                rec("radio_bottle", "1") + rec("radio_hard_move_stone_2", "2");
    SpawnTable t(section, 6);
    {
        // stone hits, bottle hits, hard stone hits: the hard stone comes last in an egg.
        eng::ScriptedRandom r{0, 0, 0, 0, 0, 0, 0};
        // The seven draws are the two base colours, stone, bottle, hard stone, and then the lock
        // and the oil. The covers are still drawn on a stone cell, but their hits do not remain on
        // it.
        auto cell = t.of_create_cell_by_tool_11(6);
        EXPECT_EQ(cell->kind, cell_kind::stone);
        EXPECT_EQ(cell->stone_variant, stone_variant::hard_move);
        EXPECT_EQ(cell->stone_hp, 2);
        EXPECT_EQ(cell->lock, 0);  // stones carry no cover
        expect_all_used(r);
    }
    {
        // Only the fifth value differs from the block above. At a chance of 1 in 2 the odd 1
        // misses, which shows both the position of the hard stone draw and that it would otherwise
        // have replaced the bottle.
        eng::ScriptedRandom r{0, 0, 0, 0, 1, 0, 0};  // hard stone misses: the bottle stays
        auto cell = t.of_create_cell_by_tool_11(6);
        EXPECT_EQ(cell->stone_variant, stone_variant::bottle);
        expect_all_used(r);
    }
    SpawnTable stone_only(rec("radio_stone_4", "1") + rec("radio_lock_2", "1"), 6);
    {
        eng::ScriptedRandom r{0, 0, 0, 0};
        auto cell = stone_only.of_create_cell_by_tool_11(6);
        EXPECT_EQ(cell->kind, cell_kind::obstacle);
        // A plain stone is a different kind of cell from the movable ones: it is an obstacle with
        // a sub-kind, and its strength is in hp, not stone_hp.
        EXPECT_EQ(cell->sub_kind, obstacle_kind::stone);
        EXPECT_EQ(cell->hp, 4);
        expect_all_used(r);
    }
    SpawnTable covers(rec("radio_lock_2", "1") + rec("radio_oil_1", "1"), 6);
    {
        eng::ScriptedRandom r{5, 0, 0, 0};
        auto cell = covers.of_create_cell_by_tool_11(6);
        EXPECT_EQ(cell->kind, 5);
        // On an ordinary coloured cell the lock and the oil are independent and can both stay,
        // unlike on the stones above.
        EXPECT_EQ(cell->lock, 2);
        EXPECT_EQ(cell->oil, 1);
        expect_all_used(r);
    }
}

TEST(SpawnTableGoodEgg, SpecialsAndCoinsOnly) {
    const std::string section = rec("radio_coin_2", "1") + rec("radio_tool_12", "1") + rec("radio_tool_9", "1") +
                                rec("radio_chocolate_1", "1") + rec("radio_lock_1", "1");
    SpawnTable t(section, 6);
    // Five chances of 1 in 1 are set, but only two values follow the base colours. Chocolate and
    // lock are therefore not drawn at all, which is stronger than being drawn and then discarded.
    eng::ScriptedRandom r{4, 0, 0, 0};  // base colours, +5 moves, coin 2
    auto cell = t.of_create_cell_by_tool_12(6);
    EXPECT_EQ(cell->kind, 4);
    EXPECT_EQ(cell->special, special_kind::add_moves);
    EXPECT_EQ(cell->coin, 2);
    EXPECT_EQ(cell->lock, 0);
    expect_all_used(r);
}

TEST(SpawnTableGoodEgg, BombIsArmed) {
    SpawnTable t(rec("radio_tool_4", "1"), 6);
    // Base colour 1, second colour 1, then 0 for the bomb chance. The state must be set on this
    // path as well as in of_create_cell_by_new.
    eng::ScriptedRandom r{1, 1, 0};
    auto cell = t.of_create_cell_by_tool_12(6);
    EXPECT_EQ(cell->special, special_kind::bomb);
    EXPECT_EQ(cell->special_state, 1);
    expect_all_used(r);
}

}  // namespace
