// A level of set 001 ended as the game ends it: the level is played in its own scene, its
// targets are met, and the board hands it over to the level-end flow (the board's hand-over
// call, as the board's result makes it). The flow runs its whole road with the live events
// on (a treasure streak, the snowman one stage before a milestone, race points), the player
// goes through every dialog to the next level, and what the flow saved is read back from the
// files as the next start of the game would read it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerItems.h"
#include "events/Achievements.h"
#include "events/DailyTask.h"
#include "events/SnowmanEvent.h"
#include "events/TreasureStreak.h"
#include "tests/scene/PanelFinishFixture.h"

namespace scenetest {
namespace {

using PanelFinishLevelTest = PanelFinishTest;

TEST_F(PanelFinishLevelTest, ALevelOfSet001WonRunsTheWholeRoadToTheNextLevelAndSavesWhatItGave) {
    constexpr int kLevel = 7;
    open_treasure_streak();
    open_snowman(5);  // this first pass reaches the milestone of stage 6
    const std::int64_t coins = items().coins;
    const std::int64_t beforesame = owned("beforesame");

    LayerGame* layer = play_and_decide(kLevel, true);
    ASSERT_TRUE(hub->first_pass);
    run_race(2);
    const std::int64_t level_coins = layer->panel_up->level_coins;
    EXPECT_EQ(level_coins, 10);  // a first pass starts with ten

    hand_over(layer);
    EXPECT_EQ(play_through(), (std::vector<std::string>{"treasure", "succ", "award:life_unlimited,1;beforesame,1",
                                                       "race"}));
    EXPECT_EQ(outcome(), "next");
    EXPECT_EQ(hub->level, kLevel + 1);
    // The snowman grew at the level end, its box of stage 6 was tapped before the award, and
    // the next level's start dialog shows it standing at 6.
    EXPECT_EQ(snowman_log, (std::vector<std::string>{"stage 6 animated", "box 1", "stage 6 at once"}));

    // The holdings: the level's coins and the snowman's award.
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
    // The live events.
    TreasureStreak streak;
    streak.of_load();
    EXPECT_EQ(streak.streak_count, 1);
    EXPECT_EQ(streak.last_passed, kLevel);
    SnowmanEvent snowman;
    snowman.of_load();
    EXPECT_EQ(snowman.progress, 6);
    // The race's points wait for its standings, which the front end's dialog applies; the
    // level left, they are gone.
    EXPECT_EQ(hub->ranking_race->pending_points, 0);
}

}  // namespace
}  // namespace scenetest
