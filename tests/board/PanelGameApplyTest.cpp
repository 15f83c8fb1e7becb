// Applying a clear step to the cells: what a changed cell sets off, the clear sound of a
// step, eggs, charge stones, the budget pieces and the new specials of a combine.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/TF.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/PlayerItems.h"
#include "level/SpawnTable.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "rules/BoardRules.h"
#include "tests/board/BoardMoveFixture.h"

namespace {

using boardtest::BoardMoveFixture;
using testsupport::BoardPicture;

constexpr CellPos kHere{4, 4};

Cell cell_of(const std::string& token) {
    Cell c;
    BoardPicture::set_token(c, token);
    return c;
}

std::string describe(const ToolNeeding& t) {
    std::string s = std::to_string(t.kind) + "@" + std::to_string(t.pos.row) + "," + std::to_string(t.pos.col) +
                    " c" + std::to_string(t.colour);
    if (t.aim_colour >= 0) s += " aim" + std::to_string(t.aim_colour);
    if (t.fish_colour >= 0) s += " fish" + std::to_string(t.fish_colour) + " n" + std::to_string(t.target_count);
    if (t.kind >= tool_kind::wheel_first && t.kind <= tool_kind::wheel_last) s += " dir" + std::to_string(t.extra);
    if (t.skip_own_cell) s += " skip";
    return s;
}

std::vector<std::string> describe(const std::vector<ToolNeeding>& queue) {
    std::vector<std::string> out;
    for (const ToolNeeding& t : queue) out.push_back(describe(t));
    return out;
}

class PanelGameApplyTest : public BoardMoveFixture {
protected:
    // Writes a token into a cell of the model and rebuilds its sprites.
    void put(CellPos p, const std::string& token) {
        BoardPicture::set_token(cell(p), token);
        board->of_init_symbol_single(p.row, p.col);
    }
    // One pass of do_clear_symbol over the records written so far.
    void apply(std::vector<CellPos>* eggs = nullptr, std::vector<CellPos>* good = nullptr) {
        std::vector<CellPos> e, gd;
        board->do_clear_symbol(eggs ? *eggs : e, good ? *good : gd);
        for (auto& line : model().clearings)
            for (auto& rec : line) rec.of_reset();
    }
};

// What a changed cell sets off, by what it held and what hit it.
TEST_F(PanelGameApplyTest, ARemovedSpecialQueuesItsActivation) {
    struct Case {
        const char* name;
        std::string before;
        int phase;             // bomb phase of the before cell, -1 as the token has it
        std::string after;     // "" removed, else the token the cell holds afterwards
        int after_phase;
        std::vector<ClearCode> hits;
        std::vector<int> draws;
        std::vector<std::string> queue;
        std::vector<std::string> wheels;
        bool in_combination = false;
        ToolKind follow = 0;
    };
    const std::vector<Case> cases = {
        {"row", "1r", -1, "", -1, {1}, {}, {"1@4,4 c1"}, {}},
        {"column", "1c", -1, "", -1, {3}, {}, {"2@4,4 c1"}, {}},
        {"bomb in phase 1", "1b", 1, "", -1, {1}, {}, {"4@4,4 c1"}, {}},
        {"bomb in phase 2", "1b", 2, "", -1, {4}, {}, {"4@4,4 c1"}, {}},
        {"bomb in phase 3", "1b", 3, "", -1, {1}, {}, {"6@4,4 c1"}, {}},
        {"bomb in phase 4", "1b", 4, "", -1, {1}, {}, {"6@4,4 c1"}, {}},
        {"colour bomb: the neighbour's colour drawn", "S", -1, "", -1, {1}, {0}, {"9@4,4 c8 aim4"}, {}},
        {"fish, and its small blast", "1f", -1, "", -1, {1}, {}, {"13@4,4 c1 fish1 n1", "5@4,4 c1"}, {}},
        {"fish at the centre of fish + fish", "1f", -1, "", -1, {7}, {}, {"13@4,4 c1 fish1 n3", "4@4,4 c1"}, {}},
        {"swept by wind: spares its own cell", "2r", -1, "", -1, {12}, {}, {"1@4,4 c2 skip"}, {}},
        {"used by a combination", "1r", -1, "", -1, {1}, {}, {}, {}, true},
        {"a cake block taken whole", "1r", -1, "", -1, {1, 8}, {}, {}, {}},
        {"a plain symbol", "1", -1, "", -1, {1}, {}, {}, {}},
        {"a bomb moved from phase 1 to 2", "1b", 1, "1b", 2, {1}, {}, {"4@4,4 c1"}, {}},
        {"a bomb moved from phase 3 to 4", "1b", 3, "1b", 4, {1}, {}, {"6@4,4 c1"}, {}},
        {"a bomb that stayed in phase 2", "1b", 2, "1b", 2, {1}, {}, {}, {}},
        {"a fish carrying a bomb", "1", -1, "", -1, {6}, {}, {"4@2,3 c1"}, {}, false, tool_kind::fish_bomb},
        {"a fish carrying a line: row", "3", -1, "", -1, {6}, {0}, {"1@2,3 c3"}, {}, false, tool_kind::fish_line},
        {"a fish carrying a line: column", "3", -1, "", -1, {6}, {1}, {"2@2,3 c3"}, {}, false, tool_kind::fish_line},
        {"a follow-up from a stone is colour 0", "X", -1, "", -1, {6}, {1}, {"2@2,3 c0"}, {}, false,
         tool_kind::fish_line},
    };
    PanelGame& b = board_of(plain_grid());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        eng::ScriptedRandom draws({}, 0);
        for (int d : k.draws) draws.push(d);
        model().tool_queue.clear();
        model().tool_queue_next.clear();
        Cell before = cell_of(k.before);
        if (k.phase >= 0) before.special_state = k.phase;
        before.in_combination = k.in_combination;
        Cell after = k.after.empty() ? cell_of(".") : cell_of(k.after);
        if (k.after_phase >= 0) after.special_state = k.after_phase;
        CellClearing record;
        for (ClearCode h : k.hits) record.of_add_hit(h);
        if (k.follow) {
            record.follow_kind = k.follow;
            record.follow_pos = {2, 3};
        }
        b.do_clear_symbol_add_needing(before, after, kHere.row, kHere.col, record);
        EXPECT_EQ(describe(model().tool_queue), k.queue);
        EXPECT_TRUE(model().tool_queue_next.empty());
        EXPECT_EQ(draws.remaining(), 0u);
    }
    // The colour bomb aims at the cells of the colour it drew.
    eng::ScriptedRandom draws({0}, 0);
    model().tool_queue.clear();
    b.do_clear_symbol_add_needing(cell_of("S"), cell_of("."), 4, 4, CellClearing{});
    ASSERT_EQ(model().tool_queue.size(), 1u);
    EXPECT_EQ(model().tool_queue[0].aims, model().of_get_same_aims(4, kHere, kHere));
    EXPECT_FALSE(model().tool_queue[0].aims.empty());
}

