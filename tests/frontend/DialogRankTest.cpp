// The ranking race dialogs: the start dialog opening the race, and the result dialog's rows
// (order, rank labels, the container that holds them), the climb and its scroll on the
// virtual clock, the time label and the collect button's hand-over to the award dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frontend/DialogRankResult.h"
#include "frontend/DialogRankStart.h"
#include "events/RankingRace.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Files.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextBMFont.h"
#include "scene/DialogAward.h"
#include "tests/scene/SceneDialogFixture.h"
#include "tests/support/NodeQuery.h"

namespace {

using scenetest::Report;

// Length of a race, shared by the set-up that places its end and the checks on the end the start
// dialog gives it.
constexpr std::int64_t kRaceSeconds = RankingRace::kRaceSeconds;

// Each test writes the race held by the hub, opens a dialog on the layer, moves the virtual clock
// and reads the outcome back from the node tree by node name. The race, the items and the hub last
// through a whole test, so tests that open several dialogs set the race up again or compare
// against values read beforehand.
class DialogRankTest : public scenetest::SceneDialogTest {
protected:
    // Returns the hub's own race, not a copy, so a change made here is what a dialog opened
    // afterwards works on.
    RankingRace& race() { return *hub->ranking_race; }
    static std::int64_t now() { return eng::clock().wall_seconds(); }

    // A running race that started now, with rivals "R0", "R1", ... of these scores (highest
    // first). The rivals never move by chance, so only the player's points change the ranks.
    void set_race(const std::vector<int>& rival_scores, int score, int pending) {
        // Fields not assigned here, such as games and race_count, keep their values from one call
        // to the next. Tests that loop over cases must therefore compare those counters with a
        // value read before opening.
        RankingRace& r = race();
        r.active = 1;
        r.start_time = now();
        r.end_time = now() + kRaceSeconds;
        r.score = score;
        r.pending_points = pending;
        r.rivals.clear();
        for (std::size_t i = 0; i < rival_scores.size(); ++i) {
            RankingRival rival;
            rival.name = "R" + std::to_string(i);
            // Pictures alternate so that both headers appear: even rivals show the man, odd ones
            // the woman.
            rival.picture = i % 2 == 0 ? "1" : "2";
            rival.score = rival_scores[i];
            rival.chance = 0;
            // Dated now, so no time has passed for a rival when the dialog opens.
            rival.last_update = now();
            r.rivals.push_back(rival);
        }
    }
    // The message reaches the dialog through the hub rather than as an argument, so it has to be
    // in place before make runs. It tells the dialog whether it was opened from the top bar or at
    // a level's end.
    DialogRankResult* open(const std::string& message, DialogListener* listener) {
        hub->message = message;
        return DialogRankResult::make(layer, 999, listener);
    }

