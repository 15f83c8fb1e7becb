/*
 * Runs the pause dialog in two stages: the pause layout with its switches, then a confirmation
 * before the level is left. Home and retry on the first layout go through on_ask, which records
 * the choice and shows either the treasure warning or the plain question. The warning's answer
 * returns through doDialogAction, while the question's buttons call on_menu or on_retry directly.
 * Both paths, like resume, end in report, which clicks, tracks a leave and only then tells the
 * listener. The switches bypass all this and change the hub and its stored files at once.
 */
#include "scene/DialogPause.h"

#include "core/EventTracker.h"
#include "core/PlayerItems.h"
#include "base/TF.h"
#include "base/TFJava.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/TreasureStreak.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "scene/EventDialogs.h"
#include "scene/SceneDialogs.h"

namespace {

float ui_scale() { return g != nullptr ? g->ui_scale : 1; }

const char* stored(bool on) { return on ? "true" : "false"; }

// A streak counts as running from tier 1 up; tier 0, a missing hub or a missing streak object all
// give false, so on_ask then shows the plain question.
bool streak_runs() { return g != nullptr && g->treasure_streak != nullptr && g->treasure_streak->of_get_tier() >= 1; }

}  // namespace

DialogPause* DialogPause::make(eng::Layer* parent, int z, DialogListener* listener) {
    return DialogBase::make_dialog<DialogPause>(parent, z, listener);
}

DialogPause::~DialogPause() = default;

bool DialogPause::of_init_ui() {
    exit_choice.clear();
    if (!scene_dialogs::open_layout(*this, kLayout, kOpeningEndFrame, kClosingFrame)) {
        // Init still succeeds without a layout: returning false would make the factory add
        // nothing, and the listener would never get the answer it needs to go on. This path calls
        // report directly, so no interstitial is requested.
        scene_dialogs::give_way(this, [this] { report(ACTION_PAUSE_RESUME); });
        return true;
    }
    root_node->set_name(kLayoutName);

    scene_dialogs::hook_button(root_node, kButtonClose, [this] { on_resume(); });
    scene_dialogs::hook_button(root_node, kButtonHome, [this] { on_ask(kChoiceHome); });
    scene_dialogs::hook_button(root_node, kButtonRetry, [this] { on_ask(kChoiceRetry); });
    scene_dialogs::hook_button(root_node, kButtonSound, [this] { on_sound(); });
    scene_dialogs::hook_button(root_node, kButtonSound2, [this] { on_sound(); });
    scene_dialogs::hook_button(root_node, kButtonMusic, [this] { on_music(); });
    scene_dialogs::hook_button(root_node, kButtonMusic2, [this] { on_music(); });
    button_music = TUI::of_find_by_name(root_node, kButtonMusic);
    button_music2 = TUI::of_find_by_name(root_node, kButtonMusic2);
    button_sound = TUI::of_find_by_name(root_node, kButtonSound);
    button_sound2 = TUI::of_find_by_name(root_node, kButtonSound2);
    of_show_switches();
    return true;
}

// Each switch has two faces and exactly one is visible: with music_on true and sound_on false,
// button_music and button_sound2 show. Without a hub both count as off.
void DialogPause::of_show_switches() {
    const bool music = g != nullptr && g->music_on;
    const bool sound = g != nullptr && g->sound_on;
    TUI::of_node_set_visible(button_music, music);
    TUI::of_node_set_visible(button_music2, !music);
    TUI::of_node_set_visible(button_sound, sound);
    TUI::of_node_set_visible(button_sound2, !sound);
}

// ---- leaving ----

