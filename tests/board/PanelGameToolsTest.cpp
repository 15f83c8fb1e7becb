// Special activations, charge and factories on the board: the wheel paths and wheel runs,
// the two passes of a cross, the board shake, the whole-board colour bomb, the full-screen
// blast of a cake, charge stones, the charge bar, colour factories and the video gift box.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/BoardEffects.h"
#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/Random.h"
#include "platform/java/JavaStandIn.h"
#include "platform/skeleton/SkeletonNode.h"
#include "rules/BoardRules.h"
#include "tests/board/BoardMoveFixture.h"

namespace {

using boardtest::BoardMoveFixture;
using testsupport::BoardPicture;

// One frame and a half: what a step may be late on the 1/60 s clock.
constexpr double kFrameSlack = 1.5 / 60;

std::string cells_text(const std::vector<CellPos>& cells) {
    std::string out;
    for (const CellPos& p : cells) out += (out.empty() ? "" : " ") + std::to_string(p.row) + "," + std::to_string(p.col);
    return out;
}

class PanelGameToolsTest : public BoardMoveFixture {
protected:
    void SetUp() override {
        BoardMoveFixture::SetUp();
        PlayerItems& items = *g->player_items;
        saved_charge_ = {items.charge_enabled, items.charge_need, items.charge_count, items.charge_tool,
                         items.charge_color};
    }
    void TearDown() override {
        PlayerItems& items = *g->player_items;
        items.charge_enabled = saved_charge_.enabled;
        items.charge_need = saved_charge_.need;
        items.charge_count = saved_charge_.count;
        items.charge_tool = saved_charge_.tool;
        items.charge_color = saved_charge_.colour;
        BoardMoveFixture::TearDown();
    }

    PlayerItems& items() { return *g->player_items; }