// A removed wheel rolls by the combination it was swapped into, in its direction (drawn
// when it has none); it goes into the wheel queue and sets off nothing else.
TEST_F(PanelGameApplyTest, ARemovedWheelQueuesItsRun) {
    struct Case {
        int mode, dir;
        std::vector<int> draws;
        std::string run;
    };
    const Case cases[] = {
        {0, 1, {}, "18@4,4 c8 dir1"}, {1, 2, {}, "19@4,4 c8 dir2"}, {2, 3, {}, "21@4,4 c8 dir3"},
        {3, 4, {}, "23@4,4 c8 dir4"}, {4, 1, {}, "20@4,4 c8 dir1"}, {5, 2, {}, "22@4,4 c8 dir2"},
        {9, -1, {2}, "18@4,4 c8 dir3"},
    };
    PanelGame& b = board_of(plain_grid());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.run);
        eng::ScriptedRandom draws({}, 0);
        for (int d : k.draws) draws.push(d);
        model().tool_queue.clear();
        model().tool_queue_next.clear();
        Cell wheel = cell_of("W");
        wheel.wheel_mode = k.mode;
        wheel.wheel_dir = k.dir;
        CellClearing record;
        record.of_add_hit(clear_code::plain);
        record.follow_kind = tool_kind::fish_bomb;
        record.follow_pos = {2, 3};
        b.do_clear_symbol_add_needing(wheel, cell_of("."), 4, 4, record);
        EXPECT_EQ(describe(model().tool_queue_next), std::vector<std::string>{k.run});
        EXPECT_TRUE(model().tool_queue.empty());
        EXPECT_EQ(draws.remaining(), 0u);
    }
}

