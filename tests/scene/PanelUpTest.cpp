// The top panel: the time text, the counter its budget shows, the target slots and their
// own counts, the progress cat, the fly delay the board waits for, the level coins, the
// moves warning and the budget labels' ending and jump.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/ui/Timeline.h"
#include "tests/scene/PanelUpFixture.h"

namespace scenetest {
namespace {

// The text comes from a static function of the seconds alone, so the table needs no level. The
// last part goes through the panel and shows that the label uses the same formatting.
TEST_F(PanelUpTest, TheTimeTextTakesHoursFromOneHourOnAndSixtyFourBitSeconds) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // Minutes are padded to two digits only behind an hour figure: 3661 = 3600 + 60 + 1 gives
    // "1:01:01", while 65 = 60 + 5 gives "1:05". A negative count reads as zero, so a clock that
    // has run past its end never shows a minus sign.
    const Case cases[] = {
        {3600, "1:00:00"}, {3599, "59:59"}, {65, "1:05"}, {0, "0:00"}, {-4, "0:00"},
        {3661, "1:01:01"},
        // Beyond 32 bits: 10^12 s is 277777777 h 46 min 40 s.
        {1000000000000LL, "277777777:46:40"},
    };
    for (const Case& c : cases) EXPECT_EQ(PanelUp::of_time_text(c.seconds), c.text) << c.seconds;