    // What a row shows: its name, medal (m1..m3, or "#" + the rank number), reward box (b1..b4
    // or "-"), header and score.
    static std::string shown(eng::Node* row) {
        // A node that is missing counts as hidden. The text lookup below makes no such allowance:
        // its label has to exist in the row.
        auto visible = [row](const std::string& name) {
            eng::Node* n = TUI::of_find_by_name(row, name);
            return n != nullptr && n->visible();
        };
        auto text = [row](const std::string& name) {
            return eng::as<eng::ui::Text>(TUI::of_find_by_name(row, name))->text();
        };
        std::string out;
        // The player's and the rivals' variants of the frame and of the name exclude each other,
        // so exactly one of each pair may be visible. A failure is recorded and the text is still
        // built.
        EXPECT_NE(visible("sp_frame_self"), visible("sp_frame_other"));
        EXPECT_NE(visible("text_name_self"), visible("text_name"));
        // The asterisk marks the player's row, as in "YOU* #4 b4 woman 30".
        out += visible("sp_frame_self") ? text("text_name_self") + "*" : text("text_name");
        // Medals are appended rather than chosen, so a row showing two of them by mistake gives a
        // text that matches no expected row.
        for (int k = 1; k <= 3; ++k)
            if (visible("sp_rank" + std::to_string(k))) out += " m" + std::to_string(k);
        // From the fourth place on, one shared medal carries the number as text. The number counts
        // from one, so rank 3 reads "#4".
        if (visible("sp_rank4"))
            out += " #" + eng::as<eng::ui::TextBMFont>(TUI::of_find_by_name(row, "label_rank_number"))->text();
        // The dash stays when no box is visible, which is how a row below the rewarded ranks
        // reads: "Ann #11 - man 7".
        std::string box = " -";
        for (int k = 1; k <= 4; ++k)
            if (visible("sp_box" + std::to_string(k))) box = " b" + std::to_string(k);
        out += box;
        if (visible("sp_header_man")) out += " man";
        if (visible("sp_header_woman")) out += " woman";
        out += " " + eng::as<eng::ui::TextBMFont>(TUI::of_find_by_name(row, "label_count"))->text();
        return out;
    }
    // The texts come in the order of d->rows, which is the slot order from the top, so comparing
    // them checks both the order and the labels.
    static std::vector<std::string> shown_rows(DialogRankResult* d) {
        std::vector<std::string> out;
        for (eng::Node* row : d->rows) out.push_back(shown(row));
        return out;
    }
    // Finds the player by the visible self frame, not by name or rank, so it works wherever the
    // row stands. The result is null when no row has that frame, as when the rows were not built.
    static eng::Node* player_row(DialogRankResult* d) {
        for (eng::Node* row : d->rows)
            if (TUI::of_find_by_name(row, "sp_frame_self")->visible()) return row;
        return nullptr;
    }
    static float inner_height(DialogRankResult* d) { return d->scroll_view->inner_container_size().height; }
    // Expected y of a slot, counted from 0 at the top. y grows upwards, so a better rank has a
    // larger y: with an inner height of 3170, slot 12 lies at 3170 - 170 - 1800 = 1200 and slot 2
    // at 2700.
    static float slot_y(DialogRankResult* d, int slot) { return inner_height(d) - 170 - 150.0f * slot; }
    // Counts how often a sound occurs in the list of effects played so far. The count adds up over
    // time, so a check after a step sees earlier plays too.
    static std::size_t sounds(const std::string& path) {
        const std::vector<std::string> all = eng::audio().effect_paths();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), path));
    }
};

// ---- rows ----

