// The game layer's dialog listener: every code with what the layer does, each sent from
// inside a callback of the kind of sender that sends it in the game (a dialog's step, a
// step of the level-end flow, a step of the board), which then touches itself after its
// answer; under AddressSanitizer that catches a sender deleted by the teardown it asked for.
// Then the continue's budgets and its bomb gift, tap-to-continue and the test win.
#include <gtest/gtest.h>

#include <string>

#include "core/DialogBase.h"
#include "core/PlayerItems.h"
#include "events/RankingRace.h"
#include "events/TreasureStreak.h"
#include "level/Cell.h"
#include "level/LevelList.h"
#include "platform/engine/Actions.h"
#include "platform/engine/ui/TextBMFont.h"
#include "rules/LevelTargets.h"
#include "scene/DialogContinue.h"
#include "scene/DialogLevelStart.h"
#include "scene/DialogPause.h"
#include "tests/scene/LayerGameFixture.h"

namespace scenetest {
namespace {

// A dialog of the level without a layout: closing removes it at once.
class TestDialog : public DialogBase {
public:
    bool of_init_ui() override { return true; }
};

enum class Sender { dialog, level_end, board, none };
enum class Leaves { stays, restarts, goes_to_map };

struct CodeCase {
    DialogAction code;
    Sender sender;
    Leaves leaves;
    int level_after;  // the level of the scene afterwards (0: the same as before)
    bool life_lost;
    bool streak_lost;
};

constexpr int kLevel = 5;

const CodeCase kCodes[] = {
    {ACTION_PLAY, Sender::none, Leaves::stays, 0, false, false},
    {ACTION_PLAY, Sender::dialog, Leaves::stays, 0, false, false},
    {ACTION_START_CLOSED, Sender::dialog, Leaves::goes_to_map, 0, false, false},
    {ACTION_FINISH_RETRY, Sender::level_end, Leaves::restarts, kLevel, false, false},
    {ACTION_FINISH_MENU, Sender::level_end, Leaves::goes_to_map, 0, false, false},
    {ACTION_PAUSE_RESUME, Sender::dialog, Leaves::stays, 0, false, false},
    {ACTION_PAUSE_HOME, Sender::dialog, Leaves::goes_to_map, 0, true, true},
    {ACTION_PAUSE_RETRY, Sender::dialog, Leaves::restarts, kLevel, true, true},
    {ACTION_MAGIC_CLOSED, Sender::dialog, Leaves::stays, 0, false, false},
    {ACTION_CONTINUE_GIVE_UP, Sender::dialog, Leaves::stays, 0, false, true},
    {ACTION_CONTINUE_GO, Sender::dialog, Leaves::stays, 0, false, false},
    {ACTION_CONTINUE_JUMP, Sender::dialog, Leaves::stays, 0, false, false},
    {ACTION_MAGIC_BOUGHT, Sender::none, Leaves::stays, 0, false, false},
    {ACTION_AWARD_DONE, Sender::dialog, Leaves::stays, 0, false, false},
    {ACTION_FINISH_DONE, Sender::level_end, Leaves::restarts, kLevel + 1, false, false},
    {ACTION_FINISH_DONE, Sender::dialog, Leaves::restarts, kLevel + 1, false, false},
    {ACTION_FINISH_RETRY, Sender::board, Leaves::restarts, kLevel, false, false},
    {ACTION_RANK_START, Sender::none, Leaves::stays, 0, false, false},
    {ACTION_SNOWMAN_START, Sender::none, Leaves::stays, 0, false, false},
    {ACTION_SEVENDAY_DONE, Sender::dialog, Leaves::stays, 0, false, false},
};

class LayerGameDialogsTest : public LayerGameTest {
protected:
    // Sends `code` to the layer from inside a callback of the sender, which touches its own
    // fields after the answer, then lets the frame end.
    void send(LayerGame* layer, DialogAction code, Sender sender) {
        switch (sender) {
            case Sender::none:
                layer->doDialogAction(nullptr, code);
                break;
            case Sender::dialog: {
                TestDialog* dialog = DialogBase::make_dialog<TestDialog>(layer, 100, layer);
                ASSERT_NE(dialog, nullptr);
                dialog->run_action(eng::call([dialog, code] {
                    dialog->listener->doDialogAction(dialog, code);
                    dialog->reserved = 7;
                }));
                break;
            }
            case Sender::level_end: {
                layer->of_open_level_end();
                ASSERT_TRUE(layer->panel_finish);
                PanelFinish* finish = layer->panel_finish.get();
                layer->run_later(0, [finish, code] {
                    finish->of_answer(code);
                    finish->flights_arrived = 7;
                });
                break;
            }
            case Sender::board: {
                PanelGame* board = layer->panel_game.get();
                board->run_later(0, [board, layer, code] {
                    layer->doDialogAction(nullptr, code);
                    board->turn_count = 7;
                    // The board's later host calls in the same step find no panel.
                    layer->of_refresh_counters();
                    layer->of_refresh_panel_down();
                    layer->of_girl_cheer();
                    EXPECT_TRUE(layer->of_fly_to_targets({"f0.png"}, 0, 0, nullptr).empty());
                });
                break;
            }
        }
        eng::director().step_frames(2);
    }