    // A timed level's label shows the same.
    LayerGame* layer = open_level(9);
    // The time is written straight into the shared state, so the label changes only with the
    // explicit refresh that follows.
    g->time_left = 3600;
    up(layer).of_refresh_counters();
    EXPECT_EQ(up(layer).label_time->text(), "1:00:00");
}

TEST_F(PanelUpTest, TheBudgetDecidesWhetherMovesOrTimeShow) {
    for (int level : {1, 9}) {
        SCOPED_TRACE(level);
        LayerGame* layer = open_level(level);
        PanelUp& panel = up(layer);
        // The expected side is read from the loaded level and then pinned to the level number.
        // Without that second check, a level loaded with the wrong budget would still satisfy the
        // visibility checks below.
        const bool moves = g->moves_total >= 1;
        EXPECT_EQ(moves, level == 1);
        EXPECT_EQ(panel.label_moves->visible(), moves);
        EXPECT_EQ(TUI::of_find_by_name(panel.root, PanelUp::kNodeMovesLeftAdded)->visible(), moves);
        EXPECT_EQ(panel.label_time->visible(), !moves);
        EXPECT_EQ(panel.label_level->text(), std::to_string(level));
        EXPECT_EQ(panel.label_score->text(), "0");
        // The coin award waits for a win.
        EXPECT_FALSE(TUI::of_find_by_name(panel.root, PanelUp::kNodeCoin)->visible());
        EXPECT_NE(panel.label_coin_award, nullptr);
    }
}

// Each case builds a fresh level with its own needs, then walks from the chosen container down to
// each slot's picture, scale and label.
TEST_F(PanelUpTest, TheTargetsFillTheContainerForTheirNumberAndLaterOnesShareTheLastSlot) {
    struct Case {
        const char* what;
        std::function<void(LevelTargets&)> setup;
        std::vector<std::string> pictures;
        std::vector<std::string> counts;
        int container;                 // index into kTargetContainers
        // With six targets this is {0, 1, 2, 3, 4, 4}: the sixth has no slot of its own and stands
        // with the fifth in slot 4.
        std::vector<int> slot_of;      // the slot each target stands in
    };
    // A count is need minus done, so the jelly with need 5 and done 2 shows "3". One, two and
    // three targets take containers 0, 1 and 2, and six take container 3.
    const std::vector<Case> cases = {
        {"one", [](LevelTargets& t) { t.need_jelly = 5; t.done_jelly = 2; }, {"jelly1.png"}, {"3"}, 0, {0}},
        {"two", [](LevelTargets& t) { t.need_s0 = 10; t.need_lock = 4; }, {"f0.png", "lock1.png"}, {"10", "4"}, 1, {0, 1}},
        {"three", [](LevelTargets& t) { t.need_s1 = 1; t.need_s2 = 2; t.need_s3 = 3; }, {"f1.png", "f2.png", "f3.png"},
         {"1", "2", "3"}, 2, {0, 1, 2}},
        {"six", [](LevelTargets& t) {
             t.need_s0 = 1; t.need_s1 = 2; t.need_s2 = 3; t.need_s3 = 4; t.need_s4 = 5; t.need_s5 = 6;
         },
         {"f0.png", "f1.png", "f2.png", "f3.png", "f4.png", "f5.png"}, {"1", "2", "3", "4", "5", "6"}, 3,
         {0, 1, 2, 3, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayerGame* layer = open_with_targets(3, c.setup);
        PanelUp& panel = up(layer);
        ASSERT_EQ(panel.slots.size(), c.pictures.size());
        eng::Node* targets = TUI::of_find_by_name(panel.root, PanelUp::kNodeTarget);
        // Exactly one container may be visible; a second one left on would draw its own slots over
        // the chosen one.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(TUI::of_find_by_name(targets, PanelUp::kTargetContainers[k])->visible(), k == c.container) << k;
        ASSERT_EQ(panel.target_node, TUI::of_find_by_name(targets, PanelUp::kTargetContainers[c.container]));
        // The slots beyond the number of targets must be hidden: with two targets, slots 0 and 1
        // show and the rest do not.
        for (int k = 0; k < PanelUp::kTargetSlots; ++k) {
            eng::Node* slot = TUI::of_find_by_name(panel.target_node, PanelUp::kTargetSlotPrefix + std::to_string(k));
            EXPECT_EQ(slot->visible(), k < static_cast<int>(c.pictures.size())) << k;
        }
        for (std::size_t i = 0; i < c.pictures.size(); ++i) {
            SCOPED_TRACE(i);
            const PanelUp::TargetSlot& slot = panel.slots[i];
            ASSERT_NE(slot.icon, nullptr);
            EXPECT_EQ(slot.icon->frame_name(), c.pictures[i]);
            eng::Node* slot_node =
                TUI::of_find_by_name(panel.target_node, PanelUp::kTargetSlotPrefix + std::to_string(c.slot_of[i]));
            EXPECT_EQ(slot.icon->parent(), TUI::of_find_by_name(slot_node, PanelUp::kTargetSymbol));
            // The placeholder's scale moves to "node_symbol"; obstacles draw smaller inside it.
            EXPECT_FLOAT_EQ(slot.icon->parent()->scale_x(), 0.6f);
            // The icon's own scale is relative to its parent, which already carries 0.6. A lock or
            // jelly therefore has 0.9 * 0.6 = 0.54 here and is drawn at 0.54 * 0.6 = 0.324
            // overall; a plain symbol is drawn at 0.6.
            EXPECT_FLOAT_EQ(slot.icon->scale_x(), c.pictures[i] == "lock1.png" || c.pictures[i] == "jelly1.png"
                                                      ? 0.9f * 0.6f
                                                      : 1.0f);
            EXPECT_FALSE(TUI::of_find_by_name(slot_node, PanelUp::kTargetDemo)->visible());
            // Targets sharing the last slot share its label: the last of them shows.
            const bool shared = c.slot_of[i] == c.slot_of.back();
            // For the six targets, i = 4 and i = 5 both expect "6", so the fifth target's own "5"
            // is never seen. Where no slot is shared, only the last target takes the first branch,
            // and the last count is its own.
            EXPECT_EQ(label_text(slot), shared ? c.counts.back() : c.counts[i]);
            EXPECT_TRUE(slot.label->visible());
            EXPECT_FALSE(slot.tick->visible());
        }
    }
}

// Both kinds keep an empty frame as their icon and hang the moving picture below it as a child, so
// the icon can still be handled like that of any other target.
TEST_F(PanelUpTest, GoodsCarryTheirMovieAndABearTargetItsActingPanda) {
    LayerGame* layer = open_with_targets(3, [](LevelTargets& t) {
        t.need_s12 = 2;
        t.need_bear = 1;
    });
    PanelUp& panel = up(layer);
    ASSERT_EQ(panel.slots.size(), 2u);
    const PanelUp::TargetSlot& goods = panel.slots[0];
    const PanelUp::TargetSlot& bear = panel.slots[1];
    EXPECT_EQ(goods.icon->frame_name(), PanelUp::kEmptyFrame);
    eng::Node* movie = TUI::of_find_by_name(goods.icon, "symbol_f12");
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->position(), (eng::Vec2{64, 64}));
    EXPECT_EQ(movie->local_z(), 9);
    EXPECT_NE(timeline_of(movie), nullptr);

    EXPECT_EQ(bear.icon->frame_name(), PanelUp::kEmptyFrame);
    auto* panda = eng::as<skel::SkeletonNode>(bear.icon->child_by_name(PanelUp::kPandaTargetName));
    ASSERT_NE(panda, nullptr);
    EXPECT_EQ(panda->position(), (eng::Vec2{64, 82}));
    EXPECT_FLOAT_EQ(panda->scale(), 0.1f);
    // The wave is queued behind the current act. The opening act is not checked, because the
    // scripted draws are installed only afterwards.
    EXPECT_EQ(panda->queued(0), (std::vector<std::string>{"wave"}));

    // Every 5 s the panda acts again, by the next draw.
    eng::ScriptedRandom draws({3});
    // 4.9 s stays just short of the 5 s period and 4.9 + 0.2 = 5.1 s just passes it, so exactly
    // one draw is used. The scripted 3 selects "nervous1".
    step(4.9);
    EXPECT_EQ(draws.used(), 0u);
    step(0.2);
    EXPECT_EQ(draws.used(), 1u);
    EXPECT_EQ(panda->current_animation(0), "nervous1");
    EXPECT_EQ(panda->queued(0), (std::vector<std::string>{"wave"}));
    // The loop is an action of the layer: it stops with them.
    layer->stop_all_actions();
    // A further draw is made available and more than one whole period passes. A loop that was
    // still running would take it and raise the used count to 2.
    draws.push(1);
    step(6);
    EXPECT_EQ(draws.used(), 1u);
}

// Two ways of counting are set side by side: the symbol goes down by one with each arriving
// picture, while the footcloth takes need minus done at the moment of its refresh.
TEST_F(PanelUpTest, CollectableTargetsCountDownByArrivalsAndTickOnce) {
    LayerGame* layer = open_with_targets(3, [](LevelTargets& t) {
        t.need_s0 = 2;
        t.need_footcloth = 6;
        t.done_footcloth = 2;
    });
    PanelUp& panel = up(layer);
    PanelUp::TargetSlot& symbol = panel.slots[0];
    PanelUp::TargetSlot& cloth = panel.slots[1];
    EXPECT_EQ(label_text(symbol), "2");
    EXPECT_EQ(label_text(cloth), "4");

    // The counters move first; the icons wait for the pictures.
    g->level_targets->done_s0 = 2;
    g->level_targets->done_footcloth = 5;
    // Neither call may touch the labels: the first reports no arrival and the second names no
    // picture, although the done counters have already moved.
    panel.of_refresh_target(false, "");
    panel.of_refresh_target(true, "");
    EXPECT_EQ(label_text(symbol), "2");
    EXPECT_EQ(label_text(cloth), "4");

    eng::audio().reset();
    g->sound_times.clear();
    // One arrival takes the symbol from 2 to 1 even though done_s0 is already 2. Reading the
    // counter instead would show the target finished while a picture is still in flight.
    panel.of_refresh_target(true, "f0.png");
    EXPECT_EQ(label_text(symbol), "1");
    EXPECT_EQ(played(PanelUp::kSoundCollect), 1);
    EXPECT_EQ(count_named(symbol.icon, "eff_collect"), 1);
    EXPECT_GT(symbol.icon->running_action_count(), 0u);
    // The footcloth has no flights: it shows what is left.
    panel.of_refresh_target(true, "footcloth.png");
    // 6 - 5 = 1, so one refresh moves the label from 4 straight to 1.
    EXPECT_EQ(label_text(cloth), "1");

    step(1);  // the burst and the wobble end
    EXPECT_EQ(count_named(symbol.icon, "eff_collect"), 0);
    EXPECT_FLOAT_EQ(symbol.icon->rotation(), 0);

    eng::audio().reset();
    g->sound_times.clear();
    // The second arrival brings the count from 1 to 0, which is when the tick replaces the label
    // and the full sound plays.
    panel.of_refresh_target(true, "f0.png");
    EXPECT_TRUE(symbol.tick->visible());
    EXPECT_FALSE(symbol.label->visible());
    EXPECT_EQ(played(PanelUp::kSoundFull), 1);
    // A late arrival changes nothing that shows and sounds no second "full".
    step(1);
    eng::audio().reset();
    g->sound_times.clear();
    panel.of_refresh_target(true, "f0.png");
    EXPECT_TRUE(symbol.tick->visible());
    EXPECT_EQ(played(PanelUp::kSoundFull), 0);
    // The footcloth still has one left, so finishing the symbol must not tick its neighbour.
    EXPECT_FALSE(cloth.tick->visible());
}

// The score label keeps the full need instead of counting down. The tick follows the score itself,
// so a refresh without any arriving picture is enough to set it.
TEST_F(PanelUpTest, TheScoreTargetShowsItsNeedAndTicksWhenReached) {
    LayerGame* layer = open_with_targets(3, [](LevelTargets& t) { t.need_score = 800; });
    PanelUp& panel = up(layer);
    ASSERT_EQ(panel.slots.size(), 1u);
    EXPECT_EQ(label_text(panel.slots[0]), "800");
    EXPECT_FALSE(panel.slots[0].tick->visible());
    g->level_targets->score = 800;
    panel.of_refresh_target(false, "");
    EXPECT_EQ(label_text(panel.slots[0]), "800");
    EXPECT_TRUE(panel.slots[0].tick->visible());
}

TEST_F(PanelUpTest, TheProgressStageComesFromTheFinishedTargetsAndTheSums) {
    struct Case {
        std::vector<std::pair<std::int64_t, std::int64_t>> targets;  // need, done
        std::int32_t stage;
    };
    // Stage 3 needs every target finished, which also holds for an empty list and for a need of 0.
    // Below that, either the finished targets or the sums can raise the stage: 12 of 20 is more
    // than half and gives 2 with one target finished, while 9 of 109 is far below half but three
    // finished targets still give 2.
    const Case cases[] = {
        {{}, 3},
        {{{10, 0}}, 1},
        {{{10, 5}}, 1},   // half is not more than half
        {{{10, 6}}, 2},
        {{{10, 10}}, 3},
        {{{10, 10}, {10, 0}}, 1},
        {{{10, 12}, {10, 0}}, 2},  // an over-collected target counts in the sum
        {{{10, 10}, {10, 0}, {4, 4}}, 2},
        {{{3, 3}, {3, 3}, {3, 3}, {100, 0}}, 2},  // finished targets count at most 2
        {{{10, 10}, {10, 10}}, 3},
        {{{0, 0}}, 3},
    };
    for (const Case& c : cases) {
        std::vector<std::int64_t> counters;
        counters.reserve(c.targets.size() * 2);
        TargetList list;
        for (const auto& [need, done] : c.targets) {
            counters.push_back(need);
            counters.push_back(done);
        }
        // The items hold pointers into the counters, so they are built only after the last
        // push_back; a vector that grows may move its elements. Target i has its need at 2 * i and
        // its done at 2 * i + 1.
        for (std::size_t i = 0; i < c.targets.size(); ++i)
            list.push_back(TargetItem{"f0.png", &counters[2 * i], &counters[2 * i + 1], false});
        std::string what;
        for (const auto& [need, done] : c.targets) what += std::to_string(done) + "/" + std::to_string(need) + " ";
        EXPECT_EQ(PanelUp::of_get_progress_stage(list), c.stage) << what;
    }
}

TEST_F(PanelUpTest, TheProgressCatOnlyEverClimbs) {
    LayerGame* layer = open_with_targets(3, [](LevelTargets& t) {
        t.need_s0 = 10;
        t.need_s1 = 10;
    });
    PanelUp& panel = up(layer);
    eng::Node* holder = TUI::of_find_by_name(panel.root, PanelUp::kNodeProgress);
    // The skeleton is looked up afresh at each call, so the check follows whatever the holder
    // contains after a stage change instead of relying on an earlier pointer.
    auto cat = [&] { return skeleton_file(skeleton_in(holder)); };
    EXPECT_EQ(panel.progress_stage, 1);
    EXPECT_EQ(cat(), "spine/cat/cat1.skel");
    EXPECT_EQ(holder->child_count(), 1u);
    EXPECT_EQ(skeleton_in(holder)->current_animation(0), "animation");
    EXPECT_TRUE(skeleton_in(holder)->current_loops(0));

    LevelTargets& t = *g->level_targets;
    // 11 of 20 is just over half and gives stage 2; 10 of 20 would leave it at 1.
    t.done_s0 = 11;
    panel.of_refresh_progress();
    EXPECT_EQ(panel.progress_stage, 2);
    EXPECT_EQ(cat(), "spine/cat/cat2.skel");
    EXPECT_EQ(holder->child_count(), 1u);
    // The sums now call for stage 1 again, yet both the stage and the picture must stay.
    t.done_s0 = 0;
    panel.of_refresh_progress();
    EXPECT_EQ(panel.progress_stage, 2);
    EXPECT_EQ(cat(), "spine/cat/cat2.skel");
    t.done_s0 = 10;
    t.done_s1 = 10;
    // A target refresh also brings the progress up to date, even when no picture has arrived.
    panel.of_refresh_target(false, "");
    EXPECT_EQ(panel.progress_stage, 3);
    EXPECT_EQ(cat(), "spine/cat/cat3.skel");
    // At the last stage nothing is looked at any more.
    t.done_s1 = 0;
    panel.of_refresh_progress();
    EXPECT_EQ(cat(), "spine/cat/cat3.skel");
}

TEST_F(PanelUpTest, TheFlyDelayFollowsTheFirstTargetStillCountingDown) {
    struct Case {
        const char* what;
        std::function<void(LevelTargets&)> setup;
        std::vector<std::int64_t> remaining;  // written over the slots' counts (none: as shown)
        float delay;
    };
    // A remaining count of 0 or below is finished, so {0, -1} waits for nothing. With {1, 1} the
    // symbol's 0.8 s wins over the bear's longer 1.8 s: order decides, not the longest flight.
    const std::vector<Case> cases = {
        {"firefly", [](LevelTargets& t) { t.need_firefly = 3; }, {}, 2.0f},
        {"bear", [](LevelTargets& t) { t.need_bear = 2; }, {}, 1.8f},
        {"symbol", [](LevelTargets& t) { t.need_s0 = 2; }, {}, 0.8f},
        {"score only", [](LevelTargets& t) { t.need_score = 100; }, {}, 0.0f},
        {"the symbol is done, the firefly is not", [](LevelTargets& t) { t.need_s0 = 2; t.need_firefly = 1; },
         {0, 1}, 2.0f},
        {"the first target still counting decides", [](LevelTargets& t) { t.need_s0 = 2; t.need_bear = 1; }, {1, 1}, 0.8f},
        {"all done", [](LevelTargets& t) { t.need_s0 = 2; t.need_firefly = 1; }, {0, -1}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayerGame* layer = open_with_targets(3, c.setup);
        PanelUp& panel = up(layer);
        // The counts are set directly in the slots, without arrivals, so only the choice of delay
        // is under test. The index follows the order of the targets.
        for (std::size_t i = 0; i < c.remaining.size(); ++i) panel.slots[i].remaining = c.remaining[i];
        EXPECT_FLOAT_EQ(panel.of_get_target_fly_delay(), c.delay);
        EXPECT_FLOAT_EQ(layer->of_get_target_fly_delay(), c.delay);
    }
    // While the slots do not match the targets (a target added after the panel was built)
    // nothing is waited for.
    LayerGame* layer = open_with_targets(3, [](LevelTargets& t) { t.need_s0 = 2; });
    // There are now two targets but still one slot. The symbol in that slot is unfinished and
    // would otherwise give 0.8 s.
    g->level_targets->need_s1 = 3;
    EXPECT_FLOAT_EQ(up(layer).of_get_target_fly_delay(), 0.0f);
}

TEST_F(PanelUpTest, AFirstPassStartsWithTenLevelCoinsAndTheWinShowsThem) {
    for (bool first_pass : {true, false}) {
        SCOPED_TRACE(first_pass);
        LayerGame* layer = open_with_targets(3, nullptr, first_pass);
        PanelUp& panel = up(layer);
        EXPECT_EQ(panel.level_coins, first_pass ? 10 : 0);
        // The award takes the place of the targets: the coin node appears and the target node
        // goes. With no level coins it still shows, as "X0".
        layer->of_show_coin_award();
        EXPECT_EQ(panel.label_coin_award->text(), first_pass ? "X10" : "X0");
        EXPECT_TRUE(TUI::of_find_by_name(panel.root, PanelUp::kNodeCoin)->visible());
        EXPECT_FALSE(TUI::of_find_by_name(panel.root, PanelUp::kNodeTarget)->visible());
    }
}

TEST_F(PanelUpTest, TheMovesCounterWarnsEndsItsBonusMovesAndJumps) {
    LayerGame* layer = play_level(3);
    PanelUp& panel = up(layer);
    eng::ui::TextBMFont* moves = panel.label_moves;
    // The resting scale is the panel's stored one, so the swelling is measured from it and a
    // restarted warning does not build on a half-grown label.
    const eng::Vec2 scale = panel.moves_scale;
    eng::audio().reset();
    layer->of_warn_moves();
    layer->of_warn_moves();  // a second warning restarts the first
    EXPECT_EQ(moves->running_action_count(), 1u);
    EXPECT_EQ(played(PanelUp::kSoundWarnMove), 1);
    // At 0.3 s the label is near its peak of 1.3 times the resting scale, and the tolerance allows
    // for frame steps. By 0.3 + 0.35 = 0.65 s it must be back exactly.
    step(0.3);
    EXPECT_NEAR(moves->scale_x(), 1.3f * scale.x, 0.02f);
    step(0.35);
    EXPECT_FLOAT_EQ(moves->scale_x(), scale.x);
    EXPECT_FLOAT_EQ(moves->scale_y(), scale.y);

    eng::Node* added = TUI::of_find_by_name(panel.root, PanelUp::kNodeMovesLeftAdded);
    layer->of_play_moves_left_added();
    layer->of_play_moves_left_added();
    // The second call replaces the first ending; two running at once would both drive the same
    // node. The ending starts at frame 30 and plays through once.
    EXPECT_EQ(added->running_action_count(), 1u);
    eng::ui::Timeline* ending = timeline_of(added);
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(ending->start_frame(), 30);
    EXPECT_FALSE(ending->looping());

    const eng::Vec2 at = moves->position();
    // Both labels jump, even though this level shows only the moves. Within 0.2 s the label must
    // land exactly where it started, or repeated jumps would make it drift.
    layer->of_jump_budget_labels();
    EXPECT_EQ(moves->running_action_count(), 1u);
    EXPECT_EQ(panel.label_time->running_action_count(), 1u);
    step(0.2);
    EXPECT_EQ(moves->position(), at);
    EXPECT_EQ(moves->running_action_count(), 0u);
}

}  // namespace
}  // namespace scenetest
