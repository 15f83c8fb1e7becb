/*
 * Takes the achievement ladders "star" and "succ_box" from config text to claimed flags. Loading
 * cuts a section into lines, parses them into steps and sets every step's progress to one shared
 * number; claimed flags come from a separate saved file, matched by position. Steps live in public
 * vectors that a reload fills again, so a list name and an index identify a step for longer than a
 * pointer does. Counter files supply the progress of "star", while the caller passes in that of
 * "succ_box".
 */
#include "events/Achievements.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/events/EventFixtures.h"

namespace {

class AchievementsTest : public eventtest::EventTest {
protected:
    // Overlays the whole config file, so a section left out of the text is missing for the test
    // even if the project's own config has it.
    void use_config(const std::string& text) {
        put_asset("screen/guanqia_config/achievement", text);
    }
};

TEST_F(AchievementsTest, LineForms) {
    struct Case {
        const char* line;
        std::int64_t target;
        const char* item;
        std::int64_t count;
        const char* reward;
    };
    // A line is either target,item,count, where the reward repeats the item and count as written
    // ("02" gives count 2 but reward "beforesame,02"), or target::reward, which leaves item empty
    // and count 0. A second "::" ends the reward, so "9::a,1::b,2" gives "a,1".
    const Case cases[] = {
        {"5,coin_little,50", 5, "coin_little", 50, "coin_little,50"},
        {"12::hammer,1;life_one,1", 12, "", 0, "hammer,1;life_one,1"},
        {"3,giftbag1,1,ignored", 3, "giftbag1", 1, "giftbag1,1"},
        {"40,beforesame,02", 40, "beforesame", 2, "beforesame,02"},
        {"8::", 8, "", 0, ""},
        {"9::a,1::b,2", 9, "", 0, "a,1"},
        {"7,bomb", 10, "same", 1, ""},  // neither form: the defaults
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A line of neither form must leave this fresh step as it was: "7,bomb" does not even
        // change the target to 7.
        Achievement step(0);
        step.of_parse(c.line);
        EXPECT_EQ(step.target, c.target);
        EXPECT_EQ(step.item, c.item);
        EXPECT_EQ(step.count, c.count);
        EXPECT_EQ(step.reward, c.reward);
    }
}

TEST_F(AchievementsTest, ASectionOfBothForms) {
    // A section is closed by a second copy of its opening tag.
    use_config("[star]\n5,coin_little,50\n12::hammer,1;life_one,1\n[star]\n");
    Achievements a;
    a.of_load("star", 7, a.star);
    ASSERT_EQ(a.star.size(), 2u);
    const Achievement& first = a.star[0];
    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(first.target, 5);
    EXPECT_EQ(first.start, 1);
    EXPECT_EQ(first.reward, "coin_little,50");
    EXPECT_EQ(first.progress, 7);
    EXPECT_FALSE(first.claimed);
    EXPECT_EQ(first.list, "star");
    const Achievement& second = a.star[1];
    EXPECT_EQ(second.index, 1);
    EXPECT_EQ(second.target, 12);
    // A step starts one past the target before it: 5 + 1 = 6. The first step has none before it
    // and starts at 1.
    EXPECT_EQ(second.start, 6);
    EXPECT_EQ(second.item, "");
    EXPECT_EQ(second.count, 0);
    EXPECT_EQ(second.reward, "hammer,1;life_one,1");
    // Progress 7 is past the first target, 5, but short of the second, 12.
    EXPECT_TRUE(first.is_reached());
    EXPECT_FALSE(second.is_reached());
}

TEST_F(AchievementsTest, ShortLinesAndBlanksAreNoSteps) {
    // Lines are trimmed before they are measured, so "\t 1,a " counts as three characters and is
    // dropped. The reward also loses its inner spaces.
    use_config("[succ_box]\r\n\t 1,a \r\n\r\n 20 :: coin_big , 100 \r\n 1234\r\n[succ_box]");
    Achievements a;
    a.of_load("succ_box", 3, a.succ_box);
    ASSERT_EQ(a.succ_box.size(), 1u) << "\"1,a\" and \"1234\" are too short";
    EXPECT_EQ(a.succ_box[0].target, 20);
    EXPECT_EQ(a.succ_box[0].reward, "coin_big,100") << "spaces go";
}

TEST_F(AchievementsTest, AMissingSectionGivesTheDefaultStep) {
    use_config("[star]\n5,coin_little,50\n[star]\n");
    Achievements a;
    // The fallback equals what the line "100,same,1" would parse to, not a bare Achievement, whose
    // target is 10 and whose reward is empty. It keeps the list from being empty.
    a.of_load("succ_box", 4, a.succ_box);
    ASSERT_EQ(a.succ_box.size(), 1u);
    EXPECT_EQ(a.succ_box[0].target, 100);
    EXPECT_EQ(a.succ_box[0].start, 1);
    EXPECT_EQ(a.succ_box[0].item, "same");
    EXPECT_EQ(a.succ_box[0].reward, "same,1");
    EXPECT_EQ(a.succ_box[0].progress, 4);
}

TEST_F(AchievementsTest, ClaimedFileOfAnotherLength) {
    use_config("[star]\n1,coin_little,10\n2,coin_little,20\n3,coin_little,30\n[star]\n");
    struct Case { const char* file; std::vector<bool> claimed; };
    // Flags are matched to steps by position. A short file leaves the remaining steps unclaimed,
    // surplus flags are ignored, and the last flag needs no comma. Nothing but the exact text
    // "true" counts, so "true " with a space stays unclaimed.
    const Case cases[] = {
        {"", {false, false, false}},
        {"true,", {true, false, false}},
        {"true,false,true,", {true, false, true}},
        {"false,true,true,true,true,", {false, true, true}},
        {"TRUE,true ,yes,", {false, false, false}},
        {"true,true,true", {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The flags are read during of_load, so the file has to be in place first.
        store("achieve_star.saved", c.file);
        Achievements a;
        a.of_load("star", 0, a.star);
        ASSERT_EQ(a.star.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(a.star[i].claimed, c.claimed[i]) << i;
    }
}

TEST_F(AchievementsTest, CurrentStep) {
    use_config("[star]\n1,coin_little,10\n2,coin_little,20\n[star]\n");
    Achievements a;
    EXPECT_EQ(a.of_get_current("star"), nullptr) << "empty before the first load";
    EXPECT_EQ(a.of_get_current_index("star"), -1);
    a.of_load_all(1);
    EXPECT_EQ(a.of_get_current("star"), &a.star[0]);
    a.star[0].claimed = true;
    // The current step is the first unclaimed one. Once all are claimed the last is still
    // returned, so callers must look at its claimed flag before offering a reward.
    EXPECT_EQ(a.of_get_current("star"), &a.star[1]);
    EXPECT_EQ(a.of_get_current_index("star"), 1);
    a.star[1].claimed = true;
    EXPECT_EQ(a.of_get_current("star"), &a.star[1]) << "all claimed: the last";
    EXPECT_EQ(a.of_get_current_index("star"), 1);
    EXPECT_EQ(a.of_get_current("level"), nullptr);
    EXPECT_EQ(a.of_get_current_index("level"), -1);
    EXPECT_NE(a.of_get_current("succ_box"), nullptr) << "the default step";
}

TEST_F(AchievementsTest, LoadAllReadsTheFirstPassCounterAndTheLevel) {
    Achievements a;
    // Progress is set while loading, so the counter has to be raised before of_load_all.
    a.of_add_key("_mmm_sss_file_xxx_1344");
    a.of_add_key("_mmm_sss_file_xxx_1344");
    a.of_load_all(17);
    ASSERT_FALSE(a.star.empty());
    ASSERT_FALSE(a.succ_box.empty());
    for (const Achievement& s : a.star) EXPECT_EQ(s.progress, 2);
    for (const Achievement& s : a.succ_box) EXPECT_EQ(s.progress, 17);
    // The project's own ladders: "star" opens with the gift bag.
    EXPECT_EQ(a.star[0].item, "giftbag1");
    EXPECT_EQ(a.star[0].target, 3);
}

TEST_F(AchievementsTest, ClaimedFlagsRoundTrip) {
    Achievements a;
    a.of_load_all(1);
    ASSERT_GE(a.star.size(), 3u);
    ASSERT_TRUE(a.of_set_claimed("star", 0));
    ASSERT_TRUE(a.of_set_claimed("star", 2));
    // The list's size is one past its last index and is refused, as is an unknown list name;
    // neither changes the saved flags checked below.
    EXPECT_FALSE(a.of_set_claimed("star", static_cast<std::int64_t>(a.star.size())));
    EXPECT_FALSE(a.of_set_claimed("level", 0));
    std::string expected = "true,false,true,";
    for (std::size_t i = 3; i < a.star.size(); ++i) expected += "false,";
    EXPECT_EQ(stored("achieve_star.saved"), expected);
    std::string none;
    for (std::size_t i = 0; i < a.succ_box.size(); ++i) none += "false,";
    EXPECT_EQ(stored("achieve_succ_box.saved"), none);

    // A second object shares nothing with the first but the files, so its flags prove what was
    // saved.
    Achievements back;
    back.of_load_all(1);
    EXPECT_TRUE(back.star[0].claimed);
    EXPECT_FALSE(back.star[1].claimed);
    EXPECT_TRUE(back.star[2].claimed);
}

TEST_F(AchievementsTest, StepsAreFoundAgainByIndexAfterAReload) {
    Achievements a;
    a.of_load_all(1);
    const std::int64_t index = a.of_get_current_index("succ_box");
    // The name is copied as a string because a reload may rebuild the vector and leave pointers to
    // its steps dangling.
    const std::string list = a.of_get_current("succ_box")->list;
    a.of_load_all(30);  // the level-end flow reloads in between
    Achievement* step = a.of_get_step(list, index);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->progress, 30);
    EXPECT_EQ(step->index, index);
    EXPECT_EQ(a.of_get_step("succ_box", -1), nullptr);
    EXPECT_EQ(a.of_get_step("succ_box", 1000), nullptr);
}

TEST_F(AchievementsTest, CounterFiles) {
    Achievements a;
    EXPECT_EQ(Achievements::of_load_key("_mmm_sss_file_xxx_1342"), 0);
    a.of_add_key("_mmm_sss_file_xxx_1342");
    EXPECT_EQ(stored("_mmm_sss_file_xxx_1342"), "1");
    a.of_add_key("_mmm_sss_file_xxx_1342");
    EXPECT_EQ(Achievements::of_load_key("_mmm_sss_file_xxx_1342"), 2);
    store("_mmm_sss_file_xxx_1343", "");
    a.of_add_key("_mmm_sss_file_xxx_1343");
    EXPECT_EQ(stored("_mmm_sss_file_xxx_1343"), "1");
    // At the largest 64-bit value the counter stays put, since adding one would overflow. A
    // missing or empty file counts as 0.
    store("_mmm_sss_file_xxx_1343", "9223372036854775807");
    a.of_add_key("_mmm_sss_file_xxx_1343");
    EXPECT_EQ(stored("_mmm_sss_file_xxx_1343"), "9223372036854775807");
}

}  // namespace
