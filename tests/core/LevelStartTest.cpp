// Level start: fixture level files in a temporary asset root, started through the hub.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/TF.h"
#include "core/MagicTool.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "events/RankingRace.h"
#include "level/Cell.h"
#include "level/LevelList.h"
#include "level/LevelModel.h"
#include "level/SpawnTable.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "rules/BoardRules.h"
#include "rules/LevelTargets.h"
#include "tests/core/LevelHubFixture.h"
#include "tests/support/TestEnv.h"

namespace {

// Wraps a body between two copies of the same [key] marker; the closing one has no slash. The line
// breaks inside the markers become part of the value: section("map", "11") gives
// "[map]\r\n11\r\n[map]\r\n", so a reader of the key meets a break before and after the rows.
std::string section(const std::string& key, const std::string& body) {
    return "[" + key + "]\r\n" + body + "\r\n[" + key + "]\r\n";
}

// A level text: a rows x cols board of board cells with the given symbol grid (one line per
// row, "," separated; empty cells by default so the board loads without random draws).
std::string level_text(int rows, int cols, const std::string& extra = "",
                       const std::string& screen_extra = "", const std::string& symbol_grid = "") {
    // Both grids grow row by row with "\n" between rows and none after the last. For 2 x 3 the map
    // is "111\n111" and the symbols are "z,z,z\nz,z,z": the map has one character per cell, the
    // symbols need commas.
    std::string map, symbols;
    for (int r = 0; r < rows; ++r) {
        if (r) {
            map += "\n";
            symbols += "\n";
        }
        map += std::string(static_cast<std::size_t>(cols), '1');
        for (int c = 0; c < cols; ++c) symbols += c ? ",z" : "z";
    }
    // `extra` lands before [screen] and `screen_extra` inside it, so level keys such as
    // moves_total go in the first and cell layers such as jelly in the second. A caller's
    // symbol_grid replaces the default one whole and must match rows and cols itself, as nothing
    // here checks it.
    return "[row_count]" + std::to_string(rows) + "[row_count]\r\n[column_count]" +
           std::to_string(cols) + "[column_count]\r\n[color_count]5[color_count]\r\n" +
           "[magic_charge_color]1[magic_charge_color]\r\n" + extra + "[screen]\r\n" +
           section("map", map) + section("symbol", symbol_grid.empty() ? symbols : symbol_grid) +
           screen_extra + "[screen]\r\n";
}

// Adds what a level start reads or clears beyond the level fields of the base fixture. The base
// neither resets nor saves the continue count, start gift, bomb type or booster counts, so they
// are set here before each test and no test depends on the one before it.
class LevelStartTest : public testsupport::LevelHubTest {
protected:
    void SetUp() override {
        // Must come first: it creates root_ and empties the hub. With root_ still empty, the
        // folders below would be made relative to the working directory.
        LevelHubTest::SetUp();
        std::filesystem::create_directories(root_ / "pic" / "help");
        // Three bytes are enough, because the tutorial tests look only at whether the picture's
        // name is kept or dropped, not at its pixels.
        std::ofstream(root_ / "pic" / "help" / "help1.png") << "png";
        g->level_passed = false;
        g->continue_count = 0;
        g->start_gift = "";
        g->same_bomb_type = 1;
        // A start can add to this global text, and the cake test compares the whole of it with
        // "1\n", so it has to begin empty.
        tov_c_string_temp_pie2_targets.clear();
        // One of each booster is owned, so a booster tutorial is not dropped for lack of stock
        // unless a test sets the count to 0 itself.
        for (auto& tool : g->player_items->magic_tools) tool->count = 1;
    }
};

// The three files differ only in their row count, 5, 6 and 7, so the size of the loaded board
// tells which file was read.
TEST_F(LevelStartTest, StartsTheLevelAtTheIndex) {
    make_list(3);
    for (int n = 1; n <= 3; ++n) write_level(n, level_text(4 + n, 5));
    // With the clock set by hand, the start time can be compared as an exact decimal string.
    eng::clock().set_wall_seconds(1800000000);
    // Leftovers of an earlier level. Each differs from the value expected after the start, so the
    // checks prove that it was cleared and not merely untouched. The exception is same_bomb_type,
    // which has to reach the new board as 3.
    g->level_passed = true;
    g->continue_count = 2;
    g->start_gift = "start_gift_one";
    g->pause_left = 9;
    g->same_bomb_type = 3;
    ASSERT_NE(g->ranking_race, nullptr);
    g->ranking_race->pending_points = 4;

    // of_start takes an index from 0 while g->level counts from 1: index 2 reads the file numbered
    // 0003, which has 4 + 3 = 7 rows, and leaves g->level at 3.
    ASSERT_EQ(g->of_start(2), 1);
    EXPECT_EQ(g->ranking_race->pending_points, 0);
    EXPECT_EQ(g->level, 3);
    EXPECT_EQ(g->level_start_time, "1800000000");
    EXPECT_FALSE(g->level_passed);
    EXPECT_EQ(g->continue_count, 0);
    EXPECT_EQ(g->start_gift, "");
    EXPECT_EQ(g->pause_left, 0);
    ASSERT_NE(g->level_model, nullptr);
    ASSERT_NE(g->hidden_model, nullptr);
    ASSERT_NE(g->level_targets, nullptr);
    EXPECT_EQ(g->level_model->rows, 7);
    EXPECT_EQ(g->level_model->same_bomb_type, 3);
    // The board points at the hub's own targets object, so the two have to be replaced together; a
    // board kept with new targets would point at the old ones.
    EXPECT_EQ(g->level_model->targets, g->level_targets.get());
    for (const auto& t : g->spawn_tables) EXPECT_NE(t, nullptr);
    EXPECT_EQ(g->last_level_started, 3);
    // Both values are also stored as text, the level last started under the first key and its fail
    // count under the second, matching last_level_started and fail_count.
    EXPECT_EQ(TF::read_string("_mmm_sss_file_xxx_1272"), "3");
    EXPECT_EQ(TF::read_string("_mmm_sss_file_xxx_1273"), "0");
}

// One switch is off and the other on, so swapped or ignored switches would show on either board.
TEST_F(LevelStartTest, BothBoardsObeyTheHubsMatchingSwitches) {
    make_list(1);
    write_level(1, level_text(5, 5));
    // The fixture does not save these two switches, so the test puts them back itself. The boards
    // are examined only afterwards, through the switches held in their own rules.
    const bool match = g->auto_match, clear = g->auto_clear;
    g->auto_match = false;
    g->auto_clear = true;
    ASSERT_EQ(g->of_start(0), 1);
    g->auto_match = match;
    g->auto_clear = clear;
    for (LevelModel* m : {g->level_model.get(), g->hidden_model.get()}) {
        ASSERT_NE(m->rules, nullptr);
        EXPECT_FALSE(m->rules->switches.auto_match);
        EXPECT_TRUE(m->rules->switches.auto_clear);
    }
}

// With three entries the valid indexes are 0 to 2, so 3 and -1 are the nearest values outside at
// either end. The addresses are compared to show that a refused start leaves the same objects in
// place and does not rebuild equal ones.
TEST_F(LevelStartTest, IndexOutsideTheListKeepsTheCurrentLevel) {
    make_list(3);
    for (int n = 1; n <= 3; ++n) write_level(n, level_text(5, 5, "[moves_total]20[moves_total]"));
    ASSERT_EQ(g->of_start(0), 1);
    LevelModel* model = g->level_model.get();
    LevelTargets* targets = g->level_targets.get();

    EXPECT_EQ(g->of_start(3), -1);
    EXPECT_EQ(g->of_start(-1), -1);
    EXPECT_EQ(g->level_model.get(), model);
    EXPECT_EQ(g->level_targets.get(), targets);
    EXPECT_EQ(g->level, 1);

    EXPECT_EQ(g->of_start(2), 1);  // the last level starts
    EXPECT_EQ(g->level, 3);
}

// The fixture leaves the hub without a list and without level objects, so the start has to check
// for the list before it looks up an entry.
TEST_F(LevelStartTest, NoListNoLevel) {
    EXPECT_EQ(g->of_start(0), -1);
    EXPECT_EQ(g->level_model, nullptr);
}

// A start that fails after the index check, because the level file is unusable, must leave the hub
// as it was: boards, targets, spawn tables, counters and fail count.
TEST_F(LevelStartTest, MissingOrShortNextLevelKeepsTheCurrentOne) {
    make_list(3);
    write_level(1, level_text(5, 5, "[moves_total]20[moves_total]"));
    write_level(2, "[moves_total]9");  // too short to be a level
    // Level 3 has no file.
    g->fail_times_table = {{1, 1}};
    ASSERT_EQ(g->of_start(0), 1);
    // One failure meets the table row {1, 1}, so a start would choose an assist of 5. 12 moves
    // left differs from the total of 20, so counters that were set again would show too.
    g->fail_count = 1;
    g->moves_left = 12;
    LevelModel* model = g->level_model.get();
    LevelModel* hidden = g->hidden_model.get();
    LevelTargets* targets = g->level_targets.get();
    SpawnTable* table = g->spawn_tables[0].get();

    // From level 1 the next level is 2, whose text is too short; index 2 is level 3, which has no
    // file. Both ways of failing give -1.
    EXPECT_EQ(g->of_next(), -1);
    EXPECT_EQ(g->of_start(2), -1);
    EXPECT_EQ(g->level_model.get(), model);
    EXPECT_EQ(g->hidden_model.get(), hidden);
    EXPECT_EQ(g->level_targets.get(), targets);
    EXPECT_EQ(g->spawn_tables[0].get(), table);
    EXPECT_EQ(g->level_model->targets, targets);
    EXPECT_EQ(g->level, 1);
    EXPECT_EQ(g->moves_total, 20);
    EXPECT_EQ(g->moves_left, 12);
    EXPECT_EQ(g->fail_count, 1);
    EXPECT_EQ(g->refill_assist, 0);  // the assist of a start that did not happen is not kept
    EXPECT_EQ(g->last_level_started, 1);

    // The kept fail count of 1 now reaches the threshold of row {1, 1}, so this start gets the
    // assist of 5 that the two failed ones did not leave behind.
    EXPECT_EQ(g->of_retry(), 1);  // the current level still starts again
    EXPECT_EQ(g->refill_assist, 5);
}

// A level is limited by moves or by time, not both: when its file gives both, as level 1 does with
// 25 and 90, the moves win and the time becomes 0.
TEST_F(LevelStartTest, MovesLevelHasNoTime) {
    make_list(2);
    write_level(1, level_text(5, 5, "[moves_total]25[moves_total][time_total]90[time_total]"
                                    "[need_passed_count]4[need_passed_count]"));
    write_level(2, level_text(5, 5, "[time_total]90[time_total]"));
    // Non-zero, so that the zeros checked after the start come from the start itself.
    g->moves_used = 7;
    g->time_used = 3;

    ASSERT_EQ(g->of_start(0), 1);
    EXPECT_EQ(g->moves_total, 25);
    EXPECT_EQ(g->moves_left, 25);
    EXPECT_EQ(g->moves_used, 0);
    EXPECT_EQ(g->time_total, 0);
    EXPECT_EQ(g->time_left, 0);
    EXPECT_EQ(g->need_passed_count, 4);

    // The second start runs on a hub still filled by level 1. The 25 moves and the passed count of
    // 4 must go back to 0, although the new file names neither key.
    ASSERT_EQ(g->of_start(1), 1);
    EXPECT_EQ(g->moves_total, 0);
    EXPECT_EQ(g->moves_left, 0);
    EXPECT_EQ(g->time_total, 90);
    EXPECT_EQ(g->time_left, 90);
    EXPECT_EQ(g->time_used, 0);
    EXPECT_EQ(g->need_passed_count, 0);  // missing key
}

// A table row is {level, failures needed}. previous_level is put in g->level, the level the hub
// holds before the start, and it is this level, not the one being started, that is looked up in
// the table.
struct AssistCase {
    const char* model_id;
    std::vector<std::vector<std::int32_t>> table;
    std::int64_t previous_level;
    int fails;
    std::int64_t assist;
};

// Below the needed count there is no assist; on it the assist is 5, one failure more gives 4, two
// or more give 3. For row {7, 3}: 2 failures give 0, 3 give 5, 4 give 4, 5 and 9 give 3. A needed
// count of 0 switches the row off.
TEST_F(LevelStartTest, RefillAssistFromTheFailTable) {
    make_list(8);
    for (int n = 1; n <= 8; ++n) write_level(n, level_text(5, 5));
    const AssistCase cases[] = {
        {"001", {{7, 3}}, 7, 2, 0},
        {"001", {{7, 3}}, 7, 3, 5},
        {"001", {{7, 3}}, 7, 4, 4},
        {"001", {{7, 3}}, 7, 5, 3},
        {"001", {{7, 3}}, 7, 9, 3},
        {"001", {{7, 0}}, 7, 9, 0},
        {"001", {{6, 1}, {7, 3}, {7, 1}}, 7, 3, 5},  // the first matching row decides
        {"001", {{7, 3}}, 6, 9, 0},                  // no row for the level
        {"002", {{7, 3}}, 7, 3, 0},                  // only the main level set has one
        {"001", {}, 7, 3, 0},
    };
    // A start writes the level, fail count and assist itself, so all inputs are set again in each
    // round.
    for (const AssistCase& c : cases) {
        // Only files of set "001" exist and the list is not rebuilt, so the "002" case still has
        // to start; the id changes nothing but the assist here.
        g->level_model_id = c.model_id;
        g->fail_times_table = c.table;
        g->level = c.previous_level;
        // Index 6 is level 7, so with 7 as the last started level each round is a retry and keeps
        // its failures. Any other number here would count as a change of level and clear them.
        g->last_level_started = 7;
        g->fail_count = c.fails;
        ASSERT_EQ(g->of_start(6), 1);
        EXPECT_EQ(g->refill_assist, c.assist) << c.model_id << " level " << c.previous_level
                                              << " fails " << c.fails;
        EXPECT_EQ(g->fail_count, c.fails);  // retrying the same level keeps its failures
    }
}

// Checks the order inside the start: the assist is chosen from the old level and its failures
// before the level changes and the count is cleared. Looking up the new level's row {8, 10}
// instead would give 0, as 3 failures are fewer than 10.
TEST_F(LevelStartTest, NextLevelAfterFailuresUsesThePreviousRowOnce) {
    make_list(8);
    for (int n = 1; n <= 8; ++n) write_level(n, level_text(5, 5));
    g->fail_times_table = {{7, 3}, {8, 10}};
    g->level = 7;
    g->last_level_started = 7;
    g->fail_count = 3;

    ASSERT_EQ(g->of_start(7), 1);
    EXPECT_EQ(g->refill_assist, 5);  // chosen from level 7's row and count
    EXPECT_EQ(g->fail_count, 0);
    EXPECT_EQ(g->last_level_started, 8);
    EXPECT_EQ(TF::read_string("_mmm_sss_file_xxx_1272"), "8");
    EXPECT_EQ(TF::read_string("_mmm_sss_file_xxx_1273"), "0");

    // The retry looks up level 8 with 0 failures, short of the 10 needed, so the assist earned on
    // level 7 lasts for a single start.
    ASSERT_EQ(g->of_retry(), 1);
    EXPECT_EQ(g->refill_assist, 0);
}

TEST_F(LevelStartTest, FirstPassAndBestScoreFromTheEntry) {
    make_list(2);
    write_level(1, level_text(5, 5));
    write_level(2, level_text(5, 5));
    // A best score of 0 means not passed yet; 1 is the smallest score that counts as passed. The
    // entry's score is also carried over into the targets.
    g->level_list->entries[0].best_score = 0;
    g->level_list->entries[1].best_score = 1;

    ASSERT_EQ(g->of_start(0), 1);
    EXPECT_TRUE(g->first_pass);
    EXPECT_EQ(g->level_targets->best, 0);
    ASSERT_EQ(g->of_start(1), 1);
    EXPECT_FALSE(g->first_pass);
    EXPECT_EQ(g->level_targets->best, 1);
}

// The same file is started twice and only the screen size changes, so the screen alone decides
// whether the tutorial stays. Dropping it clears the picture's name as well as the flag.
TEST_F(LevelStartTest, TinyScreenDropsTheTutorial) {
    make_list(1);
    write_level(1, level_text(5, 5, section("help", "[help_png_begin]help1.png[help_png_begin]")));

    ASSERT_EQ(g->of_start(0), 1);
    EXPECT_TRUE(g->level_model->help_on);

    g->visible_size = {240, 320};
    ASSERT_EQ(g->of_start(0), 1);
    EXPECT_FALSE(g->level_model->help_on);
    EXPECT_EQ(g->level_model->help_png, "");
}

TEST_F(LevelStartTest, BoosterTutorialNeedsAnOwnedBooster) {
    make_list(1);
    write_level(1, level_text(5, 5, section("help", "[help_png_begin]help1.png[help_png_begin]"
                                                    "[helping_magic_gaming]hammer[helping_magic_gaming]")));
    ASSERT_EQ(g->of_start(0), 1);
    EXPECT_EQ(g->level_model->helping_magic, "hammer");
    EXPECT_TRUE(g->level_model->help_on);

    // With none left, the start drops the booster's name and also turns off the whole tutorial,
    // although its picture is still named in the file.
    g->player_items->of_get_magic("hammer")->count = 0;
    ASSERT_EQ(g->of_start(0), 1);
    EXPECT_EQ(g->level_model->helping_magic, "");
    EXPECT_FALSE(g->level_model->help_on);
}

// The two boards have different sizes, 5 x 6 and 7 x 4, so parts that were swapped or read from
// the wrong section would show. Each part is a complete level text with its own markers, nested in
// an outer pair.
TEST_F(LevelStartTest, PackedFileBuildsMainAndHiddenBoards) {
    make_list(2);
    const std::string main = level_text(5, 6, "[moves_total]15[moves_total]");
    const std::string hidden = level_text(7, 4);
    write_level(1, "[ori_file_name]a.level[ori_file_name]\r\n\r\n[main_level_data]" + main +
                       "[main_level_data]\r\n\r\n[hide_level_data]" + hidden + "[hide_level_data]\r\n");
    // A hidden part under 11 characters is no board: the whole file is the level.
    write_level(2, level_text(6, 6, "[moves_total]30[moves_total][hide_level_data]abc[hide_level_data]"));

    ASSERT_EQ(g->of_start(0), 1);
    EXPECT_EQ(g->level_model->rows, 5);
    EXPECT_EQ(g->level_model->cols, 6);
    EXPECT_EQ(g->hidden_model->rows, 7);
    EXPECT_EQ(g->hidden_model->cols, 4);
    EXPECT_EQ(g->moves_total, 15);

    // The hidden board of level 1 must not survive: the hub gets a fresh one of 4 rows and 3
    // columns, so hidden_model is set even for a level without a hidden part.
    ASSERT_EQ(g->of_start(1), 1);
    EXPECT_EQ(g->level_model->rows, 6);
    EXPECT_EQ(g->moves_total, 30);
    EXPECT_EQ(g->hidden_model->rows, 4);  // an empty board all the same
    EXPECT_EQ(g->hidden_model->cols, 3);
}

// Needs are counted from the board where they can be. In level 1 the jelly layer marks two cells
// in the first row and one in the last, so 3; target_lock_auto makes the one lock on the board
// replace the 9 of the file.
TEST_F(LevelStartTest, BoardCountsBecomeTargets) {
    make_list(3);
    // Jelly on three cells and a lock counted from the board.
    write_level(1, level_text(5, 5,
                              "[target_lock]9[target_lock][target_lock_auto][target_score]500[target_score]",
                              section("jelly", "11000\n00000\n00000\n00000\n00001") +
                                  section("lock", "00000\n00000\n00100\n00000\n00000"),
                              "z,z,z,z,z\nz,z,z,z,z\nz,z,1,z,z\nz,z,z,z,z\nz,z,z,z,z"));
    // Only a score target: it stays.
    write_level(2, level_text(5, 5, "[target_score]500[target_score]"));
    // A jelly bear turns the jelly need off.
    write_level(3, level_text(5, 5, "[target_s1]4[target_s1][target_score]500[target_score]",
                              section("jelly", "11000\n11000\n00000\n00000\n00000") +
                                  section("jelly_bear", "00000\n00000\n00000\n00000\na0000")));

    ASSERT_EQ(g->of_start(0), 1);
    // Refers to the targets of this start, so it is not used after the next one; the later checks
    // go through the hub again.
    const LevelTargets& t = *g->level_targets;
    EXPECT_EQ(t.need_jelly, 3);
    EXPECT_EQ(t.need_lock, 1);
    EXPECT_EQ(t.need_score, 0);  // dropped: other targets exist
    ASSERT_EQ(t.target_list.size(), 2u);
    EXPECT_EQ(t.target_list[0].picture, "jelly1.png");
    EXPECT_EQ(t.target_list[1].picture, "lock1.png");
    // A display entry points at the need inside the targets object and holds no number of its own,
    // so it is valid only as long as that object.
    EXPECT_EQ(t.target_list[0].need, &g->level_targets->need_jelly);

    ASSERT_EQ(g->of_start(1), 1);
    EXPECT_EQ(g->level_targets->need_score, 500);
    ASSERT_EQ(g->level_targets->target_list.size(), 1u);
    EXPECT_EQ(g->level_targets->target_list[0].picture, "target_score.png");

    // Four jelly cells are on the board, yet the bear sets their need to 0. The 4 asked for by
    // target_s1 and the bear remain, which also drops the score target.
    ASSERT_EQ(g->of_start(2), 1);
    EXPECT_EQ(g->level_targets->need_bear, 1);
    EXPECT_EQ(g->level_targets->need_jelly, 0);
    EXPECT_EQ(g->level_targets->need_score, 0);
    ASSERT_EQ(g->level_targets->target_list.size(), 2u);
    EXPECT_EQ(g->level_targets->target_list[0].picture, "f1.png");
    EXPECT_EQ(g->level_targets->target_list[1].picture, "target_bear.png");
}

TEST_F(LevelStartTest, CakeBTargetsBecomeCakeATargets) {
    make_list(2);
    // Two cake B blocks (anchors "m" below the top row and left of the last column).
    const std::string symbols = "z,z,z,z,z\nm,z,z,m,z\nz,z,z,z,z\nz,z,z,z,z\nz,z,z,z,z";
    // Both levels use the same grid with two cake B blocks; only the target differs, 8 of cake B
    // in the first and 2 of cake A in the second.
    write_level(1, level_text(5, 5, "[target_stone_20]8[target_stone_20]", "", symbols));
    write_level(2, level_text(5, 5, "[target_stone_10]2[target_stone_10]", "", symbols));

    ASSERT_EQ(g->of_start(0), 1);
    const LevelModel& m = *g->level_model;
    // Sub kinds 20 to 23 are the parts of a cake B block and 10 to 13 those of cake A. Counting
    // sub kind 10 alone gives one per block, so it can be compared with the target.
    int cake_a_anchors = 0, cake_b = 0;
    for (int r = 0; r < m.rows; ++r) {
        for (int c = 0; c < m.cols; ++c) {
            const Cell* cell = m.effective_cell(r, c);
            if (cell->kind != cell_kind::obstacle) continue;
            if (cell->sub_kind >= 20 && cell->sub_kind <= 23) ++cake_b;
            if (cell->sub_kind >= 10 && cell->sub_kind <= 13) {
                EXPECT_EQ(cell->hp, 3);
            }
            if (cell->sub_kind == 10) ++cake_a_anchors;
        }
    }
    EXPECT_EQ(cake_b, 0);
    EXPECT_GE(cake_a_anchors, 2);
    EXPECT_EQ(g->level_targets->need_stone_20, 0);
    // The need is the number of cake A blocks now on the board, not the 8 the file asked for.
    EXPECT_EQ(g->level_targets->need_stone_10, cake_a_anchors);
    ASSERT_EQ(g->level_targets->target_list.size(), 1u);
    EXPECT_EQ(g->level_targets->target_list[0].picture, "target_stone_10.png");
    EXPECT_EQ(tov_c_string_temp_pie2_targets, "1\n");

    // Without a cake B target the board still changes, the targets do not.
    ASSERT_EQ(g->of_start(1), 1);
    EXPECT_EQ(g->level_targets->need_stone_10, 2);
    EXPECT_EQ(tov_c_string_temp_pie2_targets, "1\n");
}

// Tables 0, 1 and 2 belong to the sections radio, radio_egg and radio_egg_good in that order. Each
// section sets another key to another number, so a table filled from the wrong section would show.
TEST_F(LevelStartTest, SpawnTablesComeFromTheirSections) {
    make_list(1);
    write_level(1, level_text(5, 5, "[radio][radio_tool_1]7[radio_tool_1][radio]"
                                    "[radio_egg][radio_tool_2]8[radio_tool_2][radio_egg]"
                                    "[radio_egg_good][radio_coin_1]9[radio_coin_1][radio_egg_good]"));
    ASSERT_EQ(g->of_start(0), 1);
    EXPECT_EQ(g->spawn_tables[0]->radio_tool_1, 7);
    EXPECT_EQ(g->spawn_tables[1]->radio_tool_2, 8);
    EXPECT_EQ(g->spawn_tables[2]->radio_coin_1, 9);
}

// The level counts from 1 and the entries from 0, so the level's own number is the index of the
// next entry: level 1 opens entries[1].
TEST_F(LevelStartTest, UnlockNextLevel) {
    make_list(3);
    g->level = 1;
    EXPECT_EQ(g->of_unlock_next_level(), 1);
    EXPECT_TRUE(g->level_list->entries[1].unlocked);
    EXPECT_TRUE(g->level_list->new_unlock);

    g->level_list->new_unlock = false;
    EXPECT_EQ(g->of_unlock_next_level(), 1);  // already open: no new-unlock news
    EXPECT_FALSE(g->level_list->new_unlock);

    // On a 240 x 320 screen the entry is still opened, but the new-unlock flag stays off.
    g->level = 2;
    g->visible_size = {240, 320};
    EXPECT_EQ(g->of_unlock_next_level(), 1);
    EXPECT_TRUE(g->level_list->entries[2].unlocked);
    EXPECT_FALSE(g->level_list->new_unlock);

    g->level = 3;  // the last level has no next one
    EXPECT_EQ(g->of_unlock_next_level(), -1);
    g->level = 0;  // index 0 counts as absent
    EXPECT_EQ(g->of_unlock_next_level(), -1);
    g->level = -4;
    EXPECT_EQ(g->of_unlock_next_level(), -1);
}

}  // namespace

