// Refill cells: the scripted refill codes, the choice of the refill queue by the moves used,
// goods forcing, plain colours after a passed level and the colour-repeat assist, with the
// random draws scripted one by one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/TovGame.h"
#include "level/Cell.h"
#include "level/LevelList.h"
#include "level/LevelModel.h"
#include "platform/engine/Files.h"
#include "platform/engine/Random.h"
#include "rules/LevelTargets.h"
#include "tests/core/LevelHubFixture.h"
#include "tests/support/TestEnv.h"

namespace {

// ---- the code table ----

struct Made {
    // Cases fill these fields by position, so a new field belongs at the end. What a case leaves
    // out is expected to be 0, or -1 for bottle_color.
    int kind;
    int special = 0;
    int special_state = 0;
    int timer = 0;
    int stone_hp = 0;
    int stone_variant = 0;
    int bottle_color = -1;
};

struct CodeCase {
    int code;
    // Empty when the code must make no cell at all.
    std::optional<Made> cell;
};

// The digits carry the cell. In 1135 the tens give stone variant 3 and the last digit 5 hit
// points. In 8207 the hundreds give colour 2 and the rest a timer of 7. In 9043 the tens choose
// special 4 and the last digit colour 3. 9050 to 9055 all make the same colourless cell of kind 8.
// Codes between the ranges make nothing.
TEST(RefillCodeTest, EveryCodeMakesItsCell) {
    const CodeCase cases[] = {
        {0, Made{0}},
        {3, Made{3}},
        {5, Made{5}},
        {6, std::nullopt},
        {7, std::nullopt},
        {8, Made{8, 5}},
        {9, std::nullopt},
        {11, Made{11, 0, 0, 0, 1, 0}},
        {12, Made{12}},
        {13, Made{13}},
        {14, std::nullopt},
        {-1, std::nullopt},
        {1101, std::nullopt},
        {1102, Made{11, 0, 0, 0, 2, 0}},
        {1105, Made{11, 0, 0, 0, 5, 0}},
        {1106, std::nullopt},
        {1110, std::nullopt},
        {1130, std::nullopt},
        {1131, Made{11, 0, 0, 0, 1, 3}},
        {1135, Made{11, 0, 0, 0, 5, 3}},
        {1140, Made{11, 0, 0, 0, 2, 4, -1}},
        {8000, std::nullopt},
        {8001, Made{0, 10, 0, 1}},
        {8207, Made{2, 10, 0, 7}},
        {8600, Made{5, 10, 0, 1}},   // 600 and up is colour 5; a zero count gives 1
        {8799, Made{5, 10, 0, 30}},  // counts above the cell's 30 are cut there
        {8140, Made{1, 10, 0, 30}},  // 40 -> 35 -> the cell's 30
        {8530, Made{5, 10, 0, 30}},
        {8999, Made{5, 10, 0, 30}},
        {9000, std::nullopt},
        // Each range of coloured specials, its lower and upper end and the codes around them.
        {9009, std::nullopt},
        {9010, Made{0, 1}},
        {9013, Made{3, 1}},
        {9015, Made{5, 1}},
        {9016, std::nullopt},
        {9019, std::nullopt},
        {9020, Made{0, 2}},
        {9025, Made{5, 2}},
        {9026, std::nullopt},
        {9030, std::nullopt},
        {9039, std::nullopt},
        {9040, Made{0, 4, 1}},
        {9043, Made{3, 4, 1}},
        {9045, Made{5, 4, 1}},
        {9046, std::nullopt},
        {9049, std::nullopt},
        {9050, Made{8, 5}},
        {9052, Made{8, 5}},
        {9055, Made{8, 5}},
        {9056, std::nullopt},
        {9059, std::nullopt},
        {9060, Made{0, 6}},
        {9062, Made{2, 6}},
        {9065, Made{5, 6}},
        {9066, std::nullopt},
        {9109, std::nullopt},
        {9110, Made{0, 11}},
        {9111, Made{1, 11}},
        {9115, Made{5, 11}},
        {9116, std::nullopt},
        {9119, std::nullopt},
        {9120, Made{0, 12}},
        {9124, Made{4, 12}},
        {9125, Made{5, 12}},
        {9126, std::nullopt},
        {9999, std::nullopt},
    };
    // The script is empty, so any draw made while building a cell is counted as an overrun.
    eng::ScriptedRandom r{};
    for (const CodeCase& c : cases) {
        const std::unique_ptr<Cell> cell = TovGame::of_create_cell_by_refill_code(c.code);
        if (!c.cell) {
            EXPECT_EQ(cell, nullptr) << c.code;
            continue;
        }
        ASSERT_NE(cell, nullptr) << c.code;
        const Made& m = *c.cell;
        EXPECT_EQ(cell->kind, m.kind) << c.code;
        EXPECT_EQ(cell->special, m.special) << c.code;
        EXPECT_EQ(cell->special_state, m.special_state) << c.code;
        EXPECT_EQ(cell->timer, m.timer) << c.code;
        EXPECT_EQ(cell->stone_hp, m.stone_hp) << c.code;
        // Variant and bottle colour are compared for stones only, so the defaults in Made claim
        // nothing about them for other kinds.
        if (m.kind == 11) {
            EXPECT_EQ(cell->stone_variant, m.stone_variant) << c.code;
            EXPECT_EQ(cell->bottle_color, m.bottle_color) << c.code;
        }
    }
    EXPECT_EQ(r.overruns(), 0u);  // making a coded cell draws nothing
}

// ---- refill on a started level ----

std::string section(const std::string& key, const std::string& body) {
    // The same bracketed key opens and closes a section, with the body on lines of its own between
    // them.
    return "[" + key + "]\r\n" + body + "\r\n[" + key + "]\r\n";
}

// A 5 x 5 board of empty board cells with 5 colours; the top row spawns unless the "new"
// section says otherwise.
std::string level_text(const std::string& extra, const std::string& screen_extra = "",
                       const std::string& symbols = "") {
    const std::string empty_rows = "z,z,z,z,z\nz,z,z,z,z\nz,z,z,z,z\nz,z,z,z,z\nz,z,z,z,z";
    // extra goes before the screen block and screen_extra inside it. The text sets no limit
    // itself, so each caller passes moves_total or time_total in extra.
    return "[row_count]5[row_count][column_count]5[column_count][color_count]5[color_count]"
           "[magic_charge_color]1[magic_charge_color]" +
           extra + "[screen]" + section("map", "11111\n11111\n11111\n11111\n11111") +
           section("symbol", symbols.empty() ? empty_rows : symbols) + screen_extra + "[screen]";
}

// Runs refills on a real started level, so that parsing, spawners and targets are those of the
// game; tests then change the model through g.
class RefillTest : public testsupport::LevelHubTest {
protected:
    // Starts a one-level list whose level has this text.
    void start(const std::string& text) {
        // The list and the level file must exist before of_start, which takes an index from 0:
        // index 0 starts level 1.
        make_list(1);
        write_level(1, text);
        ASSERT_EQ(g->of_start(0), 1);
        // Switched off after the start so that a refill makes no assist draw. Tests of the assist
        // set it again once start has returned.
        g->refill_assist = 0;
    }

