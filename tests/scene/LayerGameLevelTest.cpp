// Level 1 of set 001 played through its scene as the game plays it: the hub starts the
// level, the scene runs, the tutorial's swap is made with a finger through the engine's
// event dispatcher, and the clock runs frame by frame to the turn's end.
//
// The board's swap, clear and fall are still placeholder bodies where this test was
// written, so it checks the routing: the board is handed the touch-down on (3, 5) and, once
// the finger has gone a little way up, the drag towards (4, 5); its frame hook runs, and the
// top panel shows the hub's counters (whatever the turn made of them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ui/TextBMFont.h"
#include "rules/LevelTargets.h"
#include "tests/scene/LayerGameFixture.h"

namespace scenetest {
namespace {

using LayerGameLevelTest = LayerGameTest;

TEST_F(LayerGameLevelTest, TheTutorialSwapOfLevelOneGoesThroughTheLayerToTheBoard) {
    eng::srand(7);
    ASSERT_EQ(hub->of_start(0), 1);
    eng::director().replace_scene(LayerGame::createScene());
    LayerGame* layer = current();
    ASSERT_NE(layer, nullptr);
    const std::vector<CellPos>& swap = g->level_model->help_points;
    ASSERT_EQ(swap.size(), 2u);
    EXPECT_EQ(swap[0], (CellPos{3, 5}));
    EXPECT_EQ(swap[1], (CellPos{4, 5}));
    const std::int64_t moves = g->moves_left;
    EXPECT_EQ(moves, 15);

    tap_target_panel(layer);
    step(0.6);
    ASSERT_TRUE(layer->started);
    EXPECT_TRUE(layer->update_scheduled());
    TouchRecorder board(layer);
    layer->touch_target = &board;

    // The finger goes down on the first cell and slides onto the second in small steps.
    const eng::Vec2 from = centre(layer, swap[0]);
    const eng::Vec2 to = centre(layer, swap[1]);
    down(layer, from);
    for (int k = 1; k <= 6; ++k) {
        eng::director().step_frames(1);
        move(layer, from + (to - from) * (k / 6.0f));
    }
    up(layer, to);
    // The drag is handed over at its threshold, still inside the first cell, pointing up.
    EXPECT_EQ(board.calls, (std::vector<std::string>{"down 3:5", "drag 3:5"}));
    ASSERT_EQ(board.points.size(), 2u);
    EXPECT_EQ(board.points[0], from);
    EXPECT_GT(board.points[1].y - from.y, 0.2f * layer->panel_game->cell_height);
    EXPECT_FLOAT_EQ(board.points[1].x, from.x);

    // To the turn's end and past it.
    step(3.0);
    EXPECT_LE(g->moves_left, moves);
    PanelUp& top = *layer->panel_up;
    EXPECT_EQ(top.label_level->text(), "1");
    EXPECT_EQ(top.label_moves->text(), std::to_string(g->moves_left));
    EXPECT_EQ(top.label_score->text(), std::to_string(g->level_targets->score));
    EXPECT_EQ(current(), layer);
    layer->touch_target = nullptr;
}

}  // namespace
}  // namespace scenetest
