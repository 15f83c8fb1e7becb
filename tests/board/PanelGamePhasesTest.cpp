// The drop hand-over and the end-of-turn phases: what do_down_finish starts once a fall has
// settled, in which order, after which delay and how often in a turn; where a falling piece
// goes next; and the full charge bar on a board that has no cell for its special.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Random.h"
#include "rules/LevelTargets.h"
#include "tests/board/BoardFallFixture.h"

namespace {

using boardtest::BoardFallFixture;

class PanelGamePhasesTest : public BoardFallFixture {
protected:
    void SetUp() override {
        BoardFallFixture::SetUp();
        saved_charge_ = {g->player_items->charge_count, g->player_items->charge_need};
    }
    void TearDown() override {
        g->player_items->charge_count = saved_charge_.first;
        g->player_items->charge_need = saved_charge_.second;
        BoardFallFixture::TearDown();
    }

    // What a call of do_down_finish led to: the delay of the first clear step it started
    // (-1 for none), whether the turn came to its end, and the clear steps run by then.
    struct Outcome {
        double first_clear = -1;
        bool turn_end = false;
        std::int64_t clear_steps = 0;
    };
    // With the targets met, the turn's end shows as the start of the success bonus.
    Outcome finish_fall(double limit = 6) {
        targets().score = targets().need_score;
        const double start = eng::clock().now();
        const std::int64_t steps = targets().clear_steps;
        Outcome out;
        // The success sequence zeroes the move's step counter as it starts: steps are
        // counted as they come.
        std::int64_t last = steps;
        auto count_steps = [&] {
            const std::int64_t now_steps = targets().clear_steps;
            if (now_steps > last) out.clear_steps += now_steps - last;
            last = now_steps;
        };
        board->do_down_finish();
        while (true) {
            if (out.first_clear < 0 && targets().clear_steps > steps) out.first_clear = eng::clock().now() - start;
            if (board->bonus_mode) {
                out.turn_end = true;
                break;
            }
            count_steps();
            if (eng::clock().now() - start > limit) break;
            step_frames(1);
        }
        return out;
    }

    Cell& at(int row, int col) { return *model().cell_at(row, col); }
    int count_cells(const std::function<bool(const Cell&)>& pred) {
        int n = 0;
        for (const auto& line : model().grid)
            for (const auto& cell : line) n += pred(*cell);
        return n;
    }
    // The plain board (colour (row + 2 col) mod 5, no spawner), a second on the clock so
    // that no cell counts as just cleared.
    PanelGame& phase_board() {
        PanelGame& b = board_of(plain_grid());
        step_seconds(1);
        return b;
    }
    void make_bug(int row, int col) {
        Cell& c = at(row, col);
        c.kind = cell_kind::stone;
        c.stone_variant = stone_variant::ghost;
        c.stone_hp = 1;
        board->of_init_symbol_single(row, col);
    }

