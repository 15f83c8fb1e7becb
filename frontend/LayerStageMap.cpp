// LayerStageMap: creation, init, the layout, music, sound, setting, keys and the dialog
// answers.
#include "frontend/LayerStageMap.h"


#include "base/TF.h"
#include "base/TFJava.h"
#include "core/DialogBase.h"
#include "core/EventTracker.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "frontend/PanelTopBar.h"
#include "level/LevelList.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Timeline.h"
#include "scene/DialogLevelStart.h"
#include "scene/LayerGame.h"
#include "scene/SceneDialogs.h"

namespace {

// The text form in which on_music and on_sound store their switches.
const char* stored(bool on) { return on ? "true" : "false"; }

// Falls back to 1 without a hub or a positive scale, because of_init_map_ui divides by the result.
float width_scale() { return g != nullptr && g->scale_w > 0 ? g->scale_w : 1; }

}  // namespace

// ---- creation ----

eng::Scene* LayerStageMap::createScene() {
    eng::Scene* scene = eng::Scene::make();
    if (scene == nullptr) return nullptr;
    if (LayerStageMap* map = create()) scene->add_child(map);
    return scene;
}

LayerStageMap* LayerStageMap::create() {
    return eng::make_ref<LayerStageMap>();
}

// Sets only the empty state and starts the loading curtain; of_init builds the map after
// kBuildDelay. Until then the vectors are empty and the node pointers null, so whatever can run
// earlier, such as on_enter, has to allow for that.
bool LayerStageMap::init() {
    if (!eng::Layer::init()) return false;
    buttons.clear();
    level_y.clear();
    scroll_view = nullptr;
    button_root = nullptr;
    button_menu = nullptr;
    marker_menu = nullptr;
    marker = nullptr;
    for (eng::Node*& page : background_pages) page = nullptr;
    button_music1 = button_music2 = button_sound1 = button_sound2 = nullptr;
    layout = nullptr;
    busy = false;
    setting_open = false;
    // The hub's level less one, so level 12 gives index 11. The cast comes first, so level 0 gives
    // -1, the same value as without a hub.
    slide_index = g != nullptr ? static_cast<int>(g->level) - 1 : -1;

    if (g != nullptr) g->of_apply_setting_rewards();
    enable_keys();
    // The home page's "from_layermenu" is consumed here; nothing else reads it.
    if (g != nullptr) g->message.clear();
    if (g != nullptr) g->of_play_loading_layer(this, kLoadingMode);
    // The building waits as an action on this layer, so it is dropped if the layer goes away
    // first.
    run_action(eng::sequence({eng::delay(kBuildDelay), eng::call([this] { of_init(); })}));

    if (g != nullptr) g->of_track_function(kTrackOpened);
    set_name(kNodeName);
    if (g != nullptr && g->event_tracker) g->event_tracker->page = kTrackerPage;
    return true;
}

// On the first entry the buttons have not been looked up yet and the call returns at once. On a
// later entry it brings them in line with the hub's switches, which may have changed meanwhile.
void LayerStageMap::on_enter() {
    eng::Layer::on_enter();
    of_show_audio_buttons();
}

// ---- the building steps ----

void LayerStageMap::of_init() {
    const std::size_t levels = g != nullptr && g->level_list ? g->level_list->entries.size() : 0;
    // One slot per level, index for index, sized before of_init_map_ui installs the scroll
    // callback that refreshes the buttons.
    buttons.assign(levels, nullptr);
    level_y.assign(levels, 0.0f);

    of_init_map_ui();
    of_init_level_positions();
    of_init_current_marker();
    PanelTopBar::make(this, kTopBarZ, nullptr);
    // The music switch is read when the delay ends, so a player who turns music off before then
    // does not hear it start.
    run_action(eng::sequence({eng::delay(kMusicDelay), eng::call([this] { of_start_menu_music(); })}));
}

void LayerStageMap::of_init_map_ui() {
    layout = eng::ui::LayoutReader::create_node(kLayout);
    // A missing layout is logged and the method carries on; the background, the scroll view and
    // the button root are each tested for null before use.
    if (layout == nullptr) {
        eng::log("map", "the map's layout %s is missing", kLayout);
    } else {
        layout->set_position(0, 0);
        layout->set_anchor({0, 0});
        layout->set_scale(width_scale());
        add_child(layout, kLayoutZ);
        for (int i = 0; i < 6; ++i) background_pages[i] = TUI::of_find_by_name(layout, kPageNodes[i]);
        if (g != nullptr) g->of_set_ui_by_country(layout);
    }

    if (eng::Node* background = TUI::of_find_by_name(layout, kBackgroundNode)) {
        if (eng::ui::Timeline* timeline = eng::ui::LayoutReader::create_timeline(kBackgroundTimeline)) {
            background->run_action(timeline);
            timeline->play(0, timeline->length(), true);
        }
    }

    scroll_view = eng::as<eng::ui::ScrollView>(TUI::of_find_by_name(layout, kScrollView));
    if (scroll_view != nullptr) {
        const eng::Size visible = eng::director().visible_size();
        // The view lies inside the scaled layout, so its height is given in unscaled units. A
        // visible height of 1920 at scale 1.5 gives 1280, which the layout's scale brings back to
        // 1920.
        scroll_view->set_content_size({kDesignWidth, visible.height / width_scale()});
        scroll_view->set_scroll_callback(
            [this](eng::ui::ScrollView* sender, eng::ui::ScrollEvent event) { onScroll(sender, event); });
    }

    button_root = TUI::of_find_by_name(layout, kButtonRoot);
    if (button_root != nullptr) {
        // Both menus sit at the root's origin, so their items are placed in the root's
        // coordinates; separate z values keep the order of level buttons and marker fixed.
        button_menu = eng::Menu::make();
        marker_menu = eng::Menu::make();
        button_menu->set_position(0, 0);
        marker_menu->set_position(0, 0);
        button_root->add_child(button_menu, kButtonMenuZ);
        button_root->add_child(marker_menu, kMarkerMenuZ);
    }

    button_music1 = TUI::of_find_by_name(this, kButtonMusicOn);
    button_music2 = TUI::of_find_by_name(this, kButtonMusicOff);
    button_sound1 = TUI::of_find_by_name(this, kButtonSoundOn);
    button_sound2 = TUI::of_find_by_name(this, kButtonSoundOff);
    // The on and off buttons of a pair share one handler, since it flips the switch and then shows
    // whichever button fits.
    scene_dialogs::hook_button(this, kButtonMusicOn, [this] { on_music(); });
    scene_dialogs::hook_button(this, kButtonMusicOff, [this] { on_music(); });
    scene_dialogs::hook_button(this, kButtonSoundOn, [this] { on_sound(); });
    scene_dialogs::hook_button(this, kButtonSoundOff, [this] { on_sound(); });
    // Needed here because the call from on_enter came before the buttons were found.
    of_show_audio_buttons();
    scene_dialogs::hook_button(this, kButtonSetting, [this] { on_setting(); });
}

