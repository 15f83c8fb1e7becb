// The hub and the live events it owns: every manager exists, the level set reloads the
// achievements, and the events read the hub's screen through the context it hands them.
#include <gtest/gtest.h>

#include <string>

#include "core/TovGame.h"
#include "events/Achievements.h"
#include "events/DailyTask.h"
#include "level/LevelList.h"
#include "tests/events/EventFixtures.h"

namespace {

class HubEventsTest : public eventtest::EventTest {};

TEST_F(HubEventsTest, TheHubOwnsEveryManagerAndReloadsWithTheLevelSet) {
    ASSERT_NE(g->achievements, nullptr);
    EXPECT_NE(g->daily_task, nullptr);
    EXPECT_NE(g->snowman_event, nullptr);
    EXPECT_NE(g->treasure_streak, nullptr);
    EXPECT_NE(g->photo_collect, nullptr);
    EXPECT_NE(g->ranking_race, nullptr);

    const std::string saved_id = g->level_model_id;
    const std::int64_t saved_level = g->level;
    std::unique_ptr<LevelList> saved_list = std::move(g->level_list);
    g->of_set_level_model("001");
    ASSERT_NE(g->level_list, nullptr);
    ASSERT_FALSE(g->achievements->succ_box.empty());
    EXPECT_EQ(g->achievements->succ_box[0].progress, g->level_list->of_get_last_unlocked() + 1);
    g->level_list = std::move(saved_list);
    g->level_model_id = saved_id;
    g->level = saved_level;
}

// The hub's daily task asks the hub's screen at every use: the screen is known only after
// the hub made its managers, and it may change while the game runs.
TEST_F(HubEventsTest, TheDailyTaskFollowsTheHubsScreen) {
    const VisibleSize saved = g->visible_size;
    java->answer_long("of_get_today_number", 20260105);
    g->visible_size = VisibleSize{1080, 1920};
    EXPECT_EQ(g->daily_task->of_get_today(), 20260105);
    g->visible_size = VisibleSize{240, 320};
    EXPECT_EQ(g->daily_task->of_get_today(), DailyTask::kTinyScreenDay);
    g->visible_size = saved;
}

}  // namespace
