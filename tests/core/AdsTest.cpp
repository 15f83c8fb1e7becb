/*
 * Runs the interstitial gate, the rewarded-video calls and the server progress sync of the game
 * object against a scripted Java side. A test sets what a Java method answers, or marks it
 * missing, calls the game through g, and then checks the returned value, the calls Java received
 * or the recorded events. The game reads its own state, such as level, country_code and
 * level_model_id, so that state has to be in place before the call. Tables that script Java
 * answers reset the Java side for each row.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "base/TF.h"
#include "core/EventTracker.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "events/Achievements.h"
#include "level/LevelList.h"
#include "platform/engine/Clock.h"
#include "tests/core/JavaHubFixture.h"

namespace {

using javatest::record_value;

class AdsTest : public javatest::JavaHubTest {
protected:
    void TearDown() override {
        // The list goes while g is still usable, so the base TearDown comes last. A list left
        // behind would also break the sync test that needs none.
        g->level_list.reset();
        JavaHubTest::TearDown();
    }
    // A list of `count` levels of which the first `passed` are passed.
    void make_list(int count, int passed) {
        // of_init creates the entries that the loop then marks, so it must come first. The loop
        // does not check its index, so passed must not exceed count.
        g->level_list = std::make_unique<LevelList>("001");
        g->level_list->of_init("[level_count]" + std::to_string(count) + "[level_count]");
        for (int i = 0; i < passed; ++i) {
            g->level_list->entries[i].unlocked = true;
            g->level_list->entries[i].best_score = 1000;
        }
    }
};

TEST_F(AdsTest, InterstitialGate) {
    struct Case {
        std::string country;
        std::int64_t level;
        std::string placement;
        bool expected;
    };
    // Neighbouring levels pin the edges: BR is refused "succ" at 3 and accepted at 4, while DE
    // accepts 11 and 101 but refuses 12 and 102. An empty country is refused even for "menu",
    // which DE accepts at level 1. For "fail", DE refuses 32 but accepts 62, so the two stretches
    // of levels follow different rules.
    const Case cases[] = {
        {"", 50, "succ", false},   {"", 50, "menu", false},
        {"BR", 4, "succ", true},   {"BR", 3, "succ", false},  {"BR", 4, "menu", true},
        {"de", 12, "succ", true},  // codes are compared exactly: "de" is not "DE"
        {"DE", 11, "succ", true},  {"DE", 12, "succ", false}, {"DE", 9, "succ", false},
        {"DE", 101, "succ", true}, {"DE", 102, "succ", false},
        {"DE", 31, "fail", true},  {"DE", 32, "fail", false}, {"DE", 29, "fail", false},
        {"DE", 61, "fail", true},  {"DE", 62, "fail", true},  {"DE", 60, "fail", false},
        {"DE", 102, "pause", true}, {"DE", 100, "pause", false}, {"DE", 10, "pause", false},
        {"DE", 11, "pause", true}, {"DE", 9, "pause", false},
        {"DE", 1, "menu", true},   {"US", 0, "", true},
        {"US", 11, "succ", true},  {"JP", 11, "succ", true},  {"GB", 12, "succ", false},
        {"FR", 12, "succ", false}, {"ES", 12, "succ", false}, {"IT", 12, "succ", false},
        {"PT", 12, "succ", false}, {"CN", 12, "succ", true},
    };
    for (const Case& c : cases) {
        g->country_code = c.country;
        // The gate reads this field; the 999 passed below would give every row of a country and
        // placement the same result if it were used.
        g->level = c.level;
        // The level argument is not what decides.
        EXPECT_EQ(g->is_can_play_interstitial_ad(999, c.placement), c.expected)
            << c.country << " " << c.level << " " << c.placement;
    }
}

TEST_F(AdsTest, VideoIsReadyOnlyWhenJavaAnswersOne) {
    struct Case {
        bool missing;
        std::int64_t answer;
        bool ready;
    };
    // Exactly 1 means ready, so 2 and -1 must not pass as true. The last row answers 1 as well, so
    // its false can come only from the missing method.
    const Case cases[] = {{false, 1, true}, {false, 0, false}, {false, 2, false},
                          {false, -1, false}, {true, 1, false}};
    for (const Case& c : cases) {
        // Clears the previous row's answer, missing mark and calls, so that last() below cannot
        // find an old one.
        java->reset();
        java->answer_long("of_vedio_can_play", c.answer);
        java->set_missing("of_vedio_can_play", c.missing);
        EXPECT_EQ(g->of_video_can_play("n_video_select"), c.ready);
        if (!c.missing) {
            EXPECT_EQ(java->last("of_vedio_can_play").text, "n_video_select");
        }
    }
}

TEST_F(AdsTest, VideoPlayMarksPlayingBeforeAskingJava) {
    eng::clock().set_wall_seconds(1800000000);
    g->level = 14;
    // Starts at a value that shows whether the hook ran at all.
    int state_seen_by_java = -1;
    // Java may report the result before of_vedio_play returns. If the game set kVideoPlaying after
    // the call, it would overwrite the kVideoRewarded set in here and the reward would be lost.
    java->on_call("of_vedio_play", [&](const eng::java::JavaCall&) {
        state_seen_by_java = g->player_items->video_state;
        // A video that is already cached reports at once, during the call.
        g->player_items->of_buy_succ("VIDEO_PLAY_SUCC");
    });
    g->of_video_play("n_video_finish_double");

    EXPECT_EQ(state_seen_by_java, PlayerItems::kVideoPlaying);
    EXPECT_EQ(items().video_state, PlayerItems::kVideoRewarded);  // the reward is kept
    EXPECT_EQ(items().video_start_time, 1800000000.0);
    EXPECT_EQ(java->last("of_vedio_play").text, "n_video_finish_double");
    EXPECT_EQ(java->last("of_vedio_play").number, 14);

    std::vector<std::string> events = records_of("function_event");
    // Stops the test before events[0] and events[1] are read from a list that is too short.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(record_value(events[0], "u_function"), "n_video_finish_double");
    EXPECT_EQ(record_value(events[1], "u_function"), "n_video_all");
}

TEST_F(AdsTest, VideoPlayCountsTheVideo) {
    std::unique_ptr<Achievements> saved = std::move(g->achievements);
    // A fresh object takes the effects of these two plays, and the shared one is put back before
    // the checks.
    g->achievements = std::make_unique<Achievements>();
    g->of_video_play("n_video_select");
    g->of_video_play("n_video_select");
    g->achievements = std::move(saved);
    std::vector<std::string> functions;
    for (const std::string& r : records_of("function_event"))
        functions.push_back(record_value(r, "u_function"));
    // Each play writes three records, the last with a running total: n_video_time_1, then
    // n_video_time_2. The same total is stored as text, so the key below reads "2".
    EXPECT_EQ(functions, (std::vector<std::string>{"n_video_select", "n_video_all", "n_video_time_1",
                                                   "n_video_select", "n_video_all", "n_video_time_2"}));
    EXPECT_EQ(TF::read_string("_mmm_sss_file_xxx_1342"), "2");
}

TEST_F(AdsTest, VideoPlayWithoutTheJavaMethodStillWaitsForAResult) {
    java->set_missing("of_vedio_play");
    g->of_video_play("n_video_select");
    // Nothing can report a result here, yet the state stays at playing and the events are still
    // recorded.
    EXPECT_EQ(items().video_state, PlayerItems::kVideoPlaying);
    EXPECT_GE(records_of("function_event").size(), 2u);
}

TEST_F(AdsTest, ServerProgressReadsTheLevelRecord) {
    struct Case {
        bool missing;
        std::string answer;
        int level;
    };
    // The number must stand between two [level] tags: "[level]7" has no closing tag and gives 0,
    // as does text without digits. A number too large for int stops at INT_MAX instead of
    // wrapping. The last row has a good answer, so its 0 comes from the missing method.
    const Case cases[] = {
        {false, "[level]7[level]\r\n", 7},
        {false, "[user]x[user][level]12[level]", 12},
        {false, "", 0},
        {false, "[level]abc[level]", 0},
        {false, "[level]7", 0},
        {false, "[level]99999999999999999999[level]", INT_MAX},
        {true, "[level]7[level]", 0},
    };
    for (const Case& c : cases) {
        java->reset();
        java->answer_text("of_server_get_mainlevel_progress", c.answer);
        java->set_missing("of_server_get_mainlevel_progress", c.missing);
        EXPECT_EQ(g->of_get_server_level_progress(), c.level) << c.answer;
    }
}

TEST_F(AdsTest, SyncSavesTheLocalProgressWhenTheServerIsBehind) {
    struct Case {
        std::string model;
        int passed;          // levels 1..passed are passed
        std::string server;  // the server's record
        std::string user;
        bool user_missing;
        std::string saved;   // "" = nothing saved
    };
    // The local progress is the first level not yet passed. With 6 passed it is 7, equal to the
    // server's 7, so nothing is saved; with 7 passed it is 8 and is sent. An empty server record
    // counts as 0, so even 0 passed sends level 1. A user id of two characters is refused and one
    // of three is accepted.
    const Case cases[] = {
        {"001", 6, "[level]7[level]", "u1234", false, ""},
        {"001", 7, "[level]7[level]", "u1234", false, "[level]8[level]\r\n"},
        {"001", 0, "", "u1234", false, "[level]1[level]\r\n"},
        {"001", 0, "[level]1[level]", "u1234", false, ""},
        {"001", 30, "", "ab", false, ""},   // no account
        {"001", 30, "", "abc", false, "[level]31[level]\r\n"},
        {"001", 30, "", "", true, ""},
        {"100", 30, "", "u1234", false, ""},  // only the main level set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model + " " + std::to_string(c.passed) + " " + c.server + " " + c.user);
        java->reset();
        g->level_model_id = c.model;
        // With 40 levels, the largest row, 30 passed, still has a next level to report.
        make_list(40, c.passed);
        java->answer_text("of_server_get_mainlevel_progress", c.server);
        java->answer_text("of_server_get_userid", c.user);
        java->set_missing("of_server_get_userid", c.user_missing);
        g->of_sync_server_level_progress();
        auto saves = java->calls_of("of_server_save_mainlevel_progress");
        if (c.saved.empty()) {
            EXPECT_TRUE(saves.empty());
        } else {
            // Exactly one save is expected, and the check also guards the index below.
            ASSERT_EQ(saves.size(), 1u);
            EXPECT_EQ(saves[0].text, c.saved);
        }
    }
}

TEST_F(AdsTest, SyncWithoutALevelListDoesNothing) {
    // Model and user id are both acceptable, so the absent list is what stops the save.
    g->level_model_id = "001";
    java->answer_text("of_server_get_userid", "u1234");
    g->of_sync_server_level_progress();
    EXPECT_EQ(java->count("of_server_save_mainlevel_progress"), 0u);
}

}  // namespace
