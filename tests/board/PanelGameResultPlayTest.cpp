// Whole levels of the set "001" played through the board's touch entry with the moves the
// rules find, the frame hook driven as the game layer drives it, from a seeded deal to the
// hand-over: a won level ends in the level-end flow with its progress saved, a level whose
// moves run out in the continue dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/TF.h"
#include "board/PanelGame.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "level/LevelList.h"
#include "level/LevelModel.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "rules/BoardRules.h"
#include "rules/LevelTargets.h"
#include "tests/board/BoardFallFixture.h"
#include "tests/board/BoardHubState.h"

namespace {

class PanelGameResultPlayTest : public boardtest::FreshLives<boardtest::BoardFallFixture> {
protected:
    static double now() { return eng::clock().now(); }
    bool handed_over() const {
        return host.count("of_open_continue_dialog") > 0 || host.count("of_open_level_end") > 0;
    }

    // Whenever the board takes touches, the first move the rules find is touched (a swap is
    // dragged, a special tapped); frame by frame until the board hands the level over.
    // Returns the moves made, -1 when nothing was handed over within `limit` seconds.
    int play_until_hand_over(double limit) {
        int moves = 0;
        const double end = now() + limit;
        while (!handed_over()) {
            if (now() > end) return -1;
            if (!board->input_locked) {
                const std::vector<CellPos> move = model().rules->of_find_move();
                if (move.size() >= 2) {
                    drag(move[0], move[1]);
                } else if (move.size() == 1) {
                    board->do_touch_apptype_1(centre(move[0]), false, true);
                }
                moves += board->input_locked ? 1 : 0;
            }
            step_frames(1);
        }
        return moves;
    }
};

// Level 1 (800 points in 15 moves) is won: the moves left become the bonus, the progress is
// saved, and the board slides away into the level-end flow; no continue is offered and no
// life is used.
TEST_F(PanelGameResultPlayTest, ALevelOf001IsWonAndHandedToTheLevelEnd) {
    ASSERT_TRUE(start_level(1, 5));
    PanelGame& b = build_board(720);
    ASSERT_FALSE(model().help_on);  // the tiny test screen has no tutorial
    host.clear();
    const int moves = play_until_hand_over(120);
    ASSERT_GT(moves, 0) << host.text();
    EXPECT_EQ(host.count("of_open_level_end"), 1);
    EXPECT_EQ(host.count("of_open_continue_dialog"), 0);
    EXPECT_TRUE(targets().is_passed());
    EXPECT_LT(moves, 15);
    EXPECT_TRUE(b.bonus_mode && b.succ_started && b.win_shown && b.result_done);
    EXPECT_EQ(host.count("of_play_win_complete"), 1);
    EXPECT_EQ(host.count("of_play_bonus_time"), 1);
    EXPECT_EQ(g->moves_left, 0);  // every move left became a bonus special
    EXPECT_EQ(g->fail_count, 0);
    EXPECT_EQ(g->player_items->lives, 5);

    // The progress: at least one star, the best score, the next level open, all saved.
    const LevelEntry& entry = g->level_list->entries[0];
    EXPECT_GE(entry.stars, 1);
    EXPECT_EQ(entry.best_score, targets().best);
    EXPECT_GE(entry.best_score, 800);
    EXPECT_TRUE(g->level_list->entries[1].unlocked);
    EXPECT_FALSE(TF::read_string(g->level_list->of_get_progress_file_name()).empty());
    const std::vector<std::string> sounds = eng::audio().effect_paths();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "quillopaz_sound/sound_succ.mp3"), 1);

    step_seconds(0.2);
    EXPECT_FLOAT_EQ(b.board_root->x(), 2 * g->visible_size.width);
}

// Level 2 (16 pieces of colour 0) with only two moves left is lost when they run out: the
// word, the girl, the continue dialog 1 s later with the spent moves' title; giving up then
// uses a life and hands the level to the level-end flow.
TEST_F(PanelGameResultPlayTest, ALevelOf001LostByMovesOffersTheContinueDialog) {
    ASSERT_TRUE(start_level(2, 3));
    PanelGame& b = build_board(720);
    g->moves_left = 2;
    host.clear();
    const int moves = play_until_hand_over(60);
    EXPECT_EQ(moves, 2) << host.text();
    EXPECT_FALSE(targets().is_passed());
    EXPECT_EQ(g->moves_left, 0);
    EXPECT_EQ(host.count("of_open_continue_dialog"), 1);
    EXPECT_EQ(host.count("of_open_level_end"), 0);
    EXPECT_EQ(host.count("of_play_word_no_more_move"), 1);
    EXPECT_EQ(host.count("of_girl_fail"), 1);
    EXPECT_EQ(g->message, "fail_moves_out");
    EXPECT_EQ(g->continue_count, 1);
    EXPECT_EQ(g->fail_count, 1);
    EXPECT_EQ(TF::read_string("_mmm_sss_file_xxx_1273"), "1");
    EXPECT_TRUE(b.input_locked);
    EXPECT_FALSE(b.fail_allowed);

    // The player gives up: the layer asks for the result.
    b.do_finish_result();
    EXPECT_EQ(host.count("of_open_level_end"), 1);
    EXPECT_EQ(g->player_items->lives, 4);
    EXPECT_EQ(host.count("of_play_bonus_time"), 0);
}

}  // namespace
