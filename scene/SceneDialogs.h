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
// of_init_ui reads neither; it builds the UI with TUI::of_create_dialog (core/TUI.h) into
// `root_node`, sets `csb_path`, `closing_frame` and `close_mode`, and hooks the buttons.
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

// Calls `on_click` when the button named `name` below `root` is clicked. False (nothing
// hooked) when there is no button of that name.
bool hook_button(eng::Node* root, const std::string& name, std::function<void()> on_click);

}  // namespace scene_dialogs
