/*
 * Checks the analytics records that EventTracker builds and the state it keeps on disk. A test
 * sets up values in the hub g, the holdings from items() and the tracker itself, calls a tracking
 * method, then reads what reached the fixture's java object through records(). A record is a text
 * of key=value lines ending in \r\n: a shared header first, then the lines of the event itself.
 * Saved state goes through TF under EventTracker::kFileName, and the tests prove it by loading a
 * second EventTracker from that file. The java object also plays the answers for the install day
 * and version, so tests that look at its calls depend on what was asked before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TF.h"
#include "core/EventTracker.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "events/RankingRace.h"
#include "events/SnowmanEvent.h"
#include "events/TreasureStreak.h"
#include "platform/engine/Clock.h"
#include "rules/LevelTargets.h"
#include "tests/core/JavaHubFixture.h"

namespace {

using javatest::record_keys;
using javatest::record_value;

// The header keys in the exact order they are sent. Tests compare this list as a whole and use its
// size, 38, as the offset where an event's own lines begin, so a key added to the header has to be
// added here at the same place.
const std::vector<std::string> kHeaderKeys = {
    "u_event", "__store", "install_date", "install_version_name", "u_model", "u_level",
    "u_page", "max_level", "life_count", "user_tracktoken", "user_network", "user_campaign",
    "user_adgroup", "user_creative", "money1_count", "money2_count", "money3_count",
    "money4_count", "money5_count", "money6_count", "tool_hammer_left", "tool_bomb_left",
    "tool_same_left", "tool_beforelineline_left", "tool_beforebombbomb_left",
    "tool_beforesame_left", "activity_treasure", "activity_littlebuilding", "activity_ranking",
    "level_timestamp", "level_move_used", "level_move_left", "level_move_total",
    "level_second_used", "level_time_used", "level_time_total", "level_tools_used",
    "level_goon_count"};

// These 14 keys follow the header when g->level_targets is set, which brings a record from 38
// lines to 52. Their order is checked as well.
const std::vector<std::string> kLevelCountKeys = {
    "level_count_color_0", "level_count_color_1", "level_count_color_2", "level_count_color_3",
    "level_count_color_4", "level_count_color_5", "level_count_same", "level_count_fish",
    "level_count_bomb", "level_count_line", "level_count_same_same", "level_count_same_line",
    "level_count_same_bomb", "level_count_same_fish"};

class EventTrackerTest : public javatest::JavaHubTest {
protected:
    // Level targets left in g would lengthen the header from 38 to 52 lines and upset tests that
    // count on the short one. They are dropped before the base class takes its part down.
    void TearDown() override {
        g->level_targets.reset();
        JavaHubTest::TearDown();
    }
};

// Needs no fixture because create_track_line is static and touches neither the hub nor Java. A
// stream writes a bool as 1 or 0, not as true or false, and a 64-bit integer keeps its sign.
TEST(EventTrackerLine, ValuesAreWrittenThroughATextStream) {
    EXPECT_EQ(EventTracker::create_track_line("u_level", 12), "u_level=12\r\n");
    EXPECT_EQ(EventTracker::create_track_line("u_level", std::int64_t{-3}), "u_level=-3\r\n");
    EXPECT_EQ(EventTracker::create_track_line("flag", true), "flag=1\r\n");
    EXPECT_EQ(EventTracker::create_track_line("flag", false), "flag=0\r\n");
    EXPECT_EQ(EventTracker::create_track_line("page", std::string("home")), "page=home\r\n");
}

TEST_F(EventTrackerTest, HeaderHas38LinesBeforeAnyLevelAnd52After) {
    // No level targets exist yet, so the record stops after the 38 header keys.
    tracker().of_track_level_start();
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(record_keys(records()[0]), kHeaderKeys);

    g->level_targets = std::make_unique<LevelTargets>("");
    // Two different counters with different numbers show that each reaches its own key: done_s3
    // goes to level_count_color_3 and done_same_fish to level_count_same_fish.
    g->level_targets->done_s3 = 7;
    g->level_targets->done_same_fish = 2;
    tracker().of_track_level_start();
    std::vector<std::string> all = kHeaderKeys;
    all.insert(all.end(), kLevelCountKeys.begin(), kLevelCountKeys.end());
    ASSERT_EQ(records().size(), 2u);
    EXPECT_EQ(record_keys(records()[1]), all);
    EXPECT_EQ(record_value(records()[1], "level_count_color_3"), "7");
    EXPECT_EQ(record_value(records()[1], "level_count_same_fish"), "2");
}

// Nearly every input gets a number of its own, so a value written under the wrong key shows up as
// a mismatch. The keys in the expected list are looked up by name; their order is the concern of
// the header test.
TEST_F(EventTrackerTest, HeaderValuesComeFromTheHubHoldingsAndTracker) {
    g->level_model_id = "001";
    g->level = 12;
    g->moves_used = 3;
    g->moves_left = 17;
    g->moves_total = 20;
    g->time_used = 4;
    g->time_total = 60;
    g->level_start_time = "1767225600";
    g->continue_count = 2;
    // The two balances go out under numbered keys: coins as money1_count and second_balance as
    // money2_count.
    items().coins = 450;
    items().second_balance = 9;
    // "hammer", "bomb", "same", "beforelineline", "beforesame", "beforebombbomb"
    for (int i = 0; i < 6; ++i) items().magic_tools[i]->count = 10 + i;
    tracker().install_date = "20260101";
    tracker().install_version = "2.4.1";
    tracker().max_level = 15;
    tracker().page = "longmap";
    tracker().seconds_used = 33;
    tracker().network = "net";

    // of_get_tov_string returns the header text without sending it; its argument becomes the
    // u_event value.
    std::string h = tracker().of_get_tov_string("level_succ");
    // The booster counts follow the index order of magic_tools, not the header order. Index 4 is
    // beforesame and index 5 beforebombbomb, so the header shows 15 for beforebombbomb ahead of 14
    // for beforesame.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"u_event", "level_succ"}, {"__store", "Google Play"}, {"install_date", "20260101"},
        {"install_version_name", "2.4.1"}, {"u_model", "001"}, {"u_level", "12"},
        {"u_page", "longmap"}, {"max_level", "15"}, {"life_count", "5"},
        {"user_network", "net"}, {"user_creative", ""}, {"money1_count", "450"},
        {"money2_count", "9"}, {"money6_count", "0"}, {"tool_hammer_left", "10"},
        {"tool_bomb_left", "11"}, {"tool_same_left", "12"}, {"tool_beforelineline_left", "13"},
        {"tool_beforebombbomb_left", "15"}, {"tool_beforesame_left", "14"},
        {"activity_treasure", "0"}, {"level_timestamp", "1767225600"},
        {"level_move_used", "3"}, {"level_move_left", "17"}, {"level_move_total", "20"},
        {"level_second_used", "33"}, {"level_time_used", "4"}, {"level_time_total", "60"},
        {"level_tools_used", ""}, {"level_goon_count", "2"}};
    for (const auto& [key, value] : expected) EXPECT_EQ(record_value(h, key), value) << key;
    // The first line takes 20 characters with its \r\n, so 24 characters reach four into the
    // second line. This pins the line ending and the order of the first two keys.
    EXPECT_EQ(h.substr(0, 24), "u_event=level_succ\r\n__st");
}

// Each activity flag must depend on its own event alone: the cases run through none, each one
// singly, and all three together.
TEST_F(EventTrackerTest, ActivityFlagsFollowTheLiveEvents) {
    // The hub's own events are moved aside and fresh ones put in their place, so no earlier event
    // state can affect the flags. The references below are taken after the swap and therefore
    // point at the fresh objects.
    std::unique_ptr<TreasureStreak> saved_treasure = std::move(g->treasure_streak);
    std::unique_ptr<SnowmanEvent> saved_snowman = std::move(g->snowman_event);
    std::unique_ptr<RankingRace> saved_race = std::move(g->ranking_race);
    g->treasure_streak = std::make_unique<TreasureStreak>();
    g->snowman_event = std::make_unique<SnowmanEvent>();
    g->ranking_race = std::make_unique<RankingRace>();
    TreasureStreak& treasure = *g->treasure_streak;
    SnowmanEvent& snowman = *g->snowman_event;
    RankingRace& race = *g->ranking_race;
    const std::int64_t now = eng::clock().wall_seconds();
    struct Case {
        bool treasure, snowman, race;
    };
    const Case cases[] = {{false, false, false}, {true, false, false}, {false, true, false},
                          {false, false, true}, {true, true, true}};
    for (const Case& c : cases) {
        // A live treasure event has now strictly inside its window, from 10 seconds ago to 10
        // seconds ahead. Zero for both times means no event.
        treasure.start_time = c.treasure ? now - 10 : 0;
        treasure.end_time = c.treasure ? now + 10 : 0;
        // Start and end both equal now, so the flag is 1 only if both ends of the window count as
        // inside.
        snowman.start_time = c.snowman ? now : 0;
        snowman.end_time = c.snowman ? now : 0;
        // Progress stays at 3 in the off cases too, which shows that progress without an open
        // window does not raise the flag.
        snowman.progress = 3;
        // The race window is open in all cases, from 100 seconds before to 100 seconds after now,
        // so the active field alone decides the flag here.
        race.active = c.race ? 1 : 0;
        race.start_time = now - 100;
        race.end_time = now + 100;
        std::string h = tracker().of_get_tov_string("x");
        EXPECT_EQ(record_value(h, "activity_treasure"), c.treasure ? "1" : "0");
        EXPECT_EQ(record_value(h, "activity_littlebuilding"), c.snowman ? "1" : "0");
        EXPECT_EQ(record_value(h, "activity_ranking"), c.race ? "1" : "0");
    }
    // The loop uses EXPECT and not ASSERT, so a failed check still gets here and the hub has its
    // own events back.
    g->treasure_streak = std::move(saved_treasure);
    g->snowman_event = std::move(saved_snowman);
    g->ranking_race = std::move(saved_race);
}

// Three lives with a timer started 2000 seconds ago are reported as 5. Building the header
// therefore brings the lives up to date first; counting the stored number would give 3.
TEST_F(EventTrackerTest, HeaderRefillsLivesBeforeCountingThem) {
    items().lives = 3;
    items().life_timer_start = eng::clock().wall_seconds() - 2000;
    EXPECT_EQ(record_value(tracker().of_get_tov_string("x"), "life_count"), "5");
}

// A message is split at colons into the event name and four values. Fewer than five pieces send
// nothing, further pieces are dropped, and empty pieces count: "ON_AD_SHOW::::" has four colons,
// hence five pieces, and is sent with four empty values. A name other than show or click still
// goes out, as event "none".
TEST_F(EventTrackerTest, AdEventsNeedFivePieces) {
    struct Case {
        std::string message;
        std::string event;  // "" = nothing sent
        std::vector<std::string> ad;  // pid, type, net, page
    };
    const Case cases[] = {
        {"ON_AD_SHOW:p1:interstitial:net:map", "ad_show", {"p1", "interstitial", "net", "map"}},
        {"ON_AD_CLICK:p2:video:other:gaming:extra", "ad_click", {"p2", "video", "other", "gaming"}},
        {"ON_AD_OPEN:a:b:c:d", "none", {"a", "b", "c", "d"}},
        {"ON_AD_SHOW::::", "ad_show", {"", "", "", ""}},
        {"ON_AD_SHOW:p1", "", {}},
        {"ON_AD_SHOW:p1:interstitial:net", "", {}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        // The calls of the previous case are cleared so that records() holds what this message
        // produced and nothing else.
        java->clear_calls();
        tracker().of_track_ad(c.message);
        if (c.event.empty()) {
            EXPECT_TRUE(records().empty()) << c.message;
            continue;
        }
        // This has to be an ASSERT, since records()[0] is read next and would not exist if nothing
        // had been sent.
        ASSERT_EQ(records().size(), 1u) << c.message;
        const std::string r = records()[0];
        std::vector<std::string> keys = record_keys(r);
        ASSERT_EQ(keys.size(), kHeaderKeys.size() + 4) << c.message;
        // The four ad keys close the record, after the 38 header lines.
        EXPECT_EQ(std::vector<std::string>(keys.end() - 4, keys.end()),
                  (std::vector<std::string>{"ad_pid", "ad_adtype", "ad_adnet", "ad_page"}));
        EXPECT_EQ(record_value(r, "u_event"), c.event);
        EXPECT_EQ(record_value(r, "ad_pid"), c.ad[0]);
        EXPECT_EQ(record_value(r, "ad_adtype"), c.ad[1]);
        EXPECT_EQ(record_value(r, "ad_adnet"), c.ad[2]);
        EXPECT_EQ(record_value(r, "ad_page"), c.ad[3]);
    }
}

TEST_F(EventTrackerTest, AdEventOfManyPiecesSendsTheFirstFour) {
    std::string message = "ON_AD_SHOW";
    // 10000 pieces follow the event name, and the values sent must still be p0 to p3.
    for (int i = 0; i < 10000; ++i) message += ":p" + std::to_string(i);
    tracker().of_track_ad(message);
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(record_value(records()[0], "ad_pid"), "p0");
    EXPECT_EQ(record_value(records()[0], "ad_page"), "p3");
}

TEST_F(EventTrackerTest, AttributionNeedsFivePiecesAndIgnoresTheRest) {
    const std::string sep = "+:::::+";
    // Three separators make four pieces, one too few. The whole message is then ignored: no field
    // takes a value and no file is written.
    tracker().of_set_adjust_user_info("a" + sep + "b" + sep + "c" + sep + "d");
    EXPECT_EQ(tracker().track_token, "");
    EXPECT_EQ(TF::read_string(EventTracker::kFileName), "");  // nothing saved

    tracker().of_set_adjust_user_info("tok" + sep + "net" + sep + "camp" + sep + "grp" + sep +
                                      "cre" + sep + "sixth");
    EXPECT_EQ(tracker().track_token, "tok");
    EXPECT_EQ(tracker().network, "net");
    EXPECT_EQ(tracker().campaign, "camp");
    EXPECT_EQ(tracker().adgroup, "grp");
    EXPECT_EQ(tracker().creative, "cre");
    // A second tracker reads the file, which shows that accepted attribution is saved at once
    // without a call to of_save.
    EventTracker loaded;
    loaded.of_load();
    EXPECT_EQ(loaded.creative, "cre");

    // Empty pieces count; a long piece is kept whole.
    std::string long_piece(100000, 'x');
    // Four separators ahead of the text make four empty pieces and one long fifth. The empty first
    // piece replaces the token "tok" set above, so empty values do overwrite.
    tracker().of_set_adjust_user_info(sep + sep + sep + sep + long_piece);
    EXPECT_EQ(tracker().track_token, "");
    EXPECT_EQ(tracker().creative, long_piece);
    EXPECT_EQ(record_value(tracker().of_get_tov_string("x"), "user_creative"), long_piece);
}

TEST_F(EventTrackerTest, AttributionCannotForgeAnotherSavedRecord) {
    tracker().max_level = 42;
    tracker().install_date = "20260101";
    tracker().install_version = "2.4.1";
    const std::string sep = "+:::::+";
    // The key 1330 is the one max_level is saved under, and this value copies the look of such a
    // record with the number 999. Square brackets mark record keys in the file, so they are taken
    // out of the attribution values: "n]e[t" becomes "net", and the imitation turns into plain
    // text that cannot be read as a record.
    const std::string forged = "[_mmm_sss_item_xxx_1330]999[_mmm_sss_item_xxx_1330]";
    tracker().of_set_adjust_user_info(forged + sep + "n]e[t" + sep + "c" + sep + "g" + sep + "r");
    EXPECT_EQ(tracker().track_token, "_mmm_sss_item_xxx_1330999_mmm_sss_item_xxx_1330");
    EXPECT_EQ(tracker().network, "net");
    EventTracker loaded;
    loaded.of_load();
    // max_level comes back as 42, the value set before the message, and not as 999.
    EXPECT_EQ(loaded.max_level, 42);
    EXPECT_EQ(loaded.track_token, "_mmm_sss_item_xxx_1330999_mmm_sss_item_xxx_1330");
}

// Each record is its value between two copies of its bracketed key, closed by \r\n. The comparison
// covers the full file, so it fixes the order too, which is not numeric: 1299 stands third. A
// changed key would leave values in existing files unread.
TEST_F(EventTrackerTest, SaveWritesTheElevenRecordsInOrderAndLoadReadsThemBack) {
    EventTracker& t = tracker();
    t.max_level = 31;
    t.last_level = 30;
    t.model_id = "001";
    t.level_note = "note";
    t.track_token = "tok";
    t.network = "net";
    t.campaign = "camp";
    t.adgroup = "grp";
    t.creative = "cre";
    t.install_date = "20260101";
    t.install_version = "2.4.1";
    t.of_save();
    EXPECT_EQ(TF::read_string(EventTracker::kFileName),
              "[_mmm_sss_item_xxx_1330]31[_mmm_sss_item_xxx_1330]\r\n"
              "[_mmm_sss_item_xxx_1331]30[_mmm_sss_item_xxx_1331]\r\n"
              "[_mmm_sss_item_xxx_1299]001[_mmm_sss_item_xxx_1299]\r\n"
              "[_mmm_sss_item_xxx_1332]note[_mmm_sss_item_xxx_1332]\r\n"
              "[_mmm_sss_item_xxx_1333]tok[_mmm_sss_item_xxx_1333]\r\n"
              "[_mmm_sss_item_xxx_1334]net[_mmm_sss_item_xxx_1334]\r\n"
              "[_mmm_sss_item_xxx_1335]camp[_mmm_sss_item_xxx_1335]\r\n"
              "[_mmm_sss_item_xxx_1336]grp[_mmm_sss_item_xxx_1336]\r\n"
              "[_mmm_sss_item_xxx_1337]cre[_mmm_sss_item_xxx_1337]\r\n"
              "[_mmm_sss_item_xxx_2337]20260101[_mmm_sss_item_xxx_2337]\r\n"
              "[_mmm_sss_item_xxx_2338]2.4.1[_mmm_sss_item_xxx_2338]\r\n");

    EventTracker loaded;
    loaded.of_load();
    EXPECT_EQ(loaded.max_level, 31);
    EXPECT_EQ(loaded.last_level, 30);
    EXPECT_EQ(loaded.model_id, "001");
    EXPECT_EQ(loaded.level_note, "note");
    EXPECT_EQ(loaded.track_token, "tok");
    EXPECT_EQ(loaded.network, "net");
    EXPECT_EQ(loaded.campaign, "camp");
    EXPECT_EQ(loaded.adgroup, "grp");
    EXPECT_EQ(loaded.creative, "cre");
    EXPECT_EQ(loaded.install_date, "20260101");
    EXPECT_EQ(loaded.install_version, "2.4.1");
    // With an install date and version in the file, loading takes them from there and has no
    // reason to call Java.
    EXPECT_TRUE(java->calls().empty());  // nothing asked of the Java part
}

// With no install data in the file, loading asks Java for the day and the version and saves both.
// The second tracker shows the saving: Java now answers a day later, yet it still gets 20260315.
TEST_F(EventTrackerTest, FirstLoadTakesTheInstallDayAndVersionFromJava) {
    java->answer_long("of_get_today_number", 20260315);
    java->answer_text("of_static_app_version_name", "2.4.1");
    EventTracker t;
    t.of_load();
    EXPECT_EQ(t.install_date, "20260315");
    EXPECT_EQ(t.install_version, "2.4.1");
    EXPECT_EQ(t.model_id, "");  // a missing file empties the model id too
    EventTracker again;
    java->answer_long("of_get_today_number", 20260316);
    again.of_load();
    EXPECT_EQ(again.install_date, "20260315");  // saved: the first day stays
}

TEST_F(EventTrackerTest, InstallDefaultsWhenJavaCannotTell) {
    struct Case {
        bool tiny;
        bool missing;
        std::string version_answer;
        std::string date, version;
    };
    // In order: both Java methods missing, a tiny screen, an empty version answer, and a version
    // with brackets. With the methods missing the date is "0". On the tiny screen it is the fixed
    // "20000101", while the version still comes from Java as "3.0". Brackets are stripped, so
    // "1[.]2" is stored as "1.2".
    const Case cases[] = {
        {false, true, "", "0", EventTracker::kDefaultVersion},
        {true, false, "3.0", "20000101", "3.0"},
        // An empty version would make the next start count as the first again.
        {false, false, "", "20260315", EventTracker::kDefaultVersion},
        {false, false, "1[.]2", "20260315", "1.2"},
    };
    for (const Case& c : cases) {
        // Without this reset the methods marked missing in the first case would stay missing in
        // the later ones.
        java->reset();
        java->answer_long("of_get_today_number", 20260315);
        java->answer_text("of_static_app_version_name", c.version_answer);
        if (c.missing) {
            java->set_missing("of_get_today_number");
            java->set_missing("of_static_app_version_name");
        }
        g->visible_size = c.tiny ? VisibleSize{240, 320} : VisibleSize{1080, 1920};
        // Emptying the file makes each round a first start again; otherwise the data saved by the
        // round before would be loaded.
        TF::write_string(EventTracker::kFileName, "");
        EventTracker t;
        t.of_load();
        EXPECT_EQ(t.install_date, c.date);
        EXPECT_EQ(t.install_version, c.version);
        if (c.tiny) {
            // The fixed date is chosen before Java is asked, not put over its answer.
            EXPECT_EQ(java->count("of_get_today_number"), 0u);
        }
        // The date found, default or not, must be in the file, or the next start would work it out
        // anew.
        EXPECT_EQ(TF::key(TF::read_string(EventTracker::kFileName), "_mmm_sss_item_xxx_2337"), c.date);
    }
}

TEST_F(EventTrackerTest, LevelBeginKeepsTheHighestMainLevelAndResetsTheLevelCounters) {
    struct Step {
        std::string model;
        std::int64_t level;
        std::int64_t max_after;
    };
    // The maximum moves only for model "001" and only upwards: 5 sets it, 3 leaves it, 9 in model
    // "100" leaves it, 6 raises it. last_level and model_id follow each step regardless.
    const Step steps[] = {{"001", 5, 5}, {"001", 3, 5}, {"100", 9, 5}, {"001", 6, 6}};
    for (const Step& s : steps) {
        g->level_model_id = s.model;
        g->level = s.level;
        g->unused_text_1 = "n" + std::to_string(s.level);
        // Both counters are made dirty before each begin, so finding them empty afterwards proves
        // the reset.
        tracker().seconds_used = 40;
        tracker().tools_used = "hammer,";
        tracker().of_level_begin();
        EXPECT_EQ(tracker().max_level, s.max_after);
        EXPECT_EQ(tracker().last_level, s.level);
        EXPECT_EQ(tracker().model_id, s.model);
        EXPECT_EQ(tracker().seconds_used, 0);
        EXPECT_EQ(tracker().tools_used, "");
        EventTracker loaded;
        loaded.of_load();
        EXPECT_EQ(loaded.max_level, s.max_after);
        EXPECT_EQ(loaded.level_note, g->unused_text_1);
    }
    // Beginning a level saves the state but sends no record.
    EXPECT_TRUE(records().empty());
}

// The tool name joins the list before its record is built, so the first tool_use already shows
// "hammer,". Each name keeps its trailing comma, and the list grows to "hammer,bomb," and is still
// there in the level_succ record.
TEST_F(EventTrackerTest, ToolsUsedInALevelAppearInLaterRecords) {
    tracker().of_add_magic_used("hammer");
    tracker().of_add_magic_used("bomb");
    std::vector<std::string> uses = records_of("tool_use");
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(record_value(uses[0], "tool_name"), "hammer");
    EXPECT_EQ(record_value(uses[0], "tool_use_count"), "1");
    EXPECT_EQ(record_value(uses[0], "level_tools_used"), "hammer,");
    EXPECT_EQ(record_value(uses[1], "level_tools_used"), "hammer,bomb,");
    tracker().of_track_level_succ();
    EXPECT_EQ(record_value(records_of("level_succ").at(0), "level_tools_used"), "hammer,bomb,");
}

// Seven calls are made and their records compared in the same order. The amount is the last
// argument for money1 and the first for money2, so 1200 and 50 land in money1_use and money2_use.
TEST_F(EventTrackerTest, EventRecordsCarryTheirOwnLinesAfterTheHeader) {
    tracker().of_track_money1_use("hammer", 3, 1200);
    tracker().of_track_money2_use(50, "spin");
    tracker().of_track_function_event("n_video_all");
    tracker().of_track_error_event("bad cell");
    tracker().of_track_level_fail();
    tracker().of_track_level_retry();
    tracker().of_track_level_exit();
    struct Expect {
        std::string event;
        std::vector<std::pair<std::string, std::string>> tail;
    };
    const Expect expected[] = {
        {"money1_use",
         {{"money_use_reason", "buytool"}, {"money1_use", "1200"}, {"tool_name", "hammer"},
          {"tool_add_count", "1"}}},
        {"money2_use", {{"money_use_reason", "spin"}, {"money2_use", "50"}}},
        {"function_event", {{"u_function", "n_video_all"}}},
        {"error_event", {{"error_info", "bad cell"}}},
        {"level_fail", {}},
        {"level_retry", {}},
        {"level_exit", {}},
    };
    // Without the hub's named counters ("n_use_coin_1" and the like), which have tests of
    // their own.
    std::vector<std::string> sent;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    for (const std::string& r : records())
        if (record_value(r, "u_function").rfind("n_use_", 0) != 0) sent.push_back(r);
    ASSERT_EQ(sent.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        auto lines = javatest::record_lines(sent[i]);
        ASSERT_EQ(lines.size(), kHeaderKeys.size() + expected[i].tail.size());
        EXPECT_EQ(lines[0].second, expected[i].event);
        // The event's own lines start right after the header, at index 38. The three level events
        // have an empty tail, which means the header is their whole record.
        std::vector<std::pair<std::string, std::string>> tail(lines.begin() + kHeaderKeys.size(),
                                                              lines.end());
        EXPECT_EQ(tail, expected[i].tail) << expected[i].event;
    }
}

// Each counter record follows directly after the event it counts. Boosters and coins are numbered
// apart, so the coin use in between does not disturb the step from n_use_magic_1 to n_use_magic_2.
TEST_F(EventTrackerTest, BoosterAndCoinEventsCountThemselves) {
    tracker().of_track_magic_use("hammer");
    tracker().of_track_money1_use("bomb", 3, 1500);
    tracker().of_track_magic_use("same");
    std::vector<std::string> sequence;
    for (const std::string& r : records()) {
        std::string event = record_value(r, "u_event");
        sequence.push_back(event == "function_event" ? record_value(r, "u_function") : event);
    }
    EXPECT_EQ(sequence, (std::vector<std::string>{"tool_use", "n_use_magic_1", "money1_use",
                                                  "n_use_coin_1", "tool_use", "n_use_magic_2"}));
}

// When Java lacks the track method the event is simply lost; the tracking call still returns
// normally and no call is logged.
TEST_F(EventTrackerTest, AMissingTrackMethodDropsTheRecord) {
    java->set_missing("of_satcic_norrel_track");
    tracker().of_track_level_start();
    EXPECT_TRUE(java->calls_of("of_satcic_norrel_track").empty());
}

}  // namespace
