// The level-end flow, from the board's hand-over to the game layer's next scene: the road
// through the dialogs for each kind of level end, the timing of the answers, the coins of the
// success dialog (their flights, the wallet label, the double), the rating offer, the award
// box and the first pass's star, and the live events counted on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TF.h"
#include "core/PlayerItems.h"
#include "events/Achievements.h"
#include "events/DailyTask.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "scene/DialogRate.h"
#include "tests/scene/PanelFinishFixture.h"
#include "tests/support/NodeQuery.h"

namespace scenetest {
namespace {

// The timing checks accept one frame of this length plus 1e-9 for rounding, because the flow moves
// in frames. A delay of 0.5 s, for example, passes when it is measured between about 0.483 s and
// 0.517 s.
constexpr double kFrame = 1.0 / 60;
// A fresh level of the set: not passed yet, so winning it is a first pass.
constexpr int kPlainLevel = 12;
// The targets of the first two succ_box steps.
constexpr int kSuccBoxLevel = 5;
constexpr int kSecondSuccBoxLevel = 10;
// A level without the video gift-box offer, which comes from level 3.
constexpr int kNoOfferLevel = 2;

using Leave = PanelFinishTest::Leave;

// ---- the road ----

struct RoadCase {
    // Handed to SCOPED_TRACE, so a failure in the shared loop names the row it belongs to.
    const char* name;
    bool won;
    int level;
    bool video = false;                         // a rewarded video can play
    int video_end = PlayerItems::kVideoRewarded;  // how the offer's video ends
    bool video_after = true;                    // a video can still play after it
    bool replay = false;                        // the level was passed before
    bool treasure = false;                      // a treasure streak window is open
    bool snowman = false;                       // the snowman stands at 1: this pass reaches 2
    int race_points = 0;                        // race points earned in the level
    // How the player leaves the success dialog. The row with Leave::menu has a snowman at 1 and
    // three race points, yet expects neither the award nor the race dialog, since leaving that way
    // skips what follows the coins.
    Leave leave = Leave::next;
    // Compared with the whole list play_through returns, so order, number and award text all
    // count. An award entry carries its text after the colon, with several awards joined by a
    // semicolon, as in "award:coin_normal,60;hammer,1".
    std::vector<std::string> dialogs;
    std::string outcome;
};

// Members a row does not name keep the defaults of RoadCase, so a row spells out what sets it
// apart. The row with everything fixes the full order: the video offer and its award, the succ_box
// step and its award, the treasure, the success dialog, the snowman award and at last the race.
// The other won rows show parts of that same order.
const std::vector<RoadCase> kRoads = {
    {.name = "lost", .won = false, .level = kPlainLevel, .dialogs = {"fail"}, .outcome = "retry"},
    {.name = "lost at level 2, no offer", .won = false, .level = 2, .video = true, .dialogs = {"fail"},
     .outcome = "retry"},
    {.name = "lost, offer's video without reward, offer closed", .won = false, .level = kPlainLevel,
     .video = true, .video_end = PlayerItems::kVideoEndedWithoutReward, .dialogs = {"offer", "fail"},
     .outcome = "retry"},
    {.name = "lost, offer's video without reward and no more videos", .won = false, .level = kPlainLevel,
     .video = true, .video_end = PlayerItems::kVideoEndedWithoutReward, .video_after = false,
     .dialogs = {"offer", "fail"}, .outcome = "retry"},
    {.name = "lost with every event on", .won = false, .level = kPlainLevel, .treasure = true, .snowman = true,
     .race_points = 3, .dialogs = {"fail"}, .outcome = "retry"},
    {.name = "won", .won = true, .level = kPlainLevel, .dialogs = {"succ"}, .outcome = "next"},
    {.name = "won, offer's video watched", .won = true, .level = kPlainLevel, .video = true,
     .dialogs = {"offer", "award:coin_big,50", "succ"}, .outcome = "next"},
    {.name = "won, offer's video still playing after 30 s", .won = true, .level = kPlainLevel, .video = true,
     .video_end = PlayerItems::kVideoPlaying, .dialogs = {"offer", "award:coin_big,50", "succ"},
     .outcome = "next"},
    {.name = "won at level 2, no offer", .won = true, .level = 2, .video = true, .dialogs = {"succ"},
     .outcome = "next"},
    {.name = "won, the succ_box step's level", .won = true, .level = kSuccBoxLevel,
     .dialogs = {"succ_box", "award:coin_little,30", "succ"}, .outcome = "next"},
    {.name = "won, the treasure tier rises", .won = true, .level = kPlainLevel, .treasure = true,
     .dialogs = {"treasure", "succ"}, .outcome = "next"},
    {.name = "won, a snowman award", .won = true, .level = kPlainLevel, .snowman = true,
     .dialogs = {"succ", "award:life_unlimited,1"}, .outcome = "next"},
    {.name = "won with race points", .won = true, .level = kPlainLevel, .race_points = 3,
     .dialogs = {"succ", "race"}, .outcome = "next"},
    {.name = "won with everything", .won = true, .level = kSecondSuccBoxLevel, .video = true, .treasure = true,
     .snowman = true, .race_points = 2,
     .dialogs = {"offer", "award:coin_big,50", "succ_box", "award:coin_normal,60;hammer,1", "treasure", "succ",
                 "award:life_unlimited,1", "race"},
     .outcome = "next"},
    {.name = "won again: no treasure, no snowman", .won = true, .level = kPlainLevel, .replay = true,
     .treasure = true, .snowman = true, .race_points = 1, .dialogs = {"succ", "race"}, .outcome = "next"},
    {.name = "won and left by close", .won = true, .level = kPlainLevel, .snowman = true, .race_points = 3,
     .leave = Leave::menu, .dialogs = {"succ"}, .outcome = "map"},
};

TEST_F(PanelFinishTest, EachRoadShowsItsDialogsInOrderAndEndsWithItsAnswer) {
    for (const RoadCase& c : kRoads) {
        SCOPED_TRACE(c.name);
        java->answer_long("of_vedio_can_play", c.video ? 1 : 0);
        java->on_call("of_vedio_play", [c](const eng::java::JavaCall&) {
            if (c.video_end != PlayerItems::kVideoPlaying) g->player_items->video_state = c.video_end;
            eng::java::stand_in().answer_long("of_vedio_can_play", c.video_after ? 1 : 0);
        });
        if (c.treasure) open_treasure_streak();
        if (c.snowman) open_snowman(1);
        LayerGame* layer = play_and_decide(c.level, c.won);
        // A fatal check ends the whole test, not just this round, so no later row runs once a
        // level fails to open.
        ASSERT_NE(layer, nullptr);
        // Set between opening the level and the hand-over, so that the level end already sees a
        // replay when it decides about the treasure and the snowman.
        if (c.replay) hub->first_pass = false;
        if (c.race_points > 0) run_race(c.race_points);

        hand_over(layer);
        EXPECT_EQ(play_through(c.leave), c.dialogs);
        EXPECT_EQ(outcome(), c.outcome);

        // Leave the process as the next case expects it.
        hub->treasure_streak->end_time = 0;
        hub->snowman_event->end_time = 0;
        hub->ranking_race->active = 0;
        // Drops the handler, which still carries this row's video ending.
        java->on_call("of_vedio_play", nullptr);
        snowman_log.clear();
    }
}

// Follows a lost level from the hand-over to the next scene. The first half checks what stands
// once the fail dialog is open, the second what a double tap on retry sets off and when.
TEST_F(PanelFinishTest, RetryIsReportedHalfASecondAfterTheTapWithTheFailInterstitialOnce) {
    hub->country_code = "CN";  // interstitials from level 4 on
    hub->music_on = true;
    LayerGame* layer = play_and_decide(kPlainLevel, false);
    hand_over(layer);
    // Checked before any tap, so a success request made while the fail dialog opens would show
    // here.
    EXPECT_EQ(java->count("of_ad_interval_success"), 0u);
    eng::Node* fail = child(layer, "dialog_fail");
    ASSERT_NE(fail, nullptr);
    // The panel keeps a pointer to the very node that hangs on the layer, not to a second dialog.
    EXPECT_EQ(layer->panel_finish->result_dialog, fail);
    EXPECT_EQ(eng::audio().music(), PanelFinish::kMusicFail);
    EXPECT_FALSE(eng::audio().music_loops());
    EXPECT_FALSE(layer->panel_game->board_root->visible());
    EXPECT_FALSE(layer->panel_up->root->visible());
    // A lost level still counts as played for the daily task, but not as won.
    EXPECT_EQ(hub->daily_task->played, 1);
    EXPECT_EQ(hub->daily_task->won, 0);

    // The clock does not move between the two taps, so a second report could not be told apart by
    // time. The count of the failed interstitial is what shows that the second tap had no effect.
    const double tapped = eng::clock().now();
    eng::ui::tap(find(fail, PanelFinish::kButtonRetry));
    eng::ui::tap(find(fail, PanelFinish::kButtonRetry));  // a second tap changes nothing
    EXPECT_EQ(java->count("of_ad_interval_failed"), 1u);
    EXPECT_EQ(java->last("of_ad_interval_failed").number, kPlainLevel);
    ASSERT_TRUE(run_until([this] { return left(); }, 2));
    EXPECT_NEAR(eng::clock().now() - tapped, 0.5, kFrame + 1e-9);
    EXPECT_EQ(outcome(), "retry");
    // Counted again after the scene has gone, to catch a request made during the half second of
    // waiting.
    EXPECT_EQ(java->count("of_ad_interval_failed"), 1u);
}

// The two levels lie on either side of the rule for this country: 12 is past 11 but even, so
// nothing is asked for, while 13 is odd and asks once.
TEST_F(PanelFinishTest, AWonLevelAsksForTheSuccessInterstitialOnlyWhereAllowed) {
    hub->country_code = "US";  // odd levels from 11 on
    for (int level : {kPlainLevel, 13}) {
        SCOPED_TRACE(level);
        // The recorded calls are cleared in each round, so the interstitial count belongs to one
        // level. The daily task is not reset, which is why its won count reads 1 after level 12
        // and 2 after level 13.
        java->clear_calls();
        hand_over(play_and_decide(level, true));
        EXPECT_EQ(java->count("of_ad_interval_success"), level == 13 ? 1u : 0u);
        EXPECT_EQ(hub->daily_task->won, level == 13 ? 2 : 1);
    }
}

TEST_F(PanelFinishTest, DoneGoesOut118SecondsAfterTheLastCoinLands) {
    LayerGame* layer = play_and_decide(kPlainLevel, true);
    // Has to be set before the hand-over, which is when the level's coins are credited and passed
    // on to the success dialog.
    layer->panel_up->level_coins = 15;
    PanelFinish* finish = hand_over(layer);
    ASSERT_NE(succ_dialog(), nullptr);
    eng::ui::tap(find(succ_dialog(), PanelFinish::kButtonNext));
    // Fifteen coins are below twenty and fly one by one, so the fifteenth arrival is the last
    // landing and the moment to measure from.
    ASSERT_TRUE(run_until([finish] { return finish->flights_arrived == 15; }, 5));
    const double landed = eng::clock().now();
    ASSERT_TRUE(run_until([this] { return left(); }, 5));
    // 0.68 s to the follow-ups, then 0.5 s.
    EXPECT_NEAR(eng::clock().now() - landed, 1.18, kFrame + 1e-9);
    EXPECT_EQ(outcome(), "next");
}

// ---- the coins ----

TEST(PanelFinishCoins, TheFlightsCarryATenthOfTheCoinsAndOneEachBelowTwenty) {
    struct Case {
        std::int64_t coins;
        std::vector<std::int64_t> flights;
    };
    // A flight carries a tenth of the coins in whole numbers, but at least one, and the last
    // flight takes what is left. For 35 that is 3 each: eleven flights carry 33 and a twelfth the
    // remaining 2. For 19 the tenth is 1, so nineteen flights go out, while 20 gives 2 each and
    // only ten flights. Zero coins give an empty list, not a flight of zero.
    const std::vector<Case> cases = {
        {0, {}},
        {1, {1}},
        {15, std::vector<std::int64_t>(15, 1)},
        {19, std::vector<std::int64_t>(19, 1)},
        {20, std::vector<std::int64_t>(10, 2)},
        {35, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2}},
        {80, std::vector<std::int64_t>(10, 8)},
    };
    // The rows have no trace of their own, so the coin amount is printed to tell which one failed.
    for (const Case& c : cases) EXPECT_EQ(PanelFinish::of_coin_flights(c.coins), c.flights) << c.coins;
}

TEST_F(PanelFinishTest, TheWalletLabelRisesAsTheCoinsLand) {
    LayerGame* layer = play_and_decide(kPlainLevel, true);
    layer->panel_up->level_coins = 35;
    // Read before the hand-over, because the hand-over already credits the level's coins.
    const std::int64_t before = items().coins;
    PanelFinish* finish = hand_over(layer);
    eng::Node* dialog = succ_dialog();
    ASSERT_NE(dialog, nullptr);
    // Credited at once, shown in the dialog until they fly.
    EXPECT_EQ(items().coins, before + 35);
    // The saved holdings match too, so the coins are stored before a single one has flown. The
    // flights change nothing but what is shown.
    EXPECT_EQ(saved_holdings()->coins, before + 35);
    EXPECT_EQ(text_of(dialog, PanelFinish::kLabelCoinAward), "35");
    EXPECT_EQ(wallet_label(), std::to_string(before));

    eng::ui::tap(find(dialog, PanelFinish::kButtonNext));
    std::vector<std::string> wallet;
    std::int64_t arrived = 0;
    // The predicate also records: whenever the arrival count has changed, it notes what the wallet
    // label reads. Two landings seen in one look would leave only one entry, so the comparison
    // below also demands that the landings are seen one at a time.
    run_until([&] {
        if (finish->flights_arrived != arrived) {
            arrived = finish->flights_arrived;
            wallet.push_back(wallet_label());
        }
        return arrived == 12;
    }, 5);
    std::vector<std::string> expected;
    // Eleven flights of three raise the label to before + 33, and the last one brings only two, so
    // it ends at before + 35 and not at before + 36.
    for (int k = 1; k <= 11; ++k) expected.push_back(std::to_string(before + 3 * k));
    expected.push_back(std::to_string(before + 35));
    EXPECT_EQ(wallet, expected);
    EXPECT_FALSE(find(dialog, PanelFinish::kCoin)->visible());
    // The landings must not credit the coins a second time.
    EXPECT_EQ(items().coins, before + 35);
}

TEST_F(PanelFinishTest, DoubleCoinsCountsFortyUpToEightyThenFliesThemByItself) {
    java->answer_long("of_vedio_can_play", 1);
    videos_end(PlayerItems::kVideoRewarded);
    // A video can play here, so a level from 3 on would show the gift-box offer first. Level 2
    // leads straight to the success dialog and its double button.
    LayerGame* layer = play_and_decide(kNoOfferLevel, true);
    layer->panel_up->level_coins = 40;
    const std::int64_t before = items().coins;
    PanelFinish* finish = hand_over(layer);
    eng::Node* dialog = succ_dialog();
    ASSERT_NE(dialog, nullptr);
    auto* next = eng::as<eng::ui::Button>(find(dialog, PanelFinish::kButtonNext));
    ASSERT_TRUE(eng::as<eng::ui::Button>(find(dialog, PanelFinish::kButtonDouble))->enabled());

    eng::ui::tap(find(dialog, PanelFinish::kButtonDouble));
    EXPECT_EQ(java->last("of_vedio_play").text, PanelFinish::kDoublePlacement);
    // The hand-over credited 40, and the rewarded video adds 40 more at once. The dialog's label
    // still reads 40, because its count up is display only and starts later.
    EXPECT_EQ(items().coins, before + 80);
    EXPECT_EQ(saved_holdings()->coins, before + 80);
    EXPECT_EQ(text_of(dialog, PanelFinish::kLabelCoinAward), "40");
    EXPECT_FALSE(next->enabled());

    // The two steps bracket the first count at 0.6 s: after 0.58 s the label is unchanged, after
    // 0.62 s it has risen by one.
    step(0.6 - 0.02);
    EXPECT_EQ(text_of(dialog, PanelFinish::kLabelCoinAward), "40");
    step(0.04);
    EXPECT_EQ(text_of(dialog, PanelFinish::kLabelCoinAward), "41");
    // The next button does nothing while the count runs.
    eng::ui::tap(next);
    // Called directly as well, since a disabled button may swallow the tap. This way the panel's
    // own guard is tested too.
    finish->on_next();
    EXPECT_FALSE(finish->next_pressed);
    // The label stands at 41, and the 39 counts left to 80 come 0.05 s apart, 1.95 s in all.
    step(39 * 0.05);
    EXPECT_EQ(text_of(dialog, PanelFinish::kLabelCoinAward), "80");
    EXPECT_FALSE(finish->double_running);
    // The count up touches only the dialog's label. The wallet label waits for the flights.
    EXPECT_EQ(wallet_label(), std::to_string(before));

    // By itself half a second later: eighty coins fly in ten flights of eight.
    step(0.5 + 0.02);
    EXPECT_TRUE(finish->next_pressed);
    ASSERT_TRUE(run_until([finish] { return finish->flights_arrived == 10; }, 5));
    EXPECT_EQ(wallet_label(), std::to_string(before + 80));
    EXPECT_EQ(finish->level_coins, 0);
    ASSERT_TRUE(run_until([this] { return left(); }, 3));
    EXPECT_EQ(outcome(), "next");
    // After the flights the saved coins are still before + 80, so neither the landing nor the
    // leaving pays again.
    EXPECT_EQ(saved_holdings()->coins, before + 80);
}

// Two phases of one video: while it plays, neither next nor another double may do anything; once
// it ends without a reward, the flow goes on without another tap and with the level's own coins.
TEST_F(PanelFinishTest, NextIsBlockedWhileTheDoubleVideoPlaysAndRunsByItselfWhenItEndsWithoutReward) {
    java->answer_long("of_vedio_can_play", 1);
    videos_end(PlayerItems::kVideoPlaying);
    LayerGame* layer = play_and_decide(kNoOfferLevel, true);
    layer->panel_up->level_coins = 20;
    const std::int64_t before = items().coins;
    PanelFinish* finish = hand_over(layer);
    eng::Node* dialog = succ_dialog();
    eng::ui::tap(find(dialog, PanelFinish::kButtonDouble));
    eng::ui::tap(find(dialog, PanelFinish::kButtonNext));
    finish->on_next();
    // Five seconds pass with the video still playing, so a next that was merely put off would have
    // run by now.
    step(5);
    EXPECT_FALSE(finish->next_pressed);
    EXPECT_EQ(finish->flights_arrived, 0);
    EXPECT_EQ(text_of(dialog, PanelFinish::kLabelCoinAward), "20");
    // A second double does nothing either.
    finish->on_double();
    EXPECT_EQ(java->count("of_vedio_play"), 1u);

    // The test writes the state that the end of the video would leave. The short step after it is
    // all the time the panel gets to notice.
    items().video_state = PlayerItems::kVideoEndedWithoutReward;
    step(0.12);
    EXPECT_TRUE(finish->next_pressed);
    EXPECT_FALSE(finish->double_running);
    // Twenty coins fly as ten flights of two, the undoubled amount.
    ASSERT_TRUE(run_until([finish] { return finish->flights_arrived == 10; }, 5));
    EXPECT_EQ(items().coins, before + 20);
    EXPECT_EQ(wallet_label(), std::to_string(before + 20));
}

TEST_F(PanelFinishTest, NoCoinsNoDouble) {
    java->answer_long("of_vedio_can_play", 1);
    LayerGame* layer = play_and_decide(kNoOfferLevel, true);
    // Zero coins must be set explicitly and before the hand-over. A video can play here, so the
    // missing coins are what disables the double.
    layer->panel_up->level_coins = 0;
    PanelFinish* finish = hand_over(layer);
    eng::Node* dialog = succ_dialog();
    eng::Node* dbl = find(dialog, PanelFinish::kButtonDouble);
    EXPECT_FALSE(eng::as<eng::ui::Button>(dbl)->enabled());
    // The button's parts are hidden too, so nothing of the offer is left to see.
    for (eng::Node* c : dbl->children()) EXPECT_FALSE(c->visible()) << c->name();
    eng::ui::tap(find(dialog, PanelFinish::kButtonNext));
    EXPECT_TRUE(finish->next_pressed);
    // With no coin to wait for, the next scene comes within 0.6 s of the tap, without the longer
    // wait that follows a last landing.
    ASSERT_TRUE(run_until([this] { return left(); }, 0.5 + 0.1));
    EXPECT_EQ(outcome(), "next");
}

// ---- the rating offer ----

TEST_F(PanelFinishTest, TheRatingOfferComesHalfASecondAfterTheDialogOnlyAtLevelThirtyUntilRated) {
    struct Case {
        int level;
        bool rated;
        bool offered;
    };
    // Levels 29 and 31 stand on either side of 30 to show that the offer belongs to that one level
    // and not to every level from it on. The last row repeats 30 with the rated mark set.
    for (const Case& c : {Case{29, false, false}, Case{30, false, true}, Case{31, false, false},
                          Case{30, true, false}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.rated ? " rated" : ""));
        // Written in each round, empty when not rated, so that no mark from an earlier round can
        // decide this one.
        write_storage(DialogRate::kRatedFile, c.rated ? "true" : "");
        LayerGame* layer = play_and_decide(c.level, true);
        hand_over(layer);
        auto rate_dialogs = [layer] {
            int n = 0;
            for (eng::Node* ch : layer->children()) n += dynamic_cast<DialogRate*>(ch) != nullptr;
            return n;
        };
        // The two steps bracket the half second: no rating dialog after 0.45 s, one after 0.55 s
        // if it is offered at all.
        step(0.5 - 0.05);
        EXPECT_EQ(rate_dialogs(), 0);
        step(0.1);
        EXPECT_EQ(rate_dialogs(), c.offered ? 1 : 0);
    }
}

