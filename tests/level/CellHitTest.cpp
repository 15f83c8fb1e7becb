// Hit and clear rules of a cell: what each layer and item does when struck.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "level/Cell.h"
#include "level/ToolNeeding.h"
#include "platform/engine/Random.h"

namespace {

// The hit points are stored as given, without of_format, so a case may use values that formatting
// would clamp.
Cell obstacle(int sub_kind, int hp) {
    Cell c;
    c.kind = cell_kind::obstacle;
    c.sub_kind = sub_kind;
    c.hp = hp;
    return c;
}

// For a symbol the kind is the colour itself; special 0 means a plain one.
Cell symbol(int colour, int special = 0) {
    Cell c;
    c.kind = colour;
    c.special = special;
    return c;
}

// Adds the codes in the given order, which matters because outer layers use up the first ones.
CellClearing record(std::vector<ClearCode> codes) {
    CellClearing r;
    for (ClearCode code : codes) r.of_add_hit(code);
    return r;
}

struct ClearCase {
    std::string name;
    // A function and not a finished cell, so each run starts from a newly built one.
    std::function<Cell()> make;
    std::vector<ClearCode> codes;
    // What do_clear returns. It is no sign of change: a stone that only loses points answers 0,
    // and so does a swept move stone.
    int answer;
    std::function<void(const Cell&)> check;
};

class CellClearTable : public ::testing::TestWithParam<ClearCase> {};

// Runs one whole record through do_clear, then checks the answer first and the cell's remaining
// state after it.
TEST_P(CellClearTable, AppliesRecord) {
    const ClearCase& c = GetParam();
    Cell cell = c.make();
    EXPECT_EQ(cell.do_clear(record(c.codes)), c.answer);
    c.check(cell);
}

std::vector<ClearCase> clear_cases() {
    using namespace clear_code;
    return {
        {"ArmedBombFiresOnceAndStops",
         [] {
             Cell c = symbol(2, special_kind::bomb);
             // A bomb at state 1 is ready to fire for the first time. It goes to 2 and stays on
             // the cell, and the second plain code is not used.
             c.special_state = 1;
             c.jelly = 2;
             return c;
         },
         {plain, plain}, 1,
         [](const Cell& c) {
             EXPECT_EQ(c.kind, 2);
             EXPECT_EQ(c.special_state, 2);
             EXPECT_TRUE(c.fire_pending);
             EXPECT_FALSE(c.match_allowed);
             EXPECT_FALSE(c.hit_next);
             EXPECT_EQ(c.jelly, 1);  // only the first code was fed
         }},
        {"RearmedBombFiresSecondTimeAndMarksNextPass",
         [] {
             Cell c = symbol(1, special_kind::bomb);
             // State 3 is ready for the second firing and goes to 4. Only this firing sets
             // hit_next; the first one above leaves it false.
             c.special_state = 3;
             c.color2 = 4;
             return c;
         },
         {bomb}, 1,
         [](const Cell& c) {
             EXPECT_EQ(c.special_state, 4);
             EXPECT_TRUE(c.hit_next);
             EXPECT_TRUE(c.fire_pending);
             EXPECT_EQ(c.color2, -1);  // a fired bomb loses its second colour
         }},
        {"BombInCombinationGoesInstead",
         [] {
             Cell c = symbol(1, special_kind::bomb);
             c.special_state = 1;
             // As part of a combination the bomb does not fire but is removed, and its second
             // colour and collect type go with it.
             c.in_combination = true;
             c.color2 = 3;
             c.collect_type = 4;
             return c;
         },
         {plain}, 1,
         [](const Cell& c) {
             EXPECT_EQ(c.kind, -1);
             EXPECT_EQ(c.color2, -1);
             EXPECT_EQ(c.collect_type, 0);
         }},
        {"PendingBombFiresAgainThroughCovers",
         [] {
             Cell c = symbol(1, special_kind::bomb);
             c.special_state = 3;
             // With a firing pending, one code takes the whole lock of 2 and the oil, where a
             // plain symbol's lock would lose one level. The bomb itself stays, at state 4.
             c.fire_pending = true;
             c.lock = 2;
             c.oil = 1;
             return c;
         },
         {plain}, 1,
         [](const Cell& c) {
             EXPECT_EQ(c.lock, 0);
             EXPECT_EQ(c.oil, 0);
             EXPECT_EQ(c.special_state, 4);
             EXPECT_EQ(c.kind, 1);
         }},
        {"StoneThreeHitPointsTakesThreeCodes", [] { return obstacle(obstacle_kind::stone, 3); },
         {plain, plain, plain}, 1,
         [](const Cell& c) {
             // Three codes use up the three points. The sub-kind is reset along with the kind, so
             // no trace of the obstacle is left on the empty cell.
             EXPECT_EQ(c.kind, -1);
             EXPECT_EQ(c.sub_kind, -1);
         }},
        {"StoneThreeHitPointsTwoCodesKeepsOne", [] { return obstacle(obstacle_kind::stone, 3); },
         {plain, line}, 0,
         [](const Cell& c) {
             EXPECT_EQ(c.kind, cell_kind::obstacle);
             // 3 - 2 = 1: a line code costs a point just as a plain one does, and the answer stays
             // 0 while the stone stands.
             EXPECT_EQ(c.hp, 1);
         }},
        {"LotusWithMarkTakesOneCode",
         [] {
             Cell c = obstacle(obstacle_kind::lotus, 2);
             // The mark lets a single code through and is used up by it, so hp goes from 2 to 1
             // and the second code finds no mark.
             c.lotus_mark = 1;
             return c;
         },
         {plain, plain}, 0,
         [](const Cell& c) {
             EXPECT_EQ(c.hp, 1);
             EXPECT_EQ(c.lotus_mark, 0);
             EXPECT_EQ(c.kind, cell_kind::obstacle);
         }},
        {"LotusWithoutMarkIgnoresCodes", [] { return obstacle(obstacle_kind::lotus, 2); }, {plain, plain}, 0,
         [](const Cell& c) { EXPECT_EQ(c.hp, 2); }},
        {"LotusLastPointGoes",
         [] {
             Cell c = obstacle(obstacle_kind::lotus, 1);
             // The mark is needed for the last point as well; without it the lotus would ignore
             // the code.
             c.lotus_mark = 1;
             return c;
         },
         {plain}, 1, [](const Cell& c) { EXPECT_EQ(c.kind, -1); }},
        {"BigStoneAnchorCountsAtMostFour",
         [] {
             Cell c = obstacle(obstacle_kind::big_stone, 10);
             c.bigstone_is_anchor = 1;
             c.bigstone_type = 5;
             // Six codes arrive but only four count in one clear: 9 - 4 = 5.
             c.bigstone_count = 9;
             return c;
         },
         {plain, line, bomb, plain, plain, plain}, 1, [](const Cell& c) { EXPECT_EQ(c.bigstone_count, 5); }},
        {"BigStoneCountStopsAtZero",
         [] {
             Cell c = obstacle(obstacle_kind::big_stone, 10);
             c.bigstone_is_anchor = 1;
             c.bigstone_type = 1;
             // Two codes meet a count of 1; it ends at 0 and does not go below.
             c.bigstone_count = 1;
             return c;
         },
         {plain, plain}, 1, [](const Cell& c) { EXPECT_EQ(c.bigstone_count, 0); }},
        {"BigStonePieceIgnoresCodes",
         [] {
             Cell c = obstacle(obstacle_kind::big_stone, 10);
             // bigstone_is_anchor is left unset here: hits are counted at the anchor only, and the
             // other pieces answer 0.
             c.bigstone_type = 1;
             c.bigstone_count = 4;
             return c;
         },
         {plain, plain}, 0, [](const Cell& c) { EXPECT_EQ(c.bigstone_count, 4); }},
        {"FactoryKeepsOneHitPoint",
         [] {
             // Six codes against 3 points still leave 1, so a factory can't be destroyed by hits.
             Cell c = obstacle(obstacle_kind::factory, 3);
             c.obstacle_color = 2;
             return c;
         },
         {plain, plain, plain, plain, plain, plain}, 0,
         [](const Cell& c) {
             EXPECT_EQ(c.hp, 1);
             EXPECT_EQ(c.kind, cell_kind::obstacle);
         }},
        {"StandingWindTakesLineBeamOncePerTurn",
         [] {
             Cell c = symbol(3);
             // Wind 2 is standing and 1 is struck. The first line code takes it from 2 to 1, the
             // second finds it struck, and the symbol under it is not touched.
             c.wind = 2;
             return c;
         },
         {line, line}, 1,
         [](const Cell& c) {
             EXPECT_EQ(c.wind, 1);
             EXPECT_EQ(c.kind, 3);
         }},
        {"StruckWindIgnoresFurtherCodes",
         [] {
             Cell c = symbol(3);
             c.wind = 1;
             return c;
         },
         {line}, 0, [](const Cell& c) { EXPECT_EQ(c.wind, 1); }},
        {"WindLetsPlainHitReachItem",
         [] {
             Cell c = symbol(3);
             // A plain code passes the standing wind: the symbol goes and the wind keeps its 2,
             // the reverse of what a line code does.
             c.wind = 2;
             return c;
         },
         {plain}, 1,
         [](const Cell& c) {
             EXPECT_EQ(c.wind, 2);
             EXPECT_EQ(c.kind, -1);
         }},
        {"MovingWindSweepsLockedSymbol",
         [] {
             Cell c = symbol(3);
             // A sweep removes everything in one code: the lock of 2, the oil and the symbol,
             // where a plain code would only have lowered the lock.
             c.lock = 2;
             c.oil = 1;
             return c;
         },
         {wind_sweep}, 1,
         [](const Cell& c) {
             EXPECT_EQ(c.kind, -1);
             EXPECT_EQ(c.lock, 0);
             EXPECT_EQ(c.oil, 0);
         }},
        {"MovingWindSweepsMoveStoneWithoutAnswer",
         [] {
             Cell c;
             c.kind = cell_kind::stone;
             // All three points go at once under a sweep. The answer is 0 here, although a swept
             // symbol answers 1.
             c.stone_hp = 3;
             c.jelly = 1;
             return c;
         },
         {wind_sweep}, 0,
         [](const Cell& c) {
             EXPECT_EQ(c.kind, -1);
             EXPECT_EQ(c.stone_hp, 0);
             EXPECT_EQ(c.jelly, 1);  // a sweep takes no jelly
         }},
        {"GoodsTakenByPlainHit",
         [] {
             Cell c;
             c.kind = cell_kind::goods_a;
             return c;
         },
         {plain}, 1, [](const Cell& c) { EXPECT_EQ(c.kind, -1); }},
        {"GoodsIgnoreLineBeam",
         [] {
             Cell c;
             // A line code leaves these goods in place and answers 0.
             c.kind = cell_kind::goods_b;
             return c;
         },
         {line}, 0, [](const Cell& c) { EXPECT_EQ(c.kind, cell_kind::goods_b); }},
        {"LockedSymbolLosesLockOnly",
         [] {
             Cell c = symbol(4);
             // The lock takes the code, so it falls from 2 to 1 and the symbol waits for a later
             // hit.
             c.lock = 2;
             return c;
         },
         {plain}, 1,
         [](const Cell& c) {
             EXPECT_EQ(c.lock, 1);
             EXPECT_EQ(c.kind, 4);
         }},
        {"MovingOilTakesFirstCode",
         [] {
             Cell c = symbol(4);
             // Two codes arrive and the symbol still stays: once the moving oil has taken the
             // first, the second does not go on to the item.
             c.moveoil = 1;
             return c;
         },
         {plain, plain}, 1,
         [](const Cell& c) {
             EXPECT_EQ(c.moveoil, 0);
             EXPECT_EQ(c.kind, 4);
         }},
        {"CoveredCellTakesNothing",
         [] {
             Cell c = symbol(4);
             c.covered = 1;
             return c;
         },
         {plain}, 0, [](const Cell& c) { EXPECT_EQ(c.kind, 4); }},
        {"EmptyCellLosesJellyPerCode",
         [] {
             Cell c;
             // Jelly goes from 3 to 1 under three codes, so they do not each take a layer.
             c.jelly = 3;
             return c;
         },
         {plain, same, bomb}, 0, [](const Cell& c) { EXPECT_EQ(c.jelly, 1); }},
        {"CakeAOnlyGoesWhenMarkedBlockRemoved",
         [] {
             Cell c = obstacle(11, 1);
             // The removal code works together with this mark on the cell.
             c.block_marked = true;
             return c;
         },
         {plain, cake_a_remove}, 1, [](const Cell& c) { EXPECT_EQ(c.kind, -1); }},
        {"CakeALosesPointAboveOne", [] { return obstacle(12, 3); }, {plain, plain}, 1,
         [](const Cell& c) { EXPECT_EQ(c.hp, 2); }},
        {"CakeBLosesPointWithoutAnswer", [] { return obstacle(21, 4); }, {cake_b, cake_b}, 0,
         [](const Cell& c) { EXPECT_EQ(c.hp, 2); }},
        {"MushroomGoesWithGroupRemoval",
         [] {
             // Two hit points do not hold it back: a marked mushroom goes whole with the group's
             // removal code.
             Cell c = obstacle(obstacle_kind::mushroom, 2);
             c.block_marked = true;
             return c;
         },
         {mushroom_remove}, 1, [](const Cell& c) { EXPECT_EQ(c.kind, -1); }},
        {"ChargeStoneWithoutPointsIgnored", [] { return obstacle(obstacle_kind::charge, 0); }, {plain}, 0,
         [](const Cell& c) { EXPECT_EQ(c.kind, cell_kind::obstacle); }},
        {"FullBottleTakesOnlyPlainHit",
         [] {
             Cell c;
             c.kind = cell_kind::stone;
             c.stone_variant = stone_variant::bottle;
             // Of the three codes, the line is ignored, the first plain one costs a point (2 to 1)
             // and the last is not used.
             c.stone_hp = 2;
             return c;
         },
         {line, plain, plain}, 1,
         [](const Cell& c) {
             EXPECT_EQ(c.stone_hp, 1);  // the bottle stops after its counted hit
             EXPECT_EQ(c.bottle_color, 0);
             EXPECT_EQ(c.kind, cell_kind::stone);
         }},
        {"GhostIsNeverCleared",
         [] {
             Cell c;
             c.kind = cell_kind::stone;
             c.stone_variant = stone_variant::ghost;
             // One hit point left and a plain code would finish another stone; the variant alone
             // keeps the ghost.
             c.stone_hp = 1;
             return c;
         },
         {plain}, 0, [](const Cell& c) { EXPECT_EQ(c.kind, cell_kind::stone); }},
        {"ChocolateLosesLevel",
         [] {
             Cell c;
             c.kind = cell_kind::chocolate;
             // Two codes cost only one level, 2 to 1, so chocolate loses at most one in a clear,
             // unlike the stone, which loses a point for each code.
             c.chocolate = 2;
             return c;
         },
         {plain, plain}, 1,
         [](const Cell& c) {
             EXPECT_EQ(c.chocolate, 1);
             EXPECT_EQ(c.kind, cell_kind::chocolate);
         }},
        {"PendingSpecialFiresThroughEveryCode",
         [] {
             Cell c = symbol(2, special_kind::row);
             // The special is already due to fire, so the record removes it and resets the flag.
             c.fire_pending = true;
             c.jelly = 3;
             return c;
         },
         {plain, plain, line}, 1,
         [](const Cell& c) {
             EXPECT_EQ(c.kind, -1);
             EXPECT_FALSE(c.fire_pending);
             EXPECT_EQ(c.jelly, 3);  // a firing special leaves the jelly under it
         }},
        {"DecorationCellIgnored",
         [] {
             Cell c = symbol(2);
             // The map value alone makes the cell ignore the hit, although a symbol is set on it.
             c.map = 3;
             return c;
         },
         {plain}, 0, [](const Cell& c) { EXPECT_EQ(c.kind, 2); }},
        {"EmptyRecordIgnored", [] { return symbol(2); }, {}, 0, [](const Cell& c) { EXPECT_EQ(c.kind, 2); }},
    };
}

// The case name becomes part of the test's name, so it must be unique in the table and use only
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(HitRules, CellClearTable, ::testing::ValuesIn(clear_cases()),
                         [](const auto& info) { return info.param.name; });

TEST(CellHit, CodeZeroAnswersNothing) {
    Cell c = symbol(1);
    // A code of none is no hit at all: the answer is 0 and the symbol stays.
    EXPECT_EQ(c.do_hit(clear_code::none), 0);
    EXPECT_EQ(c.kind, 1);
}

TEST(CellHit, SymbolAndLockHitSkipTheCovers) {
    Cell c = symbol(1);
    c.lock = 1;
    c.oil = 1;
    // The lock takes the plain code and the oil the line code, so the bomb code is the first to
    // reach the symbol.
    CellClearing r = record({clear_code::plain, clear_code::line, clear_code::bomb});
    EXPECT_EQ(c.of_get_symbol_hit(r), clear_code::bomb);
    EXPECT_EQ(c.of_get_lock_hit(r), clear_code::plain);
    // Two codes are used up by the two covers, and 0 says that nothing is left for the symbol.
    CellClearing short_record = record({clear_code::plain, clear_code::line});
    EXPECT_EQ(c.of_get_symbol_hit(short_record), 0);
    // Standing wind makes both questions answer 0, although do_clear lets a plain code past it.
    c.wind = 2;
    EXPECT_EQ(c.of_get_symbol_hit(r), 0);
    EXPECT_EQ(c.of_get_lock_hit(r), 0);
    Cell open = symbol(1);
    // Without a lock there is no lock hit, and the symbol gets the very first code.
    EXPECT_EQ(open.of_get_lock_hit(r), 0);
    EXPECT_EQ(open.of_get_symbol_hit(r), clear_code::plain);
}

// ---- of_format ----

struct FormatCase {
    std::string name;
    // Changes a default cell in place, so each case names only the fields it is about.
    std::function<void(Cell&)> set;
    std::function<void(const Cell&)> check;
};

class CellFormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CellFormatTable, Formats) {
    const FormatCase& c = GetParam();
    // An empty script that is not handed to the cell: of_format draws from the current random
    // source, and the check at the end shows that no case here used it.
    eng::ScriptedRandom random{};
    Cell cell;
    c.set(cell);
    cell.of_format();
    c.check(cell);
    EXPECT_EQ(random.used(), 0u);
}

