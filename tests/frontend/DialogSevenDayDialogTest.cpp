// The seven-day login dialog: which boxes show today's mark and locks, the take and double
// buttons, the plain claim, the doubled claim paid once however the buttons are pressed
// during its video, a video without reward, and the report one second after the award.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TF.h"
#include "frontend/DialogSevenDay.h"
#include "platform/engine/ui/Timeline.h"
#include "scene/DialogAward.h"
#include "tests/frontend/FrontendDialogFixture.h"
#include "tests/support/NodeQuery.h"

namespace {

using frontendtest::VideoAnswer;
using scenetest::Report;

// Today and the day before it, handed out by the scripted platform calls, so the tests do not
// depend on the day they run.
constexpr std::int64_t kToday = 20260105;
constexpr std::int64_t kYesterday = 20260104;

// Each test writes the last claim to the storage file, scripts the platform's answers on days and
// videos, and then opens the dialog. A reward appears as an award dialog below it; the test checks
// the holdings, the saved claim and the reports on the layer. Storage and script have to be ready
// before open, because the dialog chooses its box and buttons when it is made.
class DialogSevenDayDialogTest : public frontendtest::FrontendDialogTest {
protected:
    // The base set-up comes first because the scripts need its java object. A video can be played
    // unless a test says otherwise.
    void SetUp() override {
        FrontendDialogTest::SetUp();
        script_days();
        script_video(true);
    }
    void script_days() {
        java->answer_long("of_get_today_number", kToday);
        java->answer_long("of_get_yesterday_number", kYesterday);
    }
    // Replaces the whole file with one claim. Together with today's number the day decides whether
    // a box is due, and the box decides which one.
    void claimed(std::int64_t box, std::int64_t day) {
        write_storage(DialogSevenDay::kFileName, TF::create_key(DialogSevenDay::kKeyLastBox, box) +
                                                     TF::create_key(DialogSevenDay::kKeyClaimDay, day));
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The reference
    // in keep_ passes to the newest dialog, so one from an earlier case is let go here.
    DialogSevenDay* open(DialogListener* listener) {
        DialogSevenDay* d = DialogSevenDay::make(layer, 999, listener);
        EXPECT_NE(d, nullptr);
        keep_ = d;
        return d;
    }
    // Null as long as no reward has been given, which tests use to show that nothing was paid yet.
    static DialogAward* award(DialogSevenDay* d) {
        return testsupport::child_of<DialogAward>(d);
    }
    // The claim as the file holds it: box and day.
    std::pair<std::int64_t, std::int64_t> saved_claim() {
        // Reads the stored file rather than the dialog's fields, so it proves that the claim was
        // written.
        const std::string text = read_storage(DialogSevenDay::kFileName);
        return {TF::leading_long(TF::key(text, DialogSevenDay::kKeyLastBox)),
                TF::leading_long(TF::key(text, DialogSevenDay::kKeyClaimDay))};
    }
    // Presses the award dialog's button once its box is open, and lets it report.
    void finish_award(DialogSevenDay* d) {
        DialogAward* a = award(d);
        // A failed ASSERT leaves this helper but not the calling test, which goes on to its own
        // checks.
        ASSERT_NE(a, nullptr);
        press(a, "button_close");
        // Part of the waiting time: a test that measures the delay of the report has to count
        // these 0.05 s.
        step(0.05);
    }

    // Keeps the dialog readable after it has left the layer.
    eng::RefPtr<DialogSevenDay> keep_;
};

TEST_F(DialogSevenDayDialogTest, TodaysBoxIsMarkedAndTheBoxesFromTodayOnAreLocked) {
    struct Case {
        const char* what;
        std::int64_t last_box;  // 0: no claim yet
        std::int64_t box_day;
    };
    // A claim made yesterday moves on by one box, 3 to 4 and 6 to 7, and stops at 7, which then
    // repeats.
    const Case cases[] = {{"first ever", 0, 1}, {"box 3 yesterday", 3, 4}, {"box 6 yesterday", 6, 7},
                          {"box 7 yesterday: box 7 again", 7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.last_box > 0)
            claimed(c.last_box, kYesterday);
        else
            write_storage(DialogSevenDay::kFileName, "");
        DialogSevenDay* d = open(layer);
        EXPECT_EQ(d->box_day, c.box_day);
        for (int i = 1; i <= 7; ++i) {
            SCOPED_TRACE(i);
            eng::Node* box = TUI::of_find_by_name(d, "node_box" + std::to_string(i));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(shown(box, "node_effect"), i == c.box_day);
            EXPECT_EQ(shown(box, "sp_checked"), i == c.box_day);
            // Today's box has the lock as well as the mark, because it is not claimed yet; the
            // boxes before it have neither.
            EXPECT_EQ(shown(box, "sp_lock"), i >= c.box_day);
            // Compares two truths: today's box is raised to 999, and the others may have any other
            // z order.
            EXPECT_EQ(box->local_z() == 999, i == c.box_day);
            // A timeline is attached to today's box alone, so the boxes of other days stand still.
            EXPECT_EQ(timeline_of(box) != nullptr, i == c.box_day);
            for (const char* light : {"node_light_1", "node_light_2"}) {
                eng::ui::Timeline* t = timeline_of(TUI::of_find_by_name(box, light));
                EXPECT_EQ(t != nullptr, i == c.box_day) << light;
                if (t != nullptr) {
                    EXPECT_TRUE(t->looping());
                }
            }
        }
        // The search is limited to today's box, so a burst at another box would not be counted.
        eng::Node* effect = TUI::of_find_by_name(TUI::of_find_by_name(d, "node_box" + std::to_string(c.box_day)), "node_effect");
        // The burst is absent at 0.7 s and present at 0.9 s, so it starts between the two.
        step(0.7);
        EXPECT_EQ(count_named(effect, "sevenday_open_bomb"), 0);
        step(0.2);
        EXPECT_EQ(count_named(effect, "sevenday_open_bomb"), 1);
        step(2);
        EXPECT_EQ(count_named(effect, "sevenday_open_bomb"), 0);  // the burst removed itself
        d->remove_from_parent(true);
    }
}

TEST_F(DialogSevenDayDialogTest, TheDoubleButtonShowsOnlyWhenAVideoCanPlay) {
    for (bool video : {true, false}) {
        SCOPED_TRACE(video);
        // The recorded calls would otherwise carry over from the first pass and spoil the count of
        // the show event.
        java->clear_calls();
        script_video(video);
        DialogSevenDay* d = open(layer);
        // The two button groups exclude each other: one with the double button beside the take
        // button, one with the take button alone.
        EXPECT_EQ(shown(d, "node_button_two_pos"), video);
        EXPECT_EQ(shown(d, "node_button_one_pos"), !video);
        EXPECT_EQ(tracked("n_video_7days_double_show"), video ? 1u : 0u);
        EXPECT_EQ(TUI::of_find_by_name(d, DialogSevenDay::kRootName)->parent(), d);
        d->remove_from_parent(true);
    }
}

TEST_F(DialogSevenDayDialogTest, ThePlainRewardIsClaimedOnceAndReportedASecondAfterTheAward) {
    claimed(3, kYesterday);  // today: box 4, "hammer,1"
    const std::int64_t hammers = owned("hammer");
    DialogSevenDay* d = open(layer);
    step(1);
    press(d, "button_getit_two");
    // One press disables all three buttons, including the one in the group that is not shown.
    for (const char* b : {"button_double", "button_getit_two", "button_getit_one"}) EXPECT_FALSE(enabled(d, b)) << b;
    d->on_getit();  // as a second press would: nothing more
    EXPECT_EQ(owned("hammer"), hammers + 1);
    // The stored holdings have to match those in memory, so the reward is already saved at the
    // press.
    EXPECT_EQ(saved_holdings()->of_get_magic("hammer")->count, hammers + 1);
    EXPECT_FALSE(TUI::of_find_by_name(d, DialogSevenDay::kRootName)->visible());
    EXPECT_EQ(saved_claim(), (std::pair<std::int64_t, std::int64_t>{4, kToday}));
    EXPECT_EQ(DialogSevenDay::of_get_login_day(), 0);  // nothing more is due today

    // Gives the award's box time to open, since its button is pressed next.
    step(1);
    finish_award(d);
    EXPECT_TRUE(layer->reports.empty());
    // With the 0.05 s inside finish_award this makes 0.95 s, just short of the second; the next
    // step passes it at 1.15 s.
    step(0.9);
    EXPECT_TRUE(layer->reports.empty());
    step(0.2);
    EXPECT_EQ(layer->reports, (std::vector<Report>{{d, ACTION_SEVENDAY_DONE}}));
    EXPECT_FALSE(is_open(d, layer));  // removed at once by the listener's close
    EXPECT_EQ(hub->open_dialog_count, 0);
}

TEST_F(DialogSevenDayDialogTest, TheDoubledSeventhBoxIsPaidOnceWhateverIsPressedDuringTheVideo) {
    claimed(6, kYesterday);  // today: box 7, doubled "hammer,2;bomb,2"
    const std::int64_t hammers = owned("hammer"), bombs = owned("bomb");
    DialogSevenDay* d = open(layer);
    press(d, "button_double");
    EXPECT_EQ(videos_played(), 1u);
    EXPECT_EQ(java->last("of_vedio_play").text, "n_video_7days_double");
    for (const char* b : {"button_double", "button_getit_two", "button_getit_one"}) EXPECT_FALSE(enabled(d, b)) << b;
    // Neither press may pay the plain reward or start a second video while the first one runs.
    press(d, "button_getit_two");
    press(d, "button_double");
    step(5);
    EXPECT_EQ(owned("hammer"), hammers);
    EXPECT_EQ(videos_played(), 1u);

    send_video_result(true);
    // 0.45 s and then 0.65 s after the result lie on either side of the half-second delay.
    step(0.45);
    EXPECT_EQ(award(d), nullptr);  // the doubled reward comes 0.5 s after the video
    step(0.2);
    ASSERT_NE(award(d), nullptr);
    EXPECT_EQ(award(d)->award_text, "hammer,2;bomb,2");
    EXPECT_EQ(owned("hammer"), hammers + 2);
    EXPECT_EQ(owned("bomb"), bombs + 2);
    EXPECT_EQ(saved_claim(), (std::pair<std::int64_t, std::int64_t>{7, kToday}));

    // The take handler and the award step once more: still paid once.
    d->on_getit();
    // Both steps are called directly, past the disabled buttons, so the dialog's own state has to
    // prevent a second payment.
    d->of_award_do(true);
    EXPECT_EQ(owned("hammer"), hammers + 2);
    EXPECT_EQ(owned("bomb"), bombs + 2);
    finish_award(d);
    step(1.1);
    EXPECT_EQ(layer->reports, (std::vector<Report>{{d, ACTION_SEVENDAY_DONE}}));
}

TEST_F(DialogSevenDayDialogTest, AVideoWithoutRewardGivesTheButtonsBack) {
    struct Case {
        const char* what;
        bool video_after;  // another video can play afterwards
    };
    for (const Case& c : {Case{"another video ready", true}, Case{"no other video", false}}) {
        SCOPED_TRACE(c.what);
        write_storage(DialogSevenDay::kFileName, "");
        script_video(true, VideoAnswer::none);
        DialogSevenDay* d = open(layer);
        press(d, "button_double");
        step(3);
        // The answer changes while the video runs, so the dialog has to ask again on its return
        // instead of reusing what it learned at opening.
        java->answer_long("of_vedio_can_play", c.video_after ? 1 : 0);
        send_video_result(false);
        step(0.2);
        EXPECT_EQ(award(d), nullptr);
        // No claim was stored, so today's box is still due.
        EXPECT_EQ(read_storage(DialogSevenDay::kFileName), "");
        EXPECT_TRUE(enabled(d, "button_getit_two"));
        EXPECT_TRUE(enabled(d, "button_getit_one"));
        // The take buttons come back in both cases, the double button only when another video can
        // play.
        EXPECT_EQ(enabled(d, "button_double"), c.video_after);
        // The plain reward can still be taken.
        press(d, "button_getit_two");
        ASSERT_NE(award(d), nullptr);
        EXPECT_EQ(award(d)->award_text, "beforelineline,1");
        d->remove_from_parent(true);
    }
}

TEST_F(DialogSevenDayDialogTest, AVideoStillPlayingAfter30SecondsCountsAsWatched) {
    DialogSevenDay* d = open(layer);
    press(d, "button_double");
    // No result is ever sent in this test. The state still reads as playing at 30.4 s and as
    // rewarded at 31.4 s.
    step(30.4);
    EXPECT_EQ(items().video_state, PlayerItems::kVideoPlaying);
    step(1.0);
    EXPECT_EQ(items().video_state, PlayerItems::kVideoRewarded);
    // Passes the half second between the end of a video and its doubled reward.
    step(0.6);
    ASSERT_NE(award(d), nullptr);
    EXPECT_EQ(award(d)->award_text, "beforelineline,2");
}

TEST_F(DialogSevenDayDialogTest, WithoutAListenerTheDialogClosesItself) {
    // Nobody receives the report, so the dialog has to remove itself and lower the hub's count of
    // open dialogs.
    DialogSevenDay* d = open(nullptr);
    press(d, "button_getit_two");
    finish_award(d);
    step(1.1);
    EXPECT_FALSE(is_open(d, layer));
    EXPECT_EQ(hub->open_dialog_count, 0);
}

TEST_F(DialogSevenDayDialogTest, OnATinyScreenTheClaimIsDatedTheFixedDay) {
    set_screen(240, 320);
    // The hub's size is set along with the screen's, and both before the dialog opens.
    hub->visible_size = VisibleSize{240, 320};
    DialogSevenDay* d = open(layer);
    press(d, "button_getit_two");
    // Box 1 is stored with the fixed day instead of the scripted today.
    EXPECT_EQ(saved_claim(), (std::pair<std::int64_t, std::int64_t>{1, DialogSevenDay::kTinyScreenDay}));
    EXPECT_EQ(DialogSevenDay::of_get_login_day(), 0);  // taken once ever
    d->remove_from_parent(true);
}

}  // namespace
