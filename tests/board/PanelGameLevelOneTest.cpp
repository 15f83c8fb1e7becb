// The main road on a real level: level 1 of the set "001" dealt from a seed, its tutorial
// swap touched through the board's entry points, and the move stepped frame by frame on the
// virtual clock through the exchange, the clear step, its apply and the hand-over to the
// fall. The board, the score and the targets are checked against what the rules recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "core/TovGame.h"
#include "level/LevelList.h"
#include "level/LevelModel.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Node.h"
#include "rules/BoardRules.h"
#include "rules/LevelTargets.h"
#include "tests/board/BoardHubState.h"
#include "tests/board/BoardMoveFixture.h"

namespace {

// On a phone-sized screen: a tiny screen drops the level's tutorial.
class PanelGameLevelOneTest : public boardtest::PhoneScreen<boardtest::BoardMoveFixture> {};

TEST_F(PanelGameLevelOneTest, TheTutorialSwapClearsItsLineAndHandsOverToTheFall) {
    ASSERT_TRUE(start_level(1, 7));
    PanelGame& b = build_board(720);
    LevelModel& m = model();
    ASSERT_EQ(m.help_points, (std::vector<CellPos>{{3, 5}, {4, 5}}));
    const CellPos from = m.help_points[0], to = m.help_points[1];
    const int from_kind = cell(from).kind, to_kind = cell(to).kind;
    SymbolSprite* from_piece = b.symbol_sprites[from.row][from.col];
    SymbolSprite* to_piece = b.symbol_sprites[to.row][to.col];

    // Outside the tutorial's cells a touch selects nothing.
    b.do_touch_apptype_1(centre({0, 0}), false, false);
    EXPECT_TRUE(b.selection.empty());

    // The tutorial swap, dragged from one help point to the other.
    drag(from, to);
    ASSERT_TRUE(b.input_locked);
    EXPECT_EQ(g->moves_left, 14);
    EXPECT_EQ(g->moves_used, 1);
    EXPECT_EQ(cell(from).kind, to_kind);
    EXPECT_EQ(cell(to).kind, from_kind);
    EXPECT_EQ(b.symbol_sprites[from.row][from.col], to_piece);
    EXPECT_EQ(b.symbol_sprites[to.row][to.col], from_piece);

    // What the rules recorded for the move: the cells as the step must leave them, and the
    // score they are worth, counted by targets of their own.
    struct Expected {
        CellPos pos;
        Cell after;
    };
    std::vector<Expected> hit;
    const std::string level_text = eng::files::read_text(g->level_list->entries[0].path);
    ASSERT_FALSE(level_text.empty());
    LevelTargets counted(level_text);
    counted.clear_steps = 1;  // the step counts itself before it scores its cells
    counted.fall_count = targets().fall_count;
    std::int64_t score = 0;
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.cols; ++c) {
            if (m.clearings[r][c].hits.empty()) continue;
            Cell after = *m.grid[r][c];
            after.do_clear(m.clearings[r][c]);
            std::int64_t s = counted.of_cal(*m.grid[r][c], after);
            counted.of_cal_score_type2(*m.grid[r][c], after, s);
            score += s;
            hit.push_back({{r, c}, after});
        }
    ASSERT_EQ(hit.size(), 3u);  // the line of three the tutorial asks for
    for (const Expected& e : hit) EXPECT_EQ(e.pos.row, 3);
    ASSERT_GT(score, 0);

    // The pieces change places in 0.18 s; the step waits for the start effect, 0.3 s.
    step_frames(11);
    EXPECT_EQ(from_piece->position(), b.cell_center(to.row, to.col));
    EXPECT_EQ(to_piece->position(), b.cell_center(from.row, from.col));
    EXPECT_FALSE(from_piece->swap_moving);
    const double step_at = seconds_until([this] { return targets().clear_steps > 0; });
    EXPECT_NEAR(eng::clock().now(), 0.3, 1.5 / 60);
    ASSERT_GE(step_at, 0);

    // The step applied the rules' records to the board.
    for (const Expected& e : hit) {
        SCOPED_TRACE(std::to_string(e.pos.row) + "," + std::to_string(e.pos.col));
        EXPECT_EQ(cell(e.pos).kind, e.after.kind);
        EXPECT_LT(cell(e.pos).kind, 0);
        EXPECT_EQ(b.symbol_sprites[e.pos.row][e.pos.col], nullptr);
        EXPECT_TRUE(m.clearings[e.pos.row][e.pos.col].hits.empty());
        EXPECT_DOUBLE_EQ(b.clear_times[e.pos.row][e.pos.col], eng::clock().now());
    }
    EXPECT_EQ(m.of_count_cells_with_hits(), 0);
    EXPECT_EQ(targets().score, score);
    EXPECT_EQ(targets().move_score, score);
    EXPECT_EQ(targets().cleared_cells, 3);
    EXPECT_EQ(targets().clear_steps, 1);
    EXPECT_FALSE(targets().is_passed());  // 800 points are needed
    EXPECT_FALSE(g->level_passed);
    EXPECT_EQ(host.count("of_refresh_counters"), 3);
    EXPECT_EQ(host.count("of_girl_win"), 0);
    const std::vector<std::string> sounds = eng::audio().effect_paths();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "quillopaz_sound/sound_clear_box.mp3"), sounds.end());

    // Nothing was queued, so the step hands over to the fall, the board still locked for the
    // rest of the turn: 0.5 s later, since the removed pieces' push wave still moves their
    // neighbours (0.33 s without one).
    EXPECT_FALSE(b.drop_mode);
    EXPECT_FALSE(b.board_root->running_actions().empty());
    const double hand_over = seconds_until([&b] { return b.drop_mode || b.board_root->running_actions().empty(); });
    EXPECT_NEAR(hand_over, 0.5, 1.5 / 60);
    EXPECT_TRUE(b.input_locked);
    EXPECT_EQ(targets().clear_steps, 1);
}

}  // namespace