    static eng::Node* loading_curtain(LayerGame* layer) { return layer->child_by_name("node_loading_help"); }
};

TEST_F(LayerGameDialogsTest, EveryCodeDoesWhatTheLevelNeeds) {
    for (const CodeCase& c : kCodes) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " sender " + std::to_string(static_cast<int>(c.sender)));
        LayerGame* layer = play_level(kLevel);
        g->level_model->help_on = false;
        g->player_items->lives = 3;
        g->treasure_streak->streak_count = 3;
        g->ranking_race->pending_points = 2;
        layer->input_on = false;
        const int dialogs = g->open_dialog_count;
        eng::audio().reset();

        send(layer, c.code, c.sender);

        // A restarted level opens its own level-start dialog (the retry and the next level
        // do not come through the map).
        const bool new_start_dialog = c.leaves == Leaves::restarts && current() != nullptr &&
                                      current()->child_by_name(DialogLevelStart::kDialogName) != nullptr;
        EXPECT_EQ(g->open_dialog_count, dialogs + (new_start_dialog ? 1 : 0)) << "a dialog sender is closed";
        EXPECT_EQ(g->player_items->lives, c.life_lost ? 2 : 3);
        EXPECT_EQ(g->treasure_streak->streak_count, c.streak_lost ? 0 : 3);
        switch (c.leaves) {
            case Leaves::stays:
                EXPECT_EQ(current(), layer);
                EXPECT_EQ(g->ranking_race->pending_points, 2);
                break;
            case Leaves::restarts:
                ASSERT_NE(current(), nullptr);
                EXPECT_NE(current(), layer);
                EXPECT_EQ(g->level, c.level_after);
                EXPECT_TRUE(new_start_dialog);
                EXPECT_EQ(g->ranking_race->pending_points, 0);
                break;
            case Leaves::goes_to_map:
                ASSERT_EQ(current(), layer);
                EXPECT_NE(loading_curtain(layer), nullptr);
                EXPECT_EQ(g->ranking_race->pending_points, 0);
                step(0.9);
                EXPECT_EQ(current(), layer);
                step(0.2);
                EXPECT_EQ(current(), nullptr);
                EXPECT_EQ(eng::director().running_scene()->name(), map_scene::kMissingSceneName);
                break;
        }
        if (c.leaves != Leaves::stays) continue;
        // What staying codes change on the level.
        if (c.code == ACTION_PAUSE_RESUME || c.code == ACTION_MAGIC_CLOSED || c.code == ACTION_CONTINUE_GO)
            EXPECT_TRUE(layer->input_on);
        else
            EXPECT_FALSE(layer->input_on);
        EXPECT_EQ(g->level_targets->is_passed(), c.code == ACTION_CONTINUE_JUMP);
    }
}

TEST_F(LayerGameDialogsTest, FinishingTheLastLevelOfTheListReplaysIt) {
    const int last = static_cast<int>(hub->level_list->entries.size());
    LayerGame* layer = play_level(last);
    send(layer, ACTION_FINISH_DONE, Sender::level_end);
    ASSERT_NE(current(), nullptr);
    EXPECT_NE(current(), layer);
    EXPECT_EQ(g->level, last);
}

TEST_F(LayerGameDialogsTest, TheMapRoadRunsTheRegisteredMapSceneOneSecondLater) {
    int made = 0;
    map_scene::set_factory([&made] {
        ++made;
        eng::Scene* scene = eng::Scene::make();
        scene->set_name("test_map");
        return scene;
    });
    LayerGame* layer = play_level(2);
    send(layer, ACTION_FINISH_MENU, Sender::level_end);
    // Nothing of the level runs on: no touch reaches it, the clock does not count.
    const std::int64_t moves = g->moves_left;
    EXPECT_FALSE(layer->input_on);
    EXPECT_EQ(layer->touch_listener, nullptr);
    EXPECT_EQ(made, 0);
    step(1.0);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(eng::director().running_scene()->name(), "test_map");
    EXPECT_EQ(g->moves_left, moves);
}