// One clear sound per step: the plain clear while the combo is 0, each combo value once,
// nothing for a step of specials or obstacles, the bear's sound over any other.
TEST_F(PanelGameApplyTest, ClearSoundsOfTheSteps) {
    struct Step {
        std::int64_t combo;
        std::string token;
        std::vector<ClearCode> hits;
        bool bear;
        std::vector<std::string> sounds;
    };
    const std::string box = "quillopaz_sound/sound_clear_box.mp3";
    auto combo = [](int n) { return "quillopaz_sound/sound_combo" + std::to_string(n) + ".mp3"; };
    const Step steps[] = {
        {0, "1", {1}, false, {box}},
        {1, "1", {1}, false, {combo(1)}},
        {1, "1", {1}, false, {}},
        {2, "1", {1}, false, {combo(2)}},
        {3, "1", {1}, false, {combo(3)}},
        {7, "1", {1}, false, {combo(5)}},
        {7, "1", {1}, false, {}},
        {9, "1", {1}, false, {combo(5)}},
        {4, "1", {3}, false, {}},   // removed by a beam: a special pass
        {4, "1r", {1}, false, {}},  // a row special went off
        // Only an obstacle was hit: no clear sound, only its debris' own.
        {4, "X", {1}, false, {"quillopaz_sound/sound_clear_stone.mp3"}},
        {4, "1", {1}, true, {"quillopaz_sound/sound_clear_bear.mp3"}},
        {0, "1", {1}, false, {box}},
        {0, "1", {1}, false, {box}},
    };
    board_of(plain_grid());
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(n++));
        put(kHere, s.token);
        for (ClearCode h : s.hits) model().clearings[4][4].of_add_hit(h);
        if (s.bear) {
            cell({2, 2}).bear_origin_flag = 1;
            cell({2, 2}).bear_rows = 1;
            cell({2, 2}).bear_cols = 1;
        }
        targets().combo = s.combo;
        new_sounds();
        apply();
        EXPECT_EQ(new_sounds(), s.sounds);
        step_seconds(0.1);  // the hub plays one path at most every 0.05 s
    }
    EXPECT_EQ(cell({2, 2}).bear_origin_flag, 0);
}

// Eggs hatch after the step unless moving wind swept them away.
TEST_F(PanelGameApplyTest, EggsSweptByWindDoNotHatch) {
    struct Case {
        int special;
        ClearCode hit;
        std::size_t eggs, good;
    };
    const Case cases[] = {
        {special_kind::egg, clear_code::plain, 1, 0},
        {special_kind::egg, clear_code::wind_sweep, 0, 0},
        {special_kind::lucky, clear_code::line, 0, 1},
        {special_kind::lucky, clear_code::wind_sweep, 0, 0},
    };
    board_of(plain_grid());
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.special) + " hit " + std::to_string(k.hit));
        put(kHere, "2");
        cell(kHere).special = k.special;
        model().clearings[4][4].of_add_hit(k.hit);
        std::vector<CellPos> eggs, good;
        apply(&eggs, &good);
        EXPECT_LT(cell(kHere).kind, 0);
        EXPECT_EQ(eggs.size(), k.eggs);
        EXPECT_EQ(good.size(), k.good);
        for (CellPos p : eggs) EXPECT_EQ(p, kHere);
        for (CellPos p : good) EXPECT_EQ(p, kHere);
    }
}

