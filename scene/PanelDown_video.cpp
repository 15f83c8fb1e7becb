// PanelDown: the video gift box and its poll.
#include "base/SaturatingMath.h"
#include "board/PanelGame.h"
#include "core/EventTracker.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ui/Button.h"
#include "scene/DialogAward.h"
#include "scene/LayerGame.h"
#include "scene/PanelDown.h"

void PanelDown::on_video_box() {
    eng::Node* button = TUI::of_find_by_name(panel, kVideoBoxButton);
    if (auto* b = eng::as<eng::ui::Button>(button)) b->set_enabled(false);
    if (owner != nullptr && owner->panel_game) owner->panel_game->video_box_ready = false;
    if (g != nullptr) g->of_video_play(kVideoPlacement);
    of_video_box_check();
}

void PanelDown::of_video_box_check() {
    PlayerItems* holdings = g != nullptr ? g->player_items.get() : nullptr;
    if (holdings == nullptr) return;
    if (holdings->video_state == PlayerItems::kVideoPlaying &&
        static_cast<double>(eng::clock().wall_seconds()) - holdings->video_start_time > kVideoRewardAfter)
        holdings->video_state = PlayerItems::kVideoRewarded;

    if (holdings->video_state == PlayerItems::kVideoPlaying) {
        if (panel != nullptr)
            panel->run_action(eng::sequence(
                {eng::delay(kVideoPollSeconds), eng::call(guarded([this] { of_video_box_check(); }))}));
        return;
    }

    eng::Node* button = TUI::of_find_by_name(panel, kVideoBoxButton);
    PanelGame* board = owner != nullptr ? owner->panel_game.get() : nullptr;
    if (holdings->video_state == PlayerItems::kVideoRewarded) {
        if (board != nullptr && board->bonus_mode) {
            // The level is already won: no gift to drop, coins instead.
            holdings->coins = sat::add(holdings->coins, static_cast<std::int64_t>(kVideoBonusCoins));
            holdings->of_save();
            DialogAward::open(owner, kAwardDialogZ, nullptr, kVideoBonusAward, DialogAward::Grant::already_granted);
            TUI::of_node_set_visible(button, false);
        } else {
            if (board != nullptr) {
                // The gift special drops at the end of the turn; a quiet board starts a turn.
                board->gift_box_pending = true;
                if (!board->input_locked) board->do_clear(0);
            }
            if (g->event_tracker) g->event_tracker->of_add_magic_used(kGiftToolUsed);
        }
        return;
    }

    // The video did not pay: the box stays on offer while another video can play.
    TUI::of_node_set_visible(button, g->of_video_can_play(kVideoPlacement));
    if (auto* b = eng::as<eng::ui::Button>(button)) b->set_enabled(true);
}
