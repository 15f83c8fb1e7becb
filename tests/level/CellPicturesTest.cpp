// Picture names of a cell and the fixed-type drops of a spawner.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "level/Cell.h"
#include "platform/engine/Random.h"

namespace {

// Each row pairs a way of preparing a default Cell with the exact names its picture getters must
// return, and the parameterised test applies set once and then compares all five. The drop table
// further down has the same shape: its rows prepare a spawner, feed it scripted random numbers and
// compare the new cell. A new case is therefore a new row, without a change to the test body.
struct PictureCase {
    std::string name;
    std::function<void(Cell&)> set;
    std::string symbol;        // of_get_tex_file_symbol(false)
    // The two symbol columns differ only for row and column blasters. Special 1 on colour 0 gives
    // row0.png normally but f0.png here, while a bomb gives bomb1.png in both.
    std::string symbol_plain;  // of_get_tex_file_symbol(true)
    std::string special_name;
    std::string overlay;
    std::string special_tex;
};

class CellPictureTable : public ::testing::TestWithParam<PictureCase> {};

TEST_P(CellPictureTable, Names) {
    const PictureCase& c = GetParam();
    Cell cell;
    c.set(cell);
    EXPECT_EQ(cell.of_get_tex_file_symbol(false), c.symbol);
    EXPECT_EQ(cell.of_get_tex_file_symbol(true), c.symbol_plain);
    EXPECT_EQ(cell.of_get_special_name(), c.special_name);
    EXPECT_EQ(cell.of_get_overlay_tex(), c.overlay);
    EXPECT_EQ(cell.of_get_special_tex(), c.special_tex);
}

// The setter captures by value because it runs long after this function has returned, once the row
// is stored in the suite. Capturing kind and special by reference would leave them dangling.
auto item(int kind, int special = 0) {
    return [=](Cell& c) {
        c.kind = kind;
        c.special = special;
    };
}

// The default colour of -1 selects the uncoloured name: sub-kind 0 with hp 2 gives stone2.png, and
// with colour 4 it gives stone_color4_2.png.
auto obstacle(int sub_kind, int hp, int colour = -1) {
    return [=](Cell& c) {
        c.kind = cell_kind::obstacle;
        c.sub_kind = sub_kind;
        c.hp = hp;
        c.obstacle_color = colour;
    };
}

// In the table bottle_color shows only for variant 4 at stone_hp 1, where colour 2 gives
// bottle2.png. At hp 2 the bottle has a fixed name, and at 0 or 3 it has none.
auto stone(int variant, int stone_hp, int bottle_color = -1) {
    return [=](Cell& c) {
        c.kind = cell_kind::stone;
        c.stone_variant = variant;
        c.stone_hp = stone_hp;
        c.bottle_color = bottle_color;
    };
}

std::vector<PictureCase> picture_cases() {
    const std::string none;
    // Cells as different as a factory, chocolate, a ghost and goods must all return this one name,
    // so it is kept in a single place.
    const std::string shared = "batch_back_128.png";
    return {
        {"PlainSymbol", item(2), "f2.png", "f2.png", none, none, none},
        {"RowBlaster", item(0, 1), "row0.png", "f0.png", "row0", none, "row0.png"},
        {"ColumnBlaster", item(5, 2), "col5.png", "f5.png", "col5", none, "col5.png"},
        {"Bomb", item(1, 4), "bomb1.png", "bomb1.png", "bomb1", none, "bomb1.png"},
        {"FishOfColourSix", item(6, 6), "fish6.png", "fish6.png", none, none, none},
        {"FishOfColourTwo", item(2, 6), "fish2.png", "fish2.png", none, none, "fish2.png"},
        {"TimerBomb",
         [](Cell& c) {
             // item() sets no timer, so this row needs its own setter. The colour goes into the
             // symbol (3 gives timer_bomb3.png) and the timer into the overlay (7 gives num7.png).
             c.kind = 3;
             c.special = 10;
             c.timer = 7;
         },
         "timer_bomb3.png", "timer_bomb3.png", none, "num7.png", none},
        {"MovesBonus", item(3, 9), "f3.png", "f3.png", none, "add5moves.png", none},
        {"SecondsBonus", item(3, 8), "f3.png", "f3.png", none, "add5seconds.png", none},
        {"Egg", item(4, 11), "egg4.png", "egg4.png", none, none, none},
        {"Lucky", item(4, 12), "luck4.png", "luck4.png", none, none, none},
        {"SymbolWithColourBombValue", item(4, 5), none, none, none, none, none},
        {"ColourBomb", item(8, 5), "same.png", "same.png", "same", none, "same.png"},
        {"Wheel", item(8, 7), "wheel.png", "wheel.png", "wheel", none, "wheel.png"},
        {"HolderWithoutSpecial", item(8, 0), none, none, none, none, none},
        {"ColouredStone", obstacle(0, 2, 4), "stone_color4_2.png", "stone_color4_2.png", none, none, none},
        {"Stone", obstacle(0, 2), "stone2.png", "stone2.png", none, none, none},
        {"SpentStone", obstacle(0, 0, 4), none, none, none, none, none},
        {"OilStone", obstacle(1, 1), "stone_oil.png", "stone_oil.png", none, none, none},
        {"CakeBomb", obstacle(12, 0), shared, shared, none, none, none},
        {"Factory", obstacle(30, 2, 1), shared, shared, none, none, none},
        {"HardStone", obstacle(60, 3), "hardstone3.png", "hardstone3.png", none, none, none},
        {"Mushroom", obstacle(70, 2), "mushroom2.png", "mushroom2.png", none, none, none},
        {"SpentMushroom", obstacle(70, 0), none, none, none, none, none},
        {"SpentLotus", obstacle(90, 0), "lotus0.png", "lotus0.png", none, none, none},
        {"UnknownObstacle", obstacle(45, 3), none, none, none, none, none},
        {"Chocolate",
         [](Cell& c) {
             // The layer count must not show in the name: two layers of chocolate still expect the
             // shared picture.
             c.kind = cell_kind::chocolate;
             c.chocolate = 2;
         },
         shared, shared, none, none, none},
        {"MoveStone", stone(0, 3), "move_stone3.png", "move_stone3.png", none, none, none},
        {"MoveStaticStone", stone(2, 1), "move_static_stone1.png", "move_static_stone1.png", none, none, none},
        {"HardMoveStone", stone(3, 5), "hard_move_stone5.png", "hard_move_stone5.png", none, none, none},
        {"Ghost", stone(1, 1), shared, shared, none, none, none},
        {"GhostAtTwo", stone(1, 2), none, none, none, none, none},
        {"FullBottle", stone(4, 2), "bottle_empty.png", "bottle_empty.png", none, none, none},
        {"OpenBottle", stone(4, 1, 2), "bottle2.png", "bottle2.png", none, none, none},
        {"BrokenBottle", stone(4, 0, 2), none, none, none, none, none},
        {"OverfullBottle", stone(4, 3, 2), none, none, none, none, none},
        {"Goods", item(13), shared, shared, none, none, none},
        {"Empty", item(-1, 1), none, none, none, none, none},
        {"OffBoard",
         [](Cell& c) {
             // Kind 0 with special 1 is the same content as the RowBlaster row, which has names in
             // all but the overlay. Setting map to 2 is the only difference, so it alone must
             // suppress every name.
             c.kind = 0;
             c.special = 1;
             c.map = 2;
         },
         none, none, none, none, none},
    };
}

// The row name becomes part of the test name, so it must be unique in the table and use only
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Pictures, CellPictureTable, ::testing::ValuesIn(picture_cases()),
                         [](const auto& info) { return info.param.name; });

