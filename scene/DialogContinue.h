#pragma once
// DialogContinue: the offer after a level is lost by running out of moves or time, by a
// timer bomb or by an escaped bug. The player pays coins to continue with more moves or time,
// pays more to jump over the level (it counts as won), watches a video for 30 free coins, or
// gives up. Prices rise with each opening in the same level, and from the second opening a
// continue brings a bomb gift as well.
//
// Opening. The board counts the opening in the hub's `continue_count` (1 at the first one
// in a level), writes the fail reason into the hub's `message` ("fail_moves_out",
// "fail_time_out", "fail_bug_escape"; any other text shows no title and no icon) and opens
// the dialog on the game layer at z 998 with the game layer as listener:
//
//     g->message = "fail_moves_out";
//     DialogContinue::make(this, 998, this);
//
// The dialog reads the reason and leaves the message as it is.
//
// Prices (of_prices): the first opening of a level costs 600 to continue (900 once a
// continue was ever bought, file "_mmm_sss_file_xxx_1262") and 1500 to jump (1800 once a
// jump was ever bought, file "_mmm_sss_file_xxx_1263"; any text in a file counts as bought);
// the second opening 1200 / 2400, the third and later 1500 / 3000, both with the gift
// "goon_bomb".
//
// Reporting, always with the dialog itself; the listener closes it and acts:
//   ACTION_CONTINUE_GO     0.5 s after a paid continue; the hub's `message` then holds the
//                          gift ("goon_bomb" or empty) for the game layer, which does not
//                          clear it;
//   ACTION_CONTINUE_JUMP   at once after a paid jump;
//   ACTION_CONTINUE_GIVE_UP the close button, or "leave anyway" in the treasure warning.
// Without a listener the dialog closes itself where it would report. Once a continue, a jump
// or a give-up is under way (`busy`) every button does nothing. Too few coins: the press is
// only tracked as a click. While a treasure streak runs (tier 1 or more) the close button
// first opens the treasure warning (scene/EventDialogs.h) on this dialog: "stay" leaves the
// dialog usable, "leave anyway" hides it and gives up; without the warning it gives up at
// once.
//
// The free coins: the video button shows only when a video of "n_video_goon_freecoin" can
// play, and can be used once. A watched video (or one still playing 30 s after it started)
// adds 30 coins, saved, and shows them in the award dialog on this dialog (z 999, no
// listener, already granted).
//
// A dialog whose layout is missing has nothing to press: it gives up by itself right after
// it opens. Built as every dialog of the scene is (scene/SceneDialogs.h).
#include <cstdint>
#include <string>

#include "core/DialogBase.h"

namespace eng {
class Layer;
}

class DialogContinue : public DialogBase, public DialogListener {
public:
    // ---- assets and names ----
    static constexpr const char* kLayout = "csb/tessarune_ui_2021/dialog_continue.csb";
    static constexpr const char* kRootName = "dialog_continue_csb";
    static constexpr int kOpeningEndFrame = 80;
    static constexpr int kClosingFrame = 100;
    static constexpr const char* kButtonClose = "button_close";
    static constexpr const char* kButtonFreeCoins = "button_freecoins";
    static constexpr const char* kButtonVideoContinue = "button_goon_video";
    static constexpr const char* kButtonCoinContinue = "button_goon_coin";
    static constexpr const char* kButtonJump = "button_jump";
    static constexpr const char* kLabelContinuePrice = "label_continue_price";  // in the continue button
    static constexpr const char* kLabelJumpPrice = "label_jump_price";          // in the jump button
    static constexpr const char* kGiftNode = "goon_bomb_gift";

    // ---- hand-over texts and files ----
    static constexpr const char* kReasonMovesOut = "fail_moves_out";
    static constexpr const char* kReasonTimeOut = "fail_time_out";
    static constexpr const char* kReasonBugEscape = "fail_bug_escape";
    static constexpr const char* kGiftBomb = "goon_bomb";
    static constexpr const char* kContinueBoughtFile = "_mmm_sss_file_xxx_1262";
    static constexpr const char* kJumpBoughtFile = "_mmm_sss_file_xxx_1263";
    static constexpr const char* kVideoPlacement = "n_video_goon_freecoin";
    static constexpr std::int64_t kVideoCoins = 30;
    static constexpr double kGoDelay = 0.5;
    static constexpr int kAwardZ = 999;
    static constexpr int kWarningZ = 999;

    // What an opening costs and brings.
    struct Prices {
        std::int64_t continue_price;
        std::int64_t jump_price;
        std::string gift;
    };
    static Prices of_prices(int continue_count, bool continue_bought_before, bool jump_bought_before);

    // The dialog factory. Null (nothing added) when init fails.
    static DialogContinue* make(eng::Layer* parent, int z, DialogListener* listener);

    ~DialogContinue() override;

    // Prices from the hub's continue count and the two files, the fail reason from the hub's
    // message, then the layout with its prices, title, icon, gift and buttons.
    bool of_init_ui() override;

    // ---- the buttons ----
    // The paid continue: with enough coins, pays (saved, tracked, file 1262 written), then
    // on_wait reports ACTION_CONTINUE_GO 0.5 s later.
    void on_coin_continue();
    // The first call arms the holdings' `continue_wait` and calls again 0.5 s later; that
    // call clears it (saved), hands the gift over in the hub's message and reports.
    void on_wait();
    // The paid jump: with enough coins, pays (saved, tracked, file 1263 written) and reports
    // ACTION_CONTINUE_JUMP.
    void on_jump();
    // The free coins: hides its button and plays the video when one can play.
    void on_free_coins();
    // Checks the video at once and every 0.1 s while it plays (see the header comment).
    void of_poll_video_coins();
    // "button_close": gives up, or first the treasure warning while a streak runs. (Named so
    // that it does not hide the node's own on_exit, which the engine calls when the dialog
    // leaves the scene.)
    void on_close();
    // Reports ACTION_CONTINUE_GIVE_UP (or closes without a listener), then the click.
    void of_give_up();

    // The treasure warning's answer: it is closed; "leave anyway" hides the layout and gives
    // up; any other code leaves the dialog as it was.
    void doDialogAction(DialogBase* dialog, DialogAction action) override;

    // ---- state ----
    bool busy = false;                 // a continue, a jump or a give-up is under way
    std::int64_t continue_price = 0;
    std::int64_t jump_price = 0;
    std::string gift;                  // "goon_bomb" from the second opening, else empty
    std::string fail_reason;           // the hub's message when the dialog opened

private:
    // Sends `action` to the listener, or closes the dialog without one.
    void report(DialogAction action);
    bool pay(std::int64_t price);
};
