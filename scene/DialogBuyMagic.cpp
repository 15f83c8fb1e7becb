/*
 * Sells packs of one booster for the player's coins. of_init_ui copies the booster name from the
 * hub's message and takes price and pack size from the matching record; on_buy_magic later charges
 * those stored values, looks the record up again, and reports the purchase before it plays the
 * effect. The holdings are reached through the hub g, so a purchase changes them in place and then
 * saves them.
 */
#include "scene/DialogBuyMagic.h"

#include "core/EventTracker.h"
#include "core/MagicTool.h"
#include "core/PlayerItems.h"
#include "base/SaturatingMath.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "scene/EmbeddedTopBar.h"
#include "scene/SceneDialogs.h"

namespace {

constexpr double kCountJumpSeconds = 0.3;
constexpr float kCountJumpHeight = 20;

PlayerItems* items() { return g != nullptr ? g->player_items.get() : nullptr; }

}  // namespace

DialogBuyMagic* DialogBuyMagic::make(eng::Layer* parent, int z, DialogListener* listener) {
    return DialogBase::make_dialog<DialogBuyMagic>(parent, z, listener);
}

DialogBuyMagic::~DialogBuyMagic() = default;

// Looks the record up on every call instead of keeping a pointer. Null without a hub or holdings,
// so callers test the result.
MagicTool* DialogBuyMagic::record() const { return items() != nullptr ? items()->of_get_magic(magic_name) : nullptr; }

bool DialogBuyMagic::of_init_ui() {
    magic_name = g != nullptr ? g->message : std::string();
    MagicTool* tool = record();
    price = tool != nullptr ? tool->price : 0;
    pack_size = tool != nullptr ? tool->pack_size : 0;

    scene_dialogs::open_layout(*this, kLayout, kOpeningEndFrame, kClosingFrame);

    scene_dialogs::hook_button(root_node, kButtonClose, [this] { on_close(); });
    scene_dialogs::hook_button(root_node, kButtonBuy, [this] { on_buy_magic(); });

    // The icon of what is sold: the record's, which for a name no booster has is the first
    // booster's.
    if (items() != nullptr) {
        for (const auto& each : items()->magic_tools) {
            eng::Node* icon = TUI::of_find_by_name(root_node, kIconPrefix + each->name);
            if (icon != nullptr) icon->set_visible(each.get() == tool);
        }
    }
    TUI::of_find_by_name_textbmfont_set_text(root_node, kLabelPrice, std::to_string(price));
    scene_dialogs::turn_sunlight(root_node);

    EmbeddedTopBar::make(this, kTopBarZ, nullptr);
    return true;
}

void DialogBuyMagic::on_close() {
    if (g != nullptr) g->play_sound(scene_dialogs::kSoundButtonClicked);
    scene_dialogs::report(*this, ACTION_MAGIC_CLOSED);
}

void DialogBuyMagic::on_buy_magic() {
    PlayerItems* holdings = items();
    MagicTool* tool = record();
    // Coins equal to the price are enough: at a price of 300, a balance of 300 passes and ends at
    // 0, while 299 returns before anything changes. Passing this test also proves that g is set,
    // since items() reads the holdings through it.
    if (holdings == nullptr || tool == nullptr || holdings->coins < price) return;

    tool->count = sat::add(tool->count, pack_size);
    holdings->coins -= price;
    holdings->of_save();

    g->play_sound(kSoundBuy);
    if (g->event_tracker != nullptr) g->event_tracker->of_track_money1_use(magic_name, pack_size, price);

    // The listener may do anything from here; the dialog stays until this press is done.
    eng::RefPtr<eng::Node> keep(this);
    // Null is passed instead of this because a listener such as DialogLevelStart closes whatever
    // dialog it is handed.
    if (listener != nullptr) listener->doDialogAction(nullptr, ACTION_MAGIC_BOUGHT);

    // The record's own name is used, since magic_name may match no booster and the icon node is
    // named after the record.
    play_buy_effect(tool->name);
    if (eng::Node* count = TUI::of_find_by_name(root_node, kCountNode))
        count->run_action(eng::jump_by(kCountJumpSeconds, {0, 0}, kCountJumpHeight, 1));
}

void DialogBuyMagic::play_buy_effect(const std::string& tool_name) {
    eng::Node* icon = TUI::of_find_by_name(root_node, kIconPrefix + tool_name);
    if (icon == nullptr) return;
    // One glow under the icon at a time: a quick second purchase restarts it.
    if (eng::Node* earlier = TUI::of_find_by_name(this, kBelowEffectName)) earlier->remove_from_parent(true);
    const eng::Size size = icon->content_size();
    // Only the lower effect gets a name, so only that one is found and replaced by the next
    // purchase.
    if (eng::Node* below = TUI::of_create_movie_by_csb_once(icon, kBelowEffect, size.width / 2, size.height / 2, -1, 1))
        below->set_name(kBelowEffectName);
    TUI::of_create_movie_by_csb_once(icon, kAboveEffect, size.width / 2, size.height / 2, 1, 1);
}
