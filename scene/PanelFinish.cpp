// PanelFinish: the level-end flow.
// SHELL: construction, the final answer and the listener's close are in place; the road's
// steps are empty bodies until the level-end work fills them.
#include "scene/PanelFinish.h"

#include "core/DialogBase.h"
#include "core/TovGame.h"
#include "rules/LevelTargets.h"
#include "scene/LayerGame.h"

PanelFinish::PanelFinish(LayerGame* owner) : owner(owner) {
    passed = g != nullptr && g->level_targets && g->level_targets->is_passed();
}

PanelFinish::~PanelFinish() = default;

void PanelFinish::doDialogAction(DialogBase* dialog, DialogAction action) {
    if (dialog != nullptr) dialog->of_close();
}

void PanelFinish::of_answer(DialogAction code) {
    if (owner != nullptr) owner->doDialogAction(nullptr, code);
}

void PanelFinish::of_show_video_offer() {}
void PanelFinish::on_video_offer_play() {}
void PanelFinish::on_video_offer_close() {}
void PanelFinish::of_video_offer_check() {}
void PanelFinish::of_init_ui() {}
void PanelFinish::of_show_fail_dialog() {}
void PanelFinish::of_play_effect_star(eng::Node* node, int kind) {}
void PanelFinish::of_play_effect_star_particle(eng::Node* node) {}
void PanelFinish::on_retry() {}
void PanelFinish::on_retry_do() { of_answer(ACTION_FINISH_RETRY); }
void PanelFinish::of_request_fail_ad() {}
void PanelFinish::of_show_succ() {}
void PanelFinish::of_show_succ_box_gift(Achievement* step) {}
void PanelFinish::on_succ_box_claim() {}
void PanelFinish::on_succ_box_done() {}
void PanelFinish::of_show_treasure_dialog() {}
void PanelFinish::on_treasure_close() {}
void PanelFinish::on_next_do() {}
void PanelFinish::of_show_building_award() {}
void PanelFinish::of_show_ranking_or_close() {}