TEST_F(PanelGameApplyTest, GoodEggCoinsGoToTheSavedHoldings) {
    PanelGame& b = board_of(plain_grid());
    // Every good egg carries one coin, every plain egg hatches a symbol.
    g->spawn_tables[1] = std::make_unique<SpawnTable>("", 5);
    g->spawn_tables[2] = std::make_unique<SpawnTable>("[radio_coin_1]1[radio_coin_1]", 5);
    put(kHere, ".");
    put({2, 2}, ".");
    const std::int64_t coins = g->player_items->coins;
    b.do_clear_break_eggs({{2, 2}}, {kHere, {9, 9}});
    EXPECT_EQ(g->player_items->coins, coins + 1);
    EXPECT_LT(cell(kHere).kind, 0);
    EXPECT_EQ(cell(kHere).coin, 0);
    EXPECT_EQ(b.symbol_sprites[4][4], nullptr);
    EXPECT_GE(cell({2, 2}).kind, 0);
    EXPECT_NE(b.symbol_sprites[2][2], nullptr);
    const std::string saved = TF::read_string(PlayerItems::kFileName);
    EXPECT_EQ(TF::key(saved, PlayerItems::kKeyCoins), std::to_string(coins + 1));
}

// A removed symbol charges the first stone of its colour in scan order (lowest row, then
// lowest column) whose need is above 1; its colour flies there.
TEST_F(PanelGameApplyTest, ChargeStonesAreServedInScanOrder) {
    PanelGame& b = board_of(plain_grid());
    auto stone = [this](CellPos p, int colour, int need) {
        put(p, "X");
        cell(p).sub_kind = obstacle_kind::charge;
        cell(p).obstacle_color = colour;
        cell(p).hp = need;
    };
    stone({1, 0}, 2, 1);  // charged: skipped
    stone({5, 1}, 2, 3);
    stone({2, 6}, 2, 3);
    stone({0, 8}, 3, 5);  // another colour
    const std::size_t effects_before = b.effect_layer->child_count();
    auto remove_a_two = [&] { b.do_clear_symbol_add_charge(cell_of("2"), cell_of("."), 7, 7); };

    remove_a_two();
    EXPECT_EQ(cell({2, 6}).hp, 2);
    EXPECT_EQ(cell({5, 1}).hp, 3);
    EXPECT_EQ(b.effect_layer->child_count(), effects_before + 1);
    remove_a_two();
    EXPECT_EQ(cell({2, 6}).hp, 1);
    remove_a_two();
    EXPECT_EQ(cell({5, 1}).hp, 2);
    EXPECT_EQ(cell({1, 0}).hp, 1);
    EXPECT_EQ(cell({0, 8}).hp, 5);
    // Other colours, symbols that stay and obstacles charge nothing.
    b.do_clear_symbol_add_charge(cell_of("4"), cell_of("."), 7, 7);
    b.do_clear_symbol_add_charge(cell_of("2"), cell_of("2"), 7, 7);
    b.do_clear_symbol_add_charge(cell_of("X"), cell_of("."), 7, 7);
    EXPECT_EQ(cell({5, 1}).hp, 2);
    EXPECT_EQ(cell({0, 8}).hp, 5);
    // Each flight lasts its distance / 480 s and then removes itself: 1.05 s from (7, 7) to
    // (5, 1).
    step_seconds(1.0);
    EXPECT_EQ(b.effect_layer->child_count(), effects_before + 1);
    step_seconds(0.1);
    EXPECT_EQ(b.effect_layer->child_count(), effects_before);
}