    // Writes a token into a cell and rebuilds its sprites.
    void put(CellPos p, const std::string& token) {
        BoardPicture::set_token(cell(p), token);
        board->of_init_symbol_single(p.row, p.col);
    }
    // An obstacle of kind 9 with its sub-kind, colour and hit points, rebuilt.
    void obstacle(CellPos p, int sub_kind, int colour, int hp) {
        BoardPicture::set_token(cell(p), "X");
        cell(p).sub_kind = sub_kind;
        cell(p).obstacle_color = colour;
        cell(p).hp = hp;
        board->of_init_symbol_single(p.row, p.col);
    }
    // Queues a wheel run with its sprite, as the apply does; the sprite is held for the test.
    eng::RefPtr<eng::Node> queue_wheel(ToolKind kind, CellPos at, int direction) {
        ToolNeeding wheel(kind);
        wheel.pos = at;
        wheel.colour = cell(at).kind;
        wheel.extra = direction;
        eng::Node* sprite = board->effects->of_create_wheel(at);
        wheel.extra_ref = sprite;
        model().tool_queue_next.push_back(wheel);
        return sprite;
    }
    static double now() { return eng::clock().now(); }
    // Seconds from now to the next clear step, -1 when none comes within `limit`.
    double next_step(double limit = 6) {
        const std::int64_t steps = targets().clear_steps;
        return seconds_until([this, steps] { return targets().clear_steps > steps; }, limit);
    }
    int cells_with_hits() { return model().of_count_cells_with_hits(); }
    std::string hits(CellPos p) {
        std::string out;
        for (ClearCode c : model().clearings[p.row][p.col].hits) out += (out.empty() ? "" : "+") + std::to_string(c);
        return out;
    }
    bool played(const std::vector<std::string>& sounds, const std::string& path) {
        return std::count(sounds.begin(), sounds.end(), path) > 0;
    }

private:
    struct {
        bool enabled;
        int need, count, tool, colour;
    } saved_charge_{};
};

// ---------------------------------------------------------------- wheels

// The cells a wheel rolls through, starting with its own, on a board of 4 rows and 5
// columns: a kind-18 wheel two cells (fewer at an edge), the others once round the row or
// column, wrapping at the edge.
TEST_F(PanelGameToolsTest, WheelPathByKindAndDirection) {
    struct Case {
        const char* name;
        ToolKind kind;
        CellPos from;
        int direction;
        const char* path;
    };
    const Case cases[] = {
        {"two to the left", 18, {1, 2}, 1, "1,2 1,1 1,0"},
        {"one to the left edge", 18, {1, 1}, 1, "1,1 1,0"},
        {"two up", 18, {1, 2}, 2, "1,2 2,2 3,2"},
        {"up from the top row", 18, {3, 0}, 2, "3,0"},
        {"right from the last column", 18, {0, 4}, 3, "0,4"},
        {"one down to the bottom", 18, {1, 3}, 4, "1,3 0,3"},
        {"round the row leftwards", 19, {2, 2}, 1, "2,2 2,1 2,0 2,4 2,3"},
        {"round the column upwards", 21, {1, 3}, 2, "1,3 2,3 3,3 0,3"},
        {"round the row rightwards from the last column", 23, {0, 4}, 3, "0,4 0,0 0,1 0,2 0,3"},
        {"round the column downwards from a corner", 20, {0, 0}, 4, "0,0 3,0 2,0 1,0"},
        {"from the top corner leftwards", 22, {3, 0}, 1, "3,0 3,4 3,3 3,2 3,1"},
        {"an unknown direction", 22, {1, 1}, 5, "1,1"},
        {"not a wheel", 17, {1, 1}, 1, "1,1"},
        {"a wheel off the board", 18, {1, 6}, 1, "1,4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cells_text(PanelGame::of_wheel_path(c.from, c.kind, c.direction, 4, 5)), c.path);
    }
}

// A wheel rolls half a second a cell after turning for 0.1 s; every plain symbol it reaches
// takes its special, and 0.2 s after the last cell the cascade goes on. A wheel with no cell
// to reach (at an edge, rolling outwards) lets the cascade go on at once.
TEST_F(PanelGameToolsTest, AWheelResumesTheCascadeAfterItsLastCell) {
    struct Case {
        const char* name;
        ToolKind kind;
        CellPos at;
        int direction;
        int cells;
        CellPos first;   // the first cell reached
        int special;     // what it becomes
    };
    const Case cases[] = {
        {"two cells leftwards", 18, {4, 4}, 1, 2, {4, 3}, special_kind::column},
        {"two cells upwards", 18, {4, 4}, 2, 2, {5, 4}, special_kind::row},
        {"left edge, rolling out", 18, {4, 0}, 1, 0, {}, 0},
        {"bottom edge, rolling out", 18, {0, 4}, 4, 0, {}, 0},
        {"top edge, rolling out", 18, {8, 4}, 2, 0, {}, 0},
        {"one from the right edge", 18, {4, 7}, 3, 1, {4, 8}, special_kind::column},
        {"bottom-left corner round its row", 19, {0, 0}, 1, 8, {0, 8}, special_kind::column},
        {"top-right corner round its column", 20, {8, 8}, 2, 8, {0, 8}, special_kind::bomb},
        {"bottom-right corner, a fish wheel", 22, {0, 8}, 4, 8, {8, 8}, special_kind::fish},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelGame& b = board_of(plain_grid());
        const eng::RefPtr<eng::Node> wheel = queue_wheel(c.kind, c.at, c.direction);
        ASSERT_NE(wheel.get(), nullptr);
        const double start = now();
        EXPECT_EQ(b.do_wheel_tool_run(), 1);
        EXPECT_TRUE(model().tool_queue_next.empty());
        EXPECT_EQ(b.wheel_cells_pending, c.cells);
        if (c.cells > 0) {
            step_seconds(0.6);
            EXPECT_EQ(cell(c.first).special, c.special);
            EXPECT_EQ(hits(c.first), "1");
            EXPECT_EQ(b.wheel_cells_pending, c.cells - 1);
        }
        ASSERT_GE(next_step(), 0);
        EXPECT_NEAR(now() - start, (c.cells > 0 ? 0.1 + 0.5 * c.cells : 0) + 0.2, kFrameSlack);
        EXPECT_EQ(b.wheel_cells_pending, 0);
        // The wheel sprite has gone; a wheel that changed nothing leaves the cascade at that.
        EXPECT_EQ(wheel->parent(), nullptr);
        if (c.cells == 0) {
            EXPECT_EQ(next_step(1), -1);
        }
    }
}

// A cell that holds a special, a locked piece or an obstacle is rolled over unchanged but
// still counts; an entry of the wheel queue that is no wheel is dropped with its sprite and
// lets the turn go on.
TEST_F(PanelGameToolsTest, AWheelCountsTheCellsItCannotChange) {
    Grid grid = plain_grid();
    grid[4][3] = "2r";
    grid[4][2] = "1@";
    grid[4][1] = "X";
    PanelGame& b = board_of(grid);
    queue_wheel(19, {4, 4}, 1);
    const double start = now();
    ASSERT_EQ(b.do_wheel_tool_run(), 1);
    EXPECT_EQ(b.wheel_cells_pending, 8);
    step_seconds(0.1 + 1.5 + 0.01);
    EXPECT_EQ(b.wheel_cells_pending, 5);
    EXPECT_EQ(cell({4, 3}).special, special_kind::row);
    EXPECT_EQ(cell({4, 2}).special, special_kind::none);
    EXPECT_EQ(hits({4, 3}), "");
    EXPECT_EQ(hits({4, 2}), "");
    EXPECT_EQ(hits({4, 1}), "");
    ASSERT_GE(next_step(), 0);
    EXPECT_NEAR(now() - start, 0.1 + 4 + 0.2, kFrameSlack);

    PanelGame& again = board_of(plain_grid());
    const std::size_t layer_children = again.effect_layer->child_count();
    queue_wheel(tool_kind::bomb_3x3, {4, 4}, 1);
    EXPECT_EQ(again.do_wheel_tool_run(), 0);
    EXPECT_TRUE(model().tool_queue_next.empty());
    EXPECT_EQ(again.effect_layer->child_count(), layer_children);
    EXPECT_EQ(again.do_wheel_tool_run(), 0);
    EXPECT_EQ(next_step(1), -1);
}

// ---------------------------------------------------------------- the ordinary queue

// A three-row or three-column cross goes off twice: its first pass stays queued turned the
// other way with pass 2, its second pass leaves the queue.
TEST_F(PanelGameToolsTest, ACrossRunsItsSecondPassTurned) {
    struct Case {
        ToolKind kind;
        int pass;
        ToolKind next_kind;  // 0: gone
        const char* lines;   // the rows (three rows) or columns (three columns) it hit
    };
    const Case cases[] = {
        {tool_kind::three_rows, 1, tool_kind::three_cols, "345"},
        {tool_kind::three_cols, 1, tool_kind::three_rows, "345"},
        {tool_kind::three_rows, 2, 0, "345"},
        {tool_kind::three_cols, 2, 0, "345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " pass " + std::to_string(c.pass));
        PanelGame& b = board_of(plain_grid());
        ToolNeeding cross(c.kind);
        cross.pos = {4, 4};
        cross.colour = 1;
        cross.pass = c.pass;
        model().tool_queue = {cross};
        EXPECT_EQ(b.do_tool_needing_run(1), 1);
        if (c.next_kind == 0) {
            EXPECT_TRUE(model().tool_queue.empty());
        } else {
            ASSERT_EQ(model().tool_queue.size(), 1u);
            EXPECT_EQ(model().tool_queue[0].kind, c.next_kind);
            EXPECT_EQ(model().tool_queue[0].pass, 2);
        }
        // The rules wrote the hits of the pass that ran, across the board in its direction.
        const bool rows = c.kind == tool_kind::three_rows;
        std::string lines;
        for (int line = 0; line < 9; ++line) {
            int hit = 0;
            for (int along = 0; along < 9; ++along)
                hit += !model().clearings[rows ? line : along][rows ? along : line].hits.empty();
            if (hit >= 8) lines += std::to_string(line);
        }
        EXPECT_EQ(lines, c.lines);
    }
}

// Bombs and the whole board shake the board 0.1 s after they go off, at most once every 2 s;
// other kinds never shake it.
TEST_F(PanelGameToolsTest, ActivationsShakeTheBoardAtMostEveryTwoSeconds) {
    struct Case {
        ToolKind kind;
        bool shakes;
        double lead;  // the whole board's push wave shakes at once
    };
    const Case cases[] = {{tool_kind::bomb_3x3, true, 0.1},    {tool_kind::bomb_5x5, true, 0.1},
                          {tool_kind::whole_board, true, 0},    {tool_kind::row, false, 0},
                          {tool_kind::bomb_small, false, 0},    {tool_kind::three_rows, false, 0}};
    auto run = [this](ToolKind kind) {
        ToolNeeding need(kind);
        need.pos = {4, 4};
        need.colour = 1;
        need.pass = 2;
        model().tool_queue = {need};
        board->do_tool_needing_run(1);
    };
    auto moved = [this] { return board->board_root->position() != eng::Vec2{0, 0}; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        PanelGame& b = board_of(plain_grid());
        step_seconds(2.1);  // the board counts a shake when it is built
        const double built = b.last_shake_time;
        run(c.kind);
        EXPECT_EQ(b.last_shake_time != built, c.shakes);
        step_seconds(0.05);
        EXPECT_EQ(moved(), c.shakes && c.lead == 0);
        step_seconds(0.1);
        EXPECT_EQ(moved(), c.shakes);
        if (!c.shakes) continue;
        // Back in place after its 0.5 s shake; 1 s after the first no second shake, 2 s
        // after it a second.
        const double first = b.last_shake_time;
        step_seconds(0.55);
        EXPECT_NEAR(b.board_root->x(), 0, 1e-3);
        EXPECT_NEAR(b.board_root->y(), 0, 1e-3);
        step_seconds(0.3);
        run(c.kind);
        EXPECT_EQ(b.last_shake_time, first);
        step_seconds(1.05);
        run(c.kind);
        EXPECT_GT(b.last_shake_time, first + 2);
    }
}

// ---------------------------------------------------------------- colour bomb + colour bomb

// Two colour bombs swapped: every piece that can match is aimed at, timed by its distance
// from the swap, the activation is spent and the chain ends with the hand-over instead of
// running the whole board again every 0.4 s.
TEST_F(PanelGameToolsTest, TwoColourBombsClearTheBoardOnceAndTheChainEnds) {
    Grid grid = plain_grid();
    grid[4][4] = "S";
    grid[4][5] = "S";
    grid[0][0] = "G";
    PanelGame& b = board_of(grid);
    drag({4, 4}, {4, 5});
    ASSERT_TRUE(b.input_locked);
    ASSERT_EQ(model().board_tool->kind, tool_kind::whole_board);
    const std::size_t listed = model().board_tool->cells.size();
    EXPECT_EQ(listed, 9u * 9u - 3u);  // every piece but the two bombs and the goods
    new_sounds();

    // The first step (2.0 s after the move) takes the two bombs and runs the whole board.
    EXPECT_NEAR(next_step(), 2.0, kFrameSlack);
    EXPECT_EQ(model().board_tool->kind, tool_kind::none);
    EXPECT_TRUE(model().board_tool->cells.empty());
    EXPECT_EQ(hits({8, 0}), "5");
    EXPECT_EQ(hits({0, 0}), "");
    // Nearer cells go first: a neighbour of the swap at once, a far corner later.
    EXPECT_FLOAT_EQ(model().clearings[4][3].delay, 0);
    EXPECT_GT(model().clearings[8][0].delay, model().clearings[6][4].delay);
    EXPECT_GT(model().clearings[6][4].delay, 0);
    const std::vector<std::string> sounds = new_sounds();
    EXPECT_TRUE(played(sounds, "quillopaz_sound/sound_tool_samesame.mp3"));

    // 0.4 s later the hits are applied; then the chain hands over and no step follows.
    EXPECT_NEAR(next_step(), 0.4, kFrameSlack);
    EXPECT_EQ(cell({8, 0}).kind, cell_kind::empty);
    EXPECT_EQ(cell({0, 0}).kind, cell_kind::goods_a);
    EXPECT_EQ(cells_with_hits(), 0);
    EXPECT_EQ(next_step(3), -1);
    EXPECT_TRUE(played(new_sounds(), "quillopaz_sound/word/word_cool.mp3"));
}

// ---------------------------------------------------------------- the full-screen blast

// A marked cake: its stones take their removal hit, every other board cell a blast hit timed
// from the cake's middle; the board is held for 2.3 s, then released and the blast's own
// step runs, whose hand-over waits at least 1.2 s.
TEST_F(PanelGameToolsTest, TheFullScreenBlastHoldsTheBoardFor2Point3Seconds) {
    for (const bool cake_b : {false, true}) {
        SCOPED_TRACE(cake_b ? "cake B" : "cake A");
        PanelGame& b = board_of(plain_grid());
        const int first = cake_b ? obstacle_kind::cake_b_first : obstacle_kind::cake_a_first;
        const CellPos quarters[4] = {{3, 3}, {4, 3}, {4, 4}, {3, 4}};
        for (int i = 0; i < 4; ++i) {
            obstacle(quarters[i], first + i, -1, 1);
            cell(quarters[i]).block_marked = true;
        }
        b.do_power_full_screen();
        const std::string removal = cake_b ? "10" : "8";
        for (const CellPos& q : quarters) EXPECT_EQ(hits(q), removal);
        EXPECT_EQ(hits({0, 0}), "8");
        EXPECT_EQ(hits({8, 8}), "8");
        EXPECT_EQ(cells_with_hits(), 81);
        EXPECT_GT(model().clearings[8][8].delay, model().clearings[5][5].delay);
        EXPECT_EQ(b.suspend_count, 1);

        // Held: a step asked for meanwhile does nothing.
        b.do_clear(clear_action::swap);
        EXPECT_EQ(targets().clear_steps, 0);
        step_seconds(2.25);
        EXPECT_EQ(b.suspend_count, 1);
        EXPECT_EQ(targets().clear_steps, 0);
        step_seconds(0.1);
        EXPECT_EQ(b.suspend_count, 0);
        EXPECT_EQ(targets().clear_steps, 1);
        EXPECT_EQ(cell({0, 0}).kind, cell_kind::empty);
        // The blast's step hands over no sooner than 1.2 s.
        step_seconds(1.1);
        EXPECT_FALSE(b.board_root->running_actions().empty());
    }
}

// ---------------------------------------------------------------- charge stones

// The ring of a stone shows how much of the need it has taken; only a charged stone shows a
// full ring.
TEST_F(PanelGameToolsTest, AChargeStoneRingShowsItsCharge) {
    struct Case {
        int need_setting;
        int hp;
        float percent;
    };
    const Case cases[] = {{100, 101, 0}, {100, 51, 50}, {100, 2, 98}, {100, 1, 100}, {4, 2, 75},
                          {0, 7, 100},   {100, 300, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.need_setting) + " / " + std::to_string(c.hp));
        PanelGame& b = board_of(plain_grid());
        model().charge_screen_tool_need = c.need_setting;
        obstacle({2, 2}, obstacle_kind::charge, 1, c.hp);
        b.of_charge_stone_progress_refresh(2, 2);
        auto* ring = eng::as<eng::ProgressTimer>(TUI::of_find_by_name(b.symbol_at(2, 2), PanelGame::kChargeBarName));
        ASSERT_NE(ring, nullptr);
        EXPECT_FLOAT_EQ(ring->percentage(), c.percent);
    }
}

// A charged stone (need 1) fires: its cell empties, its tool strikes 2.5 s later and the next
// clear step comes 0.3 s after that. Stones still collecting do not fire.
TEST_F(PanelGameToolsTest, AChargedStoneFiresItsTool) {
    struct Case {
        int tool;
        std::vector<CellPos> hit;
        std::vector<CellPos> spared;
        int hits_each;
    };
    const Case cases[] = {
        {special_kind::row, {{3, 0}, {3, 8}, {3, 4}}, {{2, 5}, {4, 5}}, 1},
        {special_kind::column, {{0, 5}, {8, 5}, {2, 5}}, {{3, 4}, {3, 6}}, 1},
        {special_kind::bomb, {{2, 4}, {4, 6}, {3, 4}}, {{1, 5}, {3, 7}}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        PanelGame& b = board_of(plain_grid());
        obstacle({1, 1}, obstacle_kind::charge, 2, 3);
        obstacle({3, 5}, obstacle_kind::charge, 2, 1);
        cell({3, 5}).charge_tool = c.tool;
        EXPECT_EQ(b.do_charge_stone_fire(), 1);
        const double start = now();
        EXPECT_EQ(cell({3, 5}).kind, cell_kind::empty);
        EXPECT_EQ(cell({1, 1}).hp, 3);
        EXPECT_NE(b.symbol_at(3, 5), nullptr);  // shown until its tool has struck
        step_seconds(2.45);
        EXPECT_EQ(cells_with_hits(), 0);
        step_seconds(0.1);
        for (const CellPos& p : c.hit) EXPECT_EQ(model().clearings[p.row][p.col].hits.size(), std::size_t(c.hits_each));
        for (const CellPos& p : c.spared) EXPECT_EQ(hits(p), "");
        ASSERT_GE(next_step(), 0);
        EXPECT_NEAR(now() - start, 2.8, kFrameSlack);
        EXPECT_EQ(b.symbol_at(3, 5), nullptr);
    }
    PanelGame& idle = board_of(plain_grid());
    obstacle({1, 1}, obstacle_kind::charge, 2, 2);
    EXPECT_EQ(idle.do_charge_stone_fire(), 0);
}

// ---------------------------------------------------------------- the charge bar

// A special's charge is its group size squared, and the bar never holds more than four times
// its need; a full bar on an idle board starts a clear step at once, one on a busy board
// waits for the cascade's hand-over.
TEST_F(PanelGameToolsTest, TheChargeBarIsCappedAtFourTimesItsNeed) {
    struct Case {
        int need, start, value, after;
    };
    const Case cases[] = {{10, 0, 3, 9}, {10, 0, 7, 40}, {10, 38, 2, 40}, {10, 40, 1, 40}, {150, 100, 5, 125},
                          {10, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.value) + "^2 of " + std::to_string(c.need));
        PanelGame& b = board_of(plain_grid());
        b.input_locked = true;
        host.clear();
        items().charge_need = c.need;
        items().charge_count = c.start;
        b.do_charge_add(4, 4, c.value);
        EXPECT_EQ(items().charge_count, c.after);
        EXPECT_EQ(host.count("of_refresh_charge_bar"), 1);
        EXPECT_EQ(targets().clear_steps, 0);
    }

    // On an idle board the step runs at once, and its hand-over drops the gift.
    PanelGame& b = board_of(plain_grid());
    items().charge_need = 10;
    items().charge_count = 8;
    items().charge_tool = special_kind::fish;
    items().charge_color = 2;
    b.do_charge_add(4, 4, 1);
    EXPECT_EQ(targets().clear_steps, 0);
    b.do_charge_add(4, 4, 1);
    EXPECT_EQ(targets().clear_steps, 1);
    EXPECT_EQ(items().charge_count, 0);
    int fish = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) fish += cell({r, c}).special == special_kind::fish && cell({r, c}).kind == 2;
    EXPECT_EQ(fish, 1);
}

// A new special's charge flies 1 s to the bar and is added there; not in the level set
// "100" and not in a level without a bar.
TEST_F(PanelGameToolsTest, ANewSpecialsChargeFliesToTheBar) {
    PanelGame& b = board_of(plain_grid());
    items().charge_enabled = true;
    items().charge_need = 100;
    items().charge_count = 0;
    b.of_charge_fly_to_bar(4, 4, 4);
    step_seconds(0.95);
    EXPECT_EQ(items().charge_count, 0);
    step_seconds(0.1);
    EXPECT_EQ(items().charge_count, 16);

    items().charge_enabled = false;
    b.of_charge_fly_to_bar(4, 4, 4);
    g->level_model_id = "100";
    items().charge_enabled = true;
    b.of_charge_fly_to_bar(4, 4, 4);
    step_seconds(1.5);
    EXPECT_EQ(items().charge_count, 16);
}

// A full bar drops the level's gift onto a free cell at the hand-over: the charge drops by
// the need, the cell holds the gift at once and shows it when the flight lands.
TEST_F(PanelGameToolsTest, AFullBarDropsItsGift) {
    Grid grid = plain_grid();
    for (auto& line : grid)
        for (auto& token : line) token += "@";  // locked: no cell takes a gift
    grid[6][2] = "3";
    PanelGame& b = board_of(grid);
    items().charge_need = 10;
    items().charge_count = 25;
    items().charge_tool = special_kind::bomb;
    items().charge_color = 1;
    float delay = 0.33f;
    EXPECT_EQ(b.do_charge_full_create(delay), 1);
    EXPECT_FLOAT_EQ(delay, 1.6f);
    EXPECT_EQ(items().charge_count, 15);
    EXPECT_EQ(cell({6, 2}).kind, 1);
    EXPECT_EQ(cell({6, 2}).special, special_kind::bomb);
    EXPECT_EQ(cell({6, 2}).special_state, 1);
    EXPECT_EQ(b.pending_flights, 1);
    // The only free cell is taken: the next full bar has nowhere to go and keeps its charge.
    EXPECT_EQ(b.do_charge_full_create(delay), 0);
    EXPECT_EQ(items().charge_count, 15);
    items().charge_count = 9;
    EXPECT_EQ(b.do_charge_full_create(delay), 0);
}

// ---------------------------------------------------------------- colour factories

// Two full factories in one step share their marks: with five free cells the first takes
// four and the second the last one, never one of the first's.
TEST_F(PanelGameToolsTest, TwoFactoriesNeverPickOneCell) {
    Grid grid = plain_grid();
    for (auto& line : grid)
        for (auto& token : line) token += "@";
    const std::vector<CellPos> free_cells = {{0, 3}, {2, 7}, {5, 5}, {7, 1}, {8, 8}};
    for (const CellPos& p : free_cells) grid[p.row][p.col] = "2";
    PanelGame& b = board_of(grid);
    obstacle({1, 1}, obstacle_kind::factory, 0, 1);
    obstacle({6, 6}, obstacle_kind::factory, 1, 1);
    obstacle({3, 3}, obstacle_kind::factory, 3, 2);  // not full yet
    const std::size_t layer_children = b.effect_layer->child_count();
    new_sounds();

    float delay = 0.33f;
    EXPECT_TRUE(b.do_clear_factory_create(delay));
    EXPECT_FLOAT_EQ(delay, 0.7f);
    int zeros = 0, ones = 0;
    for (const CellPos& p : free_cells) {
        zeros += cell(p).kind == 0;
        ones += cell(p).kind == 1;
        EXPECT_EQ(cell(p).special, special_kind::none);
    }
    EXPECT_EQ(zeros, 4);
    EXPECT_EQ(ones, 1);
    EXPECT_EQ(cell({1, 1}).hp, 4);
    EXPECT_EQ(cell({6, 6}).hp, 4);
    EXPECT_EQ(cell({3, 3}).hp, 2);
    EXPECT_EQ(b.pending_flights, 5);
    EXPECT_EQ(b.effect_layer->child_count(), layer_children + 5);
    EXPECT_TRUE(played(new_sounds(), "quillopaz_sound/sound_create_factory.mp3"));
    // The symbols land and the pictures go.
    step_seconds(4.5);
    EXPECT_EQ(b.effect_layer->child_count(), layer_children);
    for (const CellPos& p : free_cells) ASSERT_NE(b.symbol_at(p.row, p.col), nullptr);

    float unchanged = 0.33f;
    EXPECT_FALSE(b.do_clear_factory_create(unchanged));
    EXPECT_FLOAT_EQ(unchanged, 0.33f);
}

// ---------------------------------------------------------------- the video gift box

// A new special sends the gift box to its button when the draw is 1 of 3 and a video is
// ready: the offer is tracked every time, the box flies once a level and never before level 5.
TEST_F(PanelGameToolsTest, TheVideoGiftBoxFliesOnceALevelFromLevel5) {
    eng::java::StandInScope java;
    java->answer_long("of_vedio_can_play", 1);
    auto boxes = [this] {
        int n = 0;
        for (eng::Node* child : board->effect_layer->children()) n += eng::is<skel::SkeletonNode>(child);
        return n;
    };
    auto offers = [&java] {
        int n = 0;
        for (const auto& call : java->calls_of("of_satcic_norrel_track"))
            n += call.text.find("n_video_gaming_box_show") != std::string::npos;
        return n;
    };
    struct Case {
        const char* name;
        int level;
        std::vector<int> draws;  // one per new special
        int offered;
        int shown;
    };
    const Case cases[] = {
        {"level 4", 4, {1, 1}, 2, 0},
        {"level 5", 5, {1, 1, 4}, 3, 1},
        {"a miss, then a hit", 9, {0, 2, 7}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelGame& b = board_of(plain_grid());
        eng::Node* button = eng::Node::make();
        button->set_name(PanelGame::kVideoBoxButton);
        eng::Node* slot = eng::Node::make();
        slot->set_name(PanelGame::kVideoBoxParent);
        button->add_child(slot);
        layer->add_child(button);
        g->level = c.level;
        java->clear_calls();
        new_sounds();
        int shown = 0;
        for (int draw : c.draws) {
            eng::ScriptedRandom random({draw});
            b.do_video_active_begin(4, 4);
            EXPECT_EQ(random.used(), 1u);
            shown = std::max(shown, boxes());
        }
        EXPECT_EQ(offers(), c.offered);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(b.video_box_shown, c.shown > 0);
        const std::vector<std::string> sounds = new_sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "quillopaz_sound/sound_gift_get.mp3"), c.shown);
        // The box jumps to its button and goes.
        step_seconds(1.6);
        EXPECT_EQ(boxes(), 0);
        button->remove_from_parent();
    }