    // Gives the live queue of one cell, so tests can fill it and see what a refill took. Row 4 is
    // the top row, and codes are taken from the front.
    static std::vector<std::int32_t>& queue(int q, int row, int col) {
        return g->level_model->refill_queues[static_cast<std::size_t>(q)][static_cast<std::size_t>(row)]
                                            [static_cast<std::size_t>(col)];
    }
};

// The search begins at the latest queue open for the moves used. At 12 moves that is queue 2,
// which gives 3 and then 4. Queues 0 and 1 are emptied without being used, so their codes cannot
// come up later.
TEST_F(RefillTest, QueueFollowsTheMovesUsed) {
    start(level_text("[moves_total]30[moves_total]"));
    queue(0, 4, 2) = {1};
    queue(1, 4, 2) = {5};
    queue(2, 4, 2) = {3, 4};
    queue(3, 4, 2) = {1102};
    g->moves_used = 12;

    auto cell = g->of_create_cell_new_by_data(4, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->kind, 3);
    EXPECT_TRUE(queue(0, 4, 2).empty());  // the earlier queues are given up
    EXPECT_TRUE(queue(1, 4, 2).empty());
    EXPECT_EQ(queue(2, 4, 2), std::vector<std::int32_t>{4});
    EXPECT_EQ(queue(3, 4, 2), std::vector<std::int32_t>{1102});  // not open before 15 moves

    cell = g->of_create_cell_new_by_data(4, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->kind, 4);
    EXPECT_EQ(g->of_create_cell_new_by_data(4, 2), nullptr);  // every open queue is empty

    // At exactly 15 moves queue 3 opens, and its untouched code 1102 makes a stone with 2 hit
    // points.
    g->moves_used = 15;
    cell = g->of_create_cell_new_by_data(4, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->kind, 11);
    EXPECT_EQ(cell->stone_hp, 2);
}

// At 40 moves the drop comes from queue 4, the latest one filled here, and the code in queue 1 is
// thrown away.
TEST_F(RefillTest, LateQueuesFallBackToEarlierOnes) {
    start(level_text("[moves_total]60[moves_total]"));
    queue(4, 4, 0) = {2};
    queue(1, 4, 0) = {1};
    g->moves_used = 40;  // past the last step
    auto cell = g->of_create_cell_new_by_data(4, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->kind, 2);
    EXPECT_TRUE(queue(1, 4, 0).empty());

    queue(1, 4, 1) = {5};
    // One move short of opening, the queue gives nothing and must keep its code for later.
    g->moves_used = 4;  // queue 1 opens at 5 moves
    EXPECT_EQ(g->of_create_cell_new_by_data(4, 1), nullptr);
    EXPECT_EQ(queue(1, 4, 1), std::vector<std::int32_t>{5});

    // Positions outside the 5 x 5 board give no cell instead of reaching past the queues.
    EXPECT_EQ(g->of_create_cell_new_by_data(5, 0), nullptr);
    EXPECT_EQ(g->of_create_cell_new_by_data(-1, 0), nullptr);
    EXPECT_EQ(g->of_create_cell_new_by_data(0, 5), nullptr);
}

// An entry names row and column, then its drops in order. J makes a stone with 1 hit point. After
// 5 moves the step section takes over, so the next drop is K, a stone with 2 hit points, and not
// the X that follows J.
TEST_F(RefillTest, RefillScriptsFromTheLevelFile) {
    start(level_text("[moves_total]30[moves_total]",
                     section("new_cell_data", "4,3,J,X") + section("new_cell_data_step_5", "4,3,K")));
    auto cell = g->of_create_new_cell(4, 3);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->kind, 11);
    EXPECT_EQ(cell->stone_hp, 1);
    g->moves_used = 5;
    cell = g->of_create_new_cell(4, 3);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->stone_hp, 2);
}

