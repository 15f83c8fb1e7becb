#pragma once
// DialogTiger: the spin wheel of the top bar. Eight reward sectors with fixed weights; one
// spin every two hours is free (after a rewarded video when one can play, else at once),
// any other spin costs 300 coins. The wheel turns twelve full turns plus the way to the
// chosen sector in 6 s; then the sector's reward is shown and granted by the award dialog.
//
// Opening. The top bar opens it on itself:
//
//     DialogTiger::make(this, 999, this);
//
// Reporting. doDialogAction(null, ACTION_SPIN_DONE) after every spin (the top bar refreshes
// its coins) and when the player leaves with "button_close"; the dialog then closes itself,
// at once (it keeps no layout root, so there is no closing animation).
//
// While the wheel turns every button is disabled; while the free spin's video plays the free
// button is disabled, so a second press cannot start a second video. A video that ends
// without reward gives the free button back and spins nothing. Too few coins: the paid
// button does nothing.
//
// Storage: "_mmm_sss_file_xxx_1268" counts the paid spins since the last free one (written
// only). Built as every front-end dialog is (frontend/FrontendDialogs.h).
#include <cstdint>
#include <string>
#include <vector>

#include "core/DialogBase.h"

namespace eng {
class Layer;
class Node;
}  // namespace eng

class DialogTiger : public DialogBase {
public:
    // ---- assets and names ----
    static constexpr const char* kLayout = "csb/tessarune_ui_2021/dialog_spin.csb";
    static constexpr int kOpeningEndFrame = 80;
    static constexpr const char* kRootName = "DialogTiger_current";
    static constexpr const char* kWheel = "sp_pie";
    static constexpr const char* kButtonClose = "button_close";
    static constexpr const char* kButtonFree = "button_free";
    static constexpr const char* kButtonCoin = "button_coin";
    static constexpr const char* kAimHint = "temp_tiger_aim_play";  // optional
    static constexpr const char* kSoundSpin = "quillopaz_sound/sound_spin.mp3";
    static constexpr const char* kVideoPlacement = "n_video_spin";
    static constexpr const char* kTrackFreeShown = "n_video_spin_show";
    static constexpr const char* kPaidSpinsFile = "_mmm_sss_file_xxx_1268";

    static constexpr std::int64_t kSpinPrice = 300;
    static constexpr double kSpinSeconds = 6;
    static constexpr float kFullTurns = 4320;  // twelve turns before the last one
    static constexpr int kAwardZ = 999;

    // One sector: its award text, weight, and angles (the sector of row i spans
    // 45 i - 22.5 .. 45 i + 22.5 degrees of the wheel's own rotation).
    struct TigerOne {
        std::string award;
        std::int64_t weight = 0;
        float start_angle = 0;
        float end_angle = 0;
    };

    // The dialog factory; null (nothing added) when init fails.
    static DialogTiger* make(eng::Layer* parent, int z, DialogListener* listener);

    ~DialogTiger() override;

    bool of_init_ui() override;

    // ---- the presses ----
    // "button_close": reports ACTION_SPIN_DONE, closes the dialog at once, plays the click.
    // (Named so that it does not hide the node's own on_exit, which the engine calls when
    // the dialog leaves the scene.)
    void on_close();
    // "button_free": plays the free spin's video when one can play, else spins at once.
    void on_spin();
    // "button_coin": with at least `spin_price` coins, pays, draws a sector and spins.
    void on_spin_coin();

    // ---- steps ----
    // The eight rows and their angles, then a first draw.
    void of_init_table();
    // Draws `result`: each row with probability weight / total (one eng::rand() draw).
    void of_pick_result();
    // The free or paid offer by the time since the last spin.
    void of_refresh_buttons();
    // Waits for the free spin's video; spins when it is rewarded.
    void of_wait_video_spin();
    // The free spin: the wheel turns to `result`, the spin time becomes now.
    void of_free_spin();
    // Turns the wheel to `result` (every button disabled meanwhile), then of_spin_done.
    void of_do_spin();
    // Shows and grants the reward, gives the buttons back, reports ACTION_SPIN_DONE.
    void of_spin_done();
    // The paid-spin counter: back to 0 when `reset`, else one more.
    void of_add_times_state(bool reset);

    // The row of a pool draw (rand() mod the total weight): 0..19 row 0, 20..69 row 1, ...
    // 0 when the pool is empty.
    std::int64_t of_row_of_draw(std::int64_t draw) const;
    // How far of_do_spin turns a wheel standing at `rotation` degrees to stop at `sector`:
    // 4320 + 360 - b - 45 sector with b the rotation truncated to whole degrees modulo 360.
    static float of_spin_angle(float rotation, std::int64_t sector);

    // ---- state ----
    std::vector<TigerOne> rows;
    std::int64_t result = 0;
    eng::Node* layout = nullptr;  // the layout's root (not the closing root: none is kept)
    eng::Node* wheel = nullptr;
    std::int64_t spin_price = kSpinPrice;
    bool spinning = false;       // the wheel turns; every button is disabled
    bool waiting_video = false;  // the free spin's video plays
};
