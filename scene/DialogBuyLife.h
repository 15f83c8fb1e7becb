#pragma once
// DialogBuyLife: refills the lives for 900 coins. It shows the life count and the time to
// the next life (or the countdown of unlimited lives), refreshed every 0.2 s, so a life that
// the refill timer adds while the dialog is open shows at once; with full lives (or
// unlimited ones) it offers only a close button.
//
// Opening. The level-start dialog opens it when the player wants to play without a life,
// the top bar from its add-life button; both at z 999 without a listener, and nothing
// travels in the hub's `message`:
//
//     DialogBuyLife::make(this, 999, nullptr);
//
// The buy button, with 900 coins or more and lives not full: pays, fills the lives up to
// the maximum, restarts the refill timer, saves, closes the dialog and tracks the spending
// ("buy_life"). Too few coins: nothing happens. The dialog reports nothing: both close
// buttons ("button_close", "button_close_unneed") close it.
//
// A dialog whose layout is missing closes itself right after it opens. Built as every dialog
// of the scene is (scene/SceneDialogs.h).
#include <cstdint>

#include "core/DialogBase.h"

namespace eng {
class Layer;
}

class DialogBuyLife : public DialogBase {
public:
    // ---- assets and names ----
    static constexpr const char* kLayout = "csb/tessarune_ui_2021/dialog_buy_life.csb";
    static constexpr int kOpeningEndFrame = 80;
    static constexpr int kClosingFrame = 100;
    static constexpr const char* kButtonClose = "button_close";
    static constexpr const char* kButtonCloseUnneeded = "button_close_unneed";
    static constexpr const char* kButtonBuy = "button_buy";
    static constexpr const char* kTextUnlimited = "sp_text_unlimited";
    static constexpr const char* kTextUnneeded = "sp_text_unneed";
    static constexpr const char* kTextNextLife = "sp_text_nextlife";
    static constexpr const char* kLabelLifeCount = "label_life_count";
    static constexpr const char* kLabelLifeTime = "label_life_time";
    static constexpr std::int64_t kPrice = 900;
    static constexpr double kRefreshSeconds = 0.2;

    // The dialog factory (openers pass z 999 and no listener). Null (nothing added) when
    // init fails.
    static DialogBuyLife* make(eng::Layer* parent, int z, DialogListener* listener);

    ~DialogBuyLife() override;

    // Builds the layout, hooks the buttons, turns the sunlight and starts the refresh.
    bool of_init_ui() override;
    // Re-arms itself for 0.2 s later, refills the lives by time and shows the count, the
    // time and the buttons of the full or not-full state.
    void of_timing();
    void on_buy();
    void on_close();

    bool closing = false;  // closed already: the buttons and the refresh stay still

private:
    bool lives_full() const;
};
