// The hub and the level set: selecting a set builds its list with the saved progress, and
// the hub's own level start runs on every level of the game's set.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/TF.h"
#include "core/TovGame.h"
#include "level/LevelList.h"
#include "level/LevelModel.h"
#include "level/SpawnTable.h"
#include "platform/engine/Files.h"
#include "platform/engine/Random.h"
#include "rules/BoardRules.h"
#include "rules/LevelTargets.h"
#include "tests/core/LevelHubFixture.h"
#include "tests/support/TestEnv.h"

namespace {

std::string rec(const std::string& key, const std::string& value) { return "[" + key + "]" + value + "[" + key + "]\r\n"; }

class HubLevelSet : public testsupport::TempWritableTest {
protected:
    void SetUp() override {
        TempWritableTest::SetUp();
        namespace fs = std::filesystem;
        assets_ = dir_ + "/assets";
        fs::create_directories(assets_ + "/screen/guanqia_config");
        std::ofstream(assets_ + "/screen/guanqia_config/model_001")
            << rec("boss", "\n5\n") << rec("level_count", "6");
        eng::files::set_asset_roots({assets_});
    }
    void TearDown() override {
        tov_game->level_list.reset();
        tov_game->level = 0;
        eng::files::set_asset_roots({testsupport::asset_dir()});
        TempWritableTest::TearDown();
    }
    std::string assets_;
};

TEST_F(HubLevelSet, LevelFromLastPassed) {
    TF::write_string("_nir_duq_tvta_omp_0758001",
                     "1,true,3,100,0,false\n2,true,2,100,0,false\n3,true,1,100,0,false");
    tov_game->of_set_level_model("001");
    ASSERT_NE(tov_game->level_list, nullptr);
    EXPECT_EQ(tov_game->level_model_id, "001");
    EXPECT_EQ(tov_game->level_list->entries.size(), 6u);
    EXPECT_EQ(tov_game->level_list->boss_list, ",5,");
    EXPECT_EQ(tov_game->level_list->of_get_last_passed(), 2);
    EXPECT_EQ(tov_game->level_list->of_get_next_to_play(), 3);
    EXPECT_EQ(tov_game->level, 1);
}

TEST_F(HubLevelSet, NewPlayerAndMissingSet) {
    tov_game->of_set_level_model("001");
    EXPECT_EQ(tov_game->level, 1);
    EXPECT_TRUE(tov_game->level_list->entries[0].unlocked);
    tov_game->of_set_level_model("404");  // no asset: an empty list, nothing unlocked
    EXPECT_EQ(tov_game->level_model_id, "404");
    EXPECT_TRUE(tov_game->level_list->entries.empty());
    EXPECT_EQ(tov_game->level, 1);
}

class HubLevelSetStart : public testsupport::LevelHubTest {};

// The hub's own level start, on every level of the set: the file is found through the list,
// both boards, the targets and the spawn tables are built, and the budget is set. The hub
// fixture puts the hub's level fields back even when an assertion ends the loop early.
TEST_F(HubLevelSetStart, TheHubStartsEveryLevel) {
    eng::files::set_asset_roots({testsupport::asset_dir()});
    g->visible_size = {1080, 1920};  // a phone screen: tutorials stay on
    g->of_set_level_model("001");
    ASSERT_NE(g->level_list, nullptr);
    LevelList level_set("001");
    level_set.of_init_from_asset();
    ASSERT_EQ(g->level_list->entries.size(), level_set.entries.size());
    for (const LevelEntry& e : level_set.entries) {
        SCOPED_TRACE(e.path);
        const int number = static_cast<int>(e.number);
        eng::srand(static_cast<unsigned>(number));
        ASSERT_EQ(g->of_start(number - 1), 1);
        EXPECT_EQ(g->level, number);
        ASSERT_NE(g->level_model, nullptr);
        ASSERT_NE(g->hidden_model, nullptr);
        ASSERT_NE(g->level_targets, nullptr);
        for (const auto& table : g->spawn_tables) EXPECT_NE(table, nullptr);
        EXPECT_TRUE((g->moves_total > 0) != (g->time_total > 0));
        EXPECT_GE(g->level_targets->target_list.size(), 1u);
        EXPECT_FALSE(g->level_targets->is_passed());
        EXPECT_EQ(g->level_model->help_on, number == 1 || number == 16);
        EXPECT_EQ(g->level_model->targets, g->level_targets.get());
        EXPECT_FALSE(g->level_model->rules->of_find_move().empty());
    }
}

}  // namespace
