// LayerMenu: play, account, the test switch, the policy, the back key, the shown counter and
// the developer tools.
#include "frontend/LayerMenu.h"

#include "base/SaturatingMath.h"
#include "base/TF.h"
#include "base/TFJava.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "frontend/DialogAccount.h"
#include "frontend/HomeDeveloperTools.h"
#include "level/LevelList.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "scene/LayerGame.h"
#include "scene/MapScene.h"

// ---- play ----

void LayerMenu::on_play() {
    TUI::of_find_by_name_set_enable(this, kButtonPlay, false);
    if (g != nullptr) g->of_play_loading_layer(this, kLoadingCurtainMode);
    run_later(kPlayDelay, [this] { on_play_do(); });
}

void LayerMenu::on_play_do() {
    if (g == nullptr) return;
    g->of_set_level_model("001");
    eng::Scene* next = nullptr;
    if (g->level_list && g->level_list->of_get_next_to_play() != 0) {
        // Some level has been passed: the map, which clears the message unread.
        g->message = kMessageToMap;
        g->of_remove_all_unsed_texture2d(this);
        root = nullptr;
        next = map_scene::make();
    } else {
        // A new player goes straight into the first level; the game layer chooses its own
        // opening dialog, as no marker is written.
        g->of_start(0);
        g->of_remove_all_unsed_texture2d(this);
        root = nullptr;
        next = LayerGame::createScene();
    }
    // This runs inside an action of the layer; the engine keeps the layer alive until it
    // returns, after which the old scene is gone.
    if (next != nullptr) eng::director().replace_scene(next);
    g->play_sound(kSoundButton);
    g->of_track_function(kTrackPlay);
}

// ---- the other buttons and the back key ----

void LayerMenu::on_account() { DialogAccount::make(this, kAccountDialogZ, nullptr); }

void LayerMenu::on_unlock_test() {
    ++unlock_taps;
    if (unlock_taps != kUnlockTaps) return;
    if (g != nullptr) {
        g->force_unlock_all = 1;
        g->test_mode = 1;
    }
    eng::director().set_display_stats(true);
}

void LayerMenu::on_policy() { TFJava::of_call_void(kJavaPolicy); }

void LayerMenu::on_key_released(eng::KeyCode code, eng::Event* event) { onKey(code); }

void LayerMenu::onKey(eng::KeyCode code) {
    // The home page asks the Java part to exit even while a dialog is open.
    if (code == eng::KeyCode::back || code == eng::KeyCode::backspace) TFJava::of_call_void(kJavaExit);
}

void LayerMenu::of_count_home_shown() {
    const std::string text = TF::read_string(kShownCountFile);
    const std::int64_t shown = text.empty() ? 0 : TF::leading_long(text);
    // A damaged file holding the largest number stays there rather than wrapping around.
    TF::write_string(kShownCountFile, TF::tostring(sat::add(shown, 1)));
}

// ---- the developer tools ----

void LayerMenu::of_dump_level_features() {
    if (home_developer_tools().features) home_developer_tools().features();
}

void LayerMenu::of_pack_level_files() {
    if (home_developer_tools().pack) home_developer_tools().pack();
}

void LayerMenu::of_shuffle_level_order() {
    if (home_developer_tools().shuffle) home_developer_tools().shuffle();
}

void LayerMenu::of_capture_screen(int index) {
    if (home_developer_tools().screenshots) home_developer_tools().screenshots(*this, index);
}

void LayerMenu::of_show_garden_test() {
    if (home_developer_tools().garden_map) home_developer_tools().garden_map(*this);
}