std::vector<FormatCase> format_cases() {
    return {
        {"Defaults",
         [](Cell&) {},
         [](const Cell& c) {
             EXPECT_EQ(c.kind, -1);
             EXPECT_EQ(c.spawn_period, 1);
             EXPECT_EQ(c.spawn_period_alt, 1);  // the unset -1 becomes 1
             EXPECT_EQ(c.spawn_type_alt, -1);
             EXPECT_EQ(c.have_obstacle, "0");
         }},
        {"RangeClamps",
         [](Cell& c) {
             c.map = 9;
             c.jelly = 8;
             c.cover_count = 999;
             // Each coordinate is clamped by itself, -5 to -1 and 40 to 20; -1 is kept as a value
             // of its own.
             c.cover_anchor = {-5, 40};
             c.bigstone_count = 30;
             // Both ends of the period are covered: 0 rises to 1, since a period must be at least
             // 1, and 20000 falls to 10000.
             c.spawn_period = 0;
             c.spawn_period_alt = 20000;
             c.bear_rows = 12;
             c.timer = 50;
             c.special = 20;
             c.special_state = -2;
         },
         [](const Cell& c) {
             EXPECT_EQ(c.map, 5);
             EXPECT_EQ(c.cover_count, 300);
             EXPECT_EQ(c.cover_anchor, (CellPos{-1, 20}));
             EXPECT_EQ(c.bigstone_count, 16);
             EXPECT_EQ(c.spawn_period, 1);
             EXPECT_EQ(c.spawn_period_alt, 10000);
             EXPECT_EQ(c.bear_rows, 9);
             EXPECT_EQ(c.timer, 30);
             EXPECT_EQ(c.special_state, 0);
         }},
        {"DecorationCellLosesEverything",
         [](Cell& c) {
             // Map 0 is a decoration cell, which can't hold anything: item, lock, jelly and hidden
             // tool are all dropped, valid as they are.
             c.map = 0;
             c.kind = 2;
             c.lock = 2;
             c.jelly = 3;
             c.have_tool = 2;
         },
         [](const Cell& c) {
             EXPECT_EQ(c.kind, -1);
             EXPECT_EQ(c.lock, 0);
             EXPECT_EQ(c.jelly, 0);
             EXPECT_EQ(c.have_tool, 0);
         }},
        {"ObstacleFieldsStayOnObstacleOnly",
         [](Cell& c) {
             // Kind 3 is a colour, so fields belonging to obstacles, chocolate and stones are
             // reset. The obstacle colour returns to -1 and not 0, because 0 is a valid colour.
             c.kind = 3;
             c.sub_kind = 0;
             c.hp = 4;
             c.obstacle_color = 2;
             c.chocolate = 2;
             c.stone_hp = 3;
         },
         [](const Cell& c) {
             EXPECT_EQ(c.hp, 0);
             EXPECT_EQ(c.obstacle_color, -1);
             EXPECT_EQ(c.chocolate, 0);
             EXPECT_EQ(c.stone_hp, 0);
         }},
        {"ObstacleHitPointsBySubKind",
         [](Cell& c) {
             c.kind = cell_kind::obstacle;
             c.sub_kind = obstacle_kind::lotus;
             // The sub-kind sets the limit, 2 for a lotus. It also drops the colour and the mark,
             // and an obstacle keeps no special, lock or coin.
             c.hp = 7;
             c.obstacle_color = 3;
             c.lotus_mark = 1;
             c.special = 4;
             c.lock = 2;
             c.coin = 1;
         },
         [](const Cell& c) {
             EXPECT_EQ(c.hp, 2);
             EXPECT_EQ(c.obstacle_color, -1);
             EXPECT_EQ(c.lotus_mark, 0);
             EXPECT_EQ(c.special, 0);
             EXPECT_EQ(c.lock, 0);
             EXPECT_EQ(c.coin, 0);
         }},
        {"ChargeStoneKeepsColourAndHitPoints",
         [](Cell& c) {
             c.kind = cell_kind::obstacle;
             c.sub_kind = obstacle_kind::charge;
             // A charge stone has a far higher limit, so 300 becomes 201, and it keeps its colour
             // where the lotus loses it.
             c.hp = 300;
             c.obstacle_color = 5;
             c.moveoil = 2;
         },
         [](const Cell& c) {
             EXPECT_EQ(c.hp, 201);
             EXPECT_EQ(c.obstacle_color, 5);
             EXPECT_EQ(c.moveoil, 0);
         }},
        {"HolderAndColourBomb",
         [](Cell& c) {
             c.kind = 2;
             // The special decides here: a wheel turns the coloured symbol into a holder. In the
             // next case a holder without a special gets one.
             c.special = special_kind::wheel;
         },
         [](const Cell& c) {
             EXPECT_EQ(c.kind, cell_kind::holder);
             EXPECT_EQ(c.special, special_kind::wheel);
         }},
        {"HolderWithoutSpecialGetsColourBomb", [](Cell& c) { c.kind = cell_kind::holder; },
         [](const Cell& c) { EXPECT_EQ(c.special, special_kind::same); }},
        {"LegacySpecialThreeBecomesRow",
         [](Cell& c) {
             c.kind = 1;
             // The old value 3 is rewritten to the row special, so code that runs after formatting
             // does not meet it on a symbol.
             c.special = 3;
         },
         [](const Cell& c) { EXPECT_EQ(c.special, special_kind::row); }},
        {"SecondColourMustDiffer",
         [](Cell& c) {
             c.kind = 0;
             // An equal second colour moves one down, but there is none below 0, so it becomes 1.
             c.color2 = 0;
         },
         [](const Cell& c) { EXPECT_EQ(c.color2, 1); }},
        {"SecondColourBelowKind",
         [](Cell& c) {
             c.kind = 4;
             // Here there is room below, so 4 becomes 3.
             c.color2 = 4;
         },
         [](const Cell& c) { EXPECT_EQ(c.color2, 3); }},
        {"WindBlowsSymbolAway",
         [](Cell& c) {
             // Kind 7 would normally be replaced by a random colour. The wind must empty the cell
             // before that, or the check for unused random numbers would fail.
             c.kind = 7;
             c.special = 1;
             c.wind = 2;
         },
         [](const Cell& c) {
             EXPECT_EQ(c.kind, -1);
             EXPECT_EQ(c.special, 0);
             EXPECT_EQ(c.wind, 2);
         }},
        {"HiddenContentCodes",
         [](Cell& c) {
             c.kind = cell_kind::obstacle;
             c.have_obstacle = "AB";
             // An unsupported tool value comes back as 0, while the chocolate level is clamped: 5
             // becomes 2.
             c.have_tool = 3;
             c.have_chocolate = 5;
         },
         [](const Cell& c) {
             EXPECT_EQ(c.have_obstacle, "AB");
             EXPECT_EQ(c.have_tool, 0);
             EXPECT_EQ(c.have_chocolate, 2);
         }},
        {"UnknownHiddenContent",
         [](Cell& c) {
             c.kind = cell_kind::obstacle;
             // The order of the letters counts: "AB" is kept in the case before, but "BA" is
             // unknown and falls back to "0".
             c.have_obstacle = "BA";
         },
         [](const Cell& c) { EXPECT_EQ(c.have_obstacle, "0"); }},
        {"HiddenContentOnlyUnderObstacles",
         [](Cell& c) {
             // Only an item that can hide something may keep hidden content; under a symbol even
             // valid values are dropped.
             c.kind = 2;
             c.have_obstacle = "A";
             c.have_tool = 2;
             c.have_chocolate = 1;
         },
         [](const Cell& c) {
             EXPECT_EQ(c.have_obstacle, "0");
             EXPECT_EQ(c.have_tool, 0);
             EXPECT_EQ(c.have_chocolate, 0);
         }},
        {"GhostKeepsNoChocolate",
         [](Cell& c) {
             c.kind = cell_kind::stone;
             c.stone_variant = stone_variant::ghost;
             // A ghost is of the stone kind, but it keeps neither hidden chocolate nor moving oil.
             c.have_chocolate = 1;
             c.moveoil = 1;
         },
         [](const Cell& c) {
             EXPECT_EQ(c.have_chocolate, 0);
             EXPECT_EQ(c.moveoil, 0);
         }},
        {"SecondSpawnTypeNeedsFirst",
         [](Cell& c) {
             c.spawn_type = 0;
             // A second type without a first one has no meaning, so it is unset to -1.
             c.spawn_type_alt = 3;
         },
         [](const Cell& c) { EXPECT_EQ(c.spawn_type_alt, -1); }},
        {"EmptyCellLosesCollectTypeAndCoin",
         [](Cell& c) {
             // The kind is left at -1, so there is no item that could carry a collect type or a
             // coin.
             c.collect_type = 4;
             c.coin = 2;
         },
         [](const Cell& c) {
             EXPECT_EQ(c.collect_type, 0);
             EXPECT_EQ(c.coin, 0);
         }},
        {"RoadLosesJelly",
         [](Cell& c) {
             c.road = true;
             c.jelly = 2;
         },
         [](const Cell& c) { EXPECT_EQ(c.jelly, 0); }},
        {"FactoryLosesJelly",
         [](Cell& c) {
             c.kind = cell_kind::obstacle;
             c.sub_kind = obstacle_kind::factory;
             // The hit points are within range; it is the sub-kind that rules out jelly.
             c.hp = 2;
             c.jelly = 2;
         },
         [](const Cell& c) { EXPECT_EQ(c.jelly, 0); }},
        {"SmallFireflyKeepsJelly",
         [](Cell& c) {
             c.kind = cell_kind::obstacle;
             c.sub_kind = obstacle_kind::firefly;
             // 99 is the last value of the small firefly; from 100 on it is a big one and loses
             // the jelly, as the next case shows.
             c.hp = 99;
             c.jelly = 2;
         },
         [](const Cell& c) { EXPECT_EQ(c.jelly, 2); }},
        {"BigFireflyLosesJelly",
         [](Cell& c) {
             c.kind = cell_kind::obstacle;
             c.sub_kind = obstacle_kind::firefly;
             c.hp = 100;
             c.jelly = 2;
         },
         [](const Cell& c) { EXPECT_EQ(c.jelly, 0); }},
    };
}

