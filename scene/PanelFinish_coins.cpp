// PanelFinish: next and menu of the success dialog, the coins doubled by a video with their
// count-up, and the coin flights from the dialog to the wallet label.
#include <string>

#include "base/SaturatingMath.h"
#include "base/TF.h"
#include "board/BoardEffects.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/TextBMFont.h"
#include "scene/PanelFinish.h"
#include "scene/SceneDialogs.h"

namespace {

constexpr float kCollectScale = 0.5f;
constexpr int kCountUpEffectZ = 100;
constexpr int kLandingEffectZ = 1;

}  // namespace

// ---- next and menu ----

void PanelFinish::on_next() {
    // The buttons are switched off before the check below, so even a call that is turned away
    // leaves the double and open-box buttons disabled.
    TUI::of_find_by_name_set_enable(result_dialog, kButtonDouble, false);
    TUI::of_find_by_name_set_enable(result_dialog, kButtonOpenBox, false);
    TUI::of_hide_allchildren(result_dialog, kButtonDouble);
    // double_running blocks the flights while the doubled amount is still unsettled.
    // of_double_check and of_play_coin_count_up clear it before they call or schedule on_next.
    if (double_running || next_pressed) return;
    next_pressed = true;
    g->play_sound(scene_dialogs::kSoundButtonClicked);
    TUI::of_find_by_name_set_visible(result_dialog, kTextContinue, false);
    // With no coins there is no landing to trigger on_next_do, so it is called directly.
    if (level_coins <= 0)
        on_next_do();
    else
        of_play_coin_fly_all();
    of_request_fail_ad();
}

void PanelFinish::on_menu() {
    of_request_fail_ad();
    g->play_sound(scene_dialogs::kSoundButtonClicked);
    // The answer comes after the request and the click, because the layer may release the level
    // during it. What follows may use the hub but no node.
    of_answer(ACTION_FINISH_MENU);
    if (g != nullptr) g->of_track_function("n_event_finish_close_button");
}

// ---- the coins doubled ----

void PanelFinish::on_double() {
    if (next_pressed || double_started) return;
    // double_started stays set for good, allowing one attempt per dialog; double_running covers
    // just the time until the amount is settled.
    double_started = true;
    double_running = true;
    for (const char* name : {kButtonDouble, kButtonNext, kButtonOpenBox})
        TUI::of_find_by_name_set_enable(result_dialog, name, false);
    TUI::of_hide_allchildren(result_dialog, kButtonDouble);
    TUI::of_find_by_name_set_visible(result_dialog, kTextContinue, false);
    g->of_video_play(kDoublePlacement);
    g->play_sound(kSoundBuyMagic);
    of_double_check();
}

void PanelFinish::of_double_check() {
    PlayerItems* items = g != nullptr ? g->player_items.get() : nullptr;
    if (items == nullptr) return;
    if (items->video_state == PlayerItems::kVideoPlaying &&
        static_cast<double>(eng::clock().wall_seconds()) - items->video_start_time > kVideoTrustSeconds)
        items->video_state = PlayerItems::kVideoRewarded;
    if (items->video_state == PlayerItems::kVideoRewarded) {
        // The wallet gets the second helping at once and is saved; the count-up is display only.
        // With 20 coins shown, the wallet rises by 20 here, then level_coins climbs from 20 to 40
        // in 20 steps.
        items->coins = sat::add(items->coins, level_coins);
        items->of_save();
        TUI::of_find_by_name_textbmfont_set_text(result_dialog, kLabelCoinAward, std::to_string(level_coins));
        // Copied now because each count-up step raises level_coins, which would otherwise move the
        // goal along with it.
        const std::int64_t steps = level_coins;
        run_later(kCountUpPause, [this, steps] { of_play_coin_count_up(steps); });
        g->play_sound(kSoundBuyMagic);
    } else if (items->video_state == PlayerItems::kVideoPlaying) {
        run_later(kVideoPollSeconds, [this] { of_double_check(); });
    } else {
        // The video ended without a reward: the flow goes on with the single amount. The flag must
        // be cleared first, or on_next would return without starting the flights.
        double_running = false;
        on_next();
    }
}