TEST_F(RefillTest, OnlySpawnersDrop) {
    start(level_text("[moves_total]30[moves_total]"));
    EXPECT_EQ(g->of_create_new_cell(0, 0), nullptr);  // the bottom row does not spawn
    // Positions off the board are answered with no cell, the same as a cell that does not spawn.
    EXPECT_EQ(g->of_create_new_cell(5, 0), nullptr);
    EXPECT_EQ(g->of_create_new_cell(4, -1), nullptr);
}

TEST_F(RefillTest, ScriptedCellIsReturnedAsItIs) {
    start(level_text("[moves_total]30[moves_total]"));
    // 9043 is colour 3 with special 4. The assist is on and a colour is remembered, so a scripted
    // drop that went through the assist would use a draw or change that colour.
    queue(0, 4, 0) = {9043};
    g->refill_assist = 3;
    Cell& spawner = *g->level_model->cell_at(4, 0);
    spawner.last_drop_color = 2;
    eng::ScriptedRandom r{};
    auto cell = g->of_create_new_cell(4, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->kind, 3);
    EXPECT_EQ(cell->special, 4);
    EXPECT_EQ(spawner.last_drop_color, 2);  // no assist for scripted drops
    EXPECT_EQ(r.used(), 0u);
}

TEST_F(RefillTest, ScriptCodeWithoutCellFallsToTheRefillTable) {
    start(level_text("[moves_total]30[moves_total]"));
    // Code 7 makes no cell. It is still taken from the queue, and the drop then comes from the
    // refill table with its usual two draws.
    queue(0, 4, 0) = {7};
    eng::ScriptedRandom r{3, 0};
    auto cell = g->of_create_new_cell(4, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->kind, 3);
    EXPECT_TRUE(queue(0, 4, 0).empty());
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
}

