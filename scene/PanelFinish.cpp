// PanelFinish: creation, the video gift-box offer, the result step, the award dialogs'
// answers and the final answer to the game layer.
#include "scene/PanelFinish.h"

#include <utility>

#include "base/SaturatingMath.h"
#include "base/TFJava.h"
#include "board/PanelGame.h"
#include "core/DialogBase.h"
#include "core/EventTracker.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/DailyTask.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonNode.h"
#include "rules/LevelTargets.h"
#include "scene/DialogAward.h"
#include "scene/EventDialogs.h"
#include "scene/LayerGame.h"
#include "scene/PanelDown.h"
#include "scene/PanelUp.h"
#include "scene/SceneDialogs.h"

namespace {

// Counts as not passed when the hub or its targets are missing, so a true result also proves that
// g and g->level_targets can be dereferenced. of_init_ui relies on this when it reads the stars.
bool level_passed() { return g != nullptr && g->level_targets && g->level_targets->is_passed(); }

PlayerItems* holdings() { return g != nullptr ? g->player_items.get() : nullptr; }

void track(const char* name) {
    if (g != nullptr) g->of_track_function(name);
}

}  // namespace

// ---- tables ----

std::vector<std::int64_t> PanelFinish::of_coin_flights(std::int64_t coins) {
    // The flights add up to exactly `coins`, which lets the landings bring level_coins down to
    // zero. 100 coins give ten flights of 10; 109 give ten of 10 and a last one of 9; 25 give
    // twelve of 2 and one of 1; 15 give fifteen of 1.
    std::vector<std::int64_t> flights;
    if (coins < 1) return flights;
    std::int64_t size = coins / kFlightsWanted;
    if (size < 2) size = 1;
    for (std::int64_t left = coins; left > 0; left -= size) flights.push_back(left < size ? left : size);
    return flights;
}

PanelFinish::AwardBoxView PanelFinish::of_award_box_view(std::int64_t counter, std::int64_t start,
                                                         std::int64_t target) {
    // With start 10 and target 14, a counter of 12 gives progress 2 and need 4, so the labels read
    // 3 and 5 and the bar stands at 60 percent. A counter of 9 gives progress -1, label 0 and an
    // empty bar. Need is held at zero or more, so the divisor is at least 1. The percent isn't
    // capped: a counter of 15 gives 120.
    AwardBoxView v;
    v.progress = sat::sub(counter, start);
    if (v.progress < 0) v.progress = -1;
    v.need = sat::sub(target, start);
    if (v.need < 0) v.need = 0;
    v.current = sat::add(v.progress, std::int64_t{1});
    v.needed = sat::add(v.need, std::int64_t{1});
    v.percent = static_cast<float>(static_cast<double>(v.current) * 100.0 / static_cast<double>(v.needed));
    v.full = v.progress >= v.need;
    return v;
}

// ---- creation ----

PanelFinish::PanelFinish(LayerGame* owner) : owner(owner) {
    // Set before the null check, so the field is valid even when the flow can't start.
    passed = level_passed();
    if (g == nullptr) return;
    if (passed && g->is_can_play_interstitial_ad(static_cast<int>(g->level), "succ"))
        TFJava::of_ad_interval_success(g->level);
    // The offer doesn't depend on `passed`: a lost level gets it too. Either branch ends in
    // of_init_ui, directly or through the offer's buttons and video check.
    if (g->level >= kOfferFromLevel && g->of_video_can_play(kOfferPlacement))
        of_show_video_offer();
    else
        of_init_ui();
}

PanelFinish::~PanelFinish() = default;

// ---- guarded steps ----

std::function<void()> PanelFinish::guarded(std::function<void()> fn) const {
    // The closure holds a weak reference to the small cell owned by alive_, not to the object. The
    // cell goes away with the object, so lock() fails afterwards and the raw `this` captured
    // inside `fn` is not touched.
    std::weak_ptr<PanelFinish*> alive = alive_;
    return [alive, fn = std::move(fn)] {
        auto self = alive.lock();
        if (!self || (*self)->answered_) return;
        fn();
    };
}