    std::pair<int, int> saved_charge_;
};

// ---------------------------------------------------------------- the order of the phases

TEST_F(PanelGamePhasesTest, NothingToDoEndsTheTurnAtOnce) {
    phase_board();
    const Outcome o = finish_fall();
    EXPECT_EQ(o.first_clear, -1);
    EXPECT_TRUE(o.turn_end);
    EXPECT_EQ(targets().fall_count, 0);  // the success bonus starts a new count
    EXPECT_EQ(targets().combo, 1);
    EXPECT_TRUE(g->level_passed);
}

TEST_F(PanelGamePhasesTest, FallenPiecesThatMatchStartAStepAfterFiftyMilliseconds) {
    phase_board();
    put({4, 3}, "2");
    put({4, 5}, "2");  // (4, 4) holds a 2: a line of three
    const Outcome o = finish_fall();
    EXPECT_NEAR(o.first_clear, 0.05, kFrame);
    EXPECT_TRUE(o.turn_end);
}

// Each phase of the table runs once in a turn, whatever number of clear steps (and so of
// falls) it takes; a phase that changes nothing lets the next one run.
TEST_F(PanelGamePhasesTest, EachPhaseRunsOnceATurnInItsOrder) {
    PanelGame& b = phase_board();
    // Colour change without a match: (4, 4) turns from 2 to 0.
    at(4, 4).color2 = 0;
    b.of_init_symbol_single(4, 4);
    // Wind on (2, 7); conveyor road along the bottom-left three cells.
    at(2, 7).wind = 2;
    b.of_init_symbol_single(2, 7);
    model().roads.push_back({{0, 0}, {0, 1}, {0, 2}});
    const int road_kinds[3] = {at(0, 1).kind, at(0, 2).kind, at(0, 0).kind};
    SymbolSprite* road_sprites[3] = {b.symbol_sprites[0][1], b.symbol_sprites[0][2], b.symbol_sprites[0][0]};
    new_sounds();

    const Outcome o = finish_fall();
    // Round 1: the colours change (no match), the wind moves and starts a step after 0.8 s.
    // Round 2: colours and wind are done; the road moves (no match); the turn ends.
    EXPECT_NEAR(o.first_clear, 0.8, kFrame);
    EXPECT_EQ(o.clear_steps, 1);
    EXPECT_TRUE(o.turn_end);
    EXPECT_EQ(at(4, 4).kind, 0);
    EXPECT_EQ(at(4, 4).color2, 2);
    EXPECT_EQ(at(2, 7).wind, 1);
    EXPECT_EQ(count_cells([](const Cell& c) { return c.wind == 2; }), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(at(0, i).kind, road_kinds[i]);
        EXPECT_EQ(b.symbol_sprites[0][i], road_sprites[i]);
    }
    EXPECT_EQ(count_sound("quillopaz_sound/sound_road.mp3"), 1);
    EXPECT_TRUE(b.color_phase_done && b.wind_phase_done && b.road_phase_done);
    step_seconds(0.5);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(road_sprites[i]->position(), b.cell_center(0, i));
}

// The first phase that starts a clear step ends the call; the step comes after its delay.
TEST_F(PanelGamePhasesTest, APhaseThatChangedTheBoardStartsAStepAfterItsDelay) {
    struct Case {
        const char* name;
        std::function<void(PanelGame&)> setup;
        double first_clear;
    };
    const Case cases[] = {
        {"colour change that makes a match",
         [this](PanelGame& b) {
             at(4, 4).color2 = 0;
             put({4, 2}, "0");  // (4, 3) is a 0: 0 0 0 once (4, 4) turns
             b.of_init_symbol_single(4, 4);
         },
         0.7},
        {"wind, even without a match",
         [this](PanelGame& b) {
             at(6, 6).wind = 2;
             b.of_init_symbol_single(6, 6);
         },
         0.8},
        {"road that makes a match",
         [this](PanelGame&) {
             // (0, 1) takes the 1 of (0, 2), under the two 1s of (1, 1) and (2, 1).
             put({0, 2}, "1");
             put({1, 1}, "1");
             put({2, 1}, "1");
             put({3, 1}, "0");
             model().roads.push_back({{0, 1}, {0, 2}});
         },
         0.5},
        {"mushrooms at their last hit point",
         [this](PanelGame& b) {
             for (const CellPos p : {CellPos{3, 3}, CellPos{6, 6}}) {
                 Cell& c = at(p.row, p.col);
                 c.kind = cell_kind::obstacle;
                 c.sub_kind = obstacle_kind::mushroom;
                 c.hp = 1;
                 b.of_init_symbol_single(p.row, p.col);
             }
         },
         0.5},
        {"a bug moving up into a match",
         [this](PanelGame& b) {
             // The 0 above the bug drops to (2, 4) beside the two 0s of row 2.
             put({2, 2}, "0");
             put({2, 3}, "0");
             put({3, 4}, "0");
             put({1, 4}, "1");
             put({4, 4}, "1");
             make_bug(2, 4);
             b.turn_count = 1;
         },
         0.5},
        {"a full charge bar with a cell for its special",
         [](PanelGame&) {
             g->player_items->charge_need = 10;
             g->player_items->charge_count = 10;
         },
         0.5},
        {"a gift box granted by a video",
         [](PanelGame& b) { b.gift_box_pending = true; }, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->player_items->charge_count = 0;
        PanelGame& b = phase_board();
        c.setup(b);
        targets().score = targets().need_score;
        const double start = eng::clock().now();
        const std::int64_t steps = targets().clear_steps;
        b.do_down_finish();
        EXPECT_FALSE(b.bonus_mode);  // the call ended at the phase
        const double first = seconds_until([&] { return targets().clear_steps > steps; }, 3);
        EXPECT_NEAR(first, c.first_clear, kFrame) << "started after " << eng::clock().now() - start;
    }
}

// Phases that take the turn over end the call at once: nothing after them runs.
TEST_F(PanelGamePhasesTest, ACakeSquareAtItsLastHitsTakesTheTurnOver) {
    PanelGame& b = phase_board();
    const CellPos block[4] = {{4, 4}, {5, 4}, {5, 5}, {4, 5}};
    for (int i = 0; i < 4; ++i) {
        Cell& c = at(block[i].row, block[i].col);
        c.kind = cell_kind::obstacle;
        c.sub_kind = obstacle_kind::cake_a_first + i;
        c.hp = 1;
        b.of_init_symbol_single(block[i].row, block[i].col);
    }
    put({1, 1}, "C");
    b.of_init_symbol_single(1, 1);
    b.chocolate_counter = 1;
    targets().score = targets().need_score;
    b.do_down_finish();
    EXPECT_TRUE(at(4, 4).block_marked);
    EXPECT_EQ(b.chocolate_counter, 1);  // chocolate comes later in the order
    EXPECT_EQ(count_cells([](const Cell& c) { return c.kind == cell_kind::chocolate; }), 1);
    EXPECT_FALSE(b.bonus_mode);
}

TEST_F(PanelGamePhasesTest, ChocolateGrowsOnceATurnUnlessItWasHit) {
    struct Case {
        const char* name;
        int counter;
        int chocolates_after;
    };
    for (const Case& c : {Case{"no valid swap since it was hit", 0, 1}, Case{"a swap since", 1, 2}}) {
        SCOPED_TRACE(c.name);
        PanelGame& b = phase_board();
        put({4, 4}, "C");
        b.of_init_symbol_single(4, 4);
        b.chocolate_counter = c.counter;
        b.chocolate_parity = 1;
        // The gift box (after the chocolate in the order) starts a second fall round.
        b.gift_box_pending = true;
        new_sounds();
        const Outcome o = finish_fall();
        EXPECT_TRUE(o.turn_end);
        EXPECT_EQ(o.clear_steps, 1);
        EXPECT_EQ(count_cells([](const Cell& cell) { return cell.kind == cell_kind::chocolate; }), c.chocolates_after);
        EXPECT_EQ(count_sound("quillopaz_sound/sound_create_chocolate.mp3"), c.chocolates_after - 1);
        EXPECT_EQ(b.chocolate_counter, 0);
    }
}

// A chocolate hit by the move: at the end of that turn no chocolate grows; the next turn
// with a valid swap it grows again.
TEST_F(PanelGamePhasesTest, ChocolateHitThisTurnDoesNotGrow) {
    Grid grid = plain_grid();
    // Swapping (4, 1) and (4, 2) makes 2 2 2 in row 4 beside the chocolate at (4, 0).
    grid[4][0] = "C";
    grid[4][1] = "1";
    grid[4][2] = "2";
    grid[5][1] = "2";
    grid[3][1] = "2";
    grid[4][3] = "0";
    grid[0][4] = "C";  // a second chocolate, away from both moves
    PanelGame& b = board_of(grid);
    step_seconds(1);
    ASSERT_EQ(model().rules->of_get_action(CellPos{4, 1}, CellPos{4, 2}), clear_action::swap);
    auto chocolates = [this] { return count_cells([](const Cell& c) { return c.kind == cell_kind::chocolate; }); };
    drag({4, 2}, {4, 1});
    ASSERT_GE(seconds_until([&] { return targets().fall_count > 0 && idle(); }, 6), 0);
    EXPECT_EQ(b.chocolate_counter, 0);
    EXPECT_NE(at(4, 0).kind, cell_kind::chocolate);  // the hit chocolate went
    EXPECT_EQ(chocolates(), 1);                       // and the other did not grow

    // A move elsewhere: now it grows.
    b.input_locked = false;
    for (const CellPos p : {CellPos{0, 7}, CellPos{1, 6}, CellPos{1, 8}}) {
        put(p, "3");
        b.of_init_symbol_single(p.row, p.col);
    }
    drag({0, 7}, {1, 7});
    ASSERT_GE(seconds_until([&] { return targets().fall_count > 0 && idle(); }, 6), 0);
    EXPECT_EQ(chocolates(), 2);
}

TEST_F(PanelGamePhasesTest, BugsMoveUpFromTheSecondTurnOnAndNotWhileOneLeaves) {
    struct Case {
        const char* name;
        int turns;
        bool leaving;
        bool moves;
    };
    const Case cases[] = {{"first turn of the level", 0, false, false},
                          {"later turn", 1, false, true},
                          {"a bug is ready to leave", 1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelGame& b = phase_board();
        make_bug(2, 4);
        if (c.leaving) make_bug(8, 0);  // nothing above it: it leaves at this turn's end
        b.turn_count = c.turns;
        SymbolSprite* bug = b.symbol_sprites[2][4];
        const Outcome o = finish_fall();
        EXPECT_TRUE(o.turn_end);
        const CellPos at_end = c.moves ? CellPos{3, 4} : CellPos{2, 4};
        EXPECT_EQ(at(at_end.row, at_end.col).stone_variant, stone_variant::ghost);
        EXPECT_EQ(at(at_end.row, at_end.col).kind, cell_kind::stone);
        EXPECT_EQ(b.symbol_sprites[at_end.row][at_end.col], bug);
        EXPECT_EQ(b.bug_phase_done, c.moves);
    }
}

// A full charge bar starts a clear step for its special only when some cell can take it: on
// a board without one the turn goes on to its end instead of stepping for ever.
TEST_F(PanelGamePhasesTest, AFullChargeBarWithoutACellForItsSpecialLetsTheTurnEnd) {
    // Every piece carries a line special: no plain symbol can take the bar's special.
    Grid grid = plain_grid();
    for (auto& line : grid)
        for (std::string& token : line) token += "r";
    PanelGame& b = board_from(std::vector<std::string>(9, "111111111"), grid);
    step_seconds(1);
    g->player_items->charge_need = 10;
    g->player_items->charge_count = 40;
    const Outcome o = finish_fall(3);
    EXPECT_TRUE(o.turn_end);
    EXPECT_EQ(o.first_clear, -1);
    // On a level not yet won the turn ends as a move ends: the board takes touches again and
    // nothing is left running (the won level's success sequence is stopped first).
    b.board_root->stop_all_actions();
    targets().score = 0;
    b.bonus_mode = false;
    b.input_locked = true;
    b.do_down_finish();
    EXPECT_FALSE(b.input_locked);
    EXPECT_TRUE(b.board_root->running_actions().empty());
}

TEST_F(PanelGamePhasesTest, TheChargeGiftComesOnlyInItsOwnLevelSet) {
    for (const char* set : {"001", "100"}) {
        SCOPED_TRACE(set);
        PanelGame& b = phase_board();
        g->level_model_id = set;
        g->moves_used = 10;
        targets().score = targets().need_score;
        b.do_down_finish();
        const bool gift = std::string(set) == "100";
        EXPECT_EQ(b.charge_gift_done, gift);
        EXPECT_EQ(count_cells([](const Cell& c) { return c.special == special_kind::lucky; }), gift ? 1 : 0);
        EXPECT_EQ(b.pending_flights, gift ? 1 : 0);
        EXPECT_EQ(b.bonus_mode, !gift);
        if (gift) {
            // The egg lands and shows on its cell; the step after 1.5 s.
            step_seconds(1.6);
            EXPECT_EQ(b.pending_flights, 0);
        }
    }
}

// Coverings whose counters are used up slide away at the end of the fall; what lay under
// them comes back and a clear step follows after 1.5 s.
TEST_F(PanelGamePhasesTest, AUsedUpCoveringIsRemovedAtTheEndOfTheFall) {
    PanelGame& b = phase_board();
    Cell& anchor = at(2, 2);
    anchor.covered = 1;
    anchor.cover_is_anchor = 1;
    anchor.cover_rows = 1;
    anchor.cover_cols = 1;
    anchor.cover_count = 0;
    if (b.of_covering_check_and_clear_single(2, 2) == 0) GTEST_SKIP() << "coverings are not built on this branch";
    anchor.covered = 1;
    anchor.cover_is_anchor = 1;
    targets().score = targets().need_score;
    const std::int64_t steps = targets().clear_steps;
    b.do_down_finish();
    EXPECT_EQ(at(2, 2).covered, 0);
    EXPECT_NEAR(seconds_until([&] { return targets().clear_steps > steps; }, 3), 1.5, kFrame);
}

// A colour change that makes no match starts no step and does not run again in the turn.
TEST_F(PanelGamePhasesTest, AColourChangeWithoutAMatchRunsOnce) {
    PanelGame& b = phase_board();
    at(4, 4).color2 = 0;
    b.of_init_symbol_single(4, 4);
    const Outcome o = finish_fall();
    EXPECT_EQ(o.first_clear, -1);
    EXPECT_EQ(at(4, 4).kind, 0);
    // Later rounds on a level not yet won (a won one goes on into its success sequence).
    targets().score = 0;
    b.bonus_mode = false;
    b.do_down_finish();  // a second fall round in the same turn
    EXPECT_EQ(at(4, 4).kind, 0);
    b.color_phase_done = false;  // a valid swap clears the one-shots
    b.bonus_mode = false;
    b.do_down_finish();
    EXPECT_EQ(at(4, 4).kind, 2);
}

// ---------------------------------------------------------------- the hand-overs

TEST_F(PanelGamePhasesTest, FlightsInTheAirDelayTheHandOverAndTheEndOfTheFall) {
    PanelGame& b = phase_board();
    b.pending_flights = 1;
    b.do_clear_finish_wait();
    step_seconds(0.2);
    EXPECT_FALSE(b.drop_mode);
    b.of_flight_done();
    const double hand_over = seconds_until([&] { return b.drop_mode; }, 1);
    EXPECT_GT(hand_over, 0);
    EXPECT_LE(hand_over, 0.05 + kFrame);
    EXPECT_DOUBLE_EQ(b.last_fall_match_check, eng::clock().now());

    b.drop_mode = false;
    b.pending_flights = 1;
    targets().score = targets().need_score;
    b.do_down_finish();
    step_seconds(0.1);
    EXPECT_FALSE(b.bonus_mode);
    EXPECT_EQ(targets().combo, 0);
    b.of_flight_done();
    b.of_flight_done();  // never below 0
    EXPECT_EQ(b.pending_flights, 0);
    EXPECT_GE(seconds_until([&] { return b.bonus_mode; }, 1), 0);
    EXPECT_EQ(targets().combo, 1);
}

// ---------------------------------------------------------------- where a piece falls

TEST_F(PanelGamePhasesTest, WhereAPieceFallsNext) {
    struct Case {
        const char* name;
        std::vector<std::string> map;  // top row first
        std::string screen;
        std::vector<CellPos> empty;
        std::function<void()> tweak;
        CellPos piece;
        std::vector<CellPos> expected;  // any of these (a draw picks among diagonals)
    };
    const std::vector<std::string> full(5, "11111");
    const Case cases[] = {
        {"straight down", full, "", {{1, 2}}, nullptr, {2, 2}, {{1, 2}}},
        {"bottom row", full, "", {}, nullptr, {0, 2}, {}},
        {"a bar below", full, boardtest::section("bar", "2,2,1,2"), {{1, 2}}, nullptr, {2, 2}, {}},
        {"a bar on the cell's upper side only", full, "", {{1, 2}},
         [this]() { at(1, 2).bar_top = true; }, {2, 2}, {}},
        {"a spawner below is never entered", full, boardtest::section("new", "1,2"), {{1, 2}}, nullptr, {2, 2}, {}},
        {"through a feed link", full, boardtest::section("from", "0,4:3,0"), {{0, 4}}, nullptr, {3, 0}, {{0, 4}}},
        {"a feed link to a full cell", full, boardtest::section("from", "0,4:3,0"), {}, nullptr, {3, 0}, {}},
        {"straight down before the feed link", full, boardtest::section("from", "0,4:3,0"), {{2, 0}, {0, 4}},
         nullptr, {3, 0}, {{2, 0}}},
        // Diagonals: (2, 1) and (2, 3) empty under pieces that will not fill them.
        {"both diagonals free", full, "", {{2, 1}, {2, 3}, {3, 1}, {4, 1}, {3, 3}, {4, 3}}, nullptr, {3, 2},
         {{2, 1}, {2, 3}}},
        {"a movable piece above fills the diagonal", full, "", {{2, 1}, {2, 3}, {3, 3}, {4, 3}}, nullptr, {3, 2},
         {{2, 3}}},
        {"an empty spawner above fills the diagonal", full, boardtest::section("new", "4,3"),
         {{2, 1}, {2, 3}, {3, 1}, {4, 1}, {3, 3}, {4, 3}}, nullptr, {3, 2}, {{2, 1}}},
        {"an obstacle above keeps the diagonal", full, "", {{2, 1}, {2, 3}},
         [this]() { put({3, 1}, "X"); }, {3, 2}, {{2, 1}}},
        {"a bar under a piece above keeps the diagonal", full, boardtest::section("bar", "3,3,2,3"), {{2, 1}, {2, 3}},
         nullptr, {3, 2}, {{2, 3}}},
        {"a bar between piece and diagonal", full, boardtest::section("bar", "3,2,2,2\n3,2,3,1"),
         {{2, 1}, {3, 1}, {4, 1}}, nullptr, {3, 2}, {}},
        {"a slide across a bar on the diagonal's side", full, boardtest::section("bar", "2,3,2,2\n2,3,3,3"),
         {{2, 3}, {3, 3}, {4, 3}}, nullptr, {3, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid(5, std::vector<std::string>(5));
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 5; ++col) grid[r][col] = std::to_string((r + 2 * col) % 5);
        for (const CellPos& p : c.empty) grid[p.row][p.col] = ".";
        PanelGame& b = board_from(c.map, grid, c.screen);
        if (c.tweak) c.tweak();
        std::vector<CellPos> seen;
        for (unsigned seed = 1; seed <= 16; ++seed) {
            eng::srand(seed);
            const CellPos next = b.of_get_fall_target(c.piece.row, c.piece.col);
            if (std::find(seen.begin(), seen.end(), next) == seen.end()) seen.push_back(next);
        }
        std::vector<CellPos> expected = c.expected.empty() ? std::vector<CellPos>{kNoPos} : c.expected;
        std::sort(seen.begin(), seen.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected);
    }
}

// ---------------------------------------------------------------- after a reshuffle

TEST_F(PanelGamePhasesTest, AfterTheReshuffleJumpsThePiecesAreSnappedAndAStepFollows) {
    PanelGame& b = phase_board();
    SymbolSprite* s = b.symbol_sprites[3][3];
    s->do_jump(b.cell_center(3, 3) + eng::Vec2{3, 4});
    const std::int64_t steps = targets().clear_steps;
    b.do_wait_jump_then_clear();
    step_seconds(0.3);
    EXPECT_EQ(targets().clear_steps, steps);  // still jumping: waits in steps of 0.1 s
    const double waited = seconds_until([&] { return targets().clear_steps > steps; }, 2);
    EXPECT_GT(waited, 0);
    EXPECT_FALSE(s->jumping);
    step_seconds(0.1);
    EXPECT_EQ(s->position(), b.cell_center(3, 3));
}

}  // namespace
