#pragma once
// DialogTreasureShow: what the treasure streak stands at: its five tier boxes (those below
// the current tier shown disabled), its fifteen steps (those counted so far enabled) and the
// time left of the window, refreshed every second. "button_close" and "button_continue"
// close it; it reports nothing.
//
// Opening. The level-start dialog (its streak offer and its treasure button) and the top
// bar open it on themselves while the streak runs, without a listener:
//
//     if (g->treasure_streak->is_active()) DialogTreasureShow::make(this, 999, nullptr);
//
// It keeps no layout root, so it is removed at once when it closes. Built as every
// front-end dialog is (frontend/FrontendDialogs.h).
#include "core/DialogBase.h"

namespace eng {
class Layer;
class Node;
}  // namespace eng

class DialogTreasureShow : public DialogBase {
public:
    static constexpr const char* kLayout = "csb/tessarune_ui_box_treasure/layer_box_treasure_show.csb";
    static constexpr int kOpeningEndFrame = 50;
    static constexpr const char* kButtonClose = "button_close";
    static constexpr const char* kButtonContinue = "button_continue";
    static constexpr const char* kBoxPrefix = "button_box";    // + 1 .. 5, one per tier
    static constexpr const char* kStepPrefix = "button_step";  // + 1 .. 15
    static constexpr const char* kLabelTimeLeft = "label_treasure_time_left";
    static constexpr int kBoxes = 5;
    static constexpr int kSteps = 15;
    static constexpr double kRefreshSeconds = 1;

    // The steps the openers go through (make_dialog): the dialog added to parent at z.
    static DialogTreasureShow* make(eng::Layer* parent, int z, DialogListener* listener);

    ~DialogTreasureShow() override;

    bool of_init_ui() override;
    // Both buttons: closes the dialog.
    void on_close();
    // Writes the time left into its label, and again every second.
    void of_update_time_left();

    eng::Node* layout = nullptr;  // the layout's root (not the closing root: none is kept)
};