void PanelFinish::run_later_on(eng::Node* node, double seconds, std::function<void()> fn) const {
    if (node == nullptr) return;
    // The action belongs to `node`: if the node is removed first, the step is dropped. Steps that
    // must outlive a dialog therefore go on the game layer through run_later.
    node->run_action(eng::sequence({eng::delay(seconds), eng::call(guarded(std::move(fn)))}));
}

void PanelFinish::run_later(double seconds, std::function<void()> fn) const {
    run_later_on(owner, seconds, std::move(fn));
}

eng::Node* PanelFinish::in_result(const char* name) const { return TUI::of_find_by_name(result_dialog, name); }

void PanelFinish::fade_out(const char* name) const {
    if (eng::Node* node = in_result(name)) node->run_action(eng::fade_out(kLeaveSeconds));
}

skel::SkeletonNode* PanelFinish::make_girl() {
    if (g != nullptr && g->girl_skeleton) return skel::SkeletonNode::make(g->girl_skeleton.get());
    return skel::SkeletonNode::make_from_files(PanelUp::kGirlSkeleton, PanelUp::kGirlAtlas);
}

// ---- answers ----

void PanelFinish::doDialogAction(DialogBase* dialog, DialogAction action) {
    // Closing comes before the answered_ check, so an award dialog that reports late still goes
    // away although the flow has ended.
    if (dialog != nullptr) dialog->of_close();
    if (answered_) return;
    of_refresh_coin_label();
    of_refresh_award_box();
    // Other actions only close the dialog and refresh the labels. An award_context that matches
    // neither name also ends here.
    if (action != ACTION_AWARD_DONE) return;
    if (award_context == kContextSuccBox)
        on_succ_box_done();
    else if (award_context == kContextBuilding)
        of_show_ranking_or_close();
}

void PanelFinish::of_answer(DialogAction code) {
    if (answered_) return;
    // Set before the call, because the layer may release the level from inside it; anything that
    // comes back to this object meanwhile already finds the flow finished.
    answered_ = true;
    if (owner != nullptr) owner->doDialogAction(nullptr, code);
}

// ---- the video gift-box offer ----

void PanelFinish::of_show_video_offer() {
    track("n_video_finish_ad_play_show");
    eng::Node* offer = TUI::of_create_dialog(owner, kOfferLayout, kOfferZ, g->ui_scale, kOfferOpenEnd);
    if (offer == nullptr) {
        // Nothing to offer on: straight on to the result.
        of_init_ui();
        return;
    }
    g->of_set_ui_by_country(offer);
    offer->set_name(kOfferName);
    scene_dialogs::hook_button(offer, kButtonVideoShow, guarded([this] { on_video_offer_play(); }));
    scene_dialogs::hook_button(offer, kButtonVideoBox, guarded([this] { on_video_offer_play(); }));
    scene_dialogs::hook_button(offer, kButtonClose, guarded([this] { on_video_offer_close(); }));
    // The skeleton's parent is looked up inside the box button rather than in the whole offer. A
    // missing node or skeleton leaves the offer usable, just without the animated box.
    eng::Node* video_box = TUI::of_find_by_name(offer, kButtonVideoBox);
    if (eng::Node* spine_parent = TUI::of_find_by_name(video_box, kNodeSpineParent)) {
        if (auto* box = skel::SkeletonNode::make_from_files(kGiftSkeleton, kGiftAtlas)) {
            box->set_position(0, 0);
            box->set_animation(0, kGiftIdle, true);
            // of_video_offer_check finds the box again by this name to play its opening.
            box->set_name(kGiftSkeletonName);
            spine_parent->add_child(box);
        }
    }
    track("n_video_finish_ad_dialog");
}

void PanelFinish::on_video_offer_play() {
    eng::Node* offer = TUI::of_find_by_name(owner, kOfferName);
    if (offer == nullptr) return;
    // With the buttons off, the player can't start a second video or close the offer while the
    // result is being polled. They come back on only if the video ends without a reward and
    // another can play.
    TUI::of_set_buttons_disabled(offer);
    g->of_video_play(kOfferPlacement);
    of_video_offer_check();
}

void PanelFinish::on_video_offer_close() {
    if (eng::Node* offer = TUI::of_find_by_name(owner, kOfferName)) offer->remove_from_parent(true);
    of_init_ui();
}

