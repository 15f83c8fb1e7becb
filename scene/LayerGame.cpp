// LayerGame: creation, start of play, the frame hook, the one-second loop, pause, leaving,
// and the board's host calls.
#include "scene/LayerGame.h"

#include <utility>

#include "board/PanelGame.h"
#include "core/EventTracker.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "level/LevelModel.h"
#include "events/RankingRace.h"
#include "events/TreasureStreak.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Events.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Panel.h"
#include "scene/DialogContinue.h"
#include "scene/DialogPause.h"
#include "scene/MapScene.h"
#include "scene/PanelDown.h"
#include "scene/PanelFinish.h"
#include "scene/PanelUp.h"
#include "scene/SceneDialogs.h"

namespace {

// The panels a release lets go of, kept until the autorelease pool drains at the end of the
// frame: the release usually runs inside a callback of one of them (a step of the level-end
// flow, a delayed step of the board), which must be able to return through its own code.
class ReleasedPanels : public eng::Ref {
public:
    std::unique_ptr<PanelFinish> finish;
    std::unique_ptr<PanelUp> up;
    std::unique_ptr<PanelDown> down;
    std::unique_ptr<PanelGame> game;

    ~ReleasedPanels() override {
        // The same order as a release in place would delete them.
        finish.reset();
        up.reset();
        down.reset();
        game.reset();
    }
};

void no_background(eng::Node* node) {
    if (auto* panel = eng::as<eng::ui::Panel>(node))
        panel->set_background_color_type(eng::ui::BackgroundColorType::none);
}

}  // namespace

// ---- creation ----

LayerGame::LayerGame() : touch_target(&board_forwarder_) {}

LayerGame::~LayerGame() {
    // A layer that was never released (the engine ended with the level on screen) deletes
    // its panels here, in the order of a release.
    panel_finish.reset();
    panel_up.reset();
    panel_down.reset();
    panel_game.reset();
}

eng::Scene* LayerGame::createScene() {
    eng::Scene* scene = eng::Scene::make();
    if (scene == nullptr) return nullptr;
    if (LayerGame* layer = create()) scene->add_child(layer);
    return scene;
}

LayerGame* LayerGame::create() {
    return eng::make_ref<LayerGame>();
}

bool LayerGame::init() {
    if (!eng::Layer::init()) return false;
    if (g != nullptr && g->event_tracker) g->event_tracker->seconds_used = 0;

    input_on = false;
    started = false;
    show_level_start = true;
    level_begun = false;
    drag_pending = false;
    skip_bonus_pressed = false;
    tap_cell = kNoCell;
    tap_time = 0;
    touch_point = {-100, -100};
    last_praise_time = 0;
    praise_count = 0;
    set_name(kNodeName);

    build_layout();

    // The board first: the panels find their nodes beside it in the same layout.
    panel_game = std::make_unique<PanelGame>(this, this);
    panel_up = std::make_unique<PanelUp>(this);
    panel_finish.reset();
    panel_down = std::make_unique<PanelDown>(this);

    touch_listener = enable_touch(false);
    enable_keys();

    if (g != nullptr && g->message == kMessageFromMap) {
        g->message.clear();
        show_level_start = false;
    }
    TUI::of_find_by_name_set_visible(layout_root_, kPanelGreenForVideo, g != nullptr && g->green_model);

    of_open_start_dialogs();

    if (g != nullptr && g->event_tracker) g->event_tracker->page = "gaming";
    return true;
}

