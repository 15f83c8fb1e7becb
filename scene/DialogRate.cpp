#include "scene/DialogRate.h"

#include "base/TF.h"
#include "base/TFJava.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "scene/SceneDialogs.h"

DialogRate* DialogRate::make(eng::Layer* parent, int z, DialogListener* listener) {
    return DialogBase::make_dialog<DialogRate>(parent, z, listener);
}

DialogRate::~DialogRate() = default;

bool DialogRate::of_init_ui() {
    closing = false;
    if (!scene_dialogs::open_layout(*this, kLayout, kOpeningEndFrame, kClosingFrame)) {
        scene_dialogs::give_way(this, [this] { on_close(); });
        return true;
    }
    scene_dialogs::hook_button(root_node, kButtonClose, [this] { on_close(); });
    scene_dialogs::hook_button(root_node, kButtonLikeIt, [this] { on_likeit(); });
    return true;
}

void DialogRate::on_likeit() {
    if (closing) return;
    // Stored only when the rating page was really asked for, so that a player whose Java
    // part lacks the method is offered the rating again.
    if (TFJava::of_rate()) TF::write_string(kRatedFile, "true");
    on_close();
}

void DialogRate::on_close() {
    if (closing) return;
    closing = true;
    eng::RefPtr<eng::Node> keep(this);
    if (listener != nullptr) listener->doDialogAction(nullptr, ACTION_RATE_CLOSED);
    of_close();
    if (g != nullptr) g->play_sound(scene_dialogs::kSoundButtonClicked);
}
