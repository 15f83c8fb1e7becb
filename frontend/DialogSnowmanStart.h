#pragma once
// DialogSnowmanStart: announces a new snowman event before a level. Its one button
// "button_continue" opens the event (with the last unlocked level's index + 1 as its start
// level), reports and closes the dialog.
//
// Opening. The game layer's start-dialog chooser opens it on itself, with itself as
// listener, when the level set is "001", the level is above 29 and
// g->snowman_event->can_open():
//
//     DialogSnowmanStart::make(this, 1999, this);
//
// Reporting. doDialogAction(null, ACTION_SNOWMAN_START) once; the dialog then closes itself
// with its closing frames (from frame 50), so the listener does not close it. Built as every
// front-end dialog is (frontend/FrontendDialogs.h).
#include "core/DialogBase.h"

namespace eng {
class Layer;
}

class DialogSnowmanStart : public DialogBase {
public:
    static constexpr const char* kLayout = "csb/tessarune_ui_little_building/dialog_snowman_start.csb";
    static constexpr int kOpeningEndFrame = 40;
    static constexpr int kClosingFrame = 50;
    static constexpr const char* kButtonContinue = "button_continue";

    // The steps the chooser goes through (make_dialog): the dialog added to parent at z.
    static DialogSnowmanStart* make(eng::Layer* parent, int z, DialogListener* listener);

    ~DialogSnowmanStart() override;

    bool of_init_ui() override;
    // "button_continue": opens the event, reports ACTION_SNOWMAN_START, closes. Once.
    void on_continue();

    bool started = false;  // on_continue ran
};
