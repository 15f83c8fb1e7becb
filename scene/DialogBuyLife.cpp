/*
 * Sells a full set of lives for coins and keeps its display current while open. A refresh that
 * re-arms itself redraws the count, the time and the buttons, and a purchase tests the same
 * fullness again before it takes coins. Both ways out set the closing flag before they close,
 * which ends the refresh and makes later clicks do nothing.
 */
#include "scene/DialogBuyLife.h"

#include <string>

#include "core/EventTracker.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "scene/SceneDialogs.h"

namespace {

// A non-null result also means that g is set, so callers that check it use g without a test of
// their own.
PlayerItems* items() { return g != nullptr ? g->player_items.get() : nullptr; }

}  // namespace

DialogBuyLife* DialogBuyLife::make(eng::Layer* parent, int z, DialogListener* listener) {
    return DialogBase::make_dialog<DialogBuyLife>(parent, z, listener);
}

DialogBuyLife::~DialogBuyLife() = default;

bool DialogBuyLife::of_init_ui() {
    closing = false;
    if (!scene_dialogs::open_layout(*this, kLayout, kOpeningEndFrame, kClosingFrame)) {
        scene_dialogs::give_way(this, [this] { on_close(); });
        return true;
    }
    scene_dialogs::hook_button(root_node, kButtonClose, [this] { on_close(); });
    scene_dialogs::hook_button(root_node, kButtonCloseUnneeded, [this] { on_close(); });
    scene_dialogs::hook_button(root_node, kButtonBuy, [this] { on_buy(); });
    scene_dialogs::turn_sunlight(root_node);
    of_timing();
    return true;
}

bool DialogBuyLife::lives_full() const {
    const PlayerItems* holdings = items();
    return holdings == nullptr || holdings->lives >= holdings->max_lives || holdings->is_life_unlimited();
}

void DialogBuyLife::of_timing() {
    // Closing disables the buttons; a refresh must not enable the buy button again.
    if (closing) return;
    // Armed before the holdings are looked up, so the refresh goes on even while there are none.
    run_action(eng::sequence({eng::delay(kRefreshSeconds), eng::call([this] { of_timing(); })}));
    PlayerItems* holdings = items();
    if (holdings == nullptr) return;
    // Refilled before anything is read, so the fullness test and the count label see the lives
    // earned up to now.
    holdings->of_refill_lives();
    const bool unlimited = holdings->is_life_unlimited();
    const bool full = lives_full();

    TUI::of_find_by_name_set_visible(root_node, kTextUnlimited, unlimited);
    TUI::of_find_by_name_set_visible(root_node, kButtonCloseUnneeded, full);
    TUI::of_find_by_name_set_visible(root_node, kTextUnneeded, full);
    TUI::of_find_by_name_set_visible(root_node, kTextNextLife, !full);
    TUI::of_find_by_name_set_enable(root_node, kButtonBuy, !full);
    TUI::of_find_by_name_textbmfont_set_text(root_node, kLabelLifeCount,
                                             unlimited ? std::string("T") : std::to_string(holdings->lives));
    TUI::of_find_by_name_textbmfont_set_text(root_node, kLabelLifeTime,
                                             holdings->of_get_life_second_string(g->language));
}

void DialogBuyLife::on_buy() {
    PlayerItems* holdings = items();
    if (closing || holdings == nullptr || holdings->coins < kPrice) return;
    // Lives may have filled up by time since the last refresh: nothing to buy then.
    holdings->of_refill_lives();
    if (lives_full()) return;
    // With 1000 coins and 2 of 5 lives, the player ends with 100 coins and 5 lives; both change
    // before the one save, so it records them together.
    holdings->coins -= kPrice;
    holdings->lives = holdings->max_lives;
    holdings->of_refill_lives();  // at full lives the refill timer starts again from now
    holdings->of_save();
    closing = true;
    of_close();
    g->play_sound(scene_dialogs::kSoundButtonClicked);
    if (g->event_tracker != nullptr) g->event_tracker->of_track_money1_use("buy_life", 1, kPrice);
}

void DialogBuyLife::on_close() {
    if (closing) return;
    closing = true;
    of_close();
    if (g != nullptr) g->play_sound(scene_dialogs::kSoundButtonClicked);
}
