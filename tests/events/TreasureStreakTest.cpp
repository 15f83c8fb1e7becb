/*
 * Drives a TreasureStreak through its window, its count and its storage under a clock the tests
 * set. Opening a streak fixes a window of 86400 s, and passes inside it build a count that maps to
 * a tier from 0 to 5. A pass that skips a level, or a failure, sets the count back to zero while
 * the window runs on. The offer cases also script the weekday answered by the Java side. Saved
 * text is compared as a whole with of_to_text(), so the order of the keys matters as much as their
 * values.
 */
#include "events/TreasureStreak.h"

#include <gtest/gtest.h>

#include "base/TF.h"
#include "tests/events/EventFixtures.h"

namespace {

using eventtest::kT0;

class TreasureStreakTest : public eventtest::EventTest {
protected:
    // A streak whose window opened at kT0 with some count behind it.
    TreasureStreak running(int last_passed, int count) {
        // The two fields are set after of_begin_streak() because it resets both. They stay in
        // memory: the stored text still holds -1 and 0 until some later call saves.
        TreasureStreak t;
        set_now(kT0);
        t.of_begin_streak();
        t.last_passed = last_passed;
        t.streak_count = count;
        return t;
    }
};

TEST_F(TreasureStreakTest, CreatedWithNoWindowAndNothingCounted) {
    TreasureStreak t;
    EXPECT_EQ(t.file_name, "_mmm_sss_file_xxx_1346");
    EXPECT_EQ(t.start_time, 0);
    EXPECT_EQ(t.end_time, 0);
    EXPECT_EQ(t.last_passed, -1);
    EXPECT_EQ(t.streak_count, 0);
    EXPECT_EQ(t.last_started, -1);
    EXPECT_FALSE(t.is_active());
}

TEST_F(TreasureStreakTest, TierByCount) {
    struct Case { int count; int tier; };
    // Tiers start at counts 1, 3, 6, 10 and 15, so the cases take both sides of these steps: 2 is
    // still tier 1 and 3 is tier 2. Negative counts give 0, and nothing above 15 goes past 5.
    const Case cases[] = {{-5, 0}, {0, 0},  {1, 1},  {2, 1},  {3, 2},  {5, 2},   {6, 3},
                          {9, 3},  {10, 4}, {14, 4}, {15, 5}, {16, 5}, {1000, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        TreasureStreak t = running(-1, c.count);
        EXPECT_EQ(t.of_get_tier(), c.tier);
        // One second past the inclusive end. The next round's running() puts the clock back to
        // kT0.
        set_now(kT0 + 86401);
        EXPECT_EQ(t.of_get_tier(), 0) << "a closed window has no tier";
    }
}

TEST_F(TreasureStreakTest, WindowIncludesBothEnds) {
    TreasureStreak t = running(-1, 0);
    EXPECT_EQ(t.start_time, kT0);
    EXPECT_EQ(t.end_time, kT0 + 86400);
    struct Case { std::int64_t at; bool open; };
    const Case cases[] = {{kT0 - 1, false}, {kT0, true}, {kT0 + 86400, true}, {kT0 + 86401, false}};
    for (const Case& c : cases) {
        set_now(c.at);
        EXPECT_EQ(t.is_active(), c.open) << c.at - kT0;
    }
}

TEST_F(TreasureStreakTest, OfferBeforeALevel) {
    struct Case {
        const char* what;
        int level;
        std::int64_t end_offset;  // last window's end relative to now; 0 = never opened
        bool open;                // a window is open now
        bool weekday_missing;
        std::int64_t weekday;
        bool offered;
    };
    const Case cases[] = {
        {"level 19", 19, 0, false, false, 3, false},
        {"level 20, first ever", 20, 0, false, false, 3, true},
        {"level 300", 300, 0, false, false, 7, true},
        {"window open", 25, 0, true, false, 3, false},
        {"ended a day less a second ago", 25, -86399, false, false, 3, false},
        {"ended a full day ago", 25, -86400, false, false, 3, true},
        {"weekday method missing", 25, 0, false, true, 3, false},
        {"weekday 0", 25, 0, false, false, 0, false},
        {"weekday 8", 25, 0, false, false, 8, false},
        {"only the low 32 bits count", 25, 0, false, false, (std::int64_t{1} << 32) + 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A method marked missing by one case must not stay missing for the next.
        java->reset();
        if (c.weekday_missing) java->set_missing("of_get_weekday");
        java->answer_long("of_get_weekday", c.weekday);
        // Ten days on, so the windows set below lie after kT0 even when they ended a day ago. With
        // -86400 the end is exactly one day back and the offer returns; with -86399 it is a second
        // too early.
        set_now(kT0 + 10 * 86400);
        TreasureStreak t;
        if (c.end_offset != 0) {
            t.end_time = now() + c.end_offset;
            t.start_time = t.end_time - 86400;
        }
        if (c.open) {
            t.start_time = now() - 10;
            t.end_time = now() + 10;
        }
        // In the last case the weekday is 2^32 + 1, whose low 32 bits are 1, a day in the range 1
        // to 7, so the streak is offered.
        EXPECT_EQ(t.of_need_start(c.level), c.offered);
    }
}

TEST_F(TreasureStreakTest, BeginStartsAFreshCountAndSaves) {
    TreasureStreak t;
    t.last_passed = 40;
    t.streak_count = 7;
    t.of_begin_streak();
    EXPECT_EQ(t.last_passed, -1);
    EXPECT_EQ(t.streak_count, 0);
    EXPECT_EQ(stored(t.file_name), t.of_to_text());
}

TEST_F(TreasureStreakTest, PassesCountOnlyInOrder) {
    // Last counted 28 with 3 in a row: 31 breaks the run, 32 starts it again.
    TreasureStreak t = running(28, 3);
    set_now(kT0 + 100);
    EXPECT_FALSE(t.of_pass_level(31));
    EXPECT_EQ(t.streak_count, 0);
    EXPECT_EQ(t.last_passed, 31);
    // 32 follows 31, which was remembered although it broke the run. The count goes from 0 to 1,
    // which is a new tier, hence true.
    EXPECT_TRUE(t.of_pass_level(32));
    EXPECT_EQ(t.streak_count, 1);
    EXPECT_EQ(t.last_passed, 32);
    EXPECT_EQ(stored(t.file_name), t.of_to_text());
}

TEST_F(TreasureStreakTest, PassRaisesTheTierAtItsSteps) {
    struct Case { int count_before; bool raised; };
    const Case cases[] = {{0, true},  {1, false}, {2, true},   {3, false}, {5, true},
                          {6, false}, {9, true},  {13, false}, {14, true}, {15, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count_before);
        // With nothing counted, -1 stands for no earlier pass and level 41 is taken as the first.
        // Otherwise 40 makes 41 the next in order. A count of 2 becomes 3 and enters tier 2, while
        // 15 becomes 16 and stays in tier 5.
        TreasureStreak t = running(c.count_before == 0 ? -1 : 40, c.count_before);
        EXPECT_EQ(t.of_pass_level(41), c.raised);
        EXPECT_EQ(t.streak_count, c.count_before + 1);
    }
}

TEST_F(TreasureStreakTest, PassWithTheWindowClosedChangesNothing) {
    TreasureStreak t = running(10, 2);
    // This is the text from of_begin_streak(), without the 10 and 2 set afterwards. Even a save of
    // unchanged fields would therefore show as a difference.
    const std::string before = stored(t.file_name);
    set_now(kT0 + 86401);
    EXPECT_FALSE(t.of_pass_level(11));
    EXPECT_EQ(t.streak_count, 2);
    EXPECT_EQ(t.last_passed, 10);
    EXPECT_EQ(stored(t.file_name), before);
}

TEST_F(TreasureStreakTest, PassAfterTheLargestLevelNumberDoesNotOverflow) {
    // Adding 1 to either value would overflow a signed int. Level 5 does not follow the last one,
    // so the run simply breaks.
    TreasureStreak t = running(INT32_MAX, INT32_MAX);
    EXPECT_FALSE(t.of_pass_level(5));
    EXPECT_EQ(t.streak_count, 0);
}

TEST_F(TreasureStreakTest, FailLosesTheCountButKeepsTheWindow) {
    TreasureStreak t = running(30, 6);
    t.of_fail();
    EXPECT_EQ(t.last_passed, -1);
    EXPECT_EQ(t.streak_count, 0);
    EXPECT_TRUE(t.is_active());
    EXPECT_EQ(t.end_time, kT0 + 86400);
    EXPECT_EQ(stored(t.file_name), t.of_to_text());
    EXPECT_TRUE(t.of_pass_level(77)) << "the next first pass counts 1 again";
}

TEST_F(TreasureStreakTest, TimeLeftText) {
    struct Case { std::int64_t left; const char* text; };
    const Case cases[] = {{86400, "24:00:00"}, {3600, "1:00:00"}, {3661, "1:01:01"},
                          {3599, "59:59"},     {5, "0:05"},       {0, "0:00"}};
    TreasureStreak t = running(-1, 0);
    for (const Case& c : cases) {
        set_now(t.end_time - c.left);
        EXPECT_EQ(t.of_get_time_left(), c.text) << c.left;
    }
    // At the exact end the window is still open and reads "0:00"; one second later it is closed
    // and the fixed text "00:00" appears.
    set_now(t.end_time + 1);
    EXPECT_EQ(t.of_get_time_left(), "00:00");
}

TEST_F(TreasureStreakTest, StorageRoundTrip) {
    TreasureStreak t;
    t.start_time = kT0 - 50;
    t.end_time = kT0 + 86350;
    t.last_passed = 41;
    t.streak_count = 4;
    // Equal to last_passed, so the level last started was also won and the load keeps the count of
    // 4.
    t.last_started = 41;
    t.of_save();
    EXPECT_EQ(stored("_mmm_sss_file_xxx_1346"),
              "[_mmm_sss_item_xxx_1295]1767225550[_mmm_sss_item_xxx_1295]\r\n"
              "[_mmm_sss_item_xxx_1319]1767311950[_mmm_sss_item_xxx_1319]\r\n"
              "[_mmm_sss_item_xxx_1325]41[_mmm_sss_item_xxx_1325]\r\n"
              "[_mmm_sss_item_xxx_1298]4[_mmm_sss_item_xxx_1298]\r\n"
              "[_mmm_sss_item_xxx_1306]41[_mmm_sss_item_xxx_1306]\r\n");
    TreasureStreak back;
    back.of_load();
    EXPECT_EQ(back.start_time, t.start_time);
    EXPECT_EQ(back.end_time, t.end_time);
    EXPECT_EQ(back.last_passed, 41);
    EXPECT_EQ(back.streak_count, 4);
    EXPECT_EQ(back.last_started, 41);
}

TEST_F(TreasureStreakTest, RestartAfterAnUnwonLevelLosesTheCountOnly) {
    TreasureStreak t = running(41, 4);
    // This call must save: the 41 read back below was never stored by running(). Started 42
    // against passed 41 is what marks the level as unwon.
    t.of_last_start_set(42);  // started, then the game was closed
    TreasureStreak back;
    back.of_load();
    EXPECT_EQ(back.streak_count, 0);
    EXPECT_EQ(back.last_passed, 41);
    EXPECT_EQ(back.start_time, kT0);
    EXPECT_EQ(back.end_time, kT0 + 86400);
    // The file still holds the count of 4, because the zero exists only in the loaded object.
    EXPECT_EQ(stored(t.file_name), t.of_to_text()) << "loading saves nothing";
}

TEST_F(TreasureStreakTest, ShortOrDamagedFilesGiveDefaults) {
    // Nine characters without a key leave both fields at -1, as in a new object. The longer text
    // further down is read key by key instead, and there an absent or unreadable number becomes 0.
    store("_mmm_sss_file_xxx_1346", "123456789");
    TreasureStreak t;
    t.of_load();
    EXPECT_EQ(t.last_passed, -1);
    EXPECT_EQ(t.last_started, -1);

    store("_mmm_sss_file_xxx_1346", "[_mmm_sss_item_xxx_1319]x[_mmm_sss_item_xxx_1319] junk");
    t.of_load();
    EXPECT_EQ(t.end_time, 0);
    EXPECT_EQ(t.last_passed, 0) << "missing keys read 0";
    EXPECT_EQ(t.last_started, 0);
}

}  // namespace