void LayerGame::build_layout() {
    layout_root_ = TUI::of_create_dialog(this, kLayout, kLayoutZ, g != nullptr ? g->ui_scale : 1, 0);
    if (layout_root_ == nullptr) return;
    if (g != nullptr) g->of_set_ui_by_country(layout_root_);
    layout_root_->set_name(kLayoutRootName);

    eng::Node* board_panel = TUI::of_find_by_name(layout_root_, kPanelGame);
    no_background(board_panel);
    TUI::of_node_set_visible(board_panel, false);
    no_background(TUI::of_find_by_name(layout_root_, kPanelUp));
    no_background(TUI::of_find_by_name(layout_root_, kPanelDown));

    scene_dialogs::hook_button(layout_root_, kButtonTapContinue, [this] { on_tap_continue(); });
    TUI::of_find_by_name_set_visible(layout_root_, kButtonTapContinue, false);
    scene_dialogs::hook_button(layout_root_, kButtonTestWin, [this] { on_test_win(); });
    TUI::of_find_by_name_set_visible(layout_root_, kButtonTestWin, g != nullptr && g->test_mode != 0);
}

void LayerGame::run_later(double seconds, std::function<void()> fn) {
    run_action(eng::sequence({eng::delay(seconds), eng::call(std::move(fn))}));
}

// ---- play ----

void LayerGame::of_start() {
    if (started) return;
    started = true;
    if (g != nullptr && g->event_tracker) g->event_tracker->of_track_level_start();
    input_on = true;
    if (panel_game) panel_game->of_show_help();
    run_later(kTickSeconds, [this] { of_timing(); });
    if (g != nullptr && g->treasure_streak) g->treasure_streak->of_last_start_set(static_cast<int>(g->level));
    if (g != nullptr && g->doclear_first && panel_game) panel_game->do_clear(0);
    schedule_update();
}

void LayerGame::update(double dt) {
    if (started && panel_game) panel_game->update(dt);
}

void LayerGame::of_timing() {
    run_later(kTickSeconds, [this] { of_timing(); });
    if (g == nullptr) return;
    // The level's seconds count on while the game is paused or a dialog is open.
    if (g->event_tracker) g->event_tracker->seconds_used += 1;

    if (input_on && g->time_total >= 1) {
        g->time_left -= 1;
        g->time_used += 1;
        if (panel_up) panel_up->of_refresh_counters();
        if (g->time_left < 0) g->time_left = 0;
        if (g->time_left == 0) {
            input_on = false;
            if (panel_game) panel_game->do_time_over_check();
        }
        if (g->time_left == 10) {
            g->play_sound(kSoundTimeOut);
            if (panel_up) panel_up->of_time_warning();
        }
        if (g->time_left >= 1 && g->time_left <= 9) g->play_sound(kSoundWarning);
    }
    if (input_on && panel_game) panel_game->of_idle_hint_tick();
}

// ---- pause ----

bool LayerGame::of_can_pause() const {
    if (!input_on || !panel_game || g == nullptr) return false;
    if (panel_game->input_locked || panel_game->bonus_mode || panel_game->time_over_done) return false;
    if (g->moves_total >= 1 && g->moves_left < 1) return false;
    if (g->time_total >= 1 && g->time_left < 1) return false;
    if (g->level_model && g->level_model->help_on) return false;
    return true;
}

void LayerGame::do_pause() {
    if (!of_can_pause()) return;
    input_on = false;
    // It answers ACTION_PAUSE_RESUME, ACTION_PAUSE_HOME or ACTION_PAUSE_RETRY.
    DialogPause::make(this, kPauseDialogZ, this);
    g->play_sound(kSoundButton);
    g->pause_left = g->moves_total >= 1 ? g->moves_left : g->time_left;
}

// ---- leaving ----

void LayerGame::do_close(bool restart) {
    if (closed_) return;
    closed_ = true;
    // Nothing of the level reacts any more: no touch, no back key, no delayed step.
    input_on = false;
    if (touch_listener != nullptr) {
        eng::events().remove(touch_listener);
        touch_listener = nullptr;
    }
    stop_all_actions();
    if (g != nullptr && g->ranking_race) g->ranking_race->pending_points = 0;
    if (panel_finish && panel_finish->result_dialog != nullptr) panel_finish->result_dialog->set_visible(false);

    if (restart) {
        of_release();
        eng::director().replace_scene(createScene());
        return;
    }
    if (g != nullptr) g->of_play_loading_layer(this, 1);
    run_later(kMapDelay, [this] { of_goto_map(); });
}

