// The game layer from its creation to play: the scene it builds, the start of play, the
// pause rule, and the one-second loop with the countdown of a timed level.
#include <gtest/gtest.h>

#include <string>

#include "core/EventTracker.h"
#include "events/TreasureStreak.h"
#include "scene/DialogPause.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/TextBMFont.h"
#include "tests/scene/LayerGameFixture.h"

namespace scenetest {
namespace {

using LayerGamePlayTest = LayerGameTest;

TEST_F(LayerGamePlayTest, TheSceneHoldsTheLayoutThePanelsAndTheBoard) {
    // A leftover count of 55 makes the later check for 0 meaningful: it passes only if opening a
    // level resets the tracker's seconds.
    hub->event_tracker->seconds_used = 55;
    LayerGame* layer = open_level(1);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->name(), LayerGame::kNodeName);
    ASSERT_NE(layer->layout_root(), nullptr);
    EXPECT_EQ(layer->layout_root()->name(), LayerGame::kLayoutRootName);
    EXPECT_EQ(layer->layout_root()->parent(), layer);
    // The panels are dereferenced below, so a missing one has to end the test here. The finish
    // panel is the exception: a freshly opened level has none yet.
    ASSERT_TRUE(layer->panel_game && layer->panel_up && layer->panel_down);
    EXPECT_FALSE(layer->panel_finish);
    // The board stands in "panel_game"; the panels found their nodes.
    EXPECT_EQ(layer->panel_game->board_grid->parent(), TUI::of_find_by_name(layer, LayerGame::kPanelGame));
    EXPECT_NE(layer->panel_up->root, nullptr);
    EXPECT_NE(layer->panel_down->panel, nullptr);
    // The board holds the layer as its BoardHost base, so that base pointer is what gets compared.
    EXPECT_EQ(layer->panel_game->layer_game, static_cast<BoardHost*>(layer));
    EXPECT_FALSE(TUI::of_find_by_name(layer, LayerGame::kButtonTapContinue)->visible());
    EXPECT_FALSE(TUI::of_find_by_name(layer, LayerGame::kButtonTestWin)->visible());
    EXPECT_FALSE(TUI::of_find_by_name(layer, LayerGame::kPanelGreenForVideo)->visible());
    EXPECT_EQ(hub->event_tracker->seconds_used, 0);
    EXPECT_EQ(hub->event_tracker->page, "gaming");
    EXPECT_TRUE(layer->show_level_start);
    EXPECT_FALSE(layer->started);
}

TEST_F(LayerGamePlayTest, SettingsAndTheMapsHandOverShapeTheScene) {
    struct Case {
        const char* message;
        bool test_mode;
        bool green;
        bool show_level_start;
        const char* message_after;
    };
    // The map's message is matched whole. The exact text suppresses the level start and is used
    // up, leaving an empty string. With one trailing space it counts as a different message, so it
    // stays in the hub and the level start is shown, as with "goon_bomb".
    const Case cases[] = {
        {"LayerStageMap_open_LayerGame", false, false, false, ""},
        {"LayerStageMap_open_LayerGame ", false, true, true, "LayerStageMap_open_LayerGame "},
        {"goon_bomb", true, false, true, "goon_bomb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        hub->message = c.message;
        hub->test_mode = c.test_mode;
        hub->green_model = c.green;
        // The hub's values are written before this call because the scene reads them while it is
        // built; the new layer then shows this case's settings.
        LayerGame* layer = open_level(1);
        EXPECT_EQ(layer->show_level_start, c.show_level_start);
        EXPECT_EQ(hub->message, c.message_after);
        EXPECT_EQ(TUI::of_find_by_name(layer, LayerGame::kButtonTestWin)->visible(), c.test_mode);
        EXPECT_EQ(TUI::of_find_by_name(layer, LayerGame::kPanelGreenForVideo)->visible(), c.green);
    }
}

TEST_F(LayerGamePlayTest, PlayStartsOnceHalfASecondAfterTheTargetPanel) {
    LayerGame* layer = open_level(3);
    ASSERT_NE(layer->target_panel, nullptr);
    tap_target_panel(layer);
    // The two steps bracket the half second: 0.4 s after the tap nothing has started, and at 0.6 s
    // play runs with its loop scheduled.
    step(0.4);
    EXPECT_FALSE(layer->started);
    EXPECT_FALSE(layer->update_scheduled());
    step(0.2);
    EXPECT_TRUE(layer->started);
    EXPECT_TRUE(layer->input_on);
    EXPECT_TRUE(layer->update_scheduled());
    EXPECT_EQ(hub->treasure_streak->last_started, 3);
    // A second start changes nothing (the loop is not armed twice).
    layer->input_on = false;
    // Input was switched off as a probe: a start that ran again would switch it back on.
    layer->of_start();
    EXPECT_FALSE(layer->input_on);
    hub->event_tracker->seconds_used = 0;
    // Three seconds must count as 3. With the loop armed twice they would count as 6.
    step(3.0);
    EXPECT_EQ(hub->event_tracker->seconds_used, 3);
}

// Pausing needs input on, a quiet board, budget left and no tutorial showing.
TEST_F(LayerGamePlayTest, ThePauseRule) {
    struct Case {
        const char* name;
        // Applied to a level already in play, so a case states only what differs from a quiet
        // board.
        std::function<void(LayerGame*)> change;
        bool can_pause;
    };
    // Setting moves_total to 0 and time_total to 60 turns the level into a timed one, so time_left
    // becomes the budget that decides, whatever moves_left holds. The limits are tested on both
    // sides: 0 refuses, 1 allows.
    const Case cases[] = {
        {"a quiet board in a move level", [](LayerGame*) {}, true},
        {"input off", [](LayerGame* l) { l->input_on = false; }, false},
        {"the board is locked", [](LayerGame* l) { l->panel_game->input_locked = true; }, false},
        {"the success bonus runs", [](LayerGame* l) { l->panel_game->bonus_mode = true; }, false},
        {"the time is over", [](LayerGame* l) { l->panel_game->time_over_done = true; }, false},
        {"no moves left", [](LayerGame*) { g->moves_left = 0; }, false},
        {"one move left", [](LayerGame*) { g->moves_left = 1; }, true},
        {"a timed level without seconds", [](LayerGame*) { g->moves_total = 0; g->time_total = 60; g->time_left = 0; },
         false},
        {"a timed level with a second", [](LayerGame*) { g->moves_total = 0; g->time_total = 60; g->time_left = 1; },
         true},
        {"a tutorial shows", [](LayerGame*) { g->level_model->help_on = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayerGame* layer = play_level(1);
        // A tutorial left on by the level would refuse the pause by itself and hide the effect of
        // the change under test.
        g->level_model->help_on = false;
        c.change(layer);
        EXPECT_EQ(layer->of_can_pause(), c.can_pause);
        // The pause button of the top panel asks the same rule.
        eng::audio().reset();
        eng::ui::tap(TUI::of_find_by_name(layer->panel_up->root, "button_pause"));
        EXPECT_EQ(played(LayerGame::kSoundButton), c.can_pause ? 1 : 0);
        // Dialogs are counted, not just looked up, so that one tap opening two of them fails as
        // well.
        int pause_dialogs = 0;
        for (eng::Node* child : layer->children())
            if (auto* d = eng::as<DialogPause>(child)) {
                ++pause_dialogs;
                EXPECT_EQ(d->local_z(), LayerGame::kPauseDialogZ);
                EXPECT_EQ(d->listener, static_cast<DialogListener*>(layer));
            }
        EXPECT_EQ(pause_dialogs, c.can_pause ? 1 : 0);
        if (c.can_pause) {
            EXPECT_FALSE(layer->input_on);
            // The pause remembers the budget that applies: moves when the level has a move total,
            // seconds otherwise. With one second left in the timed case, pause_left is 1.
            EXPECT_EQ(g->pause_left, g->moves_total >= 1 ? g->moves_left : g->time_left);
        }
    }
}

// A timed level from 11 s left to the end: the clock sound at 10, a warning at each of 9 to
// 1, input off and the board's time-over check at 0, and nothing after; the tracker's level
// seconds run on.
TEST_F(LayerGamePlayTest, TheOneSecondLoopCountsATimedLevelDown) {
    LayerGame* layer = play_level(9);
    // Level 9 must be a timed one; in a move level the countdown checked below would not run.
    ASSERT_GE(g->time_total, 1);
    g->time_left = 11;
    g->time_used = 0;
    hub->event_tracker->seconds_used = 0;
    eng::audio().reset();
    // Ten ticks take 11 down to 1. The first reaches 10 and plays the clock sound, the other nine
    // reach 9 to 1 and play a warning apiece.
    step(10.0);
    EXPECT_EQ(g->time_left, 1);
    EXPECT_TRUE(layer->input_on);
    EXPECT_EQ(played(LayerGame::kSoundTimeOut), 1);
    EXPECT_EQ(played(LayerGame::kSoundWarning), 9);
    EXPECT_EQ(layer->panel_up->label_time->text(), "0:01");
    step(1.0);
    EXPECT_EQ(g->time_left, 0);
    EXPECT_FALSE(layer->input_on);
    step(5.0);
    EXPECT_EQ(g->time_left, 0);
    // Used time stops with the countdown at 10 + 1 = 11, while the tracker also counts the five
    // seconds after the end: 10 + 1 + 5 = 16.
    EXPECT_EQ(g->time_used, 11);
    EXPECT_EQ(played(LayerGame::kSoundTimeOut), 1);
    EXPECT_EQ(played(LayerGame::kSoundWarning), 9);
    EXPECT_EQ(hub->event_tracker->seconds_used, 16);
}

TEST_F(LayerGamePlayTest, TheCountdownStopsWhileInputIsOff) {
    LayerGame* layer = play_level(9);
    g->time_left = 60;
    hub->event_tracker->seconds_used = 0;
    layer->input_on = false;
    step(3.0);
    EXPECT_EQ(g->time_left, 60);
    layer->input_on = true;
    step(2.0);
    EXPECT_EQ(g->time_left, 58);
    // The tracker counts the three held seconds and the two played ones, 3 + 2 = 5, while the
    // countdown loses only the two: 60 - 2 = 58.
    EXPECT_EQ(hub->event_tracker->seconds_used, 5);
}

TEST_F(LayerGamePlayTest, AMoveLevelsClockOnlyCountsTheSeconds) {
    LayerGame* layer = play_level(3);
    // Both budgets are noted from the level itself, so the check does not depend on the numbers in
    // level 3's data.
    const std::int64_t moves = g->moves_left;
    const std::int64_t time = g->time_left;
    step(4.0);
    EXPECT_EQ(g->moves_left, moves);
    EXPECT_EQ(g->time_left, time);
    // Running out of time ends input only in a timed level, so the clock must leave it on here.
    EXPECT_TRUE(layer->input_on);
}

}  // namespace
}  // namespace scenetest
