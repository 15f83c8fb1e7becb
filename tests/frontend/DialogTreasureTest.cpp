// The treasure streak's dialogs: the information dialog's boxes and steps by tier and count
// and its time left, the confirm-exit dialog's bar and box, and its two answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/DialogTreasureExit.h"
#include "frontend/DialogTreasureShow.h"
#include "events/TreasureStreak.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/engine/ui/Timeline.h"
#include "tests/frontend/FrontendDialogFixture.h"

namespace {

using scenetest::Report;

// Sets the streak's window and count directly on the hub, opens a dialog and reads the result off
// its named nodes. The show dialog is checked for its boxes, steps and countdown and closes at
// once, while the exit dialog is checked for its bar and box, its report and the closing frames it
// plays first. A test must call running() or lapsed() before make(), since the dialogs draw from
// that shared streak. Dialogs that are read after closing are held by a RefPtr.
class DialogTreasureTest : public frontendtest::FrontendDialogTest {
protected:
    TreasureStreak& streak() { return *hub->treasure_streak; }
    // A window with `left` seconds to go and the count given.
    void running(std::int32_t count, std::int64_t left = 5000) {
        streak().start_time = wall_now() - 100;
        streak().end_time = wall_now() + left;
        streak().streak_count = count;
        streak().last_passed = count > 0 ? 30 : -1;
    }
    // The window ended an hour ago but the count stays, which lets a test see that the tier falls
    // to 0 whatever was counted.
    void lapsed(std::int32_t count) {
        streak().start_time = wall_now() - 90000;
        streak().end_time = wall_now() - 3600;
        streak().streak_count = count;
    }
    static std::string label_text(eng::Node* root, const std::string& name) {
        auto* label = eng::as<eng::ui::TextBMFont>(TUI::of_find_by_name(root, name));
        EXPECT_NE(label, nullptr) << name;
        // The failed expectation does not end the test, so a missing label gives an empty text
        // here instead of a null access.
        return label != nullptr ? label->text() : "";
    }
    static eng::ui::LoadingBar* bar(eng::Node* root) {
        return eng::as<eng::ui::LoadingBar>(TUI::of_find_by_name(root, DialogTreasureExit::kProgressBar));
    }
};

TEST_F(DialogTreasureTest, TheShowDialogDisablesTheBoxesBelowTheTierAndTheStepsNotYetCounted) {
    struct Case {
        std::int32_t count;
        bool open;
        int tier;
    };
    // The tier rises at certain counts only: 1 and 2 give tier 1, 3 gives 2, 9 is still 3, 10
    // gives 4, and 15 and above give 5. The closed window with count 5 gives 0.
    const Case cases[] = {{0, true, 0},  {1, true, 1},  {2, true, 1},  {3, true, 2},   {9, true, 3},
                          {10, true, 4}, {15, true, 5}, {20, true, 5}, {5, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.open ? " open" : " closed"));
        c.open ? running(c.count) : lapsed(c.count);
        // Checked first, so that a wrong tier is reported as the streak's and not as a wrong box.
        ASSERT_EQ(streak().of_get_tier(), c.tier);
        DialogTreasureShow* d = DialogTreasureShow::make(layer, 999, nullptr);
        ASSERT_NE(d, nullptr);
        // The current tier's own box stays enabled: at tier 3 boxes 1 and 2 are off and 3 to 5 on.
        // Tiers 0 and 1 both leave all five on.
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(enabled(d, "button_box" + std::to_string(i)), i >= c.tier) << i;
        // Steps go by the raw count and not the tier, so the lapsed streak of 5 still lights steps
        // 1 to 5.
        for (int i = 1; i <= 15; ++i) EXPECT_EQ(enabled(d, "button_step" + std::to_string(i)), i <= c.count) << i;
        d->remove_from_parent(true);
    }
}