TEST_F(LayerGameDialogsTest, GivingUpLosesTheStreakAtOnceAndLeavesTheResultToTheBoard) {
    LayerGame* layer = play_level(kLevel);
    g->treasure_streak->streak_count = 4;
    const std::size_t actions = layer->running_action_count();
    layer->doDialogAction(nullptr, ACTION_CONTINUE_GIVE_UP);
    EXPECT_EQ(g->treasure_streak->streak_count, 0);
    EXPECT_EQ(layer->running_action_count(), actions + 1);
    step(0.2);
    EXPECT_EQ(layer->running_action_count(), actions);
}

// The pause dialog's own buttons, pressed as a finger would: resume gives input back, home
// and retry (after the dialog's question) leave with a life and the streak, the dialog
// being torn down from inside its own button's callback.
TEST_F(LayerGameDialogsTest, ThePauseDialogAnswersThroughItsButtons) {
    struct Case {
        std::vector<std::string> presses;
        Leaves leaves;
    };
    const Case cases[] = {
        {{"button_close"}, Leaves::stays},
        {{"button_home", "button_home"}, Leaves::goes_to_map},
        {{"button_retry", "button_retry"}, Leaves::restarts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses.front());
        LayerGame* layer = play_level(kLevel);
        g->level_model->help_on = false;
        g->player_items->lives = 3;
        eng::events().key(eng::KeyCode::back);
        DialogPause* pause = nullptr;
        for (eng::Node* child : layer->children())
            if (auto* d = eng::as<DialogPause>(child)) pause = d;
        ASSERT_NE(pause, nullptr);
        step(2);
        for (const std::string& button : c.presses) {
            eng::ui::tap(TUI::of_find_by_name(pause, button));
            step(2);
        }
        switch (c.leaves) {
            case Leaves::stays:
                EXPECT_EQ(current(), layer);
                EXPECT_TRUE(layer->input_on);
                EXPECT_EQ(g->player_items->lives, 3);
                EXPECT_EQ(g->open_dialog_count, 0);
                break;
            case Leaves::restarts:
                EXPECT_NE(current(), nullptr);
                EXPECT_NE(current(), layer);
                EXPECT_EQ(g->player_items->lives, 2);
                break;
            case Leaves::goes_to_map:
                EXPECT_EQ(eng::director().running_scene()->name(), map_scene::kMissingSceneName);
                EXPECT_EQ(g->player_items->lives, 2);
                break;
        }
    }
}

// The board's call for the continue dialog opens it on the layer; its close button gives up.
TEST_F(LayerGameDialogsTest, TheContinueDialogOpensOnTheLayerAndReportsToIt) {
    LayerGame* layer = play_level(kLevel);
    g->message = "fail_moves_out";
    g->continue_count = 1;
    layer->of_open_continue_dialog();
    DialogContinue* offer = nullptr;
    for (eng::Node* child : layer->children())
        if (auto* d = eng::as<DialogContinue>(child)) offer = d;
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->local_z(), LayerGame::kContinueDialogZ);
    EXPECT_EQ(offer->listener, static_cast<DialogListener*>(layer));
    step(2);
    const std::size_t actions = layer->running_action_count();
    eng::ui::tap(TUI::of_find_by_name(offer, "button_close"));
    // The give-up waits 0.1 s on the layer before the board's result.
    EXPECT_EQ(layer->running_action_count(), actions + 1);
    step(2);
    for (eng::Node* child : layer->children()) EXPECT_FALSE(eng::is<DialogContinue>(child));
}

