/*
 * Shared steps for building dialogs, hooking their buttons and reporting their results. A dialog
 * calls open_layout first, since the node searches of turn_sunlight and hook_button start from the
 * root it builds. When that fails, give_way runs the dialog's answer a moment later as an action
 * on the dialog.
 */
#include "scene/SceneDialogs.h"

#include <utility>

#include "core/DialogBase.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"

namespace scene_dialogs {

bool open_layout(DialogBase& dialog, const std::string& layout, int opening_end, int closing_frame) {
    dialog.root_node = TUI::of_create_dialog(&dialog, layout, 0, g != nullptr ? g->ui_scale : 1, opening_end);
    // These settings are stored before the null test, so a dialog whose layout failed still has
    // them when it closes.
    dialog.csb_path = layout;
    dialog.closing_frame = closing_frame;
    dialog.close_mode = DialogBase::kCloseAnimated;
    if (dialog.root_node == nullptr) return false;
    if (g != nullptr) g->of_set_ui_by_country(dialog.root_node);
    return true;
}

void give_way(eng::Node* dialog, std::function<void()> then) {
    dialog->run_action(eng::sequence({eng::delay(kGiveWaySeconds), eng::call(std::move(then))}));
}

void report(DialogBase& dialog, DialogAction action) {
    if (dialog.listener != nullptr)
        dialog.listener->doDialogAction(&dialog, action);
    else
        dialog.of_close();
}

void turn_sunlight(eng::Node* root) {
    eng::Node* sunlight = TUI::of_find_by_name(root, kSunlightNode);
    if (sunlight == nullptr) return;
    // The turn is relative, so each round starts at the angle where the last one ended.
    sunlight->run_action(eng::repeat_forever(eng::rotate_by(kSunlightTurnSeconds, 360)));
}

bool hook_button(eng::Node* root, const std::string& name, std::function<void()> on_click) {
    auto* button = eng::as<eng::ui::Button>(TUI::of_find_by_name(root, name));
    if (button == nullptr) return false;
    button->set_click_callback([fn = std::move(on_click)](eng::ui::Button*) { fn(); });
    return true;
}

}  // namespace scene_dialogs
