// Level 1 of set 001 won as the game wins it: the level plays in its own scene, a finger
// makes the move the board's own hint finds (the tutorial's swap first) through the engine's
// event dispatcher, the board runs its cascades, the success bonus and the result, and hands
// the level over to the level-end flow. The flow runs its whole road with the live events on
// (a treasure streak, the snowman one stage before a milestone, race points), the player goes
// through every dialog to the next level, and what the board and the flow saved is read back
// from the files as the next start of the game would read it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerItems.h"
#include "events/Achievements.h"
#include "events/DailyTask.h"
#include "events/SnowmanEvent.h"
#include "events/TreasureStreak.h"
#include "level/LevelList.h"
#include "rules/BoardRules.h"
#include "tests/scene/PanelFinishFixture.h"

namespace scenetest {
namespace {

class PanelFinishLevelTest : public PanelFinishTest {
protected:
    // Whenever the layer takes touches and the board is still, a finger makes the move the
    // rules find: a swap is dragged, a special tapped twice. Frame by frame until the board
    // has handed the level to the level-end flow; the moves made, -1 past `seconds`.
    int play_until_level_end(LayerGame* layer, double seconds) {
        int moves = 0;
        const double until = eng::clock().now() + seconds;
        while (!layer->panel_finish) {
            if (eng::clock().now() > until) return -1;
            if (layer->input_on && !layer->panel_game->input_locked) {
                const std::vector<CellPos> move = g->level_model->rules->of_find_move();
                if (move.size() >= 2) {
                    down(layer, centre(layer, move[0]));
                    eng::director().step_frames(1);
                    move_to(layer, centre(layer, move[1]));
                    eng::director().step_frames(1);
                    up(layer, centre(layer, move[1]));
                } else if (move.size() == 1) {
                    for (int k = 0; k < 2; ++k) {
                        down(layer, centre(layer, move[0]));
                        up(layer, centre(layer, move[0]));
                        eng::director().step_frames(1);
                    }
                }
                moves += layer->panel_game->input_locked ? 1 : 0;
            }
            eng::director().step_frames(1);
        }
        return moves;
    }
    void move_to(LayerGame* layer, eng::Vec2 p) { LayerGameTest::move(layer, p); }
};

TEST_F(PanelFinishLevelTest, LevelOneWonThroughTheBoardRunsTheWholeRoadToTheNextLevelAndSavesWhatItGave) {
    open_treasure_streak();
    open_snowman(5);  // this first pass reaches the milestone of stage 6
    const std::int64_t coins = items().coins;
    const std::int64_t beforesame = owned("beforesame");

    LayerGame* layer = play_level(1, 1);
    ASSERT_NE(layer, nullptr);
    original = layer;
    level_started = 1;
    ASSERT_TRUE(hub->first_pass);
    run_race(2);

    const int moves = play_until_level_end(layer, 180);
    ASSERT_GT(moves, 0);
    EXPECT_LE(moves, 15);
    ASSERT_TRUE(hub->level_targets->is_passed());
    const std::int64_t stars = hub->level_targets->stars;
    const std::int64_t best = hub->level_targets->best;
    // Ten for a first pass, and whatever the success bonus's specials paid.
    const std::int64_t level_coins = layer->panel_up->level_coins;
    EXPECT_GE(level_coins, 10);

    EXPECT_EQ(play_through(), (std::vector<std::string>{"treasure", "succ", "award:life_unlimited,1;beforesame,1",
                                                       "race"}));
    EXPECT_EQ(outcome(), "next");
    EXPECT_EQ(hub->level, 2);
    // The snowman grew at the level end, and its box of stage 6 was tapped before the award.
    EXPECT_EQ(snowman_log, (std::vector<std::string>{"stage 6 animated", "box 1"}));

    // The stars, the best score and the next level open, as the next start reads them.
    LevelList list("001");
    list.of_init_from_asset();
    list.of_load_progress();
    ASSERT_GE(list.entries.size(), 2u);
    EXPECT_GE(stars, 1);
    EXPECT_EQ(list.entries[0].stars, stars);
    EXPECT_EQ(list.entries[0].best_score, best);
    EXPECT_GE(best, 800);
    EXPECT_TRUE(list.entries[1].unlocked);
    // The holdings: the level's coins and the snowman's award, no life used.
    std::unique_ptr<PlayerItems> saved = saved_holdings();
    EXPECT_EQ(saved->coins, coins + level_coins);
    EXPECT_TRUE(saved->is_life_unlimited());
    EXPECT_EQ(saved->of_get_magic("beforesame")->count, beforesame + 1);
    // The first passes of the award box, the day's counters.
    EXPECT_EQ(Achievements::of_load_key(Achievements::kKeyFirstPasses), 1);
    DailyTask day;
    day.of_load();
    EXPECT_EQ(day.played, 1);
    EXPECT_EQ(day.won, 1);
    EXPECT_EQ(day.three_star_wins, stars == 3 ? 1 : 0);
    // The live events.
    TreasureStreak streak;
    streak.of_load();
    EXPECT_EQ(streak.streak_count, 1);
    EXPECT_EQ(streak.last_passed, 1);
    SnowmanEvent snowman;
    snowman.of_load();
    EXPECT_EQ(snowman.progress, 6);
    // The race's points wait for its standings, which the front end's dialog applies; the
    // level left, they are gone.
    EXPECT_EQ(hub->ranking_race->pending_points, 0);
}

}  // namespace
}  // namespace scenetest
