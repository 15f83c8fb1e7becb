#pragma once
// DialogBase: the base layer of every modal dialog of the game (level start, pause,
// continue, award, booster purchase, lives, rating, spin wheel, seven-day login, album,
// ranking race, snowman and treasure dialogs, the top info bar). A dialog builds its UI from
// one layout file, opens with a short sound, is counted in the hub while open
// (`open_dialog_count`, which lets the back key work only with no dialog open), and closes
// by replaying its layout's timeline from a closing frame before it removes itself. It
// reports the user's choice to its DialogListener as one DialogAction code.
//
// Every dialog class has a factory of this form, which builds its own class:
//
//     static DialogPause* make(eng::Layer* parent, int z, DialogListener* listener) {
//         return DialogBase::make_dialog<DialogPause>(parent, z, listener);
//     }
//
// make_dialog never throws: it allocates, runs init() (the layer's set-up, the count, the
// dialog's of_init_ui, the tiny-screen backdrop rule, the opening sound), and only then sets
// `listener` and `owner` and adds the dialog to the parent at z. So of_init_ui runs while
// `owner` and `listener` are still null. When init() fails nothing exists and nothing is
// added.
//
// A typical of_init_ui:
//     root_node = TUI::of_create_dialog(this, kLayout, 0, g->ui_scale, 80);
//     g->of_set_ui_by_country(root_node);
//     csb_path = kLayout;
//     closing_frame = 100;
//     close_mode = -1;
//     ...hook the buttons; a button reports with
//     if (listener) listener->doDialogAction(this, ACTION_...);
//
// The listener closes a non-null sender first (of_close) and then acts, which may replace
// the whole scene: the engine keeps the sender alive until its button callback returns.
#include <cstdint>
#include <string>

#include "core/DialogAction.h"
#include "core/DialogListener.h"
#include "platform/engine/Layer.h"

class DialogBase : public eng::Layer {
public:
    // Played through the hub when a dialog opens.
    static constexpr const char* kOpenSound = "quillopaz_sound/sound_dialog_out.mp3";
    // The backdrop that a tiny screen goes without.
    static constexpr const char* kBackdropName = "sprite_dialog_back";
    static constexpr std::int32_t kDefaultClosingFrame = 45;
    static constexpr std::int64_t kCloseAnimated = -1;

    DialogBase() = default;
    ~DialogBase() override = default;
    const char* kind() const override { return "Dialog"; }

    // The layer's set-up, then the dialog's: fields reset, the hub's open-dialog count
    // raised (a negative count is first lifted to 0), of_init_ui, the backdrop removed on a
    // tiny screen, the opening sound. False only when the layer's own set-up fails.
    bool init() override;
    // Builds the dialog's UI (the result is ignored).
    virtual bool of_init_ui() = 0;

    // Closes the dialog: with a layout root, on a screen that is not tiny, its buttons are
    // disabled and its timeline replays from `closing_frame`; with `close_mode` -1 the
    // dialog removes itself at the timeline's last frame, otherwise (or without a root, on
    // a tiny screen, or without a timeline to play) it is removed at once. Either way the
    // hub's open-dialog count goes down by one, without a floor, so a second close counts
    // twice. Call it once per dialog.
    void of_close();

    // The factory body of every dialog class (see the header comment). Null when the
    // dialog's init() fails; nothing is added then.
    template <class T>
    static T* make_dialog(eng::Layer* parent, int z, DialogListener* listener) {
        T* dialog = eng::make_ref<T>();
        if (dialog == nullptr) return nullptr;
        dialog->listener = listener;
        dialog->owner = parent;
        if (parent != nullptr) parent->add_child(dialog, z);
        return dialog;
    }

    eng::Layer* owner = nullptr;         // the layer the dialog was added to (not owned)
    DialogListener* listener = nullptr;  // receiver of the action codes; may stay null
    eng::Node* root_node = nullptr;      // the layout's root; null: close without animation
    std::string csb_path;                // the layout whose timeline closes the dialog
    std::int32_t closing_frame = kDefaultClosingFrame;
    std::int32_t reserved = 0;           // not read
    std::int64_t close_mode = kCloseAnimated;

    // The hub's screen is tiny (visible width below 241 and height below 321): no backdrop,
    // no closing animation.
    static bool is_tiny_screen();
};
