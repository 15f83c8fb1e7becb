// The clear step: the next step by what the step ran, the hand-over to the fall, the steps
// that do nothing, the board shake and the targets met.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/TUI.h"
#include "platform/engine/Files.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "rules/BoardRules.h"
#include "tests/board/BoardMoveFixture.h"

namespace {

using boardtest::BoardMoveFixture;

class PanelGameClearTest : public BoardMoveFixture {
protected:
    // Seconds from now to the next clear step, -1 when none comes within 4 s.
    double next_step() {
        const std::int64_t steps = targets().clear_steps;
        return seconds_until([this, steps] { return targets().clear_steps > steps; });
    }
    // The step's own delayed calls still wait on the board's root (or the fall has begun).
    bool handed_over() const { return board->drop_mode || board->board_root->running_actions().empty(); }

    static ToolNeeding need(ToolKind kind, CellPos pos, int pass = 0) {
        ToolNeeding t(kind);
        t.pos = pos;
        t.colour = 1;
        t.pass = pass;
        return t;
    }
};

// After the activations of a group ran, the next step waits for their effects; with none
// left the step hands over to the fall after 0.33 s.
TEST_F(PanelGameClearTest, NextStepWaitsByTheGroupThatRan) {
    struct Case {
        const char* name;
        std::vector<ToolNeeding> queue;
        bool whole_board;
        double next;  // -1: no next step
    };
    ToolNeeding colour = need(tool_kind::same_colour, {4, 4});
    colour.aim_colour = 2;
    ToolNeeding fish = need(tool_kind::fish, {4, 4});
    fish.fish_colour = 1;
    const Case cases[] = {
        {"nothing queued", {}, false, -1},
        {"a row", {need(tool_kind::row, {4, 4})}, false, 0.2},
        {"a bomb", {need(tool_kind::bomb_3x3, {4, 4})}, false, 0.2},
        {"a three-row cross on its first pass", {need(tool_kind::three_rows, {4, 4}, 1)}, false, 0.2},
        {"a three-column cross on its second pass", {need(tool_kind::three_cols, {4, 4}, 2)}, false, 0.75},
        {"a colour bomb", {colour}, false, 1.7},
        {"a fish", {fish}, false, 0.9},
        {"the whole-board colour bomb", {}, true, 0.4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PanelGame& b = board_of(plain_grid());
        model().tool_queue = k.queue;
        if (k.whole_board) {
            model().board_tool->kind = tool_kind::whole_board;
            model().board_tool->cells = {{0, 0}, {1, 1}};
        }
        b.do_clear(clear_action::swap);
        EXPECT_EQ(targets().clear_steps, 1);
        EXPECT_TRUE(b.input_locked);
        if (k.next < 0) {
            // The hand-over waits 0.33 s, then no further step follows.
            step_seconds(0.3);
            EXPECT_FALSE(handed_over());
            step_seconds(0.05);
            EXPECT_TRUE(handed_over());
            EXPECT_EQ(next_step(), -1);
        } else {
            EXPECT_NEAR(next_step(), k.next, 1.5 / 60);
        }
    }
}

// A cascade that queued a fish and a colour bomb runs the colour aims first and the fish in
// the step after; a cross runs twice, turned the other way on its second pass.
TEST_F(PanelGameClearTest, GroupsRunOneWaveEachInTheirOrder) {
    PanelGame& b = board_of(plain_grid());
    ToolNeeding colour = need(tool_kind::same_colour, {2, 2});
    colour.aim_colour = 3;
    ToolNeeding fish = need(tool_kind::fish, {6, 6});
    fish.fish_colour = 1;
    model().tool_queue = {fish, colour, need(tool_kind::three_rows, {4, 4}, 1)};

    b.do_clear(clear_action::swap);
    // The cross ran (ordinary group); it waits for its second pass as three columns.
    ASSERT_EQ(model().tool_queue.size(), 3u);
    EXPECT_EQ(model().tool_queue[2].kind, tool_kind::three_cols);
    EXPECT_EQ(model().tool_queue[2].pass, 2);
    EXPECT_NEAR(next_step(), 0.2, 1.5 / 60);
    // Its second pass, then the colour aims, then the fish.
    EXPECT_EQ(model().tool_queue.size(), 2u);
    EXPECT_NEAR(next_step(), 0.75, 1.5 / 60);
    ASSERT_EQ(model().tool_queue.size(), 1u);
    EXPECT_EQ(model().tool_queue[0].kind, tool_kind::fish);
    EXPECT_NEAR(next_step(), 1.7, 1.5 / 60);
    EXPECT_TRUE(model().tool_queue.empty());
    EXPECT_NEAR(next_step(), 0.9, 1.5 / 60);
    EXPECT_EQ(next_step(), -1);
}

TEST_F(PanelGameClearTest, AStepDoesNothingWhileSuspendedOrSkipped) {
    PanelGame& b = board_of(plain_grid());
    model().clearings[4][4].of_add_hit(clear_code::plain);
    b.suspend_count = 1;
    b.do_clear(clear_action::swap);
    host.skip_bonus_answer = true;
    b.suspend_count = 0;
    b.do_clear(clear_action::swap);
    EXPECT_EQ(targets().clear_steps, 0);
    EXPECT_FALSE(b.input_locked);
    EXPECT_GE(cell({4, 4}).kind, 0);
    EXPECT_TRUE(b.board_root->running_actions().empty());
}

// The step after a full-screen blast (action 19) holds the hand-over 1.2 s; a push wave
// still running holds it 0.5 s.
TEST_F(PanelGameClearTest, HandOverWaitsForTheBlastAndThePushWave) {
    PanelGame& b = board_of(plain_grid());
    b.do_clear(clear_action::full_screen);
    step_seconds(1.15);
    EXPECT_FALSE(handed_over());
    step_seconds(0.1);
    EXPECT_TRUE(handed_over());

    PanelGame& pushed = board_of(plain_grid());
    pushed.symbol_sprites[3][3]->pushed = true;
    pushed.do_clear(clear_action::swap);
    step_seconds(0.45);
    EXPECT_FALSE(handed_over());
    step_seconds(0.1);
    EXPECT_TRUE(handed_over());
}

TEST_F(PanelGameClearTest, MetTargetsTurnTheRefillPlainAndTheGirlCheersTheWin) {
    PanelGame& b = board_of(plain_grid());
    g->level_passed = false;
    targets().need_score = 1;
    model().clearings[4][4].of_add_hit(clear_code::plain);
    b.do_clear(clear_action::swap);
    EXPECT_TRUE(g->level_passed);
    EXPECT_EQ(host.count("of_girl_win"), 1);
    g->level_passed = false;
}

// Two big combinations within two seconds shake the board once, each shake after its
// combination's lead.
TEST_F(PanelGameClearTest, BigCombinationsShakeTheBoardAtMostEveryTwoSeconds) {
    Grid grid = plain_grid();
    grid[4][4] = "1r";
    grid[4][5] = "2b";
    grid[6][4] = "1r";
    grid[6][5] = "2c";
    PanelGame& b = board_of(grid);
    step_seconds(2.1);  // the board counts a shake at its construction
    eng::ScriptedRandom draws({}, 0);
    EXPECT_FLOAT_EQ(b.play_big_tool_effect({4, 4}, {4, 5}, clear_action::line_bomb), 2.0f);
    EXPECT_FLOAT_EQ(b.play_big_tool_effect({6, 4}, {6, 5}, clear_action::line_line), 0.8f);
    EXPECT_EQ(b.board_root->running_actions().size(), 1u);
    auto off_by = [&b] { return std::abs(b.board_root->x()) + std::abs(b.board_root->y()); };
    step_seconds(1.75);
    EXPECT_EQ(off_by(), 0);
    step_seconds(0.1);
    EXPECT_GT(off_by(), 0.5);
    step_seconds(0.6);
    EXPECT_NEAR(off_by(), 0, 1e-3);
    // Both pieces of each pair made way for the start effect.
    EXPECT_FALSE(b.symbol_sprites[4][4]->visible());
    EXPECT_FALSE(b.symbol_sprites[6][5]->visible());
    // A plain swap and a move off the board play nothing.
    EXPECT_FLOAT_EQ(b.play_big_tool_effect({1, 1}, {1, 2}, clear_action::swap), 0.3f);
    EXPECT_FLOAT_EQ(b.play_big_tool_effect({1, 1}, {1, 9}, clear_action::line_line), 0.3f);
    EXPECT_TRUE(b.symbol_sprites[1][1]->visible());
}

// The start movie of line + bomb shows the two real pieces in its slots: the line's picture
// in both bomb slots and the bomb's in the line slot, whichever cell held which.
TEST_F(PanelGameClearTest, TheBombAndLineStartMovieIsDressedWithThePieces) {
    const std::string root = dir_ + "/movies";
    std::filesystem::create_directories(root + "/csb/tessarune_effect_2021");
    std::ofstream(root + "/csb/tessarune_effect_2021/eff_bomb_line_x.csb.json") << R"({
      "format": "tovgame-layout", "version": 1,
      "root": {"kind": "Node", "name": "eff_bomb_line", "children": [
        {"kind": "Node", "name": "node_pieces", "children": [
          {"kind": "Sprite", "name": "symbol_effect_bomb1", "position": [-50, 0]},
          {"kind": "Sprite", "name": "symbol_effect_bomb2", "position": [50, 0]},
          {"kind": "Sprite", "name": "symbol_effect_line", "position": [0, 40]}]}]},
      "timeline": {"length": 60, "tracks": []}})";
    eng::files::add_asset_root(root);

