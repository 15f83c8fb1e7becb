#include "events/DailyTask.h"

#include <gtest/gtest.h>

#include "base/TF.h"
#include "platform/engine/Random.h"
#include "tests/events/EventFixtures.h"

namespace {

constexpr std::int64_t kDay1 = 20260101;
constexpr std::int64_t kDay2 = 20260102;

class DailyTaskTest : public eventtest::EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        // Tests cross midnight by changing this answer; they leave the wall clock alone.
        java->answer_long("of_get_today_number", kDay1);
    }
    // The day follows the prefix with no separator, so day 0 gives a name ending in "13490".
    static std::string file_of(std::int64_t day) { return "_mmm_sss_file_xxx_1349" + std::to_string(day); }
    static std::int64_t value(const std::string& text, const char* key) {
        return TF::leading_long(TF::key(text, key));
    }
};

TEST_F(DailyTaskTest, CreatedZeroed) {
    DailyTask t(context());
    EXPECT_EQ(t.target_played + t.target_won + t.target_boosters + t.target_three_stars, 0);
    EXPECT_EQ(t.played + t.won + t.boosters_used + t.three_star_wins, 0);
    EXPECT_FALSE(t.done);
}

TEST_F(DailyTaskTest, NewDayDrawsOneTarget) {
    struct Case { int draw; std::int64_t played, won, three_stars, boosters; };
    // Draws 0 to 3 pick the four kinds of target. Draw 6 picks the same one as draw 2, as 6 modulo
    // 4 is 2.
    const Case cases[] = {
        {0, 10, 0, 0, 0}, {1, 0, 7, 0, 0}, {2, 0, 0, 5, 0}, {3, 0, 0, 0, 1}, {6, 0, 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        // The previous case saved a task for this day; unless it is emptied, of_load would read it
        // and draw nothing.
        TF::write_string(file_of(kDay1), "");
        eng::ScriptedRandom r{c.draw};
        DailyTask t(context());
        t.target_won = 99;  // cleared by the draw
        t.played = 4;       // counters keep their values
        t.of_load();
        EXPECT_EQ(r.remaining(), 0u);
        EXPECT_EQ(t.target_played, c.played);
        EXPECT_EQ(t.target_won, c.won);
        EXPECT_EQ(t.target_three_stars, c.three_stars);
        EXPECT_EQ(t.target_boosters, c.boosters);
        EXPECT_EQ(t.played, 4);
        const std::string text = stored(file_of(kDay1));
        // A new task is saved within of_load, so the next load of the day finds it and does not
        // draw again.
        EXPECT_EQ(text, t.of_to_text());
        EXPECT_EQ(value(text, DailyTask::kKeyTargetPlayed), c.played);
        EXPECT_EQ(value(text, DailyTask::kKeyTargetWon), c.won);
        EXPECT_EQ(value(text, DailyTask::kKeyTargetThreeStars), c.three_stars);
        EXPECT_EQ(value(text, DailyTask::kKeyTargetBoosters), c.boosters);
    }
}

TEST_F(DailyTaskTest, ShortFileIsANewDay) {
    // Nine characters are too few for a saved day, so the text is replaced by a newly drawn task.
    store(file_of(kDay1), "123456789");
    eng::ScriptedRandom r{3};
    DailyTask t(context());
    t.of_load();
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(t.target_boosters, 1);
    EXPECT_EQ(stored(file_of(kDay1)), t.of_to_text());
}

TEST_F(DailyTaskTest, StorageRoundTrip) {
    DailyTask t(context());
    // The nonzero numbers all differ, so two fields swapped in the file would show up.
    t.target_won = 7;
    t.played = 5;
    t.won = 3;
    t.boosters_used = 2;
    t.three_star_wins = 1;
    t.done = true;
    // This object has loaded no day, so of_save writes straight to today's file.
    t.of_save();
    EXPECT_EQ(stored(file_of(kDay1)),
              "[_mmm_sss_item_xxx_1310]0[_mmm_sss_item_xxx_1310]\r\n\n"
              "[_mmm_sss_item_xxx_1311]7[_mmm_sss_item_xxx_1311]\r\n\n"
              "[_mmm_sss_item_xxx_1312]0[_mmm_sss_item_xxx_1312]\r\n\n"
              "[_mmm_sss_item_xxx_1278]0[_mmm_sss_item_xxx_1278]\r\n\n"
              "[_mmm_sss_item_xxx_1314]5[_mmm_sss_item_xxx_1314]\r\n\n"
              "[_mmm_sss_item_xxx_1313]3[_mmm_sss_item_xxx_1313]\r\n\n"
              "[_mmm_sss_item_xxx_1315]2[_mmm_sss_item_xxx_1315]\r\n\n"
              "[_mmm_sss_item_xxx_1305]1[_mmm_sss_item_xxx_1305]\r\n\n"
              "[_mmm_sss_item_xxx_1316]true[_mmm_sss_item_xxx_1316]\r\n\n");
    eng::ScriptedRandom r;
    DailyTask back(context());
    back.of_load();
    EXPECT_EQ(r.used(), 0u) << "a saved day draws nothing";
    EXPECT_EQ(back.of_to_text(), t.of_to_text());
    EXPECT_TRUE(back.done);
}

TEST_F(DailyTaskTest, DoneOnlyForExactlyTrue) {
    DailyTask t(context());
    t.of_save();
    std::string text = stored(file_of(kDay1));
    TF::replaceall(text, "false", " TRUE ");
    store(file_of(kDay1), text);
    // Set beforehand so that the load has to clear it; a load that merely skipped the unknown text
    // would leave it true.
    t.done = true;
    t.of_load();
    EXPECT_FALSE(t.done);
}

TEST_F(DailyTaskTest, TinyScreenKeepsOneDay) {
    make_tiny_screen();
    // One value is scripted, so a second draw would count as an overrun.
    eng::ScriptedRandom r{1};
    DailyTask first(context());
    first.of_load();
    EXPECT_EQ(first.loaded_day(), 20000101);
    EXPECT_EQ(first.target_won, 7);
    // A tiny screen uses the fixed day 20000101 whatever Java answers, so this change must not
    // lead to a new file or target.
    java->answer_long("of_get_today_number", kDay2);
    DailyTask again(context());
    again.of_load();
    EXPECT_EQ(again.target_won, 7);
    EXPECT_EQ(r.overruns(), 0u) << "drawn once";
    EXPECT_NE(stored(file_of(20000101)), "");
}

TEST_F(DailyTaskTest, WithoutTheJavaDayTheDayIsZero) {
    java->set_missing("of_get_today_number");
    eng::ScriptedRandom r{0};
    DailyTask t(context());
    t.of_load();
    EXPECT_EQ(t.loaded_day(), 0);
    EXPECT_NE(stored("_mmm_sss_file_xxx_13490"), "");
}

TEST_F(DailyTaskTest, CountersAfterMidnightGoToTheNewDay) {
    // The first value draws day 1's target (play 10), the second day 2's (win 7).
    eng::ScriptedRandom r{0, 1};
    DailyTask t(context());
    t.of_load();  // day 1: play 10
    t.of_add_played();
    t.of_add_won();
    t.of_add_booster_used();
    EXPECT_EQ(value(stored(file_of(kDay1)), DailyTask::kKeyPlayed), 1);

    java->answer_long("of_get_today_number", kDay2);
    // The switch of day has to come before the count. Counting first would raise day 1's played to
    // 2 and leave day 2 at 0.
    t.of_add_played();  // the first level ended after midnight
    EXPECT_EQ(r.remaining(), 0u) << "the new day drew its own target";
    EXPECT_EQ(t.loaded_day(), kDay2);
    EXPECT_EQ(t.target_played, 0);
    EXPECT_EQ(t.target_won, 7);
    // Crossing midnight clears the counters before this level is added, 0 + 1. A plain of_load
    // that draws a new task keeps them instead.
    EXPECT_EQ(t.played, 1);
    EXPECT_EQ(t.won, 0);
    EXPECT_EQ(t.boosters_used, 0);

    const std::string day1 = stored(file_of(kDay1));
    EXPECT_EQ(value(day1, DailyTask::kKeyTargetPlayed), 10);
    EXPECT_EQ(value(day1, DailyTask::kKeyPlayed), 1);
    EXPECT_EQ(value(day1, DailyTask::kKeyWon), 1);
    EXPECT_EQ(value(day1, DailyTask::kKeyBoostersUsed), 1);
    const std::string day2 = stored(file_of(kDay2));
    EXPECT_EQ(value(day2, DailyTask::kKeyTargetPlayed), 0);
    EXPECT_EQ(value(day2, DailyTask::kKeyTargetWon), 7);
    EXPECT_EQ(value(day2, DailyTask::kKeyPlayed), 1);
    EXPECT_EQ(value(day2, DailyTask::kKeyWon), 0);
}

TEST_F(DailyTaskTest, ASaveAfterMidnightKeepsYesterdayOutOfTheNewDay) {
    eng::ScriptedRandom r{0, 2};
    DailyTask t(context());
    t.of_load();
    t.played = 6;  // counted by hand, saved after midnight
    java->answer_long("of_get_today_number", kDay2);
    // The save first writes the 6 to day 1's file, the day it was counted for, and then loads day
    // 2, which draws its own target with zeroed counters.
    t.of_save();
    EXPECT_EQ(value(stored(file_of(kDay1)), DailyTask::kKeyPlayed), 6);
    const std::string day2 = stored(file_of(kDay2));
    EXPECT_EQ(value(day2, DailyTask::kKeyPlayed), 0);
    EXPECT_EQ(value(day2, DailyTask::kKeyTargetPlayed), 0);
    EXPECT_EQ(value(day2, DailyTask::kKeyTargetThreeStars), 5);
    EXPECT_EQ(t.played, 0);
}

TEST_F(DailyTaskTest, TheNewDaysFileIsReadWhenItExists) {
    eng::ScriptedRandom r{0};
    DailyTask other(context());
    java->answer_long("of_get_today_number", kDay2);
    other.target_won = 7;
    other.won = 2;
    // The file is chosen when saving, not at construction: this object was made while the day was
    // still day 1.
    other.of_save();  // day 2 already has its task
    java->answer_long("of_get_today_number", kDay1);
    DailyTask t(context());
    t.of_load();
    java->answer_long("of_get_today_number", kDay2);
    t.of_add_won();
    EXPECT_EQ(t.target_won, 7);
    // Day 2's file held 2 wins, and the new one is added after it is read. The single scripted
    // draw went to day 1, so reading day 2 must take none.
    EXPECT_EQ(t.won, 3);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.overruns(), 0u);
}

}  // namespace