void LayerStageMap::of_start_menu_music() {
    if (g != nullptr && g->music_on) eng::audio().play_music(kMusic, true);
}

// ---- handlers ----

void LayerStageMap::on_button(int index) {
    // Dropped before of_start, so a press while busy leaves the hub's chosen level untouched.
    if (busy) return;
    // A level that cannot be started (a missing or broken level file) has nothing to show:
    // its dialog would describe the level played before, and its play answer would open that.
    if (g == nullptr || g->of_start(index) < 0) {
        eng::log("map", "level index %d cannot be started", index);
        return;
    }
    // Made only after of_start has accepted the level, which the dialog then describes. This layer
    // is the listener, so the answer arrives in doDialogAction.
    DialogLevelStart::make(this, kLevelStartZ, this);
    g->play_sound(kSoundButton);
}

void LayerStageMap::onScroll(eng::ui::ScrollView* sender, eng::ui::ScrollEvent event) {
    // Only events in which the content moves or comes to rest change which buttons are in view;
    // the others are ignored.
    if (event == eng::ui::ScrollEvent::scrolling || event == eng::ui::ScrollEvent::container_moved ||
        event == eng::ui::ScrollEvent::autoscroll_ended)
        of_refresh_visible_buttons();
}

void LayerStageMap::of_show_audio_buttons() {
    // The four buttons are looked up together, so the first one stands for all: null means the
    // layout is not built or lacks them.
    if (button_music1 == nullptr || g == nullptr) return;
    TUI::of_node_set_visible(button_music1, g->music_on);
    TUI::of_node_set_visible(button_music2, !g->music_on);
    TUI::of_node_set_visible(button_sound1, g->sound_on);
    TUI::of_node_set_visible(button_sound2, !g->sound_on);
}

void LayerStageMap::on_music() {
    if (g == nullptr) return;
    g->music_on = !g->music_on;
    if (g->music_on)
        eng::audio().play_music(kMusic, true);
    else
        eng::audio().stop_music();
    TF::write_string(kMusicFile, stored(g->music_on));
    g->play_sound(kSoundButton);
    of_show_audio_buttons();
}

void LayerStageMap::on_sound() {
    if (g == nullptr) return;
    // Flipped before the click sound is asked for, so play_sound runs with the new setting.
    g->sound_on = !g->sound_on;
    of_show_audio_buttons();
    TF::write_string(kSoundFile, stored(g->sound_on));
    g->play_sound(kSoundButton);
}

void LayerStageMap::on_setting() {
    if (eng::Node* panel = TUI::of_find_by_name(this, kSettingPanel)) {
        // One timeline at a time: a press during the opening turns it round.
        panel->stop_action_by_tag(kSettingTimelineTag);
        if (eng::ui::Timeline* timeline = eng::ui::LayoutReader::create_timeline(kSettingTimeline)) {
            // The tag lets the next press find and stop this timeline.
            timeline->set_tag(kSettingTimelineTag);
            panel->run_action(timeline);
            if (setting_open)
                timeline->play(kSettingCloseFrom, timeline->length(), false);
            else
                timeline->play(0, kSettingOpenTo, false);
        }
    }
    // Flips at the press, not when the timeline ends, so a second press during the opening already
    // plays the closing part. It flips even when the panel or its timeline is missing.
    setting_open = !setting_open;
    if (g != nullptr) g->play_sound(kSoundButton);
}

void LayerStageMap::on_key_released(eng::KeyCode code, eng::Event* event) { onKey(code); }

void LayerStageMap::onKey(eng::KeyCode code) {
    if (code != eng::KeyCode::back && code != eng::KeyCode::backspace) return;
    // With a dialog open the key is the dialog's business (it does nothing here).
    if (g != nullptr && g->open_dialog_count > 0) return;
    TFJava::of_call_void(kJavaExit);
}

// Only the close and play answers are handled; any other leaves the dialog as it is.
void LayerStageMap::doDialogAction(DialogBase* dialog, DialogAction action) {
    if (action == ACTION_START_CLOSED) {
        if (dialog != nullptr) dialog->of_close();
        return;
    }
    if (action != ACTION_PLAY) return;
    if (dialog != nullptr) dialog->of_close();
    // Set before LayerGame is created, so the message is already in the hub when the new scene is
    // built. The level itself was chosen by of_start in on_button.
    if (g != nullptr) g->message = LayerGame::kMessageFromMap;
    eng::director().replace_scene(LayerGame::createScene());
}
