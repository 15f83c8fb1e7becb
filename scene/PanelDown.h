#pragma once
// PanelDown: the lower part of the game layer's layout during a level: the buttons of the
// three in-level boosters ("hammer", "bomb", "same"), the charge bar that fills as the
// player makes specials, and the rewarded-video gift box button.
//
// A plain object (no base, no virtual operations) that the game layer makes with `new` when
// the level scene is built and deletes when it releases the level; its nodes belong to the
// layer's layout, under "node_panel_down". The board reaches it only through the game layer
// (BoardHost: of_refresh_panel_down after a booster was used, of_refresh_charge_bar when the
// charge changed); the game layer refreshes it after a booster purchase.
//
// Boosters. Each booster's MagicTool record (PlayerItems) takes its node of this panel as
// its button (kind 1, in-level) and shows its state there. A tap on a booster button is
// ignored while the board is locked, while the game could not pause (unless a tutorial step
// asks for a booster), and on any booster but the one a tutorial step asks for. A booster the
// player owns none of opens the purchase dialog (DialogBuyMagic, the booster's name in the
// hub's `message`) on the game layer at z 900 with the layer as listener, and switches the
// layer's input off until the dialog answers; an owned one becomes the one selected (a tap
// on the selected one unselects it and empties the board's touch selection). The board then
// uses the selected booster on the next tapped cell.
//
// Charge bar. A radial fill of charge_count / charge_need (capped at 100 %), eased in 0.2 s,
// with a marker turned to the same fraction of a full turn and hidden at 0 %, and the "full"
// effect shown from a full bar on. With no charge bar in the level its node is hidden; with a
// need of 0 or less the bar is never refreshed. The icon of what a full bar gives is made
// here, hidden; the board shows and animates it.
//
// Video gift box. The button starts disabled with its gift-box skeleton hidden; the board
// enables it when its gift box arrives. A press disables it and plays a rewarded video
// ("n_video_gaming_box"), polled every 0.1 s (an action on the panel's node, so it ends with
// the layout); a video still playing 30 s after it started counts as watched. Watched during
// the success bonus: 100 coins, shown by the award dialog, and the button hides. Watched
// during play: the board drops its gift at the end of the turn (a clear step starts at once
// when the board is quiet), and the button stays disabled. Not watched: the button shows
// again, enabled, when another video can play.
//
// Implementation split by role:
//   PanelDown.cpp         construction and the booster buttons
//   PanelDown_charge.cpp  the charge bar
//   PanelDown_video.cpp   the video gift box and its poll
#include <memory>
#include <string>

namespace eng {
class Node;
class ProgressTimer;
}  // namespace eng

class LayerGame;

class PanelDown {
public:
    // ---- layout names ----
    static constexpr const char* kPanelName = "node_panel_down";
    static constexpr const char* kBoosterNames[3] = {"hammer", "bomb", "same"};
    static constexpr const char* kBoosterNodes[3] = {"node_magic_hammer", "node_magic_bomb", "node_magic_same"};
    static constexpr const char* kBoosterTouch = "button_magic_for_touch";
    static constexpr const char* kChargeNode = "node_charge_down";
    static constexpr const char* kFireNode = "node_fire_progress";
    static constexpr const char* kChargeToolNode = "node_tool";
    static constexpr const char* kChargeBarNode = "node_bar";
    static constexpr const char* kChargeBarDemo = "sp_charge_progressbar_demo";
    static constexpr const char* kChargeEffectNode = "node_effect";
    static constexpr const char* kVideoBoxButton = "button_video_box_gaming";
    static constexpr const char* kVideoBoxSpineParent = "node_spine_parent";

    // ---- boosters ----
    static constexpr int kBuyDialogZ = 900;
    static constexpr const char* kSoundButton = "quillopaz_sound/sound_button_clicked.mp3";

