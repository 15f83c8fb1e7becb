// LayerGame: the opening sequence between the layer's creation and the first move.
//
// SHELL. Until the opening sequence is built, the layer goes straight to play: no live-event
// or level-start dialog is chosen (of_open_start_dialogs starts the level as the layer does
// when it opens no level-start dialog, ACTION_PLAY to itself), no target panel shows, and the
// level opening only clears the bonus moves before of_start runs 0.5 s later, as on the
// plain road without a start gift or treasure box. The empty steps below keep their places
// for the opening: the start-dialog chooser, the target panel, music, pre-level boosters,
// the ready-go word, the start gift and the treasure box.
#include "scene/LayerGame.h"

#include "core/TUI.h"
#include "platform/engine/ui/Panel.h"
#include "scene/PanelUp.h"

namespace {

// From the end of the opening to the first move on the plain road.
constexpr double kStartDelay = 0.5;

}  // namespace

void LayerGame::of_open_start_dialogs() { of_open_level_start(); }

void LayerGame::of_open_level_start() { doDialogAction(nullptr, ACTION_PLAY); }

void LayerGame::of_show_gaming() {
    TUI::of_node_set_visible(layout_root_, true);
    eng::Node* board_panel = TUI::of_find_by_name(layout_root_, kPanelGame);
    if (auto* panel = eng::as<eng::ui::Panel>(board_panel))
        panel->set_background_color_type(eng::ui::BackgroundColorType::none);
    TUI::of_node_set_visible(board_panel, true);
    of_begin_level();
}

void LayerGame::of_show_target_panel() {}

void LayerGame::of_hide_target_panel() {}

void LayerGame::of_begin_level() {
    if (level_begun) return;
    level_begun = true;
    if (panel_up) panel_up->of_clear_bonus_moves();
    run_later(kStartDelay, [this] { of_start(); });
}

bool LayerGame::of_play_start_gift() { return false; }

void LayerGame::of_open_gift_box() {}

void LayerGame::of_show_treasure_box() {}

void LayerGame::of_give_treasure_tools() {}