void PanelFinish::of_video_offer_check() {
    PlayerItems* items = holdings();
    if (items == nullptr) return;
    // A video still marked as playing after more than 30 seconds is turned into a rewarded one.
    // The branches below then pay it out in this same call.
    if (items->video_state == PlayerItems::kVideoPlaying &&
        static_cast<double>(eng::clock().wall_seconds()) - items->video_start_time > kVideoTrustSeconds)
        items->video_state = PlayerItems::kVideoRewarded;
    // Each check schedules at most one further check, so a single polling chain runs per video.
    if (items->video_state == PlayerItems::kVideoPlaying) {
        run_later(kVideoPollSeconds, [this] { of_video_offer_check(); });
        return;
    }

    // Looked up afresh on each check, since the offer may have been removed between polls. Without
    // it there is nothing to reward on, and the flow moves to the result.
    eng::Node* offer = TUI::of_find_by_name(owner, kOfferName);
    if (offer == nullptr) {
        of_init_ui();
        return;
    }
    if (items->video_state == PlayerItems::kVideoRewarded) {
        if (auto* box = eng::as<skel::SkeletonNode>(TUI::of_find_by_name(offer, kGiftSkeletonName)))
            box->set_animation(0, kGiftOpen, false);
        if (eng::Node* spot = TUI::of_find_by_name(offer, kNodeGiftEffect))
            TUI::of_create_movie_by_csb_once(spot, kGiftEffect, 0, 0, 1, 1);
        g->play_sound(kSoundGiftBoxShow);
        // From here the timeline is: the offer removed at 0.2 s, the award dialog pressed at 1.1
        // s, the result step at 2 s. The last runs on the game layer, so removing the offer
        // doesn't cancel it.
        offer->run_action(eng::sequence({eng::delay(kOfferGoneSeconds), eng::remove_self()}));
        // The coins are credited and saved before any of the delayed steps, so they don't depend
        // on the animations finishing. The award dialog's message only displays the amount.
        items->coins = sat::add(items->coins, kOfferCoins);
        items->of_save();
        g->message = std::string(DialogAward::kOnlyShowPrefix) + "coin_big," + std::to_string(kOfferCoins);
        run_later(kOfferResultDelay, [this] { of_init_ui(); });
        if (DialogAward* award = DialogAward::make(owner, kAwardZ, nullptr)) {
            // Pressed as if by the player: the award finishes and, having no listener,
            // closes itself.
            award->run_action(
                eng::sequence({eng::delay(kOfferAwardTouch), eng::call([award] { award->on_touch_box(); })}));
        }
        return;
    }
    // Ended without reward: the player may try again or close while a video can play.
    if (g->of_video_can_play(kOfferPlacement)) {
        TUI::of_set_buttons_enabled(offer);
        return;
    }
    offer->remove_from_parent(true);
    of_init_ui();
}

// ---- the result step ----

void PanelFinish::of_init_ui() {
    // Several paths lead here: the constructor, closing the offer, a failed video and the delayed
    // step after a reward. The flag lets just the first one through, so the counters below rise
    // once per level end.
    if (result_started_ || g == nullptr) return;
    result_started_ = true;
    if (owner != nullptr) {
        // The nodes are hidden, not removed, and each link is checked because a panel may lack its
        // root.
        if (owner->panel_game && owner->panel_game->board_root) owner->panel_game->board_root->set_visible(false);
        if (owner->panel_up && owner->panel_up->root) owner->panel_up->root->set_visible(false);
        if (owner->panel_down && owner->panel_down->panel) owner->panel_down->panel->set_visible(false);
    }
    // Asked again from the targets instead of reading `passed`, and kept in a local so that the
    // tracker and the daily task use the same result as the dialog.
    const bool won = level_passed();
    if (won) {
        of_show_succ();
        if (g->event_tracker) g->event_tracker->of_track_level_succ();
    } else {
        of_show_fail_dialog();
        if (g->music_on) eng::audio().play_music(kMusicFail, false);
        if (g->event_tracker) g->event_tracker->of_track_level_fail();
    }
    // The counters add up: a won level with 3 stars raises played, won and three-star wins; a lost
    // one raises played alone.
    if (DailyTask* task = g->daily_task.get()) {
        task->of_add_played();
        if (won) {
            task->of_add_won();
            if (g->level_targets->stars == 3) task->of_add_three_star_win();
        }
    }
}
