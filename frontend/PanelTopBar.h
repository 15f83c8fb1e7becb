#pragma once
// PanelTopBar: the information bar at the top of the level map. It shows the coins, the
// lives with the time to the next life ("T" while unlimited lives run), the time to the next
// free spin, the ranking race button with its time and score, the treasure streak button
// with its time, and the star award box with its progress; its buttons open the life
// purchase, the spin wheel, the race result, the treasure display, the award box and the
// photo album. It refreshes itself every 0.2 s for as long as it exists (it is removed with
// its host; it never closes itself).
//
// Opening:
//
//     PanelTopBar::make(map, 99, nullptr);            // the level map
//
// The level-start and booster purchase dialogs carry it as their coin bar through
// scene/EmbeddedTopBar.h (the front end registers PanelTopBar::make there at start-up), with
// its lower part "node_other" hidden and the name "panel_tov_coin".
//
// The bar is a dialog in form only: it does not count as an open dialog (the back key still
// works over it), plays no opening sound and keeps its own host and listener, so the dialog
// base's owner and listener stay empty.
//
// Answers. When a dialog it opened answers (spin wheel, race result, award), the bar closes
// a given sender, tells its own listener doDialogAction(null, ACTION_AWARD_DONE) (the
// level-start dialog refreshes its boosters), and refreshes.
//
// The award box. It shows the current step of the achievements' "star" list: the first
// passes counted from the step's start against what the step needs. When the step is
// reached the closed box gives way to the open button 1 s later (one swap queued at a time,
// dropped when the step is no longer reached by then); the open button pays only a reached,
// unclaimed step, once, and shows its reward in the award dialog with the touch-to-open box.
// With every step claimed the box is hidden.
//
// The race and treasure buttons take, in this order, the places the layout gives those two
// buttons, recorded once at set-up: a lone treasure button stands where the race button was.
//
// Built as every front-end dialog is (frontend/FrontendDialogs.h), with its own make.
#include <cstdint>
#include <string>

#include "core/DialogBase.h"
#include "platform/engine/Types.h"

namespace eng {
class Layer;
class Node;
}  // namespace eng

class PanelTopBar : public DialogBase, public DialogListener {
public:
    // ---- assets and names ----
    static constexpr const char* kLayout = "csb/tessarune_ui_2021/panel_ui_tov_info.csb";
    static constexpr const char* kAwardBoxTimeline = "csb/tessarune_ui_2021/node_task_succ_box_icon.csb";
    static constexpr const char* kNodePosUp = "node_pos_up";
    static constexpr const char* kNodeOther = "node_other";
    static constexpr const char* kLabelCoins = "label_coin_count_tov";
    static constexpr const char* kLabelLives = "label_life_count_tov";
    static constexpr const char* kLabelLifeTime = "label_life_time_tov";
    static constexpr const char* kLabelSpinTime = "label_spin_time";
    static constexpr const char* kButtonAddLife = "button_add_life_tov";
    static constexpr const char* kButtonSpin = "button_spin";
    static constexpr const char* kButtonCompetition = "button_competition";
    static constexpr const char* kLabelCompetitionTime = "label_competition_left_time";
    static constexpr const char* kCompetitionCollect = "sp_collect";
    static constexpr const char* kLabelCompetitionScore = "label_competition_score";
    static constexpr const char* kButtonTreasure = "button_treasure";
    static constexpr const char* kLabelTreasureTime = "label_treasure_left_time_button";
    static constexpr const char* kButtonPhotoes = "button_photoes";
    static constexpr const char* kAwardBox = "node_award_box";
    static constexpr const char* kAwardProgress = "loadingbar_progress";
    static constexpr const char* kAwardCurrent = "label_current";
    static constexpr const char* kAwardNeeded = "label_needed";
    static constexpr const char* kAwardClosed = "sp_box_normal_status";
    static constexpr const char* kButtonOpenBox = "button_open_box";
    static constexpr const char* kUnlimitedLives = "T";
    static constexpr const char* kSoundButton = "quillopaz_sound/sound_button_clicked.mp3";
    static constexpr const char* kEventOpenSpin = "n_open_spin";
    static constexpr const char* kEventOpenBox = "n_open_succbox";
    static constexpr const char* kTrackPhotoOpen = "n_photo_open_from_map";
    static constexpr const char* kAwardPrefix = "NEED_BOX_TOUCH:ONLY_SHOW:";

    // ---- timing and z orders ----
    static constexpr double kRefreshSeconds = 0.2;
    static constexpr double kBoxSwapSeconds = 1;
    static constexpr int kRefreshTag = 960301;
    static constexpr int kBoxSwapTag = 960302;
    static constexpr int kDialogZ = 999;

    // Creates the bar, runs its init, then stores the listener and the host and adds the bar
    // to the host at z. Null (nothing added) when it cannot be made.
    static PanelTopBar* make(eng::Layer* parent, int z, DialogListener* listener);

    // The achievements reloaded and of_init_ui; neither the layer's nor the dialog base's
    // set-up runs. True.
    bool init() override;
    // The layout (scaled by the hub's width scale, its upper part hung from the top of the
    // usable screen), the buttons, the two button places, a first refresh, the award box's
    // movie, and the 0.2 s refresh.
    bool of_init_ui() override;
    const char* kind() const override { return "PanelTopBar"; }

    // ---- the refresh ----
    // Every 0.2 s as an action on the bar: of_refresh, then again.
    void of_timing();
    // Coins, award box, lives (refilled by time first), times, the race and treasure
    // buttons, packed.
    void of_refresh();
    // The award box of the current "star" step (nothing without the box or a step).
    void of_refresh_award_box();
    // Hides "node_other" when present.
    void of_hide_other();

    // ---- the award box's numbers ----
    struct AwardProgress {
        std::int64_t current = 0;
        std::int64_t needed = 1;
        bool reached() const { return current >= needed; }
    };
    // The progress of a step with `first_passes` levels passed for the first time.
    static AwardProgress of_award_progress(std::int64_t first_passes, std::int64_t start, std::int64_t target);
    // The race's time left: "h:mm:ss" above 3599 s, else "m:ss".
    static std::string of_race_time_text(std::int64_t seconds);

    // ---- buttons ----
    void on_add_life();
    void on_spin();
    void on_competition();
    void on_treasure();
    void on_open_box();
    void on_photoes();

    // A dialog the bar opened has answered (any code).
    void doDialogAction(DialogBase* dialog, DialogAction action) override;

    // ---- state ----
    eng::Layer* host = nullptr;               // the layer the bar was added to (not owned)
    DialogListener* host_listener = nullptr;  // told ACTION_AWARD_DONE; may stay null
    eng::Node* root = nullptr;                // the bar's layout
    // Where the race and the treasure button stand in the layout, in this order.
    eng::Vec2 button_places[2];
    bool box_swap_queued = false;  // the 1 s swap to the open button is on its way

private:
    // The current "star" step and its progress; false when there is none.
    bool current_award(std::int64_t& index, AwardProgress& progress) const;
    void of_swap_box();
};
