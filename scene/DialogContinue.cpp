/*
 * Runs the offer shown after a lost level, from pricing to one final outcome. of_init_ui fixes the
 * prices, gift and fail reason, then wires the buttons; a paid continue passes through on_wait
 * before it reports, while a paid jump and a give-up report at once. The flag busy is the gate
 * between these paths: whichever sets it first wins, and the others return early. The video for
 * free coins runs beside them by polling the shared holdings, and stops once busy is set.
 */
#include "scene/DialogContinue.h"

#include "core/EventTracker.h"
#include "core/PlayerItems.h"
#include "base/SaturatingMath.h"
#include "base/TF.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/TreasureStreak.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "scene/DialogAward.h"
#include "scene/EventDialogs.h"
#include "scene/SceneDialogs.h"

namespace {

constexpr double kVideoPollSeconds = 0.1;
// A video still playing this long after it started counts as watched.
constexpr double kVideoRewardAfter = 30;

// The title and the icon of what a continue brings, by fail reason.
struct ReasonFaces {
    const char* reason;
    const char* title;
    const char* icon;
};
constexpr ReasonFaces kReasonFaces[] = {
    {DialogContinue::kReasonMovesOut, "sp_title_outmove", "sp_coin_5m"},
    {DialogContinue::kReasonTimeOut, "sp_title_outtime", "sp_coin_20s"},
    {DialogContinue::kReasonBugEscape, "sp_title_bug_escape", "sp_coin_killbug"},
};

PlayerItems* items() { return g != nullptr ? g->player_items.get() : nullptr; }

void track(const char* name) {
    if (g != nullptr) g->of_track_function(name);
}

bool streak_runs() { return g != nullptr && g->treasure_streak != nullptr && g->treasure_streak->of_get_tier() >= 1; }

}  // namespace

// The purchase history matters only below a count of 2. With count 1, a continue bought earlier
// and no jump bought, the result is 900, 1500 and no gift; with count 2 the same history gives
// 1200, 2400 and the bomb. A count of 0, used when there is no hub, is priced like the first
// opening.
DialogContinue::Prices DialogContinue::of_prices(int continue_count, bool continue_bought_before,
                                                 bool jump_bought_before) {
    if (continue_count >= 3) return {1500, 3000, kGiftBomb};
    if (continue_count == 2) return {1200, 2400, kGiftBomb};
    return {continue_bought_before ? 900 : 600, jump_bought_before ? 1800 : 1500, ""};
}

DialogContinue* DialogContinue::make(eng::Layer* parent, int z, DialogListener* listener) {
    return DialogBase::make_dialog<DialogContinue>(parent, z, listener);
}

DialogContinue::~DialogContinue() = default;

bool DialogContinue::of_init_ui() {
    busy = false;
    const Prices prices = of_prices(g != nullptr ? g->continue_count : 0, !TF::read_string(kContinueBoughtFile).empty(),
                                    !TF::read_string(kJumpBoughtFile).empty());
    continue_price = prices.continue_price;
    jump_price = prices.jump_price;
    gift = prices.gift;
    fail_reason = g != nullptr ? g->message : std::string();

    if (!scene_dialogs::open_layout(*this, kLayout, kOpeningEndFrame, kClosingFrame)) {
        // Nothing to press: the level is given up rather than left waiting for good.
        busy = true;
        scene_dialogs::give_way(this, [this] { of_give_up(); });
        // True although no layout was loaded: a failed init would make the factory return null,
        // and the give-up would never reach the listener.
        return true;
    }
    root_node->set_name(kRootName);

    scene_dialogs::hook_button(root_node, kButtonClose, [this] { on_close(); });
    scene_dialogs::hook_button(root_node, kButtonFreeCoins, [this] { on_free_coins(); });
    const bool video = g != nullptr && g->of_video_can_play(kVideoPlacement);
    TUI::of_find_by_name_set_visible(root_node, kButtonFreeCoins, video);
    if (video) track("n_video_goon_freecoin_show");
    TUI::of_find_by_name_set_visible(root_node, kButtonVideoContinue, false);
    scene_dialogs::hook_button(root_node, kButtonCoinContinue, [this] { on_coin_continue(); });
    TUI::of_find_by_name_set_visible(root_node, kButtonCoinContinue, true);
    scene_dialogs::hook_button(root_node, kButtonJump, [this] { on_jump(); });

    TUI::of_find_by_name_textbmfont_set_text(TUI::of_find_by_name(root_node, kButtonCoinContinue), kLabelContinuePrice,
                                             std::to_string(continue_price));
    TUI::of_find_by_name_textbmfont_set_text(TUI::of_find_by_name(root_node, kButtonJump), kLabelJumpPrice,
                                             std::to_string(jump_price));
    // Each pair is set both ways, shown or hidden, so an unknown reason hides all of them whatever
    // the layout had visible.
    for (const ReasonFaces& faces : kReasonFaces) {
        TUI::of_find_by_name_set_visible(root_node, faces.title, fail_reason == faces.reason);
        TUI::of_find_by_name_set_visible(root_node, faces.icon, fail_reason == faces.reason);
    }
    TUI::of_find_by_name_set_visible(root_node, kGiftNode, gift == kGiftBomb);
    scene_dialogs::turn_sunlight(root_node);
    track("n_event_goon_dialog");
    return true;
}

// ---- paying ----