    for (const bool line_first : {true, false}) {
        SCOPED_TRACE(line_first ? "line swapped onto the bomb" : "bomb swapped onto the line");
        Grid grid = plain_grid();
        grid[4][4] = line_first ? "1r" : "2b";
        grid[4][5] = line_first ? "2b" : "1r";
        PanelGame& b = board_of(grid);
        const std::size_t before = b.effect_layer->child_count();
        EXPECT_FLOAT_EQ(b.play_big_tool_effect({4, 4}, {4, 5}, clear_action::line_bomb), 2.0f);
        ASSERT_EQ(b.effect_layer->child_count(), before + 1);
        eng::Node* movie = b.effect_layer->children().back();
        EXPECT_EQ(movie->position(), b.cell_center(4, 5));
        EXPECT_FLOAT_EQ(movie->scale(), 1.5f * b.sprite_scale.x);
        eng::Node* pieces = TUI::of_find_by_name(movie, "node_pieces");
        ASSERT_NE(pieces, nullptr);
        std::vector<std::string> dressed;
        for (eng::Node* child : pieces->children()) {
            if (child->name().rfind("symbol_effect_", 0) == 0) {
                EXPECT_FALSE(child->visible());
                continue;
            }
            auto* sprite = static_cast<eng::Sprite*>(child);
            dressed.push_back(sprite->frame_name() + "@" + std::to_string(int(sprite->x())) + "," +
                              std::to_string(int(sprite->y())));
        }
        EXPECT_EQ(dressed, (std::vector<std::string>{"row1.png@-50,0", "row1.png@50,0", "bomb2.png@0,40"}));
        // The movie removes itself when its timeline ends.
        step_seconds(1.1);
        EXPECT_EQ(b.effect_layer->child_count(), before);
    }
}

}  // namespace