// ---- spawner drops ----

struct DropCase {
    std::string name;
    std::function<void(Cell&)> spawner;
    // Random values in the order they are consumed. In the chance rows the first belongs to the
    // first type and the second to the alternative; a third picks the goods kind or the colour.
    std::vector<int> draws;
    // When a goods type comes up, more12 alone gives goods_a, and with more13 set too an odd draw
    // gives goods_b and an even one goods_a. With more12 and none12 both set, goods_a drops even
    // if both chance draws miss, but a counting spawner still waits.
    bool more12, more13, none12, none13;
    int colours;
    bool dropped;
    // Stays -1, the kind of an empty cell, when nothing is dropped.
    int kind;  // of the new cell
    // Optional: a nullptr makes an empty function, which the test skips. It also receives the
    // spawner because counting rows change the state kept there.
    std::function<void(const Cell& spawner, const Cell& out)> check;
};

class CellDropTable : public ::testing::TestWithParam<DropCase> {};

TEST_P(CellDropTable, Drops) {
    const DropCase& c = GetParam();
    Cell spawner;
    // Set before the row's own setter so that a row can clear it again, as NotASpawner does.
    spawner.spawner = true;
    c.spawner(spawner);
    spawner.of_format();
    // The generator is never passed to the spawner, so it has to exist before the drop call and
    // stay alive through it for the scripted draws to be used.
    eng::ScriptedRandom random{};
    for (int d : c.draws) random.push(d);
    Cell out;
    // The 9 is the timer given to a dropped timer bomb, which TimerBombCandy checks on the new
    // cell.
    EXPECT_EQ(spawner.of_create_by_new_type(c.colours, 9, c.more12, c.more13, c.none12, c.none13, out), c.dropped);
    EXPECT_EQ(out.kind, c.kind);
    // Together these two checks fix the exact number of draws: an unused value stays in
    // remaining() and an extra draw counts in overruns(). Rows with an empty list thus prove that
    // no draw is made.
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_EQ(random.overruns(), 0u);
    if (c.check) c.check(spawner, out);
}

