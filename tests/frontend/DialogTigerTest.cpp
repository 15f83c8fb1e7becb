// The spin wheel: which sector a draw picks, where the wheel stops, the free offer's two-hour
// boundary, the free spin's video, the paid spin with just enough and too few coins, and
// what it reports.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/TF.h"
#include "frontend/DialogTiger.h"
#include "platform/engine/Random.h"
#include "scene/DialogAward.h"
#include "tests/frontend/FrontendDialogFixture.h"
#include "tests/support/NodeQuery.h"

namespace {

using frontendtest::VideoAnswer;
using scenetest::Report;

// Plays the wheel dialog through its own buttons against a scripted world: ScriptedRandom supplies
// the draws, script_video the video's answers, and last_spin moves the stored spin time into the
// past. SetUp leaves no video and a paid offer, so a test that wants the free spin changes the
// offer before it calls open(). A press starts the spin, stepping the clock carries it to its end,
// and there the award dialog appears as a child and the layer gets the report. Loops take each
// dialog off the layer before the next pass opens another.
class DialogTigerTest : public frontendtest::FrontendDialogTest {
protected:
    void SetUp() override {
        FrontendDialogTest::SetUp();
        script_video(false);
        paid_offer();
    }
    // The last spin `ago` seconds back.
    void last_spin(std::int64_t ago) {
        // Saved as well as set, so that the stored holdings and the ones in memory agree before a
        // dialog opens; the free spin test later compares the two.
        items().last_spin_time = wall_now() - ago;
        items().of_save();
    }
    void paid_offer() { last_spin(60); }
    // Exactly one period back is the earliest moment that counts as free, and clock steps can only
    // move further past it.
    void free_offer() { last_spin(PlayerItems::kSpinPeriod); }

    DialogTiger* open() {
        DialogTiger* d = DialogTiger::make(layer, 999, layer);
        EXPECT_NE(d, nullptr);
        // The reference keeps the dialog readable after it has left the layer, as when a test
        // closes it and then asks is_open. The next open() replaces it, so an earlier pointer must
        // not be used after that.
        keep_ = d;
        return d;
    }
    static float stop_angle(const DialogTiger* d) {
        // fmod keeps the sign of its first argument, so a wheel turned backwards gives a negative
        // remainder: -30 becomes 330.
        float a = std::fmod(d->wheel->rotation(), 360.0f);
        return a < 0 ? a + 360 : a;
    }
    static DialogAward* award(DialogTiger* d) {
        return testsupport::child_of<DialogAward>(d);
    }
    std::string paid_spins() { return read_storage(DialogTiger::kPaidSpinsFile); }

    eng::RefPtr<DialogTiger> keep_;
};

TEST_F(DialogTigerTest, ADrawPicksTheSectorOfItsSlotInTheWeightPool) {
    DialogTiger* d = open();
    ASSERT_EQ(d->rows.size(), 8u);
    struct Case {
        int draw;
        std::int64_t row;
    };
    // Pool slots: row 0 0..19, row 1 20..69, row 2 70..169, row 3 ..269, row 4 ..299,
    // row 5 ..399, row 6 ..499, row 7 ..599; the draw is taken modulo 600.
    const Case cases[] = {{0, 0},   {19, 0},  {20, 1},  {69, 1},  {70, 2},  {169, 2}, {170, 3},
                          {269, 3}, {270, 4}, {299, 4}, {300, 5}, {399, 5}, {400, 6}, {499, 6},
                          {500, 7}, {599, 7}, {600, 0}, {600 * 1000 + 20, 1}};
    // The cases take the first and last slot of each row, so a weight that is off by one fails
    // here. Past the pool the draw wraps: 600 gives slot 0, and 600020 gives slot 20, which is row
    // 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        // Scripted only after open(), because opening makes a draw of its own; used() then counts
        // just this pick.
        eng::ScriptedRandom random({c.draw});
        d->of_pick_result();
        EXPECT_EQ(d->result, c.row);
        EXPECT_EQ(random.used(), 1u);
    }
    const std::vector<std::string> awards = {"coin_big,800", "hammer,1", "coin_normal,200", "beforesame,1",
                                             "coin_little,100", "beforebombbomb,1", "beforelineline,1",
                                             "life_unlimited,1"};
    for (std::size_t i = 0; i < awards.size(); ++i) {
        EXPECT_EQ(d->rows[i].award, awards[i]);
        // Each sector is 45 degrees wide and centred on a multiple of 45: row 0 runs from -22.5 to
        // 22.5, row 3 from 112.5 to 157.5 with its centre at 135.
        EXPECT_FLOAT_EQ(d->rows[i].start_angle, 45.0f * i - 22.5f);
        EXPECT_FLOAT_EQ(d->rows[i].end_angle, 45.0f * i + 22.5f);
    }
}

