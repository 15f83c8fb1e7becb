#include "core/DialogBase.h"

#include "core/TUI.h"
#include "core/TovGame.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/Timeline.h"

bool DialogBase::is_tiny_screen() { return tov_game != nullptr && tov_game->is_tiny_screen(); }

bool DialogBase::init() {
    if (!eng::Layer::init()) return false;
    listener = nullptr;
    root_node = nullptr;
    csb_path.clear();
    closing_frame = kDefaultClosingFrame;
    reserved = 0;
    close_mode = kCloseAnimated;

    if (tov_game != nullptr) {
        if (tov_game->open_dialog_count < 0) tov_game->open_dialog_count = 0;
        ++tov_game->open_dialog_count;
    }

    of_init_ui();

    if (is_tiny_screen()) {
        if (eng::Node* back = TUI::of_find_by_name(this, kBackdropName)) back->remove_from_parent(true);
    }
    if (tov_game != nullptr) tov_game->play_sound(kOpenSound);
    return true;
}

void DialogBase::of_close() {
    // Removing the dialog may drop its last reference; keep it until this returns.
    eng::RefPtr<eng::Node> keep(this);

    if (root_node != nullptr && !is_tiny_screen()) {
        TUI::of_set_buttons_disabled(this);
        eng::ui::Timeline* timeline = eng::ui::LayoutReader::create_timeline(csb_path);
        if (timeline != nullptr) root_node->run_action(timeline);
        // Without a timeline the last frame never comes: such a dialog goes at once rather
        // than stay open, untouchable, for good.
        if (close_mode == kCloseAnimated && timeline != nullptr) {
            timeline->play(closing_frame, timeline->length(), false);
            DialogBase* self = this;
            timeline->set_last_frame_callback([self] {
                eng::RefPtr<eng::Node> hold(self);
                self->remove_from_parent(true);
            });
            if (tov_game != nullptr) --tov_game->open_dialog_count;
            return;
        }
    }
    // The dialog leaves while it is still counted; the count drops once it is gone.
    remove_from_parent(true);
    if (tov_game != nullptr) --tov_game->open_dialog_count;
}
