/*
 * Takes the snowman event through its opening, its twelve stages and its end on the fixture's
 * clock, and compares the saved text after the steps that save. Most tests start from opened(),
 * which opens the event at kT0 for level 31. A stage counts only while the window is open, and the
 * milestones at 2, 6 and 12 pay the rewards.
 */
#include "events/SnowmanEvent.h"

#include <gtest/gtest.h>

#include "tests/events/EventFixtures.h"

namespace {

using eventtest::kT0;

class SnowmanEventTest : public eventtest::EventTest {
protected:
    SnowmanEvent opened() {
        SnowmanEvent s;
        s.of_open_new_task(31);
        return s;
    }
};

TEST_F(SnowmanEventTest, CreatedClosedWithThreeMilestones) {
    SnowmanEvent s;
    EXPECT_EQ(s.event_name, "snowman");
    EXPECT_EQ(s.start_level, 10);
    EXPECT_EQ(s.progress, 0);
    EXPECT_EQ(s.milestones, (std::vector<std::int64_t>{2, 6, 12}));
    ASSERT_EQ(s.milestone_rewards.size(), 3u);
    EXPECT_FALSE(s.is_active());
}

TEST_F(SnowmanEventTest, OpeningStartsADayAndSaves) {
    SnowmanEvent s = opened();
    EXPECT_EQ(s.start_time, kT0);
    EXPECT_EQ(s.end_time, kT0 + 86400);
    EXPECT_EQ(s.next_open_time, kT0 + 259200);
    EXPECT_EQ(s.start_level, 31);
    EXPECT_EQ(s.progress, 0);
    EXPECT_TRUE(s.is_active());
    EXPECT_EQ(stored(SnowmanEvent::kFileName), s.of_to_text());
}

TEST_F(SnowmanEventTest, CanOpen) {
    struct Case { const char* what; std::int64_t next_open; bool missing; std::int64_t weekday; bool opens; };
    // Only weekdays 1 to 7 are accepted, which also tells a working Java call from a missing one.
    // The last case would become 1 if the answer were cut to 32 bits, so the check has to use the
    // full value.
    const Case cases[] = {
        {"first event", 0, false, 1, true},
        {"next opening reached", kT0, false, 7, true},
        {"next opening ahead", kT0 + 1, false, 3, false},
        {"weekday method missing", 0, true, 3, false},
        {"weekday 0", 0, false, 0, false},
        {"weekday 8", 0, false, 8, false},
        {"weekday with high bits", 0, false, (std::int64_t{1} << 32) + 1, false},
    };
    for (const Case& c : cases) {
        java->reset();
        if (c.missing) java->set_missing("of_get_weekday");
        java->answer_long("of_get_weekday", c.weekday);
        SnowmanEvent s;
        s.next_open_time = c.next_open;
        EXPECT_EQ(s.can_open(), c.opens) << c.what;
    }
}

TEST_F(SnowmanEventTest, MilestoneRewards) {
    SnowmanEvent s = opened();
    // The index is the stage number, so entry 0 is a filler that the loop skips. Stages between
    // milestones return an empty reward but are still counted and saved.
    const char* expected[13] = {
        nullptr, "", "life_unlimited,1", "", "", "", "life_unlimited,1;beforesame,1", "", "", "",
        "", "", "life_unlimited,2;beforelineline,1;beforesame,1;hammer,1"};
    for (int stage = 1; stage <= 12; ++stage) {
        set_now(kT0 + stage * 60);
        EXPECT_TRUE(s.is_active()) << stage;
        EXPECT_EQ(s.of_add_progress(), expected[stage]) << stage;
        EXPECT_EQ(s.progress, stage);
        EXPECT_EQ(stored(SnowmanEvent::kFileName), s.of_to_text());
    }
    // Twelve minutes into the day the window is still open, so it's the progress alone that ends
    // the event. Another stage in that window is still counted, to 13.
    EXPECT_FALSE(s.is_active()) << "complete";
    EXPECT_EQ(s.of_add_progress(), "") << "a thirteenth stage carries nothing";
    EXPECT_EQ(s.progress, 13);
}

TEST_F(SnowmanEventTest, CompletingPullsTheNextOpeningToADay) {
    struct Case { const char* what; std::int64_t progress; std::int64_t next_open_after_now; std::int64_t expected_after_now; };
    // Once the progress reaches 12, the next opening becomes the earlier of its old time and now +
    // 86400. So 86401 shrinks to 86400, while 3600 stays, as completing must not delay an opening.
    const Case cases[] = {
        {"completed two days ahead of the next opening", 11, 2 * 86400, 86400},
        {"completed a day and a second ahead", 11, 86401, 86400},
        {"completed exactly a day ahead", 11, 86400, 86400},
        {"completed with less than a day to go", 11, 3600, 3600},
        {"stage 10 to 11 moves nothing", 10, 2 * 86400, 2 * 86400},
        {"beyond complete still pulls", 12, 2 * 86400, 86400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SnowmanEvent s = opened();
        // Moves now() away from the start time, so a pause counted from the opening instead of the
        // completion would show up as 500 seconds.
        set_now(kT0 + 500);
        s.progress = c.progress;
        s.next_open_time = now() + c.next_open_after_now;
        s.of_add_progress();
        EXPECT_EQ(s.next_open_time - now(), c.expected_after_now);
        set_now(kT0);
    }
}

TEST_F(SnowmanEventTest, NothingCountsOutsideTheWindow) {
    SnowmanEvent s = opened();
    // One stage short of the first milestone, so the same call shows both sides of the limit:
    // nothing one second after the end, the reward for stage 2 at the end itself.
    s.progress = 1;
    s.of_save();
    set_now(s.end_time + 1);
    EXPECT_EQ(s.of_add_progress(), "");
    EXPECT_EQ(s.progress, 1);
    set_now(s.end_time);
    EXPECT_EQ(s.of_add_progress(), "life_unlimited,1") << "the end itself is inside";
}

TEST_F(SnowmanEventTest, TimeLeft) {
    SnowmanEvent s = opened();
    struct Case { std::int64_t left; const char* text; };
    // Hours appear only when there are some, and the leading part has no zero in front: 3599 gives
    // 59:59 and 61 gives 1:01. A full day reads 24:00:00 and doesn't wrap to 0. At 0 seconds there
    // is still a text; one second later it is empty.
    const Case cases[] = {{86400, "24:00:00"}, {3600, "1:00:00"}, {3599, "59:59"}, {61, "1:01"}, {0, "0:00"}};
    for (const Case& c : cases) {
        set_now(s.end_time - c.left);
        EXPECT_EQ(s.of_get_time_left(), c.text);
    }
    set_now(s.end_time + 1);
    EXPECT_EQ(s.of_get_time_left(), "");
}

TEST_F(SnowmanEventTest, StorageRoundTrip) {
    SnowmanEvent s = opened();
    s.progress = 7;
    s.of_save();
    // The times are kT0, kT0 + 86400 and kT0 + 259200, followed by the level and the progress.
    // Keys and order are part of the saved format, so a change here would make existing saves
    // unreadable.
    EXPECT_EQ(stored(SnowmanEvent::kFileName),
              "[_mmm_sss_item_xxx_1317]snowman[_mmm_sss_item_xxx_1317]\r\n\n"
              "[_mmm_sss_item_xxx_1295]1767225600[_mmm_sss_item_xxx_1295]\r\n\n"
              "[_mmm_sss_item_xxx_1319]1767312000[_mmm_sss_item_xxx_1319]\r\n\n"
              "[_mmm_sss_item_xxx_1287]1767484800[_mmm_sss_item_xxx_1287]\r\n\n"
              "[_mmm_sss_item_xxx_1320]31[_mmm_sss_item_xxx_1320]\r\n\n"
              "[_mmm_sss_item_xxx_1321]7[_mmm_sss_item_xxx_1321]\r\n\n");
    SnowmanEvent back;
    back.of_load();
    EXPECT_EQ(back.of_to_text(), s.of_to_text());
    EXPECT_EQ(back.progress, 7);
    // The loaded event has its milestones from its constructor.
    EXPECT_EQ(back.milestones.size(), 3u) << "the milestones are not stored";
}

TEST_F(SnowmanEventTest, ShortFileKeepsTheDefaults) {
    // Too short to be a saved event, so loading leaves the constructor's values in place.
    store(SnowmanEvent::kFileName, "snowman");
    SnowmanEvent s;
    s.of_load();
    EXPECT_EQ(s.event_name, "snowman");
    EXPECT_EQ(s.start_level, 10);
}

}  // namespace
