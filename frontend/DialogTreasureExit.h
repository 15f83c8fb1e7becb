#pragma once
// DialogTreasureExit: "leaving loses your treasure streak". Shows how far the streak has
// come (a progress bar by the streak count, the box of the current tier) and asks yes or no.
//
// Opening. The pause dialog and the continue dialog open it before the player leaves or
// gives up a level while the streak has a tier of at least 1, with themselves as listener:
//
//     if (g->treasure_streak->of_get_tier() >= 1) {
//         DialogTreasureExit::make(this, 999, this);
//         return;                                   // wait for the answer
//     }
//
// Reporting. "button_yes": doDialogAction(this, ACTION_TREASURE_EXIT_YES), the bar first
// emptied: the listener closes the dialog and goes on leaving (the streak is lost there,
// not here). "button_no": doDialogAction(this, ACTION_TREASURE_EXIT_NO): the listener closes
// it and stays. Without a listener either button closes the dialog.
//
// It closes with its layout's closing frames (from frame 115). Built as every front-end
// dialog is (frontend/FrontendDialogs.h).
#include <cstdint>

#include "core/DialogBase.h"

namespace eng {
class Layer;
}

class DialogTreasureExit : public DialogBase {
public:
    static constexpr const char* kLayout = "csb/tessarune_ui_box_treasure/dialog_confirm_exit_treasure_box.csb";
    static constexpr int kOpeningEndFrame = 30;
    static constexpr int kClosingFrame = 115;
    static constexpr const char* kButtonYes = "button_yes";
    static constexpr const char* kButtonNo = "button_no";
    static constexpr const char* kProgressBar = "loadingbar_progress";
    static constexpr const char* kMessageNode = "node_message_confirm_treasure";
    static constexpr const char* kBoxPrefix = "sp_box";  // + tier 1 .. 5
    static constexpr int kBoxes = 5;

    // The dialog factory; null (nothing added) when init fails.
    static DialogTreasureExit* make(eng::Layer* parent, int z, DialogListener* listener);

    // The bar's percent for a streak count: 0 for none, 10 for one ... 100 from 15 on.
    static float of_progress_percent(std::int64_t streak_count);

    ~DialogTreasureExit() override;

    bool of_init_ui() override;
    // "button_yes": empties the bar, reports ACTION_TREASURE_EXIT_YES.
    void on_yes();
    // "button_no": reports ACTION_TREASURE_EXIT_NO.
    void on_no();

private:
    void report(DialogAction action);
};
