// The simulated player's checks catch what they are for: a board that stays locked with
// nothing going on, nodes of a level that outlive its screen, saved progress that differs from
// what the game holds. Each case breaks the game on purpose between two frames.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/LevelPlayer.h"
#include "board/PanelGame.h"
#include "core/TovGame.h"
#include "level/LevelList.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "scene/LayerGame.h"
#include "tests/app/GameHostFixture.h"

namespace {

// Runs a real game session without the command line, so that a test can hook a callback into the
// player's frames and disturb the game from inside. The results are returned by value and can be
// read after the session is closed.
class LevelPlayerChecksTest : public apptest::GameHostTest {
protected:
    // Starts the game as the host does and plays `level` once with `after_frame`.
    std::vector<LevelResult> play(int level, std::function<void(LayerGame*)> after_frame) {
        eng::clock().set_wall_seconds(eng::Clock::kDefaultWallOrigin);
        game_session::prepare(testsupport::asset_dir(), dir_ + "/", "en");
        EXPECT_TRUE(game_session::launch(1));
        EXPECT_TRUE(game_session::wait_for_home_page(60));
        PlayerOptions o;
        o.first_level = level;
        // The seed is fixed because expected texts, such as the 19 moves left in the stuck case,
        // depend on how the level plays out.
        o.seed = 3;
        o.quiet = true;
        o.after_frame = std::move(after_frame);
        LevelPlayer player(o, transcript_);
        std::vector<LevelResult> results = player.play();
        game_session::close();
        return results;
    }
    std::ostringstream transcript_;
};

TEST_F(LevelPlayerChecksTest, ABoardLockedWithNothingPendingFor30SecondsEndsTheLevelAsStuck) {
    // From the first move on, the board never takes touches again.
    const auto results = play(3, [](LayerGame* layer) {
        // The lock is set again on each call, so an unlock by the game does not last. Waiting for
        // the first move lets the level start normally. The null checks cover frames without a
        // level or its board.
        if (layer != nullptr && layer->panel_game && g->moves_used >= 1) layer->panel_game->input_locked = true;
    });
    ASSERT_EQ(results.size(), 1u);
    const LevelResult& r = results[0];
    EXPECT_EQ(r.end, LevelResult::End::unplayable);
    EXPECT_EQ(r.reason, "the board got stuck");
    EXPECT_GT(r.longest_lock, LevelPlayer::kStuckSeconds);
    ASSERT_FALSE(r.faults.empty());
    // Compared as a prefix, so the message may go on after this text. The transcript check below
    // then uses the whole fault, whatever its ending.
    EXPECT_EQ(r.faults[0].rfind("the board stayed locked for 30 s of game time with nothing pending (input on, board "
                                "locked, bonus 0, result 0, fail allowed 1, 19 moves and 0 s left)",
                                0),
              0u)
        << r.faults[0];
    EXPECT_EQ(transcript_.str(), "level 3: not played to its end: the board got stuck; fault: " + r.faults[0] + "\n");
}

TEST_F(LevelPlayerChecksTest, ANodeOfTheLevelStillAliveAfterItsScreenWentIsAFault) {
    // Declared outside the callback so that its reference outlives the level's screen and the
    // session.
    eng::RefPtr<eng::Node> kept;
    const auto results = play(1, [&kept](LayerGame* layer) {
        // The test for an empty kept makes one node in the whole run, which is the 1 in the
        // expected message. It is made once the level has started, inside the span whose nodes are
        // counted.
        if (layer != nullptr && layer->started && !kept) kept = eng::Sprite::make();
    });
    ASSERT_EQ(results.size(), 1u);
    // A fault does not change how the level ended: it is still won, with the fault listed beside
    // the result.
    EXPECT_EQ(results[0].end, LevelResult::End::won);
    EXPECT_EQ(results[0].faults,
              std::vector<std::string>{"1 nodes made during level 1 (from its opening to its result) are still alive "
                                       "after its screen went"});
    kept.reset();
}

TEST_F(LevelPlayerChecksTest, ProgressHeldButNotSavedIsAFault) {
    bool changed = false;
    const auto results = play(1, [&changed](LayerGame* layer) {
        if (layer != nullptr && layer->panel_finish && !changed) {
            changed = true;
            // Entries count from 0, so index 39 is level 40, as the fault says. That level is not
            // the one played, and it stays locked on both sides: best_score is the one difference.
            g->level_list->entries[39].best_score = 12345;
        }
    });
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].faults,
              std::vector<std::string>{"saved state: progress of level 40: saved locked, 0 stars, best 0; held locked, "
                                       "0 stars, best 12345"});
}

TEST_F(LevelPlayerChecksTest, AnUntouchedGamePassesEveryCheck) {
    // An empty callback makes this the control case: the same helper without any interference
    // gives no faults, so those in the other tests come from their callbacks.
    const auto results = play(2, {});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].reached_result());
    EXPECT_TRUE(results[0].faults.empty());
    EXPECT_LE(results[0].longest_lock, LevelPlayer::kStuckSeconds);
}

}  // namespace
