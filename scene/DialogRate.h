#pragma once
// DialogRate: asks the player to rate the game. "button_like_it" opens the store's rating
// page through the Java part and stores "true" in "_mmm_sss_file_xxx_1261" once that call
// happened, after which the success dialog no longer offers it; closing without rating (or
// with the Java part's rating method missing) stores nothing, so the offer comes again.
//
// Opening. The success dialog offers it after level 30, on the game layer at z 999 without a
// listener; nothing travels in the hub's `message`:
//
//     DialogRate::make(layer, 999, nullptr);
//
// Reporting. Either button closes the dialog itself and, when a listener is set, reports
// ACTION_RATE_CLOSED with a null dialog first.
//
// A dialog whose layout is missing closes itself right after it opens. Built as every dialog
// of the scene is (scene/SceneDialogs.h).
#include "core/DialogBase.h"

namespace eng {
class Layer;
}

class DialogRate : public DialogBase {
public:
    static constexpr const char* kLayout = "csb/tessarune_ui_2021/dialog_rate.csb";
    static constexpr int kOpeningEndFrame = 80;
    static constexpr int kClosingFrame = 100;
    static constexpr const char* kButtonClose = "button_close";
    static constexpr const char* kButtonLikeIt = "button_like_it";
    static constexpr const char* kRatedFile = "_mmm_sss_file_xxx_1261";

    // The dialog factory. Null (nothing added) when init fails.
    static DialogRate* make(eng::Layer* parent, int z, DialogListener* listener);

    ~DialogRate() override;

    bool of_init_ui() override;
    // Opens the rating page; "true" is stored only when the Java part took the call. Then
    // on_close.
    void on_likeit();
    // ACTION_RATE_CLOSED (null dialog) to a listener, the close, the click.
    void on_close();

    bool closing = false;  // closed already: later presses do nothing
};