// The rows fit a draw that hits when it is a multiple of its period. With periods 2 and 5, draws 4
// and 1 hit only the first type, and draws 1 and 1 miss both. If both hit, the alternative type
// wins.
auto chance(int type, int period, int type_alt = -1, int period_alt = -1) {
    return [=](Cell& c) {
        c.spawn_type = type;
        c.spawn_period = period;
        c.spawn_type_alt = type_alt;
        c.spawn_period_alt = period_alt;
    };
}

// Counting spawners drop without random draws once the counter reaches the period: 3 of 3 drops, 2
// of 3 waits. A cycle above 0 makes a burst, and a position inside it keeps dropping even with the
// counter at 0.
auto counting(int type, int period, int counter, int cycle = 0, int pos = 0) {
    return [=](Cell& c) {
        c.spawn_type = type;
        c.spawn_period = period;
        c.spawn_counting = true;
        c.spawn_counter = counter;
        c.spawn_cycle = cycle;
        c.spawn_cycle_pos = pos;
    };
}

std::vector<DropCase> drop_cases() {
    // Leaves the spawn type at its default, so a cell that is merely flagged as a spawner is shown
    // to drop nothing.
    auto noop = [](Cell&) {};
    return {
        {"NotASpawner", [](Cell& c) { c.spawner = false; c.spawn_type = 3; }, {}, false, false, false, false, 6,
         false, -1, nullptr},
        {"SecondTypeAloneNeverDrops", chance(0, 1, 3, 1), {}, false, false, false, false, 6, false, -1, nullptr},
        // The unset second period becomes 1, so its draw always hits with type -1: no drop.
        {"ClampedSecondPeriodCancelsFirst", chance(3, 1), {0, 5}, false, false, false, false, 6, false, -1,
         nullptr},
        {"SecondTypeWinsEveryTime", chance(3, 100, 4, 1), {0, 7}, false, false, false, false, 6, true,
         cell_kind::chocolate, [](const Cell&, const Cell& out) { EXPECT_EQ(out.chocolate, 1); }},
        {"FirstTypeWhenSecondMisses", chance(3, 2, 4, 5), {4, 1}, false, false, false, false, 6, true,
         cell_kind::stone, [](const Cell&, const Cell& out) { EXPECT_EQ(out.stone_hp, 1); }},
        {"BothMiss", chance(3, 2, 4, 5), {1, 1}, false, false, false, false, 6, false, -1, nullptr},
        {"GoodsTwelveOnly", chance(1, 1, 1, 1), {0, 0}, true, false, false, false, 6, true, cell_kind::goods_a,
         nullptr},
        {"GoodsNotNeeded", chance(1, 1, 1, 1), {0, 0}, false, false, false, false, 6, false, -1, nullptr},
        {"GoodsBothOddDraw", chance(1, 1, 1, 1), {0, 0, 3}, true, true, false, false, 6, true, cell_kind::goods_b,
         nullptr},
        {"GoodsBothEvenDraw", chance(1, 1, 1, 1), {0, 0, 4}, true, true, false, false, 6, true, cell_kind::goods_a,
         nullptr},
        {"GoodsOverrideWhateverTheDraws", chance(3, 100, 1, 100), {1, 1}, true, false, true, false, 6, true,
         cell_kind::goods_a, nullptr},
        {"TimerBombCandy", chance(2, 1, 2, 1), {0, 0, 11}, false, false, false, false, 4, true, 3,
         [](const Cell&, const Cell& out) {
             // The first two draws settle the type and the third picks the colour: 11 modulo 4
             // colours is 3. With 0 colours there is no third draw and the kind is 0.
             EXPECT_EQ(out.special, special_kind::timer_bomb);
             EXPECT_EQ(out.timer, 9);
         }},
        {"TimerBombWithoutColours", chance(2, 1, 2, 1), {0, 0}, false, false, false, false, 0, true, 0, nullptr},
        {"CountingDropsAtPeriod", counting(3, 3, 3), {}, false, false, false, false, 6, true, cell_kind::stone,
         [](const Cell& s, const Cell&) { EXPECT_EQ(s.spawn_counter, 0); }},
        {"CountingWaits", counting(3, 3, 2), {}, false, false, false, false, 6, false, -1,
         [](const Cell& s, const Cell&) {
             // A waiting call leaves the counter alone, so whoever drives the spawner has to
             // advance it between calls.
             EXPECT_EQ(s.spawn_counter, 2);
             EXPECT_EQ(s.spawn_cycle_pos, 0);
         }},
        {"CountingIgnoresGoodsOverride", counting(1, 3, 0), {}, true, false, true, false, 6, false, -1, nullptr},
        {"CountingBurstUnderWay", counting(4, 5, 0, 3, 2), {}, false, false, false, false, 6, true,
         cell_kind::chocolate, [](const Cell& s, const Cell&) { EXPECT_EQ(s.spawn_cycle_pos, 0); }},
        {"NoSpawnType", noop, {}, false, false, false, false, 6, false, -1, nullptr},
    };
}

INSTANTIATE_TEST_SUITE_P(SpawnerDrops, CellDropTable, ::testing::ValuesIn(drop_cases()),
                         [](const auto& info) { return info.param.name; });

// One spawner is kept across all calls because the burst position lives in it. Counter 2 meets
// period 2, which starts a burst of three.
TEST(CellDrop, CountingBurstOfThree) {
    Cell spawner;
    spawner.spawner = true;
    counting(3, 2, 2, 3)(spawner);
    std::vector<int> positions;
    for (int call = 0; call < 3; ++call) {
        Cell out;
        EXPECT_TRUE(spawner.of_create_by_new_type(6, 0, false, false, false, false, out)) << call;
        positions.push_back(spawner.spawn_cycle_pos);
    }
    // The position is read after each drop, so the third drop already shows it wrapped to 0.
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 0}));
    Cell out;
    // With the burst over, the spawner waits until the counter reaches the period again, which the
    // next line does by hand.
    EXPECT_FALSE(spawner.of_create_by_new_type(6, 0, false, false, false, false, out));
    spawner.spawn_counter = 2;
    EXPECT_TRUE(spawner.of_create_by_new_type(6, 0, false, false, false, false, out));
}

}  // namespace