    // No button, the green model or the level set "100": no draw, no offer.
    for (const char* what : {"no button", "green model", "set 100"}) {
        SCOPED_TRACE(what);
        PanelGame& b = board_of(plain_grid());
        eng::Node* button = eng::Node::make();
        button->set_name(PanelGame::kVideoBoxButton);
        if (std::string(what) != "no button") layer->add_child(button);
        g->green_model = std::string(what) == "green model";
        if (std::string(what) == "set 100") g->level_model_id = "100";
        g->level = 9;
        java->clear_calls();
        eng::ScriptedRandom random({1});
        b.do_video_active_begin(4, 4);
        EXPECT_EQ(random.used(), 0u);
        EXPECT_EQ(offers(), 0);
        EXPECT_FALSE(b.video_box_shown);
        button->remove_from_parent();
        g->green_model = false;
        g->level_model_id = "001";
    }
}

// ---------------------------------------------------------------- the board going away

// A board deleted while a wheel rolls, factory symbols and a charge gift fly, a charged
// stone waits to strike and the full-screen blast holds it: nothing calls into it afterwards.
TEST_F(PanelGameToolsTest, ABoardDeletedMidFlightIsLeftAlone) {
    Grid grid = plain_grid();
    PanelGame& b = board_of(grid);
    queue_wheel(19, {4, 4}, 3);
    ASSERT_EQ(b.do_wheel_tool_run(), 1);
    obstacle({1, 1}, obstacle_kind::factory, 0, 1);
    obstacle({7, 7}, obstacle_kind::charge, 2, 1);
    cell({7, 7}).charge_tool = special_kind::bomb;
    items().charge_need = 10;
    items().charge_count = 10;
    float delay = 0;
    EXPECT_TRUE(b.do_clear_factory_create(delay));
    EXPECT_EQ(b.do_charge_full_create(delay), 1);
    EXPECT_EQ(b.do_charge_stone_fire(), 1);
    b.do_power_full_screen();
    step_seconds(0.7);
    delete_board();
    step_seconds(6);
    EXPECT_EQ(targets().clear_steps, 0);
}

}  // namespace
