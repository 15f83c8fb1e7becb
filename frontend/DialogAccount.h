#pragma once
// DialogAccount: the player's server account, opened from the home page's account button
// (shown only when the Java part has a server user id). It shows the current user id and the
// level saved on the server, refreshed every 3 s; binds the installation to another user id;
// and recovers the local level progress from the server's level.
//
// Opening. The home page builds it on itself, without a listener:
//
//     DialogAccount::make(this, 999, nullptr);
//
// Buttons. "button_close" closes it (closing frames from 100). "button_bind_new" sends the
// id typed into "textfield_new_account", cleaned of blanks, to the Java part when it has more
// than 3 characters, and shows the waiting movie for 15 s; the Java part answers out of band
// and the next refresh shows the new id. "button_recovery" unlocks the levels up to the
// server's level when the server is ahead (see of_recover_progress) and saves the progress
// either way. It reports nothing.
//
// The bind is the Java part's call as it stands: a typed user id with nothing that proves the
// player owns it. A safe bind would carry a one-time code the server issued to the account's
// owner; the Java part's method takes none, so none is sent.
//
// Built as every front-end dialog is (frontend/FrontendDialogs.h).
#include <cstdint>

#include "core/DialogBase.h"

class LevelList;
namespace eng {
class Layer;
}

class DialogAccount : public DialogBase {
public:
    static constexpr const char* kLayout = "csb/tessarune_ui_2021/dialog_account_reset.csb";
    static constexpr int kOpeningEndFrame = 60;
    static constexpr int kClosingFrame = 100;
    static constexpr const char* kButtonClose = "button_close";
    static constexpr const char* kButtonBindNew = "button_bind_new";
    static constexpr const char* kButtonRecovery = "button_recovery";
    static constexpr const char* kFieldNewAccount = "textfield_new_account";
    // A text input used as a label; the name is spelled so in the layout.
    static constexpr const char* kFieldCurrentAccount = "textfiled_current_account";
    static constexpr const char* kLabelServerLevel = "label_server_level";
    static constexpr const char* kWaitingMovie = "csb/tessarune_ui_2021/effect_buy_progressing.csb";
    static constexpr int kWaitingMovieZ = 1999;
    static constexpr double kWaitingSeconds = 15;
    static constexpr double kRefreshSeconds = 3;
    static constexpr std::size_t kMinNewIdLength = 4;
    // Server levels outside 1 .. 99999 are no progress.
    static constexpr std::int64_t kMaxServerLevel = 99999;
    static constexpr const char* kSoundButton = "quillopaz_sound/sound_button_clicked.mp3";

    // The steps the home page goes through (make_dialog): the dialog added to parent at z.
    static DialogAccount* make(eng::Layer* parent, int z, DialogListener* listener);

    // The recovery on a level list: with the server's level `n` (1-based) ahead of the last
    // unlocked level (1 <= n <= 99999 and last unlocked index + 1 < n), every level below n is
    // unlocked and every level below n - 1 without stars gets 3 stars and a best score of 100;
    // the server's own level n keeps what it has. The list never grows: a server level beyond
    // the list stops at its last level. True when the server was ahead.
    static bool of_recover_progress(LevelList& list, std::int64_t n);

    ~DialogAccount() override;

    bool of_init_ui() override;
    // The user id and the server level into their labels, and again every 3 s.
    void of_refresh_account();
    void on_close();
    void on_bindnew();
    // of_recover_progress with the server's level, then the progress saved.
    void on_recovery();
};