TEST_F(RefillTest, TimedLevelHandsOneHundredMovesToTheTable) {
    // The general weights allow only colour 0 and the tail weights only colour 2, so the kind of
    // the drop tells which set was used.
    const std::string radio =
        "[radio][color_weight]5:0:0:0:0[color_weight][color_weight_tail_5]0:0:5:0:0[color_weight_tail_5][radio]";
    start(level_text("[time_total]60[time_total]" + radio));
    // Few enough moves for the tail weights, but a timed level does not pass this number on: the
    // table is given 100 moves and uses the general weights.
    g->moves_left = 3;
    {
        eng::ScriptedRandom r{1, 1, 0, 0};
        auto cell = g->of_create_new_cell(4, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->kind, 0);  // the general weights, not those of the last moves
        EXPECT_EQ(r.remaining(), 0u);
        EXPECT_EQ(r.overruns(), 0u);
    }
    // The hub is reset before another level is started. The scripted random source of the block
    // above has already gone out of scope, so each level has its own script and counts.
    reset_hub();
    start(level_text("[moves_total]20[moves_total]" + radio));
    g->moves_left = 3;
    {
        // The same draws and the same 3 moves left as above; only the kind of limit differs, and
        // now the tail weights decide.
        eng::ScriptedRandom r{1, 1, 0, 0};
        auto cell = g->of_create_new_cell(4, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->kind, 2);
        EXPECT_EQ(r.remaining(), 0u);
        EXPECT_EQ(r.overruns(), 0u);
    }
}

struct GoodsCase {
    const char* name;
    std::string extra;
    std::string symbols;
    // How many goods 12 are already collected, set after the start.
    std::int64_t done12;
    int kind;
};

// Goods are forced only while their target is open and none lies on the board. With a target of 3
// and 1 collected, an empty board gives kind 12; one goods cell on the board or 3 collected leaves
// the drawn colour 3. With both targets open, 13 is dropped.
TEST_F(RefillTest, GoodsAreForcedWhileNoneIsOnTheBoard) {
    const std::string one_goods = "z,z,z,z,z\nz,z,z,z,z\nz,z,x,z,z\nz,z,z,z,z\nz,z,z,z,z";
    const GoodsCase cases[] = {
        {"none on the board", "[target_s12]3[target_s12]", "", 1, 12},
        {"one on the board", "[target_s12]3[target_s12]", one_goods, 1, 3},
        {"all collected", "[target_s12]3[target_s12]", "", 3, 3},
        {"no goods target", "", "", 0, 3},
        {"refill table says never", "[target_s12]3[target_s12][radio][radio_fruit_12]-1[radio_fruit_12][radio]", "", 0, 3},
        {"goods 13 win", "[target_s12]2[target_s12][target_s13]2[target_s13]", "", 0, 13},
    };
    for (const GoodsCase& c : cases) {
        reset_hub();
        start(level_text("[moves_total]30[moves_total]" + c.extra, "", c.symbols));
        g->level_targets->done_s12 = c.done12;
        // The script is the same for forced and plain drops: the two colour draws are made in any
        // case, and forcing replaces their result. Checking that none remain and none are missing
        // pins this.
        eng::ScriptedRandom r{3, 0};
        auto cell = g->of_create_new_cell(4, 0);
        ASSERT_NE(cell, nullptr) << c.name;
        EXPECT_EQ(cell->kind, c.kind) << c.name;
        EXPECT_EQ(r.remaining(), 0u) << c.name;
        EXPECT_EQ(r.overruns(), 0u) << c.name;
    }
}

TEST_F(RefillTest, GoodsSpawnerTakesOverTheForcing) {
    // One goods spawner elsewhere: the plain spawner is not forced to goods.
    start(level_text("[moves_total]30[moves_total][target_s12]3[target_s12]",
                     section("new", "4,0,1,0,1,1,false\n4,2")));
    // Without this flag the open target and the board without goods would force kind 12 here, as
    // in the test above. With it, the plain spawner keeps its drawn colour 3.
    ASSERT_TRUE(g->level_model->has_goods_spawner);
    eng::ScriptedRandom r{3, 0};
    auto cell = g->of_create_new_cell(4, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->kind, 3);
    EXPECT_EQ(r.overruns(), 0u);
}

TEST_F(RefillTest, FixedTypeSpawnerDropsItsType) {
    start(level_text("[moves_total]30[moves_total]",
                     section("new", "4,1,3,0,3,1,false\n4,3,3,0,0,5,true")));
    {
        // Both usual draws are used even though the type is fixed, so a fixed spawner does not
        // shift the random sequence of later drops.
        eng::ScriptedRandom r{0, 0};
        auto cell = g->of_create_new_cell(4, 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->kind, 11);
        EXPECT_EQ(cell->stone_hp, 1);
        // The kind is remembered as it is, although 11 is a stone and not one of the colours.
        EXPECT_EQ(g->level_model->cell_at(4, 1)->last_drop_color, 11);
        EXPECT_EQ(r.remaining(), 0u);
        EXPECT_EQ(r.overruns(), 0u);
    }
    {
        // The empty script shows that a spawner which is still counting returns before it draws
        // anything.
        eng::ScriptedRandom r{};
        EXPECT_EQ(g->of_create_new_cell(4, 3), nullptr);  // counting: its period is not reached
        EXPECT_EQ(r.overruns(), 0u);
    }
}

