// PanelFinish: the fail dialog, retry, the fail interstitial and the glow behind the result
// dialogs' pictures.
#include "base/TFJava.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Node.h"
#include "platform/skeleton/SkeletonNode.h"
#include "scene/LayerGame.h"
#include "scene/PanelFinish.h"
#include "scene/PanelUp.h"
#include "scene/SceneDialogs.h"

// Runs the end of a lost level, from the dialog to the answer that asks for a retry. The retry
// button leads to on_retry, which starts the leaving animations and queues on_retry_do; that sends
// ACTION_FINISH_RETRY through of_answer. When the dialog can't be created, on_retry_do is queued
// directly, so neither the press latch nor the interstitial request comes into play. The glow
// methods serve the success dialog too, which passes kind 1 where this one passes 2.
void PanelFinish::of_show_fail_dialog() {
    eng::Node* dialog = TUI::of_create_dialog(owner, kFailLayout, kResultZ, g->ui_scale, kFailOpenEnd);
    if (dialog == nullptr) {
        // Nothing to press: from a lost level the only way on is a retry.
        run_later(kRetryDelay, [this] { on_retry_do(); });
        return;
    }
    g->of_set_ui_by_country(dialog);
    result_dialog = dialog;
    scene_dialogs::hook_button(dialog, kButtonRetry, guarded([this] { on_retry(); }));

    if (eng::Node* role = in_result(kNodeRole)) {
        if (skel::SkeletonNode* girl = make_girl()) {
            girl->set_position(0, 0);
            girl->add_animation(0, kGirlFail, true);
            role->add_child(girl, 0);
        }
    }
    if (eng::Node* effect = in_result(kNodeWinEffect)) {
        TUI::of_create_movie_by_csb_retain(effect, kFailEffect, 0, 0, 1, 1);
        run_later_on(effect, kGlowDelay, [this, effect] { of_play_effect_star(effect, 2); });
        g->of_set_ui_by_country(effect);
    }
    if (PlayerItems* items = g->player_items.get(); items != nullptr && items->is_life_unlimited())
        TUI::of_find_by_name_set_visible(dialog, kLifeReduce, false);
}

void PanelFinish::of_play_effect_star(eng::Node* node, int kind) {
    if (node == nullptr) return;
    if (kind == 2) {
        // The fail glow loops by itself and has no particles; a kind other than 1 or 2 plays
        // nothing.
        TUI::of_create_movie_by_csb_repeatforever(node, kFailGlow, 0, 0, 0, 1);
    } else if (kind == 1) {
        TUI::of_create_movie_by_csb_repeatforever(node, kWinGlow, 0, 0, 0, 1);
        of_play_effect_star_particle(node);
    }
}

void PanelFinish::of_play_effect_star_particle(eng::Node* node) {
    if (node == nullptr) return;
    TUI::of_create_movie_by_csb_once(node, kWinParticle, 0, 0, 0, 1);
    // Each burst plays once and queues the next, so a single call keeps the particles coming. A
    // second call for the same node would start another chain beside the first.
    run_later_on(node, kParticleEverySeconds, [this, node] { of_play_effect_star_particle(node); });
}

void PanelFinish::on_retry() {
    if (retry_pressed_) return;
    // Set before anything else, so a second press can't request another ad or queue a second
    // answer.
    retry_pressed_ = true;
    of_request_fail_ad();
    TUI::of_set_buttons_disabled(result_dialog);
    fade_out(kLifeReduce);
    if (eng::Node* girl = in_result(kNodeGirl)) girl->run_action(eng::move_by(kLeaveSeconds, {kRetryGirlMove, 0}));
    if (eng::Node* effect = in_result(kNodeWinEffect))
        effect->run_action(eng::sequence({eng::delay(kLeaveSeconds), eng::hide()}));
    fade_out(kTextContinue);
    fade_out(kBackdrop);
    // Queued whether or not an ad was requested, so the retry never depends on the ad's outcome.
    run_later(kRetryDelay, [this] { on_retry_do(); });
    g->play_sound(scene_dialogs::kSoundButtonClicked);
}

void PanelFinish::on_retry_do() { of_answer(ACTION_FINISH_RETRY); }

void PanelFinish::of_request_fail_ad() {
    // This is also reached with a passed level or no game object; neither may ask for the fail
    // interstitial.
    if (passed || g == nullptr) return;
    if (g->is_can_play_interstitial_ad(static_cast<int>(g->level), "fail")) TFJava::of_ad_interval_failed(g->level);
}
