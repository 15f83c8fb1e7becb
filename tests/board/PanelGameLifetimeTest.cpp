// The board's delayed steps and its end: steps run on the board's root; deleting the board
// while steps, callbacks and piece motions are pending leaves nothing that reaches it (the
// suite runs under AddressSanitizer, which reports any use of the deleted board).
#include <gtest/gtest.h>

#include "board/PanelGame.h"
#include "board/SymbolSprite.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "tests/board/BoardLevelText.h"
#include "tests/support/BoardFixture.h"

namespace {

class PanelGameLifetimeTest : public testsupport::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        ASSERT_TRUE(start_level(1));
        build_board(720);
    }
};

TEST_F(PanelGameLifetimeTest, DelayedStepsRunOnTheRootAtTheirTime) {
    PanelGame& b = *board;
    int ran = 0;
    eng::Action* step = b.run_later(0.5, [&b, &ran] {
        b.input_locked = true;
        ++ran;
    });
    EXPECT_EQ(b.board_root->running_actions(), std::vector<eng::Action*>{step});
    step_frames(29);
    EXPECT_EQ(ran, 0);
    step_frames(1);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(b.input_locked);

    // Removing the board's nodes stops its cascade.
    b.run_later(0.2, [&ran] { ++ran; });
    panel->remove_all_children();
    step_seconds(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(PanelGameLifetimeTest, DeletingTheBoardLeavesNoStepThatReachesIt) {
    PanelGame* b = board.get();
    bool reached = false;
    // A delayed step on the root, a guarded callback on a node of the scene outside the
    // board, and motions of its pieces, all still pending.
    b->run_later(0.3, [b, &reached] {
        b->input_locked = true;
        reached = true;
    });
    layer->run_action(eng::sequence({eng::delay(0.3), eng::call(b->guarded([b, &reached] {
                                         b->drop_mode = true;
                                         reached = true;
                                     }))}));
    SymbolSprite* piece = b->symbol_sprites[4][4];
    ASSERT_NE(piece, nullptr);
    piece->do_move(b, 0.5f, b->cell_center(4, 5));
    piece->of_play_phisical(4, 4, 4, 3, 1);
    b->symbol_sprites[0][0]->of_play_wobble(1.0f);
    step_frames(2);

    delete_board();
    // The nodes stay in the scene (the game layer removes them), and nothing of the board
    // runs any more.
    ASSERT_EQ(panel->child_count(), 1u);
    EXPECT_EQ(piece->running_action_count(), 0u);
    step_seconds(1.5);
    EXPECT_FALSE(reached);
    EXPECT_EQ(layer->running_action_count(), 0u);
    panel->remove_all_children();
    step_frames(1);
}

TEST_F(PanelGameLifetimeTest, BoardDeletedAfterTheSceneLetItsNodesGo) {
    PanelGame* b = board.get();
    b->run_later(0.5, [b] { b->input_locked = true; });
    b->symbol_sprites[2][2]->do_jump(b->cell_center(3, 3));
    // The game layer removes its children first and deletes the board afterwards.
    layer->remove_all_children();
    step_frames(2);  // the pool lets go of everything nobody holds
    delete_board();
    step_seconds(1);
}

TEST_F(PanelGameLifetimeTest, BoardDeletedFromInsideItsOwnStep) {
    PanelGame* b = board.get();
    bool later_ran = false;
    b->run_later(0.1, [this] { delete_board(); });
    b->run_later(0.2, [b, &later_ran] {
        b->input_locked = true;
        later_ran = true;
    });
    step_seconds(0.5);
    EXPECT_EQ(board, nullptr);
    EXPECT_FALSE(later_ran);
}

TEST_F(PanelGameLifetimeTest, GuardedCallbacksRunWhileTheBoardLives) {
    PanelGame* b = board.get();
    int ran = 0;
    auto fn = b->guarded([&ran] { ++ran; });
    fn();
    EXPECT_EQ(ran, 1);
    delete_board();
    fn();
    EXPECT_EQ(ran, 1);
}

}  // namespace
