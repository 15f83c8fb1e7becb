#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "base/TF.h"
#include "core/EventTracker.h"
#include "core/PlayerItems.h"
#include "core/TovGame.h"
#include "platform/engine/Log.h"
#include "tests/core/JavaHubFixture.h"

namespace {

using javatest::record_value;

// Lies outside the states 0 to 3 used in the table, so it can't be mistaken for a real one.
constexpr int kKeep = -1;  // the video state a case expects unchanged

class JavaMessagesTest : public javatest::JavaHubTest {
protected:
    // The log is shared by the process. Clearing it here means a test that reads the last line
    // can't pick up one left by an earlier test.
    void SetUp() override {
        JavaHubTest::SetUp();
        eng::set_log_echo(false);
        eng::clear_log();
    }
    void TearDown() override {
        eng::set_log_echo(true);
        JavaHubTest::TearDown();
    }
};

TEST_F(JavaMessagesTest, DispatchTable) {
    struct Case {
        std::string message;
        int video_before;
        std::int64_t coins_added;
        std::string country;  // expected country code afterwards ("?" = untouched)
        int video_after;      // kKeep = unchanged
        std::string ad_event;  // tracked ad event, "" = none
    };
    // Columns follow Case. For example, "offerwall250" starts from 100 coins and must end at 350,
    // while "offerwall-40" must stay at 100. The row with a NUL inside passes its length, 16,
    // because a plain literal would be cut at the NUL and become the "VIDEO_PLAY_" case.
    const Case cases[] = {
        // Offer-wall coins: only at the very start, and only a positive amount.
        {"offerwall250", 0, 250, "?", kKeep, ""},
        {"offerwall 12", 0, 12, "?", kKeep, ""},
        {"offerwall250offerwall", 0, 250, "?", kKeep, ""},
        {"offerwall0", 0, 0, "?", kKeep, ""},
        {"offerwall", 0, 0, "?", kKeep, ""},
        {"offerwall-40", 0, 0, "?", kKeep, ""},
        {"offerwallabc", 0, 0, "?", kKeep, ""},
        {"xofferwall250", 0, 0, "?", kKeep, ""},
        {"offerwal", 0, 0, "?", kKeep, ""},
        // The country code.
        {"country_code:FR", 0, 0, "FR", kKeep, ""},
        {"country_code:", 0, 0, "", kKeep, ""},
        {"country_code:BRcountry_code:", 0, 0, "BR", kKeep, ""},
        {" country_code:FR", 0, 0, "?", kKeep, ""},
        // Video results, taken only while idle or playing.
        {"VIDEO_PLAY_SUCC", 1, 0, "?", 2, ""},
        {"VIDEO_PLAY_SUCC", 0, 0, "?", 2, ""},
        {"VIDEO_PLAY_FAIL", 1, 0, "?", 3, ""},
        {"VIDEO_PLAY_", 1, 0, "?", 3, ""},
        {"VIDEO_PLAY_FAIL", 2, 0, "?", kKeep, ""},
        {"VIDEO_PLAY_SUCC", 3, 0, "?", kKeep, ""},
        {"VIDEO_PLAY", 1, 0, "?", kKeep, ""},  // 10 characters: never a video result
        {"VIDEO_PLAY_SUCCESS_EXTRA", 1, 0, "?", 2, ""},
        // Ad events go to the tracker.
        {"ON_AD_SHOW:p1:interstitial:net:map", 0, 0, "?", kKeep, "ad_show"},
        {"ON_AD_CLICK:p1:video:net:gaming", 0, 0, "?", kKeep, "ad_click"},
        {"ON_AD_SHOW:p1", 0, 0, "?", kKeep, ""},
        {"ON_AD_SHOW:", 0, 0, "?", kKeep, ""},
        {"ON_AD_SHO", 0, 0, "?", kKeep, ""},
        // Anything else does nothing.
        {"", 1, 0, "?", kKeep, ""},
        {"hello world, this is not a message", 1, 0, "?", kKeep, ""},
        {std::string("VIDEO_PLAY_\0SUCC", 16), 1, 0, "?", 3, ""},
        {"\xFF\xFE garbage \x01", 1, 0, "?", kKeep, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // records() returns every tracking call since the last clear, so without this a record
        // from an earlier row would count for this one.
        java->clear_calls();
        // A marker rather than an empty text, because "country_code:" really does set the code to
        // empty and the two outcomes must differ.
        g->country_code = "?";
        items().coins = 100;
        items().video_state = c.video_before;
        // Emptied so that any content found after the call proves that this message saved the
        // holdings.
        TF::write_string(PlayerItems::kFileName, "");

        items().of_buy_succ(c.message);

        EXPECT_EQ(items().coins, 100 + c.coins_added);
        // Coins are saved at once; nothing else here saves the holdings.
        EXPECT_EQ(TF::read_string(PlayerItems::kFileName).empty(), c.coins_added == 0);
        EXPECT_EQ(g->country_code, c.country);
        EXPECT_EQ(items().video_state, c.video_after == kKeep ? c.video_before : c.video_after);
        if (c.ad_event.empty()) {
            EXPECT_TRUE(records().empty());
        } else {
            // Must be an ASSERT: the lines below index the first record, which would be out of
            // bounds if none was sent.
            ASSERT_EQ(records().size(), 1u);
            EXPECT_EQ(record_value(records()[0], "u_event"), c.ad_event);
            EXPECT_EQ(record_value(records()[0], "ad_pid"), "p1");
        }
    }
}

TEST_F(JavaMessagesTest, TheCountryCodeIsLogged) {
    items().of_buy_succ("country_code:FR");
    ASSERT_FALSE(eng::log_lines().empty());
    EXPECT_EQ(eng::log_lines().back(), "java: maxadlog is_current_country=FR");
}

// Once rewarded, the state is neither idle nor playing, so the later results are ignored.
TEST_F(JavaMessagesTest, AResultAfterASuccessNeverTakesTheRewardBack) {
    items().video_state = PlayerItems::kVideoPlaying;
    items().of_buy_succ("VIDEO_PLAY_SUCC");
    items().of_buy_succ("VIDEO_PLAY_FAIL");
    items().of_buy_succ("VIDEO_PLAY_CLOSED");
    EXPECT_EQ(items().video_state, PlayerItems::kVideoRewarded);
}

TEST_F(JavaMessagesTest, AttributionMessageSetsTheTrackerFields) {
    items().of_buy_succ("ON_ADJUST_USER_INFO_GET:tok+:::::+net+:::::+camp+:::::+grp+:::::+cre");
    EXPECT_EQ(tracker().track_token, "tok");
    EXPECT_EQ(tracker().creative, "cre");
    // A second tracker loads from storage, which shows that the message saved the fields and
    // didn't only set them in memory.
    EventTracker loaded;
    loaded.of_load();
    EXPECT_EQ(loaded.network, "net");

    // Two fields instead of five, then none: both must leave the earlier token in place.
    items().of_buy_succ("ON_ADJUST_USER_INFO_GET:only+:::::+two");
    EXPECT_EQ(tracker().track_token, "tok");
    items().of_buy_succ("ON_ADJUST_USER_INFO_GET:");
    EXPECT_EQ(tracker().track_token, "tok");
}

TEST_F(JavaMessagesTest, AnAbsurdOfferWallAmountSaturates) {
    items().coins = 100;
    items().of_buy_succ("offerwall99999999999999999999999");
    EXPECT_EQ(items().coins, std::numeric_limits<std::int64_t>::max());
    // The total is already at the 64-bit maximum, so a plain addition of 5 would overflow.
    items().of_buy_succ("offerwall5");
    EXPECT_EQ(items().coins, std::numeric_limits<std::int64_t>::max());
}

TEST_F(JavaMessagesTest, LongAndOddMessagesAreHarmless) {
    items().video_state = PlayerItems::kVideoPlaying;
    const std::string longs[] = {
        std::string(200000, 'x'),
        "country_code:" + std::string(100000, 'A'),
        "ON_AD_SHOW" + std::string(50000, ':'),
        "ON_ADJUST_USER_INFO_GET:" + std::string(10000, '+'),
        "offerwall" + std::string(100000, '9'),
    };
    for (const std::string& m : longs) items().of_buy_succ(m);
    // The full length shows that the code isn't cut, and that the three messages sent after it
    // left it alone.
    EXPECT_EQ(g->country_code, std::string(100000, 'A'));
    EXPECT_EQ(items().video_state, PlayerItems::kVideoPlaying);
}

}  // namespace