TEST_F(DialogRankTest, RowsStandInRankOrderWithThePlayerAtTheOldRankShowingTheNewRanks) {
    // Both ranks count from zero and equal the number of rivals ahead of the player. The rows are
    // written in the format of shown().
    struct Case {
        const char* what;
        std::vector<int> rivals;
        int score;
        int pending;
        const char* message;
        int old_rank, new_rank;
        std::vector<std::string> rows;
    };
    // Row order follows the score before the points, labels the score after them. In the second
    // case 10 + 35 = 45 passes the rival at 40, so R1 still stands above the player but already
    // reads m3.
    const std::vector<Case> cases = {
        {"in the middle, from the top bar", {50, 40, 40, 20, 10}, 30, 0, DialogRankResult::kFromTopBar, 3, 3,
         {"R0 m1 b1 man 50", "R1 m2 b2 woman 40", "R2 m3 b3 man 40", "YOU* #4 b4 woman 30", "R3 #5 b4 woman 20",
          "R4 #6 b4 man 10"}},
        // Last before the points: listed last, already with the rank the points give.
        {"last, climbing one", {50, 40}, 10, 35, DialogRankResult::kFromPanelFinish, 2, 1,
         {"R0 m1 b1 man 50", "R1 m3 b3 woman 40", "YOU* m2 b2 woman 45"}},
        {"alone", {}, 0, 0, DialogRankResult::kFromTopBar, 0, 0, {"YOU* m1 b1 woman 0"}},
        {"a tie goes to the player", {30}, 30, 0, DialogRankResult::kFromTopBar, 0, 0,
         {"YOU* m1 b1 woman 30", "R0 m2 b2 man 30"}},
        // A level without points still applies them (none) as the level's end.
        {"after a level without points", {30, 20}, 25, 0, DialogRankResult::kFromPanelFinish, 1, 1,
         {"R0 m1 b1 man 30", "YOU* m2 b2 woman 25", "R1 m3 b3 woman 20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_race(c.rivals, c.score, c.pending);
        // Read after set_race, which leaves the counter alone, and compared as a difference
        // because it carries over from the earlier cases.
        const std::int64_t games = race().games;
        DialogRankResult* d = open(c.message, layer);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->old_rank, c.old_rank);
        EXPECT_EQ(d->new_rank, c.new_rank);
        EXPECT_EQ(shown_rows(d), c.rows);
        EXPECT_EQ(race().pending_points, 0);
        // Only a level that brought points counts as a game; the case with a finished level and no
        // points leaves the counter as it was.
        EXPECT_EQ(race().games, games + (c.pending > 0 ? 1 : 0));
        // The hand-over text stays for the opener.
        EXPECT_EQ(hub->message, c.message);
        // The position in d->rows is also the slot on screen. At opening every row has z order 1,
        // the climbing player included; the climb raises that row later.
        for (std::size_t slot = 0; slot < d->rows.size(); ++slot) {
            EXPECT_FLOAT_EQ(d->rows[slot]->y(), slot_y(d, static_cast<int>(slot)));
            EXPECT_FLOAT_EQ(d->rows[slot]->x(), 0);
            EXPECT_EQ(d->rows[slot]->local_z(), 1);
        }
        // The cases share one layer, so each dialog is taken off before the next one opens.
        d->remove_from_parent(true);
    }
}

TEST_F(DialogRankTest, RankLabelsFollowTheRewardBands) {
    struct Case {
        int rank;
        const char* picture;
        std::string shown;
    };
    // The ranks sit on the edges of the bands: 0, 1 and 2 have a medal and a box each, 3 to 9
    // share box 4, and from 10 on there is no box. A picture other than "1" or "2" shows neither
    // header, hence the short last text.
    const std::vector<Case> cases = {
        {0, "1", "Ann m1 b1 man 7"},   {1, "2", "Ann m2 b2 woman 7"}, {2, "1", "Ann m3 b3 man 7"},
        {3, "1", "Ann #4 b4 man 7"},   {9, "2", "Ann #10 b4 woman 7"}, {10, "1", "Ann #11 - man 7"},
        {48, "x", "Ann #49 - 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        // The row is never added to a parent, so this reference is what keeps it alive during the
        // checks.
        eng::RefPtr<eng::Node> row(eng::ui::LayoutReader::create_node(DialogRankResult::kRowLayout));
        // Filled in as a rival's row, with a zero-based rank and the score 7.
        DialogRankResult::of_set_row_info(row.get(), false, c.rank, 7, c.picture, "Ann");
        EXPECT_EQ(shown(row.get()), c.shown);
    }
}

TEST_F(DialogRankTest, TheInnerContainerHoldsEveryRowAndTheView) {
    // Covers the player alone, the two sizes on either side of the point where the height changes
    // formula, and a long list.
    for (std::size_t n : {0u, 1u, 28u, 29u, 49u}) {
        SCOPED_TRACE(n);
        std::vector<int> scores;
        // Even the lowest score, 1000 - 480 = 520 with 49 rivals, is above the player's 0, which
        // puts the player at the very bottom.
        for (std::size_t i = 0; i < n; ++i) scores.push_back(1000 - 10 * static_cast<int>(i));
        set_race(scores, 0, 0);  // the player last
        DialogRankResult* d = open(DialogRankResult::kFromTopBar, layer);
        const float height = inner_height(d);
        const float view = d->scroll_view->view_size().height;
        EXPECT_EQ(height, DialogRankResult::of_inner_height(n, view));
        EXPECT_GE(height, view);
        EXPECT_GE(height, 156.0f * n);  // never smaller than before
        // One row for each rival and one for the player.
        ASSERT_EQ(d->rows.size(), n + 1);
        // A row has to lie wholly inside the container, top and bottom edge alike.
        for (eng::Node* row : d->rows) {
            EXPECT_GE(row->y(), 0);
            EXPECT_LE(row->y() + row->content_size().height, height);
        }
        // The player's row shows in the view.
        const float in_view = d->scroll_view->inner_container_position().y + player_row(d)->y();
        // The container's y is its offset in the view, negative while content lies below the lower
        // edge. Adding the row's y inside the container gives the row's place in the view.
        EXPECT_GE(in_view, 0);
        EXPECT_LE(in_view + 150, view);
        d->remove_from_parent(true);
    }
    // A view height of 0 leaves the two list formulas alone, and the larger one wins. For 28
    // rivals that is 170 + 4200 = 4370 over 156 * 28 = 4368; for 29 it is 156 * 29 = 4524 over
    // 4520.
    EXPECT_EQ(DialogRankResult::of_inner_height(28, 0), 170 + 150 * 28);
    EXPECT_EQ(DialogRankResult::of_inner_height(29, 0), 156 * 29);
}

// ---- the climb ----

// Twenty rivals from 200 down to 10; the player at 85 (rank 12) gains 100 (rank 2).
class DialogRankClimbTest : public DialogRankTest {
protected:
    // The base set-up comes first, because the race and the layer used here are its work. The gain
    // lifts the player from 85 to 185, past the ten rivals from 180 down to 90. The dialog opens
    // here, so its timers run from the end of SetUp.
    void SetUp() override {
        DialogRankTest::SetUp();
        std::vector<int> scores;
        for (int i = 0; i < 20; ++i) scores.push_back(200 - 10 * i);
        set_race(scores, 85, 100);
        d = open(DialogRankResult::kFromPanelFinish, layer);
        keep = d;
        you = player_row(d);
    }
    DialogRankResult* d = nullptr;
    // An extra reference, so that d and the rows below it can still be read if the dialog leaves
    // the layer.
    eng::RefPtr<DialogRankResult> keep;
    // Looked up once, before the climb. It points to the row itself, not to a slot, so it stays
    // right while the order changes.
    eng::Node* you = nullptr;
};

TEST_F(DialogRankClimbTest, TheRowPassesTenRowsOneEveryTenthOfASecondFromOnePointEightToTwoPointEightSeconds) {
    ASSERT_EQ(d->old_rank, 12);
    ASSERT_EQ(d->new_rank, 2);
    ASSERT_EQ(d->rows[12], you);
    // A copy, because the climb reorders d->rows and the old order is needed to see where each
    // passed row went.
    const std::vector<eng::Node*> before = d->rows;
    const std::string move = DialogRankResult::kSoundRowMove;

    // Times from the opening, between frames.
    const double opened = eng::clock().now();
    // Steps to an absolute time, so the rounding of many small steps cannot add up and push a
    // check over the edge of a pass.
    auto at = [opened](double t) { eng::director().step_to(opened + t); };

    // Just before the first pass: the row has not moved and no sound has played.
    at(1.75);
    EXPECT_FLOAT_EQ(you->y(), slot_y(d, 12));
    EXPECT_EQ(sounds(move), 0u);
    // Pass k starts at 1.8 + 0.1 (k - 1) s and ends 0.1 s later, one slot higher.
    for (int passed = 1; passed <= 10; ++passed) {
        SCOPED_TRACE(passed);
        // This is the middle of a pass. For the first one it is 1.85 s, inside 1.8 to 1.9 s, so
        // one sound has played and the row lies strictly between slots 12 and 11.
        at(1.75 + 0.1 * passed);
        EXPECT_EQ(sounds(move), static_cast<std::size_t>(passed));
        EXPECT_GT(you->y(), slot_y(d, 13 - passed));
        EXPECT_LT(you->y(), slot_y(d, 12 - passed));
    }
    // The tenth pass ends at 2.8 s, so by now the row rests exactly on its new slot.
    at(2.85);
    EXPECT_FLOAT_EQ(you->y(), slot_y(d, 2));
    EXPECT_EQ(d->rows[2], you);
    // Each of the ten passed rows has moved down by one, from slots 2 to 11 into slots 3 to 12.
    for (int slot = 2; slot < 12; ++slot) {
        EXPECT_EQ(d->rows[slot + 1], before[slot]);
        EXPECT_FLOAT_EQ(before[slot]->y(), slot_y(d, slot + 1));
    }
    // A further second must bring no eleventh pass or sound.
    step(1);
    EXPECT_EQ(sounds(move), 10u);
    EXPECT_FLOAT_EQ(you->y(), slot_y(d, 2));
    // Above the z order 1 of the other rows, so the player's row is drawn over those it passes.
    EXPECT_EQ(you->local_z(), 2);
}

TEST_F(DialogRankClimbTest, TheListScrollsToTheNewPlaceAt448UnitsASecond) {
    // Already set at the opening, although the list does not move until the climb begins.
    ASSERT_TRUE(d->scrolling);
    const float view = d->scroll_view->view_size().height;
    const float height = inner_height(d);
    // Half the view in whole slots (450) shows the row: from its old slot to its new one,
    // within the container.
    const float start = 450 - (height - 170 - 12 * 150);
    // With a height of 3170 the start is 450 - 1200 = -750 and the target 450 - 2700 = -2250. The
    // lower bound, view - height, is the offset at which the top of the list meets the top of the
    // view; it takes over here when the view is higher than 920.
    const float target = std::max(view - height, 450 - (height - 170 - 2 * 150));
    EXPECT_FLOAT_EQ(d->scroll_view->inner_container_position().y, start);
    EXPECT_FLOAT_EQ(d->scroll_target_y, target);

    // A hundredth of a second before the climb starts at 1.8 s, the list still has to be at rest.
    step(1.79);
    EXPECT_FLOAT_EQ(d->scroll_view->inner_container_position().y, start);
    float y = start;
    int frames = 0;
    // The frame limit ends the loop if the scroll never finishes, so the test fails instead of
    // hanging.
    while (d->scrolling && frames < 1000) {
        eng::director().step_frames(1);
        const float now_y = d->scroll_view->inner_container_position().y;
        // The list may not move back, nor go further in one frame than the speed allows: 448 / 60,
        // about 7.47 units. The last frame may be shorter, since the scroll has to stop on the
        // target.
        EXPECT_LE(now_y, y);
        EXPECT_LE(y - now_y, 448.0f / 60 + 1e-3f);
        y = now_y;
        ++frames;
    }
    EXPECT_FALSE(d->scrolling);
    EXPECT_EQ(d->scroll_view->inner_container_position().y, target);
    // A way of 1500 units takes about 201 frames. The margin of two covers the wait until 1.8 s
    // and the shorter last step.
    EXPECT_NEAR(frames, (start - target) / (448.0f / 60), 2);
    eng::director().step_frames(30);
    EXPECT_EQ(d->scroll_view->inner_container_position().y, target);
}

TEST_F(DialogRankClimbTest, ThePointsGainedShowAfterOnePointOneSeconds) {
    // This step and the next look at 1.05 s and 1.15 s, on either side of the moment the effect
    // appears.
    step(1.05);
    EXPECT_EQ(count_named(d, "effect_add_score_all"), 0);
    step(0.1);
    eng::Node* effect = TUI::of_find_by_name(d, "effect_add_score_all");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->parent()->name(), "node_effect");
    // The label shows the gain with its sign, not the new score of 185.
    EXPECT_EQ(eng::as<eng::ui::TextBMFont>(TUI::of_find_by_name(effect, "label_count"))->text(), "+100");
    EXPECT_EQ(sounds(DialogRankResult::kSoundGiftGet), 1u);
    step(2);
    EXPECT_EQ(count_named(d, "effect_add_score_all"), 0);  // it removed itself
}

// ---- time, collect, close ----

TEST_F(DialogRankTest, TheTimeLeftReadsHoursOnlyFromAnHour) {
    // Hours do not turn into days, the leading part has no padding, and time already past reads as
    // zero. 3600 and 3599 are the two sides of the change of format.
    const std::vector<std::pair<long long, std::string>> cases = {
        {172800, "48:00:00"}, {3600, "1:00:00"}, {3599, "59:59"}, {61, "1:01"}, {0, "0:00"}, {-5, "0:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(DialogRankResult::of_time_left_text(seconds), text) << seconds;

    set_race({10}, 0, 0);
    // Overrides the full length given by set_race, so it has to come after it and before the
    // dialog opens.
    race().end_time = now() + 3600;
    DialogRankResult* d = open(DialogRankResult::kFromTopBar, layer);
    auto label = [d] { return eng::as<eng::ui::TextBMFont>(TUI::of_find_by_name(d, "label_time_left"))->text(); };
    EXPECT_EQ(label(), "1:00:00");
    EXPECT_TRUE(TUI::of_find_by_name(d, "sp_time_frame")->visible());
    EXPECT_FALSE(TUI::of_find_by_name(d, "button_collect")->visible());
    // One whole second passes, which takes the label from 3600 to 3599 seconds and so across the
    // change of format while the dialog is open.
    step(1.1);
    EXPECT_EQ(label(), "59:59");
}

TEST_F(DialogRankTest, CollectHandsTheRewardToTheAwardDialogWithItsBoxClosed) {
    // The race ended a second ago with the player fourth.
    set_race({50, 40, 40, 20}, 30, 0);
    // Start and end move back together, so the race keeps its full length and has been over for
    // one second.
    race().start_time = now() - kRaceSeconds - 1;
    race().end_time = now() - 1;
    const std::int64_t coins = items().coins;
    DialogRankResult* d = open(DialogRankResult::kFromTopBar, layer);
    eng::RefPtr<DialogRankResult> keep(d);
    EXPECT_TRUE(TUI::of_find_by_name(d, "button_collect")->visible());
    EXPECT_FALSE(TUI::of_find_by_name(d, "sp_time_frame")->visible());

    // The award dialog becomes a child of the result dialog, which is where the lookup below finds
    // it.
    press(d, "button_collect");
    DialogAward* award = testsupport::child_of<DialogAward>(d);
    ASSERT_NE(award, nullptr);
    eng::RefPtr<DialogAward> keep_award(award);
    EXPECT_EQ(award->local_z(), 999);
    // The award dialog answers to the result dialog, not to the layer, so the layer sees no report
    // when it closes.
    EXPECT_EQ(award->listener, d);
    // "NEED_BOX_TOUCH:" + the reward: the box waits, and the award dialog grants it.
    EXPECT_EQ(award->award_text, RankingRace::kRewardRank3To9);
    // The coins and the unlimited life are in the player's items while the box is still closed;
    // the grant does not wait for the touch.
    EXPECT_FALSE(award->opened);
    EXPECT_EQ(items().coins, coins + 200);
    EXPECT_TRUE(items().is_life_unlimited());
    EXPECT_EQ(hub->message, "");
    // Collecting ends the race and sets the earliest time for the next one, counted from now.
    EXPECT_EQ(race().active, 0);
    EXPECT_EQ(race().next_open_time, now() + RankingRace::kPauseAfterReward);

    // Nothing more to collect: the button goes at the next refresh, and a late press gives
    // no second reward.
    step(0.25);
    EXPECT_FALSE(TUI::of_find_by_name(d, "button_collect")->visible());
    // Calls the handler directly, since the hidden button can no longer be pressed.
    d->on_collect();
    EXPECT_EQ(items().coins, coins + 200);

    // The award dialog's answer closes it; the result dialog stays.
    press(award, "button_close");
    press(award, "button_close");
    step(0.02);
    EXPECT_TRUE(layer->reports.empty());
    step(2);
    EXPECT_FALSE(is_open(award, d));
    EXPECT_TRUE(is_open(d, layer));
}

TEST_F(DialogRankTest, CloseReportsFinishDoneAndTheDialogGoesAtOnce) {
    set_race({10}, 0, 0);
    DialogRankResult* d = open(DialogRankResult::kFromTopBar, layer);
    // The dialog leaves the layer during the press, yet its address is compared with the report
    // afterwards, so the test holds a reference.
    eng::RefPtr<DialogRankResult> keep(d);
    EXPECT_EQ(hub->open_dialog_count, 1);
    press(d, "button_close");
    EXPECT_EQ(layer->reports, (std::vector<Report>{{d, ACTION_FINISH_DONE}}));
    EXPECT_FALSE(is_open(d, layer));  // no closing frames
    EXPECT_EQ(hub->open_dialog_count, 0);

    // With no listener to close it, the dialog has to remove itself, and the layer's count of
    // reports stays at one.
    DialogRankResult* alone = open(DialogRankResult::kFromTopBar, nullptr);
    eng::RefPtr<DialogRankResult> keep_alone(alone);
    press(alone, "button_close");
    EXPECT_FALSE(is_open(alone, layer));
    EXPECT_EQ(layer->reports.size(), 1u);
}

TEST_F(DialogRankTest, WithoutItsLayoutTheResultStillAppliesThePointsAndGivesWay) {
    // Leaves assets_ as the single asset root, so the dialog's layout is not found.
    eng::files::set_asset_roots({assets_});
    set_race({50}, 40, 20);
    DialogRankResult* d = open(DialogRankResult::kFromPanelFinish, layer);
    ASSERT_NE(d, nullptr);
    eng::RefPtr<DialogRankResult> keep(d);
    // 40 + 20 = 60: the points are booked even though there is nothing to show them in.
    EXPECT_EQ(race().score, 60);
    EXPECT_EQ(race().pending_points, 0);
    EXPECT_TRUE(d->rows.empty());
    // Long enough for a frame of 1/60 s to pass, after which the opener has been told it may go
    // on.
    step(0.02);
    EXPECT_EQ(layer->reports, (std::vector<Report>{{d, ACTION_FINISH_DONE}}));
    step(3);  // the climb and the effect find nothing to move
}

// ---- the start dialog ----

TEST_F(DialogRankTest, ContinueOpensTheRaceForTheLevelReportsAndCloses) {
    // A level of its own, so that the check on start_level cannot pass on a default value.
    hub->level = 57;
    auto* d = DialogBase::make_dialog<DialogRankStart>(layer, 1999, layer);
    ASSERT_NE(d, nullptr);
    eng::RefPtr<DialogRankStart> keep(d);
    // Opening the dialog does not start the race; the button does.
    EXPECT_EQ(race().active, 0);
    press(d, "button_continue");
    EXPECT_EQ(race().active, 1);
    EXPECT_EQ(race().race_count, 1);
    EXPECT_EQ(race().start_level, 57);
    EXPECT_EQ(race().end_time, now() + kRaceSeconds);
    // The report names no sender, unlike the result dialog, which passes itself.
    EXPECT_EQ(layer->reports, (std::vector<Report>{{nullptr, ACTION_RANK_START}}));
    d->on_continue();  // a second press opens nothing more
    EXPECT_EQ(race().race_count, 1);
    EXPECT_EQ(layer->reports.size(), 1u);
    // The dialog stops counting as open at the press, while its node stays on the layer until the
    // closing frames have played.
    EXPECT_EQ(hub->open_dialog_count, 0);
    EXPECT_TRUE(is_open(d, layer));  // the closing frames play
    step(1);
    EXPECT_FALSE(is_open(d, layer));
}

TEST_F(DialogRankTest, AStartDialogWithoutItsLayoutLetsTheLevelStartWithoutARace) {
    eng::files::set_asset_roots({assets_});
    auto* d = DialogBase::make_dialog<DialogRankStart>(layer, 1999, layer);
    ASSERT_NE(d, nullptr);
    eng::RefPtr<DialogRankStart> keep(d);
    step(0.02);
    // The same report as after the button, so the level can start; the race stays inactive because
    // nobody pressed continue.
    EXPECT_EQ(layer->reports, (std::vector<Report>{{nullptr, ACTION_RANK_START}}));
    EXPECT_EQ(race().active, 0);
    EXPECT_FALSE(is_open(d, layer));
}

}  // namespace
