#pragma once
// How the dialogs of the level scene (and of the front end, which builds its dialogs the same
// way) are put together, and the few steps they share.
//
// Building. Every dialog derives from DialogBase (core/DialogBase.h) and has the factory
//
//     static DialogX* make(eng::Layer* parent, int z, DialogListener* listener) {
//         return DialogBase::make_dialog<DialogX>(parent, z, listener);
//     }
//
// make_dialog runs the dialog's of_init_ui before it stores the owner and the listener, so
// of_init_ui reads neither; it builds the UI into `root_node` with open_layout below (which
// also sets `csb_path`, `closing_frame` and `close_mode`), and hooks the buttons:
//
//     if (!scene_dialogs::open_layout(*this, kLayout, kOpeningEndFrame, kClosingFrame)) {
//         scene_dialogs::give_way(this, [this] { on_close(); });
//         return true;
//     }
//
// Nothing is added when the dialog's init fails. The listener is the game layer for the
// dialogs of a level, or whoever opened the dialog (the level-start dialog, the top bar, the
// level-end flow); a dialog with no listener closes itself where it would report.
//
// Hand-over. What a dialog is opened for travels in the hub's `message`, written by the
// opener right before make (an award text, a booster name, ...). Each dialog's header says
// what it reads there, whether it clears it, and what it reports.
//
// Reporting. A dialog reports through listener->doDialogAction(dialog or null, code); the
// listener closes a non-null sender first (DialogBase::of_close) and then acts, and may
// replace the whole scene from there. A delayed step of a dialog runs as an action on the
// dialog, so it ends with the dialog.
//
// Layouts. Each dialog's layout ships as a description under assets/csb/... in the engine
// stand-in's format (platform/FORMATS.md) holding every node name and timeline frame the
// dialog's code uses; tests/scene/SceneLayoutsTest.cpp opens every layout of this folder and
// finds those names, and every picture the layouts name is a frame of the shipped sheets
// (tools/art/make_art.py). A new dialog adds its row there.
#include <functional>
#include <string>

#include "core/DialogAction.h"

class DialogBase;
namespace eng {
class Node;
}

namespace scene_dialogs {

// The click of a dialog's buttons.
constexpr const char* kSoundButtonClicked = "quillopaz_sound/sound_button_clicked.mp3";
// The sunlight behind a dialog's picture.
constexpr const char* kSunlightNode = "sp_sunlight_back";
constexpr double kSunlightTurnSeconds = 10;

// Turns the node named "sp_sunlight_back" below `root` by 360 degrees every 10 s, for ever.
// Nothing when it is missing.
void turn_sunlight(eng::Node* root);

// Builds `dialog`'s layout into its `root_node` (scaled by the hub's ui_scale, its timeline
// playing frames 0 to opening_end), sets it to close animated from closing_frame, and puts
// the layout in the player's language. False when the layout does not build: root_node is
// null then.
bool open_layout(DialogBase& dialog, const std::string& layout, int opening_end, int closing_frame);

// What a dialog whose layout did not build does rather than leave the player stuck before
// nothing to press: `then` (its answer, or its close) runs as an action on `dialog` 0.01 s
// later, so never from inside the dialog's make.
constexpr double kGiveWaySeconds = 0.01;
void give_way(eng::Node* dialog, std::function<void()> then);

// Reports `action` to `dialog`'s listener, which closes the dialog; a dialog without a
// listener closes itself, as nobody else would.
void report(DialogBase& dialog, DialogAction action);

// Calls `on_click` when the button named `name` below `root` is clicked. False (nothing
// hooked) when there is no button of that name.
bool hook_button(eng::Node* root, const std::string& name, std::function<void()> on_click);

}  // namespace scene_dialogs