    // ---- the charge bar ----
    static constexpr const char* kChargeFrameLayout = "csb/tessarune_ui_2021/ui_charge_frame_down.csb";
    static constexpr const char* kIdleEffect = "csb/tessarune_effect_2021/eff_juneng_daiji.csb";
    static constexpr float kIdleEffectScale = 0.3f;
    static constexpr const char* kFullEffect = "csb/tessarune_effect_2021/eff_juneng_fly.csb";
    static constexpr float kFullEffectScale = 0.38f;
    static constexpr const char* kFullEffectName = "juneng_effect_full";
    static constexpr const char* kChargeToolIcon = "charge_tool_tov_down";
    static constexpr int kChargeToolWheel = 7;  // what an unknown charge tool becomes
    static constexpr int kChargeBarTag = 88001;
    static constexpr int kFireTurnTag = 88002;
    static constexpr double kChargeBarSeconds = 0.2;

    // ---- the video gift box ----
    static constexpr const char* kVideoPlacement = "n_video_gaming_box";
    static constexpr const char* kGiftBoxSkeleton = "spine/ad/lihe.skel";
    static constexpr const char* kGiftBoxAtlas = "spine/ad/lihe.atlas";
    static constexpr const char* kGiftBoxAnimation = "act_normal";
    static constexpr const char* kGiftBoxName = "spine_lihe_panel_down";
    static constexpr double kVideoPollSeconds = 0.1;
    static constexpr double kVideoRewardAfter = 30;  // seconds of a video still playing
    static constexpr int kVideoBonusCoins = 100;
    static constexpr const char* kVideoBonusAward = "coin_big,100";
    static constexpr int kAwardDialogZ = 999;
    static constexpr const char* kGiftToolUsed = "ad_gaming_box_tool";

    // The sprite frame of what a full charge bar gives: 1 "row" + c, 2 "col" + c, 4 "bomb" + c,
    // 5 "same", 6 "fish" + c (".png"); any other tool the wheel.
    static std::string charge_tool_frame(int tool, int colour);

    // Stores the owner, runs of_init, then of_refresh.
    explicit PanelDown(LayerGame* owner);
    // Takes the booster records' buttons back from this panel's nodes (the layout goes with
    // the level; a record must not keep pointing into it).
    ~PanelDown();
    PanelDown(const PanelDown&) = delete;
    PanelDown& operator=(const PanelDown&) = delete;

    // ==== construction and the booster buttons (PanelDown.cpp) ====

    // Finds the panel; the boosters take their buttons; the charge bar; the video button,
    // disabled, with its hidden gift box.
    void of_init();
    // The three booster buttons and the charge bar show the holdings. Called by the game
    // layer after a purchase and by the board after a booster was used.
    void of_refresh();
    // A booster button was tapped.
    void on_magic(const std::string& name);

    // ==== the charge bar (PanelDown_charge.cpp) ====

    // The bar's frame animation, the icon of what a full bar gives (hidden), the fill, the
    // idle and full effects; then of_refresh_charge_bar.
    void of_init_charge_bar();
    // The fill, the marker and the full effect follow the charge value. Called by the board
    // when the charge changes.
    void of_refresh_charge_bar();

    // ==== the video gift box (PanelDown_video.cpp) ====

    // "button_video_box_gaming": disables itself and plays the video.
    void on_video_box();
    // Runs at once and every 0.1 s while the video plays, then hands out the reward.
    void of_video_box_check();

    // ---- fields ----
    LayerGame* owner = nullptr;                  // the game layer (not owned)
    eng::Node* panel = nullptr;                  // "node_panel_down"
    eng::ProgressTimer* charge_timer = nullptr;  // the charge bar's fill
    eng::Node* fire_marker = nullptr;            // "node_fire_progress"

private:
    // `fn` made safe for a callback of the layout's nodes: it does nothing once the panel is
    // deleted.
    template <typename Fn>
    auto guarded(Fn fn) const {
        return [alive = std::weak_ptr<const PanelDown*>(alive_), fn = std::move(fn)] {
            if (!alive.expired()) fn();
        };
    }
    eng::Node* booster_nodes_[3] = {nullptr, nullptr, nullptr};
    std::shared_ptr<const PanelDown*> alive_;
};