// The table asks for a row special and the assist is on, yet a passed level must drop a plain
// cell. The last draw picks among six colours: 11 divided by 6 leaves 5, a colour this 5-colour
// level would not give otherwise.
TEST_F(RefillTest, PassedLevelDropsPlainColoursOfSix) {
    start(level_text("[moves_total]30[moves_total][radio][radio_tool_1]1[radio_tool_1][radio]"));
    g->level_passed = true;
    g->refill_assist = 3;
    Cell& spawner = *g->level_model->cell_at(4, 0);
    spawner.last_drop_color = 1;
    eng::ScriptedRandom r{0, 0, 0, 11};  // base colours, the row special's chance, then the colour
    auto cell = g->of_create_new_cell(4, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->kind, 5);
    EXPECT_EQ(cell->special, 0);
    // The passed level raises the model's own colour count from 5 to 6, and it stays raised after
    // the drop.
    EXPECT_EQ(g->level_model->colours, 6);
    // Unchanged, so drops after the level is passed neither use nor update the colour memory.
    EXPECT_EQ(spawner.last_drop_color, 1);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
}

// With the assist at 3, a draw divisible by 3 repeats the spawner's last colour, if it has one. A
// repeat clears the memory to -1, so the same colour cannot be handed on endlessly; any other drop
// here stores its own colour.
TEST_F(RefillTest, ColourRepeatAssist) {
    start(level_text("[moves_total]30[moves_total]"));
    g->refill_assist = 3;
    Cell& spawner = *g->level_model->cell_at(4, 0);
    ASSERT_EQ(spawner.last_drop_color, -1);
    // The steps run on one spawner and build on each other: each starts from the last_drop of the
    // step before, so their order matters.
    struct Step {
        std::vector<int> draws;  // base colour, second colour, assist
        int kind;
        int last_drop;
    };
    const Step steps[] = {
        // The first drop has no colour to repeat: it keeps its own and remembers it (a
        // spawner at -1 never hands out an empty cell).
        {{2, 0, 0}, 2, 2},
        // The assist fires: the previous colour again, without a second colour.
        {{4, 0, 3}, 2, -1},
        // After a repeat there is nothing to repeat.
        {{1, 1, 6}, 1, 1},
        // The draw fails: the spawner remembers this drop.
        {{3, 0, 1}, 3, 3},
        {{0, 0, 2}, 0, 0},
    };
    for (const Step& s : steps) {
        // A new script for each drop makes the counts below hold for that drop alone. The assist
        // draw is used even when there is no colour to repeat.
        eng::ScriptedRandom r{};
        for (int d : s.draws) r.push(d);
        auto cell = g->of_create_new_cell(4, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->kind, s.kind);
        EXPECT_EQ(cell->color2, -1);
        EXPECT_EQ(spawner.last_drop_color, s.last_drop);
        EXPECT_EQ(r.remaining(), 0u);
        EXPECT_EQ(r.overruns(), 0u);
    }
}

// 8 is divisible by the assist of 4, so the assist fires, but the forced goods are not replaced by
// the remembered colour 2. The memory is cleared all the same.
TEST_F(RefillTest, AssistOnGoodsForgetsTheColour) {
    start(level_text("[moves_total]30[moves_total][target_s12]3[target_s12]"));
    g->refill_assist = 4;
    Cell& spawner = *g->level_model->cell_at(4, 0);
    spawner.last_drop_color = 2;
    eng::ScriptedRandom r{1, 0, 8};
    auto cell = g->of_create_new_cell(4, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->kind, 12);
    EXPECT_EQ(spawner.last_drop_color, -1);
    EXPECT_EQ(r.overruns(), 0u);
}

// With the assist left at 0 only the two colour draws are made, and a third would count as an
// overrun. The spawner still remembers its colour, ready for an assist that is switched on later.
TEST_F(RefillTest, NoAssistNoDraw) {
    start(level_text("[moves_total]30[moves_total]"));
    Cell& spawner = *g->level_model->cell_at(4, 0);
    eng::ScriptedRandom r{4, 0};
    auto cell = g->of_create_new_cell(4, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->kind, 4);
    EXPECT_EQ(spawner.last_drop_color, 4);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
}

}  // namespace