INSTANTIATE_TEST_SUITE_P(FormatRules, CellFormatTable, ::testing::ValuesIn(format_cases()),
                         [](const auto& info) { return info.param.name; });

TEST(CellFormat, UnplayedColourBecomesRandomColour) {
    // The script holds a single number. 17 % 6 = 5 is the expected colour, one of 0 to 5.
    eng::ScriptedRandom random{17};
    Cell c;
    c.kind = 7;
    c.of_format();
    EXPECT_EQ(c.kind, 17 % 6);
    // Nothing remaining and no overrun together mean exactly one draw, which keeps later draws of
    // a seeded game in step.
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_EQ(random.overruns(), 0u);
}

// ---- clear-step records ----

TEST(CellClearingDelay, TravellingHits) {
    CellClearing near;
    near.of_add_hit(clear_code::line);
    // The expected delays fit 0.03 s for each cell of distance less 0.1 s, and not below 0:
    // distance 1 gives 0, 4 gives 0.02 and 5 gives 0.05.
    near.of_set_effect_time_post({0, 1}, {0, 0}, clear_code::line);
    EXPECT_FLOAT_EQ(near.delay, 0.0f);

    CellClearing far;
    far.of_add_hit(clear_code::line);
    far.of_set_effect_time_post({0, 5}, {0, 0}, clear_code::line);
    EXPECT_NEAR(far.delay, 0.05f, 1e-6);
    // A later, nearer travelling hit lowers it; a farther one does not raise it.
    far.of_add_hit(clear_code::bomb);
    far.of_set_effect_time_post({0, 9}, {0, 0}, clear_code::bomb);
    EXPECT_NEAR(far.delay, 0.05f, 1e-6);
    // The shortest travel time wins: 4 cells give 0.02, below the 0.05 kept so far, while the bomb
    // from 9 cells away changed nothing.
    far.of_add_hit(clear_code::line);
    far.of_set_effect_time_post({0, 4}, {0, 0}, clear_code::line);
    EXPECT_NEAR(far.delay, 0.02f, 1e-6);

    CellClearing diagonal;
    diagonal.of_add_hit(clear_code::bomb);
    diagonal.of_set_effect_time_post({1, 1}, {0, 0}, clear_code::bomb);
    EXPECT_FLOAT_EQ(diagonal.delay, 0.0f);

    // The slow factor for other codes.
    CellClearing fish;
    fish.of_add_hit(clear_code::same);
    // Three cells at 0.1 s each less 0.1 s make 0.2 s, where a line would still be at 0.
    fish.of_set_effect_time_post({3, 0}, {0, 0}, clear_code::same);
    EXPECT_NEAR(fish.delay, 0.2f, 1e-6);
}