// ---- the award box and the first pass's star ----

TEST_F(PanelFinishTest, TheAwardBoxShowsTheStepsProgressAndTheFirstPassStarAddsOneOnArrival) {
    // Before the first step (3 first passes) with none yet: 0 of 3.
    LayerGame* layer = play_and_decide(kPlainLevel, true);
    hand_over(layer);
    eng::Node* box = find(succ_dialog(), PanelFinish::kNodeAwardBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(text_of(box, PanelFinish::kLabelCurrent), "0");
    EXPECT_EQ(text_of(box, PanelFinish::kLabelNeeded), "3");
    EXPECT_FLOAT_EQ(eng::as<eng::ui::LoadingBar>(find(box, PanelFinish::kBoxProgress))->percent(), 0);
    EXPECT_TRUE(find(box, PanelFinish::kBoxNormal)->visible());
    EXPECT_FALSE(find(box, PanelFinish::kButtonOpenBox)->visible());
    EXPECT_EQ(Achievements::of_load_key(Achievements::kKeyFirstPasses), 1);  // counted at once

    // The star sets off after 1.2 s and lands 1.2 s later: then the box counts it.
    step(1.2 + 0.05);
    // The star hangs under the box while it flies, and the label keeps its old number until the
    // landing, although the first pass is already stored.
    EXPECT_EQ(count_named(box, "eff_win_star_add"), 1);
    EXPECT_EQ(text_of(box, PanelFinish::kLabelCurrent), "0");
    step(1.2);
    EXPECT_EQ(text_of(box, PanelFinish::kLabelCurrent), "1");
    EXPECT_NEAR(eng::as<eng::ui::LoadingBar>(find(box, PanelFinish::kBoxProgress))->percent(), 100.0f / 3, 1e-4);
    EXPECT_EQ(count_named(box, "eff_win_star_add"), 0);
    EXPECT_EQ(played(PanelFinish::kSoundAddStar), 1);
}

TEST_F(PanelFinishTest, TheStarThatFillsTheBoxShowsItsOpenButtonAndOpeningItPaysTheStep) {
    // Two stored first passes plus the one won here make the three that the first step needs, so
    // this star fills the box.
    write_storage(Achievements::kKeyFirstPasses, "2");
    LayerGame* layer = play_and_decide(kPlainLevel, true);
    const std::int64_t coins = items().coins;  // before the level's coins
    const std::int64_t hammers = owned("hammer");
    PanelFinish* finish = hand_over(layer);
    // Taken from the panel instead of being set by the test, so the sum below holds whatever the
    // level itself paid.
    const std::int64_t level_coins = finish->level_coins;
    eng::Node* box = find(succ_dialog(), PanelFinish::kNodeAwardBox);
    EXPECT_EQ(text_of(box, PanelFinish::kLabelCurrent), "2");
    step(1.2 + 1.2 + 0.05);
    EXPECT_EQ(text_of(box, PanelFinish::kLabelCurrent), "3");
    EXPECT_FLOAT_EQ(eng::as<eng::ui::LoadingBar>(find(box, PanelFinish::kBoxProgress))->percent(), 100);
    // The bar is full as soon as the star lands, but the closed box gives way to the open button
    // only in the second after that.
    EXPECT_FALSE(find(box, PanelFinish::kButtonOpenBox)->visible());
    step(1);
    EXPECT_TRUE(find(box, PanelFinish::kButtonOpenBox)->visible());
    EXPECT_FALSE(find(box, PanelFinish::kBoxNormal)->visible());

    // The first step is the fixed pack: 300 coins and 3 hammers, paid by the hub.
    eng::ui::tap(find(box, PanelFinish::kButtonOpenBox));
    EXPECT_EQ(items().coins, coins + level_coins + 300);
    EXPECT_EQ(owned("hammer"), hammers + 3);
    // Only the first entry of the claimed list is compared: the first step is now marked as taken,
    // and the entries after it do not matter here.
    EXPECT_EQ(read_storage(Achievements::of_claimed_file(Achievements::kListStar)).substr(0, 5), "true,");
    DialogAward* award = testsupport::child_of<DialogAward>(layer);
    ASSERT_NE(award, nullptr);
    // The dialog is given the name of the pack, not the coins and hammers in it, which the hub has
    // already paid out.
    EXPECT_EQ(award->award_text, "giftbag1,1");
    EXPECT_FALSE(award->opened);  // its box waits for a touch
    // The panel listens to the award dialog, which is how closing it leads to the box being filled
    // in anew for the next step.
    EXPECT_EQ(award->listener, finish);

    // Two taps, because the award's box is still shut: the first opens it, the second closes the
    // dialog.
    eng::ui::tap(find(award, DialogAward::kButtonClose));
    eng::ui::tap(find(award, DialogAward::kButtonClose));
    step(0.05);
    // The next step: first passes 4 to 8, none of them yet.
    EXPECT_EQ(text_of(box, PanelFinish::kLabelCurrent), "0");
    EXPECT_EQ(text_of(box, PanelFinish::kLabelNeeded), "5");
    EXPECT_TRUE(find(box, PanelFinish::kBoxNormal)->visible());
    EXPECT_FALSE(find(box, PanelFinish::kButtonOpenBox)->visible());
    EXPECT_EQ(items().coins, coins + level_coins + 300);  // shown only
}

TEST_F(PanelFinishTest, AReplayCountsNoFirstPassAndFliesNoStar) {
    write_storage(Achievements::kKeyFirstPasses, "1");
    LayerGame* layer = play_and_decide(kPlainLevel, true);
    hub->first_pass = false;
    hand_over(layer);
    eng::Node* box = find(succ_dialog(), PanelFinish::kNodeAwardBox);
    // 2.5 s is just past the 2.4 s a star would need to set off and land, so a star sent by
    // mistake would have been counted and heard.
    step(1.2 + 1.2 + 0.1);
    EXPECT_EQ(Achievements::of_load_key(Achievements::kKeyFirstPasses), 1);
    EXPECT_EQ(text_of(box, PanelFinish::kLabelCurrent), "1");
    EXPECT_EQ(played(PanelFinish::kSoundAddStar), 0);
}

// ---- the live events ----

TEST_F(PanelFinishTest, TheTreasureStepRunsAtMostOncePerLevelEnd) {
    open_treasure_streak();
    LayerGame* layer = play_and_decide(kPlainLevel, true);
    PanelFinish* finish = hand_over(layer);
    eng::Node* treasure = child(layer, PanelFinish::kTreasureName);
    ASSERT_NE(treasure, nullptr);
    EXPECT_EQ(hub->treasure_streak->streak_count, 1);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(find(treasure, "node_box" + std::to_string(k))->visible(), k == 1) << k;
    // The success dialog is not built until the treasure dialog has been closed.
    EXPECT_EQ(succ_dialog(), nullptr);

    eng::ui::tap(find(treasure, PanelFinish::kButtonCloseTreasure));
    EXPECT_EQ(child(layer, PanelFinish::kTreasureName), nullptr);
    ASSERT_NE(succ_dialog(), nullptr);
    // Asked again, the road neither counts the pass again nor builds a second dialog.
    finish->of_show_succ_dialog();
    // Both ways into the step are called once more by hand, since a late or repeated close would
    // arrive here too.
    finish->on_treasure_close();
    EXPECT_EQ(hub->treasure_streak->streak_count, 1);
    EXPECT_EQ(count_named(layer, "dialog_succ"), 1);
    // A fresh object loaded from storage shows what was saved, not just what the hub holds in
    // memory.
    TreasureStreak saved;
    saved.of_load();
    EXPECT_EQ(saved.streak_count, 1);
    EXPECT_EQ(saved.last_passed, kPlainLevel);
}

TEST_F(PanelFinishTest, ASnowmanMilestoneIsGrantedWhenTheDialogOpensAndShownAfterTheCoins) {
    open_snowman(1);
    LayerGame* layer = play_and_decide(kPlainLevel, true);
    // Fatal on purpose: if unlimited life were already running, the checks after the hand-over
    // would pass without any award.
    ASSERT_FALSE(items().is_life_unlimited());
    PanelFinish* finish = hand_over(layer);
    EXPECT_EQ(hub->snowman_event->progress, 2);
    EXPECT_EQ(finish->snowman_award, "life_unlimited,1");
    EXPECT_TRUE(items().is_life_unlimited());
    EXPECT_TRUE(saved_holdings()->is_life_unlimited());
    EXPECT_EQ(snowman_log, (std::vector<std::string>{"stage 2 animated"}));
    ASSERT_NE(finish->snowman_panel, nullptr);
    eng::Node* box0 = find(finish->snowman_panel->root(), "button_box0");
    EXPECT_FALSE(box0->running_actions().empty());  // it pulses
    EXPECT_TRUE(find(finish->snowman_panel->root(), "button_box1")->running_actions().empty());

    eng::ui::tap(find(succ_dialog(), PanelFinish::kButtonNext));
    // The award context is set once the coins are done and the snowman award is being shown. Only
    // then does "box 0" join the log, although the award itself was granted when the dialog
    // opened.
    ASSERT_TRUE(run_until([finish] { return finish->award_context == PanelFinish::kContextBuilding; }, 5));
    EXPECT_EQ(snowman_log, (std::vector<std::string>{"stage 2 animated", "box 0"}));
    EXPECT_FALSE(succ_dialog()->visible());
    EXPECT_TRUE(box0->visible());
    step(0.6 + 0.02);
    // The opened box stays in sight for about 0.6 s and is then hidden.
    EXPECT_FALSE(box0->visible());
    SnowmanEvent saved;
    saved.of_load();
    EXPECT_EQ(saved.progress, 2);
}

TEST_F(PanelFinishTest, RacePointsOpenTheRaceResultWithTheHandOverText) {
    LayerGame* layer = play_and_decide(kPlainLevel, true);
    run_race(4);
    PanelFinish* finish = hand_over(layer);
    eng::ui::tap(find(succ_dialog(), PanelFinish::kButtonNext));
    FakeRaceResult* race = nullptr;
    // The predicate keeps the dialog it finds, so the checks below look at it as soon as it
    // appears, before it has closed.
    ASSERT_TRUE(run_until([&] {
        race = dynamic_cast<FakeRaceResult*>(child(layer, FakeRaceResult::kName));
        return race != nullptr;
    }, 5));
    EXPECT_EQ(race->message, PanelFinish::kFromPanelFinish);
    // The layer listens to the race dialog, not the panel, and the panel has not answered at this
    // point. The road is then finished through the layer.
    EXPECT_EQ(race->listener, layer);
    EXPECT_EQ(race->local_z(), PanelFinish::kRaceResultZ);
    EXPECT_FALSE(finish->answered());
    ASSERT_TRUE(run_until([this] { return left(); }, 1));
    EXPECT_EQ(outcome(), "next");
}

TEST_F(PanelFinishTest, WithoutARaceResultDialogTheFlowAnswersDoneItself) {
    // With no maker for the race dialog, the four race points lead to nothing that could be shown.
    // The flow must not wait for an answer that no dialog can give.
    event_dialogs().race_result = nullptr;
    LayerGame* layer = play_and_decide(kPlainLevel, true);
    run_race(4);
    hand_over(layer);
    EXPECT_EQ(play_through(), (std::vector<std::string>{"succ"}));
    EXPECT_EQ(outcome(), "next");
}

// ---- after the answer ----

TEST_F(PanelFinishTest, CloseWhileTheCoinsFlyLeavesForTheMapWithoutTheFollowUps) {
    open_snowman(1);
    LayerGame* layer = play_and_decide(kPlainLevel, true);
    // Two coins make two flights of one, so waiting for the first arrival leaves exactly one coin
    // in the air when close is tapped.
    layer->panel_up->level_coins = 2;
    const std::int64_t level = hub->level;
    PanelFinish* finish = hand_over(layer);
    eng::Node* dialog = succ_dialog();
    eng::Node* coin_frame = find(dialog, PanelFinish::kCoinFrame);
    // Remembered to show that the follow-ups, which would move the dialog's parts, do not run
    // after close.
    const eng::Vec2 at = coin_frame->position();
    eng::ui::tap(find(dialog, PanelFinish::kButtonNext));
    ASSERT_TRUE(run_until([finish] { return finish->flights_arrived == 1; }, 2));
    eng::ui::tap(find(dialog, PanelFinish::kButtonClose));
    EXPECT_TRUE(finish->answered());
    // Nothing follows: the coin still in the air lands unseen (it is in the wallet already),
    // the dialog's parts stay where they are (the layer hides it as it leaves), no snowman
    // award shows, and a second later the map comes
    // with the hub still on this level.
    step(0.2 + 0.68 + 0.05);
    EXPECT_EQ(finish->flights_arrived, 1);
    EXPECT_EQ(coin_frame->position(), at);
    EXPECT_EQ(finish->award_context, "");
    ASSERT_TRUE(run_until([this] { return left(); }, 1));
    EXPECT_EQ(outcome(), "map");
    EXPECT_EQ(hub->level, level);
}

// ---- missing layouts ----

TEST_F(PanelFinishTest, WithoutItsLayoutsTheFlowStillGoesOn) {
    // The text is not valid JSON, so none of the three dialogs can be built from its file.
    for (const char* layout : {PanelFinish::kFailLayout, PanelFinish::kSuccLayout, PanelFinish::kOfferLayout}) {
        write_asset(std::string(layout) + ".json", "not a layout");
    }
    // A video can play and level 12 is past the offer's first level, so the broken offer layout
    // lies on the road as well.
    java->answer_long("of_vedio_can_play", 1);
    LayerGame* lost = play_and_decide(kPlainLevel, false);
    hand_over(lost);
    // Nobody taps here: without a fail dialog the flow has to answer retry by itself.
    ASSERT_TRUE(run_until([this] { return left(); }, 1));
    EXPECT_EQ(outcome(), "retry");

    LayerGame* won = play_and_decide(kPlainLevel, true);
    won->panel_up->level_coins = 12;
    const std::int64_t before = items().coins;
    hand_over(won);
    ASSERT_TRUE(run_until([this] { return left(); }, 2));
    EXPECT_EQ(outcome(), "next");
    // The coins are credited although no success dialog could show or fly them.
    EXPECT_EQ(items().coins, before + 12);
}

}  // namespace
}  // namespace scenetest