void DialogPause::on_ask(const std::string& choice) {
    // Stored before the warning opens, because its answer carries only yes or no and
    // doDialogAction needs to know which button asked.
    exit_choice = choice;
    eng::Node* pause_layout = TUI::of_find_by_name(this, kLayoutName);
    // The pause layout is hidden only once the warning exists; a null result falls through to the
    // plain question, so leaving is still confirmed.
    if (streak_runs() && event_dialogs().open_treasure_exit(this, kWarningZ, this) != nullptr) {
        TUI::of_node_set_visible(pause_layout, false);
        return;
    }

    eng::Node* ask = TUI::of_create_dialog(this, kAskLayout, 0, ui_scale(), kOpeningEndFrame);
    if (ask == nullptr) return;  // the pause layout stays, so the player can still resume
    TUI::of_node_set_visible(pause_layout, false);
    if (g != nullptr) g->of_set_ui_by_country(ask);
    // From here the question is the dialog's current layout. The pause layout is only hidden, not
    // removed, so the switch face pointers still refer to nodes in the tree.
    root_node = ask;
    csb_path = kAskLayout;
    closing_frame = kClosingFrame;
    close_mode = kCloseAnimated;

    scene_dialogs::hook_button(ask, kButtonClose, [this] { on_resume(); });
    scene_dialogs::hook_button(ask, kButtonHome, [this] { on_menu(); });
    scene_dialogs::hook_button(ask, kButtonRetry, [this] { on_retry(); });
    // With unlimited lives the label reads "T" instead of "-1", since no life is deducted from a
    // count.
    const bool unlimited = g != nullptr && g->player_items != nullptr && g->player_items->is_life_unlimited();
    TUI::of_find_by_name_textbmfont_set_text(ask, kLabelLifeCount, unlimited ? "T" : "-1");
    scene_dialogs::turn_sunlight(ask);
}

void DialogPause::doDialogAction(DialogBase* dialog, DialogAction action) {
    if (dialog != nullptr) dialog->of_close();
    if (action == ACTION_TREASURE_EXIT_NO) {
        on_resume();
    } else if (action == ACTION_TREASURE_EXIT_YES) {
        // A yes after home was asked runs on_menu; any other stored choice means retry.
        if (exit_choice == kChoiceHome)
            on_menu();
        else
            on_retry();
    }
}

// ---- the reports ----

void DialogPause::on_resume() {
    request_interstitial();
    report(ACTION_PAUSE_RESUME);
}

void DialogPause::on_menu() {
    request_interstitial();
    report(ACTION_PAUSE_HOME);
}

void DialogPause::on_retry() {
    request_interstitial();
    report(ACTION_PAUSE_RETRY);
}

void DialogPause::request_interstitial() {
    if (g != nullptr && g->is_can_play_interstitial_ad(static_cast<int>(g->level), kAdPlacement))
        TFJava::of_ad_interval_pause(g->level);
}

void DialogPause::report(DialogAction action) {
    if (g != nullptr) {
        g->play_sound(scene_dialogs::kSoundButtonClicked);
        // The listener leaves the level from its answer, and this dialog goes with it: the
        // leaving is tracked first.
        if (g->event_tracker != nullptr) {
            if (action == ACTION_PAUSE_HOME) g->event_tracker->of_track_level_exit();
            if (action == ACTION_PAUSE_RETRY) g->event_tracker->of_track_level_retry();
        }
    }
    // The listener may close the dialog during the report and drop its last reference; this one
    // keeps the object alive until the call returns.
    eng::RefPtr<eng::Node> keep(this);
    scene_dialogs::report(*this, action);
}

// ---- the switches ----

void DialogPause::on_sound() {
    if (g == nullptr) return;
    // Flipped before the click is played, so the click follows the new setting, not the old one.
    g->sound_on = !g->sound_on;
    of_show_switches();
    TF::write_string(kSoundFile, stored(g->sound_on));
    g->play_sound(scene_dialogs::kSoundButtonClicked);
}

void DialogPause::on_music() {
    if (g == nullptr) return;
    g->music_on = !g->music_on;
    if (g->music_on)
        eng::audio().play_music(kLevelMusic, true);
    else
        eng::audio().stop_music();
    TF::write_string(kMusicFile, stored(g->music_on));
    g->play_sound(scene_dialogs::kSoundButtonClicked);
    of_show_switches();
}