bool DialogContinue::pay(std::int64_t price) {
    // Either takes the full price and saves, or changes nothing and returns false. A true result
    // also means that g is set, which the callers rely on when they use it unchecked afterwards.
    PlayerItems* holdings = items();
    if (holdings == nullptr || holdings->coins < price) return false;
    holdings->coins = sat::sub(holdings->coins, price);
    holdings->of_save();
    return true;
}

void DialogContinue::on_coin_continue() {
    if (busy) return;
    track("n_event_goon_coin_click");
    if (!pay(continue_price)) return;
    track("n_event_goon_coin_done");
    if (g->event_tracker != nullptr) {
        g->event_tracker->of_track_money1_use("goon_coin", 1, continue_price);
        g->event_tracker->of_add_magic_used("goon_coin");
    }
    TF::write_string(kContinueBoughtFile, "true");
    // Set before the wait starts, so that no second press can pay again or jump during the half
    // second before the report.
    busy = true;
    on_wait();
    g->play_sound(scene_dialogs::kSoundButtonClicked);
}

void DialogContinue::on_wait() {
    PlayerItems* holdings = items();
    if (holdings == nullptr) return;
    // The first pass sets the flag and schedules the second, which finds it at 1 and goes on to
    // report. The flag lives in the holdings, not in the dialog, so a call that already finds it
    // at 1 reports without waiting.
    if (holdings->continue_wait < 1) {
        holdings->continue_wait = 1;
        run_action(eng::sequence({eng::delay(kGoDelay), eng::call([this] { on_wait(); })}));
        return;
    }
    holdings->continue_wait = 0;
    holdings->of_save();
    // Replaces the fail reason in the hub's message, and must come before the report because the
    // listener reads the gift from there. The dialog keeps its own copy in fail_reason.
    if (g != nullptr) g->message = gift;
    report(ACTION_CONTINUE_GO);
}

void DialogContinue::on_jump() {
    if (busy) return;
    track("n_event_goon_jump_click");
    if (!pay(jump_price)) return;
    track("n_event_goon_jump_done");
    TF::write_string(kJumpBoughtFile, "true");
    if (g->event_tracker != nullptr) {
        g->event_tracker->of_track_money1_use("goon_jump", 1, jump_price);
        g->event_tracker->of_add_magic_used("goon_jump");
    }
    busy = true;
    report(ACTION_CONTINUE_JUMP);
}

// ---- the free coins ----

void DialogContinue::on_free_coins() {
    if (busy) return;
    // Hidden before the video is tried, so the offer is used up by the press even if no video can
    // play any more.
    TUI::of_find_by_name_set_visible(root_node, kButtonFreeCoins, false);
    if (g != nullptr && g->of_video_can_play(kVideoPlacement)) {
        g->of_video_play(kVideoPlacement);
        of_poll_video_coins();
    }
}

void DialogContinue::of_poll_video_coins() {
    PlayerItems* holdings = items();
    // Polling ends here once an outcome is under way, so a video that finishes after that adds no
    // coins through this dialog.
    if (busy || holdings == nullptr) return;
    if (holdings->video_state == PlayerItems::kVideoPlaying &&
        static_cast<double>(eng::clock().wall_seconds()) - holdings->video_start_time > kVideoRewardAfter)
        holdings->video_state = PlayerItems::kVideoRewarded;

    // This branch schedules no further poll, so the coins are added once per video. They are saved
    // before the award opens, which is why the award is told that they are already granted.
    if (holdings->video_state == PlayerItems::kVideoRewarded) {
        holdings->coins = sat::add(holdings->coins, kVideoCoins);
        holdings->of_save();
        DialogAward::open(this, kAwardZ, nullptr, "coin_big," + std::to_string(kVideoCoins),
                          DialogAward::Grant::already_granted);
    } else if (holdings->video_state == PlayerItems::kVideoPlaying) {
        run_action(eng::sequence({eng::delay(kVideoPollSeconds), eng::call([this] { of_poll_video_coins(); })}));
    }
    // A video that ended without reward leaves the button hidden.
}

// ---- giving up ----

void DialogContinue::on_close() {
    if (busy) return;
    // When the warning opens, busy stays false and the decision moves to doDialogAction. A null
    // result means there is no warning to answer, and the code falls through to giving up.
    if (streak_runs() && event_dialogs().open_treasure_exit(this, kWarningZ, this) != nullptr) return;
    busy = true;
    of_give_up();
}

void DialogContinue::doDialogAction(DialogBase* dialog, DialogAction action) {
    if (dialog != nullptr) dialog->of_close();
    // The warning is closed whatever the answer was. The test of busy keeps a late answer from
    // giving up a level that already has an outcome.
    if (action != ACTION_TREASURE_EXIT_YES || busy) return;
    TUI::of_find_by_name_set_visible(this, kRootName, false);
    busy = true;
    of_give_up();
}

void DialogContinue::of_give_up() {
    // The listener may close the dialog during the report; this reference keeps the object alive
    // until the method returns.
    eng::RefPtr<eng::Node> keep(this);
    report(ACTION_CONTINUE_GIVE_UP);
    if (g != nullptr) g->play_sound(scene_dialogs::kSoundButtonClicked);
}

void DialogContinue::report(DialogAction action) {
    eng::RefPtr<eng::Node> keep(this);
    scene_dialogs::report(*this, action);
}