// What else a hit cell changes: the budget pieces, chocolate growth, standing wind, the
// clear time, the score and the counters of the move.
TEST_F(PanelGameApplyTest, AHitCellCountsAndCollects) {
    PanelGame& b = board_of(plain_grid());
    g->time_total = 60;
    g->time_left = 30;
    put({1, 1}, "1s");  // +5 moves
    put({1, 3}, "2");
    cell({1, 3}).special = special_kind::add_seconds;
    put({6, 6}, "C");
    put({7, 2}, "3w");
    b.chocolate_counter = 3;
    b.chocolate_parity = 3;
    for (CellPos p : {CellPos{1, 1}, CellPos{1, 3}, CellPos{6, 6}, CellPos{7, 2}})
        model().clearings[p.row][p.col].of_add_hit(clear_code::line);
    model().wind_steps = {3};
    step_seconds(0.5);
    const double now = eng::clock().now();
    new_sounds();
    apply();

    EXPECT_EQ(g->moves_left, 25);  // also in a timed level
    EXPECT_EQ(g->time_left, 35);
    const std::vector<std::string> sounds = new_sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "quillopaz_sound/sound_starshow.mp3"), 1);
    EXPECT_EQ(b.chocolate_counter, 0);
    EXPECT_EQ(b.chocolate_parity, 0);
    EXPECT_EQ(cell({7, 2}).wind, 1);
    EXPECT_EQ(model().wind_steps, (std::vector<std::int32_t>{3, 0}));
    EXPECT_DOUBLE_EQ(b.clear_times[1][1], now);
    EXPECT_DOUBLE_EQ(b.clear_times[0][0], 0);
    EXPECT_EQ(targets().cleared_cells, 2);  // the two symbols
    EXPECT_GT(targets().move_score, 0);
    EXPECT_EQ(targets().score, targets().move_score);
    EXPECT_EQ(host.count("of_refresh_counters"), 4);
    EXPECT_EQ(b.symbol_sprites[1][1], nullptr);
}

// New specials appear where the rules created them.
TEST_F(PanelGameApplyTest, CombineMakesTheNewSpecials) {
    PanelGame& b = board_of(plain_grid());
    const PanelGame::IntMatrix colours = model().of_get_color_matrix();
    put({4, 4}, ".");
    put({2, 2}, ".");
    put({6, 6}, ".");
    model().create_special[4][4] = special_kind::row;
    model().create_special[2][2] = special_kind::same;
    model().create_special[6][6] = special_kind::fish;
    model().create_marks = {{6, 6}};
    float delay = 0.33f;
    new_sounds();
    b.do_clear_combine(colours, delay);
    EXPECT_EQ(cell({4, 4}).special, special_kind::row);
    EXPECT_EQ(cell({4, 4}).kind, colours[4][4]);
    EXPECT_EQ(cell({2, 2}).special, special_kind::same);
    EXPECT_EQ(cell({6, 6}).special, special_kind::fish);
    EXPECT_FALSE(cell({4, 4}).fire_pending);
    EXPECT_TRUE(cell({6, 6}).fire_pending);
    EXPECT_TRUE(cell({6, 6}).hit_next);
    EXPECT_TRUE(model().create_marks.empty());
    ASSERT_NE(b.symbol_sprites[4][4], nullptr);
    EXPECT_EQ(b.symbol_sprites[4][4]->special, special_kind::row);
    EXPECT_EQ(new_sounds(), std::vector<std::string>{"quillopaz_sound/sound_create.mp3"});

    // In the success bonus a new special goes off in the next pass.
    model().rules->of_reset_all_hits();
    b.bonus_mode = true;
    put({3, 3}, ".");
    model().create_special[3][3] = special_kind::column;
    b.do_clear_combine(colours, delay);
    EXPECT_TRUE(cell({3, 3}).fire_pending);
}

}  // namespace
