// The hub's start-up: screen metrics, the asset settings, the stored level and failures,
// the fail table, sound and music, the managers, the language, the blur shader; the asset
// gifts; the first-use record; the festival theme.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/TFJava.h"
#include "core/PlayerItems.h"
#include "events/TreasureStreak.h"
#include "level/LevelList.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ProgramState.h"
#include "platform/engine/Random.h"
#include "platform/skeleton/SkeletonData.h"
#include "tests/core/HubFixture.h"

namespace {

// Writes settings assets and storage files, runs the hub's start-up on them and compares the
// fields it fills, then checks the coin gift, the unlocking of levels, the first-use record and
// the festival theme. An asset written by a test is found before the project's file of the same
// name, so a test can replace one file and leave the rest as they are. The order matters: files,
// screen size and device language have to be in place before of_init_settings, which reads them.
// Tables of settings cases build a new hub for each row, so no value carries over from the row
// before.
class HubSettingsTest : public hubtest::HubTest {
protected:
    // The settings asset with one record changed (the others as the game ships them).
    void settings_with(const std::string& key, const std::string& value) {
        // The file written holds just this record, with the key in brackets before and after the
        // value. A second call replaces the file, so two settings cannot be built up by calling
        // this twice.
        write_asset("config/apple_setting", "[" + key + "]" + value + "[" + key + "]\r\n");
    }
};

TEST_F(HubSettingsTest, ScreenMetrics) {
    struct Case {
        float w, h;
        float ui_scale, usable_height;
        bool wide, tall, tiny;
    };
    // On a wide screen the height sets the scale: 1200 x 1920 gives 1920 / 1920 = 1, not 1200 /
    // 1080. Only a tall screen loses 30 from its usable height, as in 2400 - 30 = 2370. Tiny needs
    // both limits, at most 240 wide and at most 320 high, so one unit more on either side ends it.
    const Case cases[] = {
        {1080, 2400, 1.0f, 2370, false, true, false},  // 2370 / 1080 above the ratio
        {1080, 1920, 1.0f, 1920, false, false, false}, // 1890 / 1080 = 1.75: the whole height
        {720, 1280, 720.0f / 1080, 1280, false, false, false},
        {1200, 1920, 1.0f, 1920, true, false, false},
        {240, 320, 320.0f / 1920, 320, true, false, true},
        {241, 320, 320.0f / 1920, 320, true, false, false},
        {240, 321, 321.0f / 1920, 321, true, false, false},
        {0, 0, 0, 0, false, false, true},  // no visible size: nothing divides by it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        set_screen(c.w, c.h);
        // The same hub serves all rows, so both counters are made non-zero each time; otherwise
        // the checks for 0 below would pass without any reset.
        hub->open_dialog_count = 3;
        hub->finish_count = 2;
        hub->of_init_settings();
        EXPECT_FLOAT_EQ(hub->visible_size.width, c.w);
        EXPECT_FLOAT_EQ(hub->visible_size.height, c.h);
        EXPECT_FLOAT_EQ(hub->fit_scale_w, c.w / 480);
        EXPECT_FLOAT_EQ(hub->fit_scale_h, c.h / 800);
        EXPECT_FLOAT_EQ(hub->scale_w, c.w / 1080);
        EXPECT_FLOAT_EQ(hub->scale_h, c.h / 1920);
        EXPECT_FLOAT_EQ(hub->ui_scale, c.ui_scale);
        EXPECT_FLOAT_EQ(hub->usable_height, c.usable_height);
        EXPECT_EQ(hub->is_wide_screen(), c.wide);
        EXPECT_EQ(hub->is_tall_screen(), c.tall);
        EXPECT_EQ(hub->is_tiny_screen(), c.tiny);
        // The fit scale follows the side that is short of room. For 1200 x 1920 that is the
        // height, 1920 / 800 = 2.4 against 2.5 for the width; for 720 x 1280 it is the width, 720
        // / 480 = 1.5.
        EXPECT_FLOAT_EQ(hub->of_get_fit_scale(), c.wide ? hub->fit_scale_h : hub->fit_scale_w);
        EXPECT_EQ(hub->open_dialog_count, 0);
        EXPECT_EQ(hub->finish_count, 0);
    }
}

// Only 2 and 3 are taken over, and any other value falls back to 1. Blanks before the number and
// letters after it do no harm, so " 3" and "3x" both give 3.
TEST_F(HubSettingsTest, SameBombType) {
    const std::pair<const char*, int> cases[] = {
        {"3", 3}, {"2", 2}, {" 3", 3}, {"3x", 3}, {"4", 1}, {"0", 1}, {"", 1}, {"abc", 1}, {"-2", 1},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        settings_with("app_same_bomb_type", value);
        TovGame fresh;
        fresh.of_init_settings();
        EXPECT_EQ(fresh.same_bomb_type, expected);
    }
}

TEST_F(HubSettingsTest, Switches) {
    struct Case {
        const char* key;
        const char* value;
        // A pointer to member lets one table check different switches; it is applied to the new
        // hub at the end of the loop.
        bool TovGame::*field;
        bool expected;
    };
    // A switch leaves its default only on one exact word. Those that start on go off for "false",
    // and those that start off go on for "true", so a typing error or other capitals keep the
    // default. Blanks and line ends are removed first, even inside the word.
    const Case cases[] = {
        {"tov_auto_match", "false", &TovGame::auto_match, false},
        {"tov_auto_match", "FALSE", &TovGame::auto_match, true},  // exact text only
        {"tov_auto_match", "fal se", &TovGame::auto_match, false},  // spaces are removed
        {"tov_auto_match", "", &TovGame::auto_match, true},
        {"tov_auto_clear", "false", &TovGame::auto_clear, false},
        {"tov_layergame_doclear_first", "\r\n\tfalse\r\n", &TovGame::doclear_first, false},
        {"tov_layergame_doclear_first", "no", &TovGame::doclear_first, true},
        {"tov_green_model", "true", &TovGame::green_model, true},
        {"tov_green_model", "True", &TovGame::green_model, false},
        {"tov_dump_map_position", "true", &TovGame::dump_map_position, true},
        {"tov_dump_map_position", "1", &TovGame::dump_map_position, false},
        {"ib_use_line_movie", " true ", &TovGame::use_line_movie, true},
        {"ib_use_line_movie", "yes", &TovGame::use_line_movie, false},
        {"ib_use_social", "true", &TovGame::use_social, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        settings_with(c.key, c.value);
        TovGame fresh;
        fresh.of_init_settings();
        EXPECT_EQ(fresh.*(c.field), c.expected);
    }
}

// No settings asset is written here, so the project's own file is read. With nothing in storage,
// sound and music are on and -1 stands for no level started yet.
TEST_F(HubSettingsTest, TheShippedSettingsKeepTheDefaults) {
    hub->of_init_settings();
    EXPECT_FALSE(hub->use_line_movie);
    EXPECT_FALSE(hub->use_social);
    EXPECT_EQ(hub->same_bomb_type, 1);
    EXPECT_TRUE(hub->doclear_first);
    EXPECT_TRUE(hub->auto_match);
    EXPECT_TRUE(hub->auto_clear);
    EXPECT_FALSE(hub->green_model);
    EXPECT_FALSE(hub->dump_map_position);
    EXPECT_EQ(hub->language, "en");
    EXPECT_EQ(hub->level_model_id, "001");
    ASSERT_NE(hub->level_list, nullptr);
    EXPECT_FALSE(hub->level_list->entries.empty());
    EXPECT_TRUE(hub->sound_on);
    EXPECT_TRUE(hub->music_on);
    EXPECT_EQ(hub->last_level_started, -1);
    EXPECT_EQ(hub->fail_count, 0);
}

TEST_F(HubSettingsTest, Language) {
    struct Case {
        const char* device;
        const char* setting;
        const char* expected;
    };
    // A setting of exactly two characters, counted without blanks, wins over the device, even one
    // like "fr" that is neither zh nor en. Other lengths are ignored, as "eng" and "e" show. The
    // device itself yields only zh or en, so "de" becomes en.
    const Case cases[] = {
        {"en", "", "en"}, {"zh", "", "zh"}, {"de", "", "en"}, {"en", "fr", "fr"},
        {"zh", "eng", "zh"}, {"en", "e", "en"}, {"zh", " en ", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + "/" + c.setting);
        GameApplication::set_device_language(c.device);
        settings_with("tov_current_language", c.setting);
        TovGame fresh;
        fresh.of_init_settings();
        EXPECT_EQ(fresh.language, c.expected);
    }
}

TEST_F(HubSettingsTest, LastLevelAndFailures) {
    write_storage("_mmm_sss_file_xxx_1272", "12");
    write_storage("_mmm_sss_file_xxx_1273", "3");
    hub->of_init_settings();
    EXPECT_EQ(hub->last_level_started, 12);
    EXPECT_EQ(hub->fail_count, 3);
}

// Without a stored last level the saved 5 is not used, because a count of failures means nothing
// without the level it belongs to.
TEST_F(HubSettingsTest, FailuresAreReadOnlyWithALastLevel) {
    write_storage("_mmm_sss_file_xxx_1273", "5");
    hub->of_init_settings();
    EXPECT_EQ(hub->last_level_started, -1);
    EXPECT_EQ(hub->fail_count, 0);
}

// The lines are numbered from 1 and the last one goes to row 0: "5,4" is row 1, and "6,3", the
// second and last, is row 0. Blank lines do not count, and the table is filled up with zeros to
// 1000 rows.
TEST_F(HubSettingsTest, FailTableHasItsLastLineAsRowZero) {
    write_asset("config/level_max_fail_times_001",
                "[max_fail_times]\r\n 5,4\r\n6,3\r\n\r\n[max_fail_times]");
    // An old row is put in first to show that start-up replaces the table and does not add to it.
    hub->fail_times_table = {{1, 1}};
    hub->of_init_settings();
    ASSERT_EQ(hub->fail_times_table.size(), 1000u);
    EXPECT_EQ(hub->fail_times_table[0], (std::vector<int>{6, 3}));
    EXPECT_EQ(hub->fail_times_table[1], (std::vector<int>{5, 4}));
    EXPECT_EQ(hub->fail_times_table[2], (std::vector<int>{0, 0}));
    EXPECT_EQ(hub->fail_times_table[999], (std::vector<int>{0, 0}));
}

// The test's file hides the project's table and has no record in it. The table still gets its full
// size, so code that indexes a row finds zeros and not an empty vector.
TEST_F(HubSettingsTest, MissingFailTableGivesRowsOfZeros) {
    write_asset("config/level_max_fail_times_001", "nothing here");
    hub->of_init_settings();
    ASSERT_EQ(hub->fail_times_table.size(), 1000u);
    EXPECT_EQ(hub->fail_times_table[0], (std::vector<int>{0, 0}));
}

TEST_F(HubSettingsTest, SoundAndMusicSwitches) {
    struct Case {
        const char* music;
        const char* sound;
        bool music_on, sound_on;
    };
    // Here the stored text must match exactly: "false\n" leaves the sound on, whereas the asset
    // settings drop line ends before they compare.
    const Case cases[] = {
        {"false", "false", false, false}, {"true", "false", true, false},
        {"", "", true, true}, {"FALSE", "false\n", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.music) + "/" + c.sound);
        write_storage("ib_music", c.music);
        write_storage("ib_sound", c.sound);
        // Both start off, so a row that expects true can pass only if start-up sets the switch.
        hub->sound_on = hub->music_on = false;
        hub->of_init_settings();
        EXPECT_EQ(hub->music_on, c.music_on);
        EXPECT_EQ(hub->sound_on, c.sound_on);
    }
}

TEST_F(HubSettingsTest, SeedsTheRandomSourceWithTheWallClock) {
    eng::clock().set_wall_seconds(1800000000);
    eng::reset_draw_count();
    hub->of_init_settings();
    // The loaders may draw numbers after the seeding, so their count is taken before this test
    // makes a draw of its own.
    const std::size_t draws = eng::draw_count();  // draws the loaders made after seeding
    const int next = eng::rand();
    // Replays the C library's sequence from the same seed and skips what the loaders used. Had
    // they drawn four numbers, the hub's next one would have to equal the fifth.
    std::srand(1800000000u);
    for (std::size_t i = 0; i < draws; ++i) (void)std::rand();
    EXPECT_EQ(next, std::rand());
}

TEST_F(HubSettingsTest, LoadsTheManagers) {
    // The holdings and the streak are saved through separate objects, so the hub can get these
    // values only by reading storage in its start-up.
    PlayerItems saved;
    saved.coins = 777;
    saved.of_save();
    TreasureStreak streak;
    streak.start_time = 100;
    streak.end_time = 200;
    streak.streak_count = 4;
    streak.last_passed = 9;
    streak.last_started = 9;
    streak.of_save();
    // Checked before start-up, since the constructor makes the managers and of_init_settings only
    // fills them. The casts give the list a single element type.
    for (const void* manager : {(const void*)hub->player_items.get(), (const void*)hub->daily_task.get(),
                                (const void*)hub->achievements.get(), (const void*)hub->snowman_event.get(),
                                (const void*)hub->treasure_streak.get(), (const void*)hub->photo_collect.get(),
                                (const void*)hub->event_tracker.get(), (const void*)hub->ranking_race.get()})
        EXPECT_NE(manager, nullptr);
    hub->of_init_settings();
    EXPECT_EQ(hub->player_items->coins, 777);
    EXPECT_EQ(hub->treasure_streak->streak_count, 4);
    EXPECT_EQ(hub->treasure_streak->end_time, 200);
}

TEST_F(HubSettingsTest, BlurShaderRecordsItsProgram) {
    write_asset("shader/example_Blur.fsh", "void main() { gl_FragColor = vec4(1.0); }\n");
    hub->of_init_settings();
    ASSERT_NE(hub->blur_state, nullptr);
    EXPECT_EQ(hub->blur_state->fragment_source(), "void main() { gl_FragColor = vec4(1.0); }\n");
    EXPECT_NE(hub->blur_state->vertex_source().find("a_position"), std::string::npos);
    EXPECT_EQ(hub->blur_state->vertex_source().find("MVP"), std::string::npos);
    EXPECT_EQ(hub->blur_state->uniform("resolution"), (std::vector<float>{200, 200}));
    EXPECT_EQ(hub->blur_state->uniform("blurRadius"), (std::vector<float>{1.0f}));
    EXPECT_EQ(hub->blur_state->uniform("sampleNum"), (std::vector<float>{3.0f}));
    // A second start-up replaces the state; the hub holds exactly one.
    eng::ProgramState* first = hub->blur_state.get();
    hub->of_init_settings();
    EXPECT_NE(hub->blur_state, first);
    // The pool could still hold a reference to the new state. Once it is drained, a count of 1
    // shows that the hub is the sole owner.
    eng::pool::drain();
    EXPECT_EQ(hub->blur_state->ref_count(), 1);
}

TEST_F(HubSettingsTest, DestructorFreesTheLevelObjects) {
    // Run under the leak checker: a hub with a started level and its list is freed whole.
    auto own = std::make_unique<TovGame>();
    own->of_init_settings();
    ASSERT_EQ(own->of_start(0), 1);
    ASSERT_NE(own->level_model, nullptr);
    // The skeleton data it holds a reference to are released with it.
    eng::RefPtr<skel::SkeletonData> a = skel::SkeletonData::parse("{}");
    eng::RefPtr<skel::SkeletonData> b = skel::SkeletonData::parse("{}");
    ASSERT_TRUE(a && b);
    own->symbol_skeleton = a.get();
    own->panda_skeleton = b.get();
    // Drops the references the pool holds from parsing. What remains is two for each: the local
    // pointer and the hub's field.
    eng::pool::drain();
    EXPECT_EQ(a->ref_count(), 2);
    // Destroying the hub has to give back exactly its own reference, which leaves the local one.
    own.reset();
    EXPECT_EQ(a->ref_count(), 1);
    EXPECT_EQ(b->ref_count(), 1);
}

// ---- asset gifts ----

class SettingRewardsTest : public HubSettingsTest {
protected:
    void SetUp() override {
        HubSettingsTest::SetUp();
        // Start-up comes first because it builds the level list and loads the holdings; coins set
        // before it would be overwritten.
        hub->of_init_settings();
        hub->player_items->coins = 100;
    }
    void coin_reward(const std::string& award, const std::string& times) {
        write_asset("config/apple_setting_coin_reward",
                    "[award_count]" + award + "[award_count]\r\n[time_count]" + times + "[time_count]\r\n");
    }
};

// The number of gifts given so far is kept in storage. With 50 coins and a limit of two, 100
// becomes 150 and then 200, and further calls give neither coins nor a toast.
TEST_F(SettingRewardsTest, CoinGiftIsGivenAtMostTimeCountTimes) {
    coin_reward("50", "2");
    const std::int64_t expected[] = {150, 200, 200, 200};
    for (std::int64_t coins : expected) {
        hub->of_apply_setting_rewards();
        EXPECT_EQ(hub->player_items->coins, coins);
    }
    EXPECT_EQ(read_storage("_mmm_sss_file_xxx_1271"), "2");
    ASSERT_EQ(java->count("of_toast"), 2u);
    EXPECT_EQ(java->last("of_toast").text, "Congratulations\xEF\xBC\x81 You got 50 gold coins!");
    // The gift is saved with the holdings.
    PlayerItems reread;
    reread.of_load();
    EXPECT_EQ(reread.coins, 200);
}

// A stored -7 counts as 0, so one gift is paid and 1 is written, not -6. The second hub reads that
// 1, finds the limit reached and pays nothing.
TEST_F(SettingRewardsTest, CoinGiftCountSurvivesAndNegativeCountsAsZero) {
    coin_reward("10", "1");
    write_storage("_mmm_sss_file_xxx_1271", "-7");
    hub->of_apply_setting_rewards();
    EXPECT_EQ(hub->player_items->coins, 110);
    EXPECT_EQ(read_storage("_mmm_sss_file_xxx_1271"), "1");
    TovGame later;  // a later run of the game
    later.player_items->coins = 0;
    later.of_apply_setting_rewards();
    EXPECT_EQ(later.player_items->coins, 0);
}

// An award that is zero, negative or not a number pays nothing. The count file is not written
// either, so a proper award later still has its full number of gifts.
TEST_F(SettingRewardsTest, NoGiftWithoutAnAward) {
    for (const char* award : {"0", "", "-5", "x"}) {
        coin_reward(award, "3");
        hub->of_apply_setting_rewards();
    }
    EXPECT_EQ(hub->player_items->coins, 100);
    EXPECT_EQ(java->count("of_toast"), 0u);
    EXPECT_EQ(read_storage("_mmm_sss_file_xxx_1271"), "");
}

// The coins must not depend on the message: when the Java part has no such function, the gift is
// paid all the same.
TEST_F(SettingRewardsTest, AMissingToastOnlySkipsTheToast) {
    coin_reward("5", "1");
    java->set_missing("of_toast");
    hub->of_apply_setting_rewards();
    EXPECT_EQ(hub->player_items->coins, 105);
}

TEST_F(SettingRewardsTest, UnlockAll) {
    // Turns the coin gift off, so any change in the balance comes from the unlocking.
    coin_reward("0", "0");
    auto unlocked = [&] {
        int n = 0;
        for (const LevelEntry& e : hub->level_list->entries) n += e.unlocked ? 1 : 0;
        return n;
    };
    const int all = static_cast<int>(hub->level_list->entries.size());
    // One level is open from the start, so with a single level the check below for fewer than all
    // could not hold.
    ASSERT_GT(all, 1);
    hub->of_apply_setting_rewards();  // the shipped setting is "false"
    EXPECT_LT(unlocked(), all);
    EXPECT_EQ(hub->player_items->coins, 100);

    hub->force_unlock_all = 1;
    hub->of_apply_setting_rewards();
    EXPECT_EQ(unlocked(), all);
    // The balance is set and not added to: 100 coins become 5000, not 5100.
    EXPECT_EQ(hub->player_items->coins, 5000);
    EXPECT_EQ(hub->player_items->second_balance, 1000);
    // Nothing was saved by the unlock.
    PlayerItems reread;
    reread.of_load();
    EXPECT_NE(reread.coins, 5000);
}

// The asset is written after start-up has run, so the gift call must read the settings anew. The
// blanks around the word are dropped.
TEST_F(SettingRewardsTest, UnlockAllFromTheSettings) {
    coin_reward("0", "0");
    settings_with("unlock_all", " true ");
    hub->of_apply_setting_rewards();
    for (const LevelEntry& e : hub->level_list->entries) EXPECT_TRUE(e.unlocked);
}

// ---- first use and festivals ----

TEST_F(HubSettingsTest, FirstUseIsStoredOnce) {
    eng::clock().set_wall_seconds(1800000000);
    hub->of_tov_cal_date_used(0);
    const std::string first = read_storage("_mmm_sss_file_xxx_1274");
    EXPECT_EQ(first, "[_mmm_sss_item_xxx_1304]1800000000[_mmm_sss_item_xxx_1304]\r\n");
    eng::clock().set_wall_seconds(1800000500);
    hub->of_tov_cal_date_used(5);
    EXPECT_EQ(read_storage("_mmm_sss_file_xxx_1274"), first);
}

// Days are numbers of the form year, month, day, and the rows sit on the edges of the periods:
// November 11 begins theme 2, while November 10 still belongs to theme 4. Days between periods,
// zero and negative numbers give 0. The function is static, so no hub is needed.
TEST(FestivalTheme, TableOfDays) {
    const std::pair<std::int64_t, int> cases[] = {
        {20241201, 1}, {20241231, 1}, {20241130, 2}, {20241111, 2}, {20241110, 4},
        {20241020, 4}, {20241019, 0}, {20240201, 5}, {20240228, 5}, {20240229, 0},
        {20240304, 6}, {20240310, 6}, {20240311, 0}, {20240312, 7}, {20240318, 7},
        {20240327, 8}, {20240402, 8}, {20240403, 0}, {20240406, 10}, {20240428, 10},
        {20240501, 9}, {20240518, 9}, {20240519, 0}, {20240101, 0}, {0, 0}, {-20241225, 0},
    };
    for (const auto& [day, theme] : cases) {
        SCOPED_TRACE(day);
        EXPECT_EQ(TovGame::of_festival_theme_of_day(day), theme);
    }
}

TEST_F(HubSettingsTest, FestivalThemeAsksTheJavaPartForToday) {
    set_screen(1080, 1920);
    // Brings the engine's screen size into the hub, which the theme needs because a tiny screen
    // has none.
    hub->of_init_settings();
    java->answer_long("of_get_today_number", 20251225);
    EXPECT_EQ(hub->of_get_festival_theme(), 1);
    java->answer_long("of_get_today_number", 20251110);
    EXPECT_EQ(hub->of_get_festival_theme(), 4);
    // Without an answer for the day there is no theme, so a missing Java function ends in 0 and
    // not in an error.
    java->set_missing("of_get_today_number");
    EXPECT_EQ(hub->of_get_festival_theme(), 0);
}

TEST_F(HubSettingsTest, NoFestivalOnATinyScreen) {
    set_screen(240, 320);
    hub->of_init_settings();
    java->answer_long("of_get_today_number", 20251225);
    // Forgets the calls start-up made, so the count at the end belongs to the theme alone. It must
    // be 0: the screen is checked before Java is asked for the day.
    java->clear_calls();
    EXPECT_EQ(hub->of_get_festival_theme(), 0);
    EXPECT_EQ(java->count("of_get_today_number"), 0u);
}

}  // namespace
