/*
 * Turns one button press into a new snowman task, a report to the listener and the closing of the
 * dialog, in that order, so the task is already opened when the listener hears of it.
 */
#include "frontend/DialogSnowmanStart.h"

#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/SnowmanEvent.h"
#include "level/LevelList.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "scene/SceneDialogs.h"

DialogSnowmanStart* DialogSnowmanStart::make(eng::Layer* parent, int z, DialogListener* listener) {
    return DialogBase::make_dialog<DialogSnowmanStart>(parent, z, listener);
}

DialogSnowmanStart::~DialogSnowmanStart() = default;

bool DialogSnowmanStart::of_init_ui() {
    scene_dialogs::open_layout(*this, kLayout, kOpeningEndFrame, kClosingFrame);
    scene_dialogs::hook_button(root_node, kButtonContinue, [this] { on_continue(); });
    return true;
}

void DialogSnowmanStart::on_continue() {
    if (started) return;
    started = true;
    // The listener may drop the dialog during its callback; this reference keeps the object alive
    // until of_close has run.
    eng::RefPtr<eng::Node> keep(this);
    if (g != nullptr && g->snowman_event != nullptr) {
        // A last unlocked index of 34 starts the event at 35; without a level list it starts at 1.
        const int last_unlocked = g->level_list != nullptr ? g->level_list->of_get_last_unlocked() : 0;
        g->snowman_event->of_open_new_task(static_cast<std::int64_t>(last_unlocked) + 1);
    }
    if (listener != nullptr) listener->doDialogAction(nullptr, ACTION_SNOWMAN_START);
    of_close();
}
