#include "scene/DialogRate.h"

#include "base/TF.h"
#include "base/TFJava.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "scene/SceneDialogs.h"

namespace {

constexpr double kNoLayoutDelay = 0.01;

}  // namespace

DialogRate* DialogRate::make(eng::Layer* parent, int z, DialogListener* listener) {
    return DialogBase::make_dialog<DialogRate>(parent, z, listener);
}

DialogRate::~DialogRate() = default;

bool DialogRate::of_init_ui() {
    closing = false;
    root_node = TUI::of_create_dialog(this, kLayout, 0, g != nullptr ? g->ui_scale : 1, kOpeningEndFrame);
    csb_path = kLayout;
    closing_frame = kClosingFrame;
    close_mode = kCloseAnimated;
    if (root_node == nullptr) {
        run_action(eng::sequence({eng::delay(kNoLayoutDelay), eng::call([this] { on_close(); })}));
        return true;
    }
    if (g != nullptr) g->of_set_ui_by_country(root_node);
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
