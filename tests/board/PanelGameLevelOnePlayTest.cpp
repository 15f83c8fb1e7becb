// A whole move on a real level: level 1 of the set "001" dealt from a seed, its tutorial swap
// touched through the board's entry points, and the board's frame hook stepped frame by
// frame through the exchange, the clear step, the fall and refill until the board is still.
// The fall ends once, and the screen shows the model cell by cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "platform/engine/Clock.h"
#include "rules/LevelTargets.h"
#include "tests/board/BoardFallFixture.h"
#include "tests/board/BoardHubState.h"

namespace {

// On a phone-sized screen: a tiny screen drops the level's tutorial.
class PanelGameLevelOnePlayTest : public boardtest::PhoneScreen<boardtest::BoardFallFixture> {};

TEST_F(PanelGameLevelOnePlayTest, TheTutorialMoveFallsAndRefillsUntilTheBoardIsStill) {
    // Dealt so that the refill makes no new match (the seed fixes the deal and every draw after
    // it, the clearing effects' included).
    ASSERT_TRUE(start_level(1, 24));
    PanelGame& b = build_board(720);
    LevelModel& m = model();
    ASSERT_EQ(m.help_points.size(), 2u);
    // The top row spawns (the level has no spawner list).
    for (int c = 0; c < m.cols; ++c) ASSERT_TRUE(m.cell_at(m.rows - 1, c)->spawner);

    drag(m.help_points[0], m.help_points[1]);
    ASSERT_TRUE(b.input_locked);

    // The step clears the line of three in row 3; the pieces above it fall one cell each, the
    // top row refills, and the board comes to rest.
    bool fell = false;
    int most_falling = 0;
    const double limit = eng::clock().now() + 6;
    while (!(fall_rounds() > 0 && idle()) && eng::clock().now() < limit) {
        step_frames(1);
        fell = fell || b.drop_mode;
        most_falling = std::max(most_falling, falling_count());
    }
    ASSERT_TRUE(fall_rounds() > 0 && idle());
    EXPECT_TRUE(fell);
    EXPECT_GE(most_falling, 3 * 5);  // three columns of pieces above the line, falling at once
    EXPECT_EQ(fall_rounds(), 1);     // no new match: do_down_finish ran once
    EXPECT_EQ(targets().combo, 1);
    EXPECT_EQ(targets().clear_steps, 1);
    EXPECT_EQ(targets().cleared_cells, 3);

    // Every board cell is full again and shows its piece at its centre once the bounces end.
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.cols; ++c) EXPECT_GE(m.cell_at(r, c)->kind, 0) << r << "," << c;
    step_seconds(0.6);
    expect_view_matches_model();
    EXPECT_GE(count_sound(kLandSound), 1);
}

}  // namespace

// Whatever the deal, the cascade of the move (mid-fall clears, further rounds, the level won
// on the way with its success bonus) comes to its end, and the screen then shows the model.
TEST_F(PanelGameLevelOnePlayTest, EveryCascadeEndsWithTheScreenShowingTheModel) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_TRUE(start_level(1, seed));
        build_board(720);
        drag(model().help_points[0], model().help_points[1]);
        // A level won on the way plays its success bonus to the level end first (some 20 s).
        ASSERT_GE(seconds_until([&] { return targets().clear_steps > 0 && idle(); }, 40), 0);
        step_seconds(0.6);
        expect_view_matches_model();
        for (int r = 0; r < model().rows; ++r)
            for (int c = 0; c < model().cols; ++c) EXPECT_GE(model().cell_at(r, c)->kind, 0);
    }
}