TEST_F(DialogTigerTest, TheWheelStopsWithTheDrawnSectorUnderThePointer) {
    struct Case {
        float start;
        int draw;
        std::int64_t row;
        float turn;  // the rotation the spin adds
        float stop;  // the wheel's angle afterwards, modulo 360
    };
    // The turn is twelve full rounds (4320) plus 360, less the truncated start and less 45 per
    // row. From 10 degrees to row 3 that is 4535, so the wheel ends at 4545, which is 225 modulo
    // 360: the sector's centre at 135 has been turned back to the top.
    const Case cases[] = {
        {10, 170, 3, 4320 + 360 - 10 - 135, 225},
        {0, 0, 0, 4680, 0},
        {359.7f, 599, 7, 4320 + 360 - 359 - 315, 45},  // truncated to 359 first
        {-30.5f, 20, 1, 4320 + 360 + 30 - 45, 315},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Opening takes the 0 and the paid press takes the case's draw, so the script has to be in
        // place before open().
        eng::ScriptedRandom random({0, c.draw});
        // Set anew in each pass, since the spin before it cost 300 and may have won coins.
        items().coins = 1000;
        DialogTiger* d = open();
        d->wheel->set_rotation(c.start);
        EXPECT_FLOAT_EQ(DialogTiger::of_spin_angle(c.start, c.row), c.turn);
        // Truncation goes towards zero, so 359.7 starts from 359 and -30.5 from -30.
        const float from = std::trunc(c.start);

        press(d, "button_coin");
        EXPECT_EQ(d->result, c.row);
        EXPECT_FLOAT_EQ(d->wheel->rotation(), from);
        EXPECT_TRUE(d->spinning);
        // The two steps bracket the stop: at 5.9 seconds there is neither award nor report, by 6.1
        // there are both.
        step(5.9);
        EXPECT_TRUE(layer->reports.empty());
        EXPECT_EQ(award(d), nullptr);
        step(0.2);
        EXPECT_NEAR(d->wheel->rotation(), from + c.turn, 1e-3);
        EXPECT_NEAR(stop_angle(d), c.stop, 1e-3);
        ASSERT_NE(award(d), nullptr);
        EXPECT_EQ(award(d)->award_text, d->rows[c.row].award);
        // The report names no dialog: its first field is null, unlike the treasure exit dialog's,
        // which passes itself.
        EXPECT_EQ(layer->reports, (std::vector<Report>{{nullptr, ACTION_SPIN_DONE}}));
        // The next pass expects an empty list at 5.9 seconds, so this pass's report must not
        // linger.
        layer->reports.clear();
        d->remove_from_parent(true);
    }
}

TEST_F(DialogTigerTest, AFreeSpinIsOfferedFrom7200SecondsAfterTheLastSpinOn) {
    struct Case {
        std::int64_t ago;
        bool free;
    };
    for (const Case& c : {Case{7199, false}, Case{7200, true}, Case{90000, true}}) {
        SCOPED_TRACE(c.ago);
        // Forgets the records of the passes before, so that the count below covers this opening
        // alone.
        java->clear_calls();
        last_spin(c.ago);
        DialogTiger* d = open();
        EXPECT_EQ(d->spin_price, c.free ? 0 : 300);
        EXPECT_EQ(shown(d, "button_free"), c.free);
        EXPECT_EQ(enabled(d, "button_free"), c.free);
        EXPECT_EQ(shown(d, "button_coin"), !c.free);
        // The offer is recorded even though SetUp lets no video play: it depends on the time since
        // the last spin, not on the video.
        EXPECT_EQ(tracked("n_video_spin_show"), c.free ? 1u : 0u);
        d->remove_from_parent(true);
    }
}