// A continue: the budget comes up to 5 moves, or to 21 s within the level's whole time.
TEST_F(LayerGameDialogsTest, AContinueGivesTheBudgetBackAndInputOn) {
    struct Budget {
        std::int64_t moves_total, moves_left, time_total, time_left;
        std::int64_t moves_after, time_after;
    };
    const Budget budgets[] = {
        {20, 3, 0, 0, 5, 0},   {20, 4, 0, 0, 5, 0},   {20, 5, 0, 0, 5, 0},    {20, 7, 0, 0, 7, 0},
        {20, 0, 0, 0, 5, 0},   {0, 0, 60, 12, 0, 21}, {0, 0, 15, 12, 0, 15}, {0, 0, 60, 30, 0, 30},
        {0, 0, 60, 0, 0, 21},
    };
    for (const Budget& b : budgets) {
        SCOPED_TRACE(std::to_string(b.moves_left) + " moves, " + std::to_string(b.time_left) + " s of " +
                     std::to_string(b.time_total));
        LayerGame* layer = play_level(kLevel);
        g->moves_total = b.moves_total;
        g->moves_left = b.moves_left;
        g->time_total = b.time_total;
        g->time_left = b.time_left;
        g->message = "fail_moves_out";
        layer->input_on = false;
        layer->panel_game->input_locked = true;
        layer->panel_game->time_over_done = b.time_total >= 1;
        layer->panel_game->fail_allowed = false;

        send(layer, ACTION_CONTINUE_GO, Sender::dialog);

        EXPECT_EQ(g->moves_left, b.moves_after);
        EXPECT_EQ(g->time_left, b.time_after);
        EXPECT_TRUE(layer->input_on);
        EXPECT_FALSE(layer->panel_game->input_locked);
        EXPECT_FALSE(layer->panel_game->time_over_done);
        EXPECT_TRUE(layer->panel_game->fail_allowed);
        // The counter that came back flashes.
        eng::Node* label = b.moves_total >= 1 ? static_cast<eng::Node*>(layer->panel_up->label_moves)
                                              : static_cast<eng::Node*>(layer->panel_up->label_time);
        EXPECT_EQ(count_named(label, "eff_hecheng"), 1);
        if (b.moves_total >= 1) {
            EXPECT_EQ(layer->panel_up->label_moves->text(), std::to_string(b.moves_after));
        }
    }
}

// The continue dialog's bomb gift turns one plain piece into a bomb; the gift text stays.
TEST_F(LayerGameDialogsTest, TheContinuesBombGiftMakesOneBomb) {
    auto bombs = [] {
        int n = 0;
        for (const auto& row : g->level_model->grid)
            for (const auto& cell : row)
                if (cell && cell->special == special_kind::bomb && cell->special_state == 1) ++n;
        return n;
    };
    for (const char* gift : {"goon_bomb", "goon_bomb ", ""}) {
        SCOPED_TRACE(gift);
        LayerGame* layer = play_level(3);
        const int before = bombs();
        const int movies = count_named(layer->panel_game->effect_layer, "eff_hecheng");
        g->message = gift;
        eng::audio().reset();
        layer->doDialogAction(nullptr, ACTION_CONTINUE_GO);
        const bool given = std::string(gift) == "goon_bomb";
        EXPECT_EQ(bombs(), before + (given ? 1 : 0));
        // The new bomb gets the board's create movie.
        EXPECT_EQ(count_named(layer->panel_game->effect_layer, "eff_hecheng"), movies + (given ? 1 : 0));
        EXPECT_EQ(played(LayerGame::kSoundCreate), given ? 1 : 0);
        EXPECT_EQ(g->message, gift);
    }
}

TEST_F(LayerGameDialogsTest, TapToContinueCutsTheBonusShortAndPaysOnAFirstPassOnly) {
    for (bool first_pass : {true, false}) {
        SCOPED_TRACE(first_pass);
        LayerGame* layer = play_level(5);
        // A level never won before starts with the first-pass coins on the panel.
        EXPECT_EQ(layer->panel_up->level_coins, PanelUp::kFirstPassCoins);
        hub->first_pass = first_pass;
        std::int64_t board_coins = 0;
        for (const auto& row : g->level_model->grid)
            for (const auto& cell : row)
                if (cell) board_coins += cell->of_get_coin_value();
        ASSERT_GT(board_coins, 0) << "level 5 places specials";
        g->moves_left = 3;
        const std::int64_t coins = layer->panel_up->level_coins;
        layer->of_play_win_complete();
        eng::Node* button = TUI::of_find_by_name(layer, LayerGame::kButtonTapContinue);
        ASSERT_TRUE(button->visible());
        EXPECT_FALSE(layer->skip_bonus());
        eng::ui::tap(button);
        EXPECT_TRUE(layer->skip_bonus());
        EXPECT_FALSE(button->visible());
        EXPECT_EQ(layer->panel_up->level_coins, coins + (first_pass ? 3 + board_coins : 0));
    }
}

TEST_F(LayerGameDialogsTest, TheTestWinMeetsEveryTargetAndCoversAFootclothBoard) {
    for (int level : {3, 30}) {
        SCOPED_TRACE(level);
        hub->test_mode = 1;
        LayerGame* layer = play_level(level);
        EXPECT_FALSE(g->level_targets->is_passed());
        eng::ui::tap(TUI::of_find_by_name(layer, LayerGame::kButtonTestWin));
        EXPECT_TRUE(g->level_targets->is_passed());
        const bool footcloth = g->level_targets->need_footcloth >= 1;
        EXPECT_EQ(footcloth, level == 30);
        if (footcloth) {
            EXPECT_EQ(g->level_model->of_count_footcloth_done(), g->level_model->of_count_footcloth_need());
        }
    }
}

}  // namespace
}  // namespace scenetest