void LayerGame::of_release() {
    remove_all_children(true);
    layout_root_ = nullptr;
    target_panel = nullptr;
    stop_all_actions();
    unschedule_update();
    if (!panel_finish && !panel_up && !panel_down && !panel_game) return;
    auto* released = new ReleasedPanels();
    released->finish = std::move(panel_finish);
    released->up = std::move(panel_up);
    released->down = std::move(panel_down);
    released->game = std::move(panel_game);
    released->autorelease();
}

void LayerGame::of_goto_map() {
    of_release();
    if (g != nullptr) g->of_remove_all_unsed_texture2d(this);
    eng::director().replace_scene(map_scene::make());
}

// ---- the board's host ----

void LayerGame::of_girl_happy() {
    if (panel_up) panel_up->of_girl_happy();
}
void LayerGame::of_girl_happy_combo() {
    if (panel_up) panel_up->of_girl_happy_combo();
}
void LayerGame::of_girl_happy_chain() {
    if (panel_up) panel_up->of_girl_happy_chain();
}
void LayerGame::of_girl_cheer() {
    if (panel_up) panel_up->of_girl_cheer();
}
void LayerGame::of_girl_hint() {
    if (panel_up) panel_up->of_girl_hint();
}
void LayerGame::of_girl_win() {
    if (panel_up) panel_up->of_girl_win();
}
void LayerGame::of_girl_fail() {
    if (panel_up) panel_up->of_girl_fail();
}
void LayerGame::of_play_fail_bug_up(const std::vector<CellPos>& positions) {
    if (panel_up) panel_up->of_play_fail_bug_up(positions);
}
void LayerGame::of_gift_notice() {
    if (panel_up) panel_up->of_gift_notice();
}

std::vector<std::string> LayerGame::of_fly_to_targets(const std::vector<std::string>& pictures, int row, int col,
                                                      const Cell* cell) {
    if (!panel_up) return {};
    return panel_up->of_fly_to_targets(pictures, row, col, cell);
}
void LayerGame::of_play_coin_add(int row, int col, int count) {
    if (panel_up) panel_up->of_play_coin_add(row, col, count);
}
void LayerGame::of_refresh_counters() {
    if (panel_up) panel_up->of_refresh_counters();
}
void LayerGame::of_refresh_target(bool animate, const std::string& picture) {
    if (panel_up) panel_up->of_refresh_target(animate, picture);
}
void LayerGame::of_warn_moves() {
    if (panel_up) panel_up->of_warn_moves();
}
void LayerGame::of_play_moves_left_added() {
    if (panel_up) panel_up->of_play_moves_left_added();
}
void LayerGame::of_jump_budget_labels() {
    if (panel_up) panel_up->of_jump_budget_labels();
}
void LayerGame::of_show_coin_award() {
    if (panel_up) panel_up->of_show_coin_award();
}
float LayerGame::of_get_target_fly_delay() { return panel_up ? panel_up->of_get_target_fly_delay() : 0; }

void LayerGame::of_refresh_panel_down() {
    if (panel_down) panel_down->of_refresh();
}
void LayerGame::of_refresh_charge_bar() {
    if (panel_down) panel_down->of_refresh_charge_bar();
}

void LayerGame::of_open_continue_dialog() {
    if (closed_) return;
    // The board has written the fail reason into the hub's message and counted the opening.
    // It answers ACTION_CONTINUE_GIVE_UP, ACTION_CONTINUE_GO or ACTION_CONTINUE_JUMP.
    DialogContinue::make(this, kContinueDialogZ, this);
}

void LayerGame::of_open_level_end() {
    // One level-end flow per level: a second hand-over keeps the flow that runs.
    if (closed_ || panel_finish) return;
    panel_finish.reset(new PanelFinish(this));
}