TEST_F(DialogTigerTest, TheFreeSpinWaitsForItsVideo) {
    struct Case {
        const char* what;
        bool can_play;
        VideoAnswer answer;
        double result_after;  // seconds after the press at which the test sends a result (< 0: none)
        bool result_rewarded;
        double wait;          // seconds run after the press
        bool spun;
        bool waiting;         // still waiting for the video at the end
    };
    const Case cases[] = {
        {"no video: spins at once", false, VideoAnswer::none, -1, false, 0, true, false},
        {"watched during the call", true, VideoAnswer::rewarded, -1, false, 0, true, false},
        {"ended without reward during the call", true, VideoAnswer::no_reward, -1, false, 5, false, false},
        {"watched 2 s later", true, VideoAnswer::none, 2, true, 2.2, true, false},
        {"ended without reward 2 s later", true, VideoAnswer::none, 2, false, 5, false, false},
        {"still playing 30 s after it started", true, VideoAnswer::none, -1, false, 30.5, false, true},
        {"still playing after more than 30 s", true, VideoAnswer::none, -1, false, 31.2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        java->reset();
        script_video(c.can_play, c.answer);
        // A case may end with its video still out, as the one of 30.5 seconds does; the next has
        // to start from idle.
        items().video_state = PlayerItems::kVideoIdle;
        // Renewed in each pass, because a spin moves the last spin time up to the present and
        // would leave a paid offer.
        free_offer();
        const std::int64_t last = items().last_spin_time;
        DialogTiger* d = open();

        press(d, "button_free");
        if (c.can_play && c.answer == VideoAnswer::none) {
            // Waiting: a second press cannot start a second video.
            EXPECT_FALSE(enabled(d, "button_free"));
            press(d, "button_free");
        }
        // The wait is split around the result, so `wait` is still the total since the press: 2
        // seconds, the answer, then 0.2 more make 2.2.
        if (c.result_after >= 0) {
            step(c.result_after);
            send_video_result(c.result_rewarded);
            step(c.wait - c.result_after);
        } else {
            step(c.wait);
        }
        // Still one after the second press above, and none where no video can play.
        EXPECT_EQ(videos_played(), c.can_play ? 1u : 0u);
        EXPECT_EQ(d->spinning, c.spun);
        if (c.spun) {
            // `last` lies a whole period back, so any spin made now must be later than it; the
            // next line sets the upper limit.
            EXPECT_GT(items().last_spin_time, last);
            EXPECT_LE(items().last_spin_time, wall_now());
            EXPECT_EQ(saved_holdings()->last_spin_time, items().last_spin_time);
            EXPECT_EQ(paid_spins(), "0");
            // The price is back to 300 while the wheel is still turning.
            EXPECT_EQ(d->spin_price, 300);
            step(6.1);
            EXPECT_FALSE(d->spinning);
            EXPECT_NE(award(d), nullptr);
            EXPECT_FALSE(shown(d, "button_free"));
            EXPECT_TRUE(shown(d, "button_coin"));
            EXPECT_TRUE(enabled(d, "button_coin"));
        } else {
            // The free spin stays offered, and can be tried again.
            EXPECT_EQ(items().last_spin_time, last);
            EXPECT_EQ(d->spin_price, 0);
            EXPECT_EQ(d->waiting_video, c.waiting);
            EXPECT_EQ(enabled(d, "button_free"), !c.waiting);
            EXPECT_EQ(award(d), nullptr);
        }
        d->remove_from_parent(true);
    }
}

TEST_F(DialogTigerTest, APaidSpinNeedsItsPriceInCoins) {
    for (std::int64_t coins : {299, 300}) {
        SCOPED_TRACE(coins);
        const bool enough = coins >= 300;
        // A count to start from: a paid spin makes it 5, a refused one must leave the 4.
        write_storage(DialogTiger::kPaidSpinsFile, "4");
        items().coins = coins;
        items().of_save();
        // 0 would pick row 0 and its 800 coins, 70 picks row 2 and its 200. The 200 coins at the
        // end therefore show that the paid spin used its own draw and not the one made at opening.
        eng::ScriptedRandom random({0, 70});
        DialogTiger* d = open();
        ASSERT_TRUE(shown(d, "temp_tiger_aim_play"));
        press(d, "button_coin");
        EXPECT_FALSE(shown(d, "temp_tiger_aim_play"));  // hidden by any press
        EXPECT_EQ(d->spinning, enough);
        EXPECT_EQ(random.used(), enough ? 2u : 1u);     // the paid spin draws anew
        EXPECT_EQ(items().coins, enough ? 0 : 299);
        // The payment is already in the stored holdings before the wheel stops.
        EXPECT_EQ(saved_holdings()->coins, enough ? 0 : 299);
        EXPECT_EQ(paid_spins(), enough ? "5" : "4");
        if (enough) {
            EXPECT_FALSE(enabled(d, "button_coin"));
            // The dialog cannot be closed in the middle of a spin, so the award it has been paid
            // for is still to come.
            EXPECT_FALSE(enabled(d, "button_close"));
            step(6.1);
            EXPECT_EQ(items().coins, 200);  // row 2, "coin_normal,200", granted by the award dialog
            EXPECT_TRUE(enabled(d, "button_coin"));
        }
        EXPECT_EQ(layer->reports.size(), enough ? 1u : 0u);
        layer->reports.clear();
        d->remove_from_parent(true);
    }
}

TEST_F(DialogTigerTest, LeavingReportsOnceAndRemovesTheDialogAtOnce) {
    DialogTiger* d = open();
    EXPECT_EQ(hub->open_dialog_count, 1);
    EXPECT_EQ(TUI::of_find_by_name(d, DialogTiger::kRootName)->parent(), d);
    // With root_node null there is no closing movie: the checks below find the dialog gone without
    // a step of the clock.
    EXPECT_EQ(d->root_node, nullptr);
    press(d, "button_close");
    // Leaving without a spin sends the same report as a finished one, so the listener cannot tell
    // them apart by the action.
    EXPECT_EQ(layer->reports, (std::vector<Report>{{nullptr, ACTION_SPIN_DONE}}));
    EXPECT_FALSE(is_open(d, layer));
    EXPECT_EQ(hub->open_dialog_count, 0);
}

}  // namespace