TEST(CellClearingDelay, DirectHitKeepsZero) {
    CellClearing r;
    // A plain code strikes the cell at once, so the line arriving later from 8 cells away must not
    // hold the clear back.
    r.of_add_hit(clear_code::plain);
    r.of_add_hit(clear_code::line);
    r.of_set_effect_time_post({0, 8}, {0, 0}, clear_code::line);
    EXPECT_FLOAT_EQ(r.delay, 0.0f);
}

TEST(CellClearingRecord, ResetAndAlignedColours) {
    CellClearing r;
    r.hits.push_back(clear_code::plain);  // a hit pushed without a colour
    r.of_add_hit(clear_code::same, 3);
    // The missing colour is filled with -1 before 3 is added, so each colour keeps the same index
    // as its hit.
    EXPECT_EQ(r.colours, (std::vector<int>{-1, 3}));
    r.source = {2, 2};
    r.follow_kind = tool_kind::fish_line;
    r.delay = 0.3f;
    r.of_reset();
    EXPECT_TRUE(r.hits.empty());
    EXPECT_TRUE(r.colours.empty());
    // Reset makes the source none and not {0, 0}, which would be a real cell.
    EXPECT_TRUE(r.source.is_none());
    EXPECT_EQ(r.follow_kind, 0);
    EXPECT_FLOAT_EQ(r.delay, 0.0f);
}

TEST(CellPosTest, AroundInFixedOrder) {
    // Comparing vectors checks the order too, so code that picks the first fitting neighbour gets
    // the same one each time.
    EXPECT_EQ(CellPos::get_around(0, 0),
              (std::vector<CellPos>{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}));
}

TEST(ToolNeedingTest, DefaultsAndDeepCopy) {
    ToolNeeding t(tool_kind::fish);
    EXPECT_TRUE(t.pos.is_none());
    EXPECT_EQ(t.colour, -1);
    EXPECT_EQ(t.target_count, 1);
    t.fish_targets.push_back({1, 2});
    // Copied before the list is changed: the copy has a vector of its own and keeps {1, 2}.
    ToolNeeding copy = t;
    t.fish_targets[0] = {3, 3};
    EXPECT_EQ(copy.fish_targets[0], (CellPos{1, 2}));
    EXPECT_EQ(copy.kind, tool_kind::fish);
}

}  // namespace