// Adds one coin per call and schedules the next with one step fewer. level_coins grows along with
// the label, so the flights that follow carry the doubled total.
void PanelFinish::of_play_coin_count_up(std::int64_t steps) {
    level_coins = sat::add(level_coins, std::int64_t{1});
    eng::Node* label = TUI::of_find_by_name(result_dialog, kLabelCoinAward);
    if (auto* text = eng::as<eng::ui::TextBMFont>(label)) text->set_text(std::to_string(level_coins));
    eng::Node* frame = label != nullptr ? label->parent() : nullptr;
    if (frame != nullptr && frame->parent() != nullptr)
        TUI::of_create_movie_by_csb_once(frame->parent(), kCollectEffect, frame->position().x, frame->position().y,
                                         kCountUpEffectZ, kCollectScale);
    g->play_sound(kSoundCoinAdd);
    if (steps > 1) {
        run_later(kCountUpStep, [this, steps] { of_play_coin_count_up(steps - 1); });
        return;
    }
    // Cleared before the pause, so the on_next half a second later passes its check.
    double_running = false;
    run_later(kNextAfterCountUp, [this] { on_next(); });
}

// ---- the flights to the wallet ----

void PanelFinish::of_play_coin_fly_all() {
    // The split is taken once, before any coin lands and lowers level_coins. For 100 coins, ten
    // flights of 10 start at 0.1 s, 0.2 s and so on up to 1.0 s.
    const std::vector<std::int64_t> flights = of_coin_flights(level_coins);
    for (std::size_t k = 0; k < flights.size(); ++k) {
        const std::int64_t amount = flights[k];
        run_later(static_cast<double>(k + 1) * kFlightGap, [this, amount] { of_play_add_coin_begin(amount); });
    }
}

void PanelFinish::of_play_add_coin_begin(std::int64_t amount) {
    eng::Node* landing = in_result(kNodeCoinEffect);
    eng::Node* coin = in_result(kCoin);
    if (landing == nullptr || coin == nullptr || coin->parent() == nullptr) {
        // Nothing to fly between: the coins land at once, so the road goes on.
        of_play_add_coin_end(amount);
        return;
    }
    // The coin and the landing node have different parents, so the start point goes through world
    // space into the landing node's own space, where the target is its origin.
    const eng::Vec2 from = landing->to_node_space(coin->parent()->to_world_space(coin->position()));
    BoardEffects::of_play_coin_add_one(landing, from, {0, 0},
                                       eng::call(guarded([this, amount] { of_play_add_coin_end(amount); })), false);
    auto* label = eng::as<eng::ui::TextBMFont>(in_result(kLabelCoinAward));
    // The dialog's label falls at take-off while level_coins falls at landing, so the remainder is
    // read from the label's text. With 30 shown and 10 leaving, it becomes 20; when nothing is
    // left, the coin picture is hidden instead.
    const std::int64_t left = sat::sub(label != nullptr ? TF::leading_long(label->text()) : 0, amount);
    if (left <= 0)
        coin->set_visible(false);
    else if (label != nullptr)
        label->set_text(std::to_string(left));
}

void PanelFinish::of_play_add_coin_end(std::int64_t amount) {
    flights_arrived = sat::add(flights_arrived, std::int64_t{1});
    // Lowered before the refresh, because the wallet label shows the wallet minus level_coins.
    // With 520 in the wallet and 100 still shown it reads 420, and a landing of 10 makes it 430.
    level_coins = sat::sub(level_coins, amount);
    of_refresh_coin_label();
    if (eng::Node* landing = in_result(kNodeCoinEffect))
        TUI::of_create_movie_by_csb_once(landing, kCollectEffect, 0, 0, kLandingEffectZ, kCollectScale);
    // The flights sum to the starting level_coins, so the last landing is the one that reaches
    // zero and starts the follow-ups.
    if (level_coins < 1) run_later(kFollowUpAfterLastCoin, [this] { on_next_do(); });
    if (flights_arrived == 1) g->play_sound(kSoundCoinAddMuch);
}
