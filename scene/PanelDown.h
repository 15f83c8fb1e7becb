#pragma once
// PanelDown: the lower part of the game layer's layout during a level: the buttons of the
// three in-level boosters ("hammer", "bomb", "same"), the charge bar that fills as the
// player makes specials, and the rewarded-video gift box button.
//
// A plain object (no base, no virtual operations) that the game layer makes with `new` when
// the level scene is built and deletes when it releases the level; its nodes belong to the
// layer's layout, under "node_panel_down". The board reaches it only through the game layer
// (BoardHost: of_refresh_panel_down, of_refresh_charge_bar); the game layer refreshes it
// after a booster purchase and after a continue.
//
// SHELL. The constructor finds "node_panel_down"; every operation has the signature its
// callers use and an empty body, which the lower-panel work fills (booster buttons and their
// selection, the purchase dialog for a booster the player has none of, the charge bar, the
// video gift box and its poll).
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

    // Stores the owner, runs of_init, then of_refresh.
    explicit PanelDown(LayerGame* owner);
    // Does nothing (the nodes belong to the layout).
    ~PanelDown();
    PanelDown(const PanelDown&) = delete;
    PanelDown& operator=(const PanelDown&) = delete;

    // Finds "node_panel_down". (Shell: the booster buttons, the charge bar and the video
    // button come with the lower panel.)
    void of_init();
    void of_init_charge_bar();
    // The three booster buttons and the charge bar show the holdings. (Shell: empty.)
    void of_refresh();
    // The charge bar follows the charge value. (Shell: empty.)
    void of_refresh_charge_bar();
    // A booster button was touched. (Shell: empty.)
    void on_magic(const std::string& name);
    // The video gift box button, and its poll every 0.1 s while the video plays. (Shell:
    // empty.)
    void on_video_box();
    void of_video_box_check();

    // ---- fields ----
    LayerGame* owner = nullptr;                  // the game layer (not owned)
    eng::Node* panel = nullptr;                  // "node_panel_down"
    eng::ProgressTimer* charge_timer = nullptr;  // the charge bar's fill
    eng::Node* fire_marker = nullptr;            // "node_fire_progress"
};