TEST_F(DialogTreasureTest, TheShowDialogCountsTheTimeDownEverySecondAndClosesAtOnce) {
    // One second over the hour, so that two ticks cross it and the text drops its hour part:
    // 1:00:01, 1:00:00, 59:59.
    running(4, 3601);
    DialogTreasureShow* d = DialogTreasureShow::make(layer, 999, nullptr);
    eng::RefPtr<DialogTreasureShow> keep(d);
    EXPECT_EQ(label_text(d, "label_treasure_time_left"), "1:00:01");
    // The extra hundredth puts this step, and the whole second after it, just past a tick instead
    // of on it.
    step(1.01);
    EXPECT_EQ(label_text(d, "label_treasure_time_left"), "1:00:00");
    step(1);
    EXPECT_EQ(label_text(d, "label_treasure_time_left"), "59:59");
    EXPECT_EQ(d->root_node, nullptr);
    press(d, "button_continue");
    EXPECT_FALSE(is_open(d, layer));
    EXPECT_EQ(hub->open_dialog_count, 0);
    EXPECT_TRUE(layer->reports.empty());
    step(2);  // the refresh stopped with the dialog
    EXPECT_EQ(label_text(d, "label_treasure_time_left"), "59:59");

    DialogTreasureShow* again = DialogTreasureShow::make(layer, 999, nullptr);
    press(again, "button_close");
    EXPECT_FALSE(is_open(again, layer));
}

TEST_F(DialogTreasureTest, TheExitBarFollowsTheCountAndTheBoxTheTier) {
    struct Case {
        std::int32_t count;
        float percent;
    };
    // The steps between counts are uneven, 10 or 5 points, so the percentage is no plain fraction
    // of 15. Both ends are clamped: -3 gives 0 and 40 gives 100.
    const Case percents[] = {{-3, 0},  {0, 0},   {1, 10},  {2, 15},  {3, 25},  {4, 30},
                             {5, 35},  {6, 45},  {7, 50},  {8, 55},  {9, 60},  {10, 70},
                             {11, 75}, {12, 80}, {13, 85}, {14, 90}, {15, 100}, {40, 100}};
    for (const Case& c : percents) {
        SCOPED_TRACE(c.count);
        EXPECT_FLOAT_EQ(DialogTreasureExit::of_progress_percent(c.count), c.percent);
        running(c.count);
        DialogTreasureExit* d = DialogTreasureExit::make(layer, 999, layer);
        ASSERT_NE(bar(d), nullptr);
        EXPECT_FLOAT_EQ(bar(d)->percent(), c.percent);
        // At most one box is visible, the tier's own; with count 0 the tier is 0 and none is.
        eng::Node* message = TUI::of_find_by_name(d, "node_message_confirm_treasure");
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(shown(message, "sp_box" + std::to_string(i)), i == streak().of_get_tier()) << i;
        d->remove_from_parent(true);
    }
}

TEST_F(DialogTreasureTest, TheExitDialogAnswersYesOrNoWithItselfAndCloseAnimated) {
    for (DialogAction answer : {ACTION_TREASURE_EXIT_YES, ACTION_TREASURE_EXIT_NO}) {
        SCOPED_TRACE(answer);
        layer->reports.clear();
        // Count 7 fills the bar to 50, which the answers below start from.
        running(7);
        DialogTreasureExit* d = DialogTreasureExit::make(layer, 999, layer);
        eng::RefPtr<DialogTreasureExit> keep(d);
        EXPECT_EQ(d->local_z(), 999);
        step(1);
        press(d, answer == ACTION_TREASURE_EXIT_YES ? "button_yes" : "button_no");
        EXPECT_EQ(layer->reports, (std::vector<Report>{{d, answer}}));
        // Yes empties the bar in the dialog only, no leaves it at 50.
        EXPECT_FLOAT_EQ(bar(d)->percent(), answer == ACTION_TREASURE_EXIT_YES ? 0 : 50);
        // The streak is the listener's to lose.
        EXPECT_EQ(streak().streak_count, 7);
        EXPECT_TRUE(is_open(d, layer));  // the closing frames 115 .. 135 play
        bool closing = false;
        // The closing movie is recognised among the root node's actions by its first frame, since
        // the opening may have run as a timeline too.
        for (eng::Action* a : d->root_node->running_actions())
            if (auto* t = dynamic_cast<eng::ui::Timeline*>(a)) closing = closing || t->start_frame() == 115;
        EXPECT_TRUE(closing);
        step(0.5);
        EXPECT_FALSE(is_open(d, layer));
        EXPECT_EQ(hub->open_dialog_count, 0);
    }
}

// With nobody to report to, the answer must still close the dialog and bring the hub's count of
// open dialogs back to 0.
TEST_F(DialogTreasureTest, WithoutAListenerTheExitDialogClosesItself) {
    running(2);
    DialogTreasureExit* d = DialogTreasureExit::make(layer, 999, nullptr);
    eng::RefPtr<DialogTreasureExit> keep(d);
    press(d, "button_no");
    step(0.5);
    EXPECT_FALSE(is_open(d, layer));
    EXPECT_EQ(hub->open_dialog_count, 0);
}

}  // namespace
