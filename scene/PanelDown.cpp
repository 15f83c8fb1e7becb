// PanelDown: booster buttons, charge bar and the video gift box.
// SHELL: the constructor finds the panel's node; the other bodies are empty until the
// lower-panel work fills them.
#include "scene/PanelDown.h"

#include "core/TUI.h"
#include "scene/LayerGame.h"

PanelDown::PanelDown(LayerGame* owner) : owner(owner) {
    of_init();
    of_refresh();
}

PanelDown::~PanelDown() = default;

void PanelDown::of_init() { panel = TUI::of_find_by_name(owner, kPanelName); }

void PanelDown::of_init_charge_bar() {}

void PanelDown::of_refresh() {}

void PanelDown::of_refresh_charge_bar() {}

void PanelDown::on_magic(const std::string& name) {}

void PanelDown::on_video_box() {}

void PanelDown::of_video_box_check() {}
