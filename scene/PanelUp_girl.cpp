// PanelUp: the girl's reactions and the panda target icons.
// SHELL: every reaction is an empty body; the top-panel work fills them.
#include "scene/PanelUp.h"

void PanelUp::of_init_girl() {}

void PanelUp::of_play_girl(const std::vector<std::string>& names) {}

void PanelUp::of_girl_happy() {}

void PanelUp::of_girl_happy_combo() {}

void PanelUp::of_girl_happy_chain() {}

void PanelUp::of_girl_happy_collect() {}

void PanelUp::of_girl_cheer() {}

void PanelUp::of_girl_hint() {}

void PanelUp::of_girl_idle() {}

void PanelUp::of_girl_win() {}

void PanelUp::of_girl_fail() {}

void PanelUp::of_play_fail_bug_up(const std::vector<CellPos>& positions) {}

void PanelUp::of_play_target_panda() {}

void PanelUp::of_gift_notice() {}