namespace {

// Every level of the game's own set starts, with a board, a display list whose entries point
// into the targets, and three spawn tables. The hub fixture puts the hub's level fields back
// even when an assertion ends the loop early.
class GameLevelSetTest : public testsupport::LevelHubTest {};

TEST_F(GameLevelSetTest, EveryLevelOfTheSetStarts) {
    // Replaces the temporary root set by the fixture and must come before of_set_level_model,
    // which fills the level list from the game's own files.
    eng::files::set_asset_roots({testsupport::asset_dir()});
    g->visible_size = {1080, 1920};
    g->of_set_level_model("001");
    ASSERT_NE(g->level_list, nullptr);
    const int count = static_cast<int>(g->level_list->entries.size());
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(g->of_start(i), 1) << "level " << i + 1;
        EXPECT_EQ(g->level, i + 1);
        ASSERT_NE(g->level_model, nullptr);
        EXPECT_EQ(g->level_model->targets, g->level_targets.get());
        EXPECT_FALSE(g->level_targets->target_list.empty()) << "level " << i + 1;
        // Each need must lie within the bytes of the current LevelTargets, from its start up to
        // but not including start + sizeof. A pointer left from the level before or to a temporary
        // copy would fall outside.
        for (const TargetItem& item : g->level_targets->target_list) {
            const auto* base = reinterpret_cast<const char*>(g->level_targets.get());
            const auto* need = reinterpret_cast<const char*>(item.need);
            EXPECT_TRUE(need >= base && need < base + sizeof(LevelTargets)) << item.picture;
        }
        EXPECT_TRUE(g->moves_total > 0 || g->time_total > 0) << "level " << i + 1;
        for (const auto& t : g->spawn_tables) EXPECT_NE(t, nullptr);
    }
    // The count is one past the last index, so the real list has to refuse it too.
    EXPECT_EQ(g->of_start(count), -1);
}

}  // namespace
