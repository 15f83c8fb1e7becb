// PanelFinish: the success road around the success dialog: the succ_box gift before it, the
// treasure box (from the dialog's first step), and the follow-ups after the coins have
// landed: the snowman milestone's award, then the race result or the end.
#include <string>

#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/Achievements.h"
#include "events/RankingRace.h"
#include "events/SnowmanEvent.h"
#include "events/TreasureStreak.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Node.h"
#include "scene/DialogAward.h"
#include "scene/EventDialogs.h"
#include "scene/LayerGame.h"
#include "scene/PanelFinish.h"
#include "scene/SceneDialogs.h"

namespace {

constexpr const char* kLevelSet = "001";

// The snowman stages that carry an award, by gift box.
constexpr std::int64_t kMilestones[] = {2, 6, 12};

}  // namespace

// ---- the succ_box gift ----

void PanelFinish::of_show_succ() {
    if (g->level_model_id == kLevelSet && g->achievements) {
        g->achievements->of_load_all(g->level);
        Achievement* step = g->achievements->of_get_current(Achievements::kListSuccBox);
        if (step != nullptr && step->target == g->level && !step->claimed) {
            // Paid now: the dialog only shows it, so closing the game here loses nothing.
            g->of_claim_achievement(step);
            of_show_succ_box_gift(step);
            return;
        }
    }
    of_show_succ_dialog();
}

void PanelFinish::of_show_succ_box_gift(Achievement* step) {
    eng::Node* dialog = TUI::of_create_dialog(owner, kSuccBoxLayout, kResultZ, g->ui_scale, kSuccBoxOpenEnd);
    if (dialog == nullptr) {
        // The reward is paid; with nothing to show it on the road goes on.
        of_show_succ_dialog();
        return;
    }
    g->of_set_ui_by_country(dialog);
    dialog->set_name(kSuccBoxName);
    succ_box_award = step != nullptr ? step->reward : std::string();
    scene_dialogs::hook_button(dialog, kButtonClaim, guarded([this] { on_succ_box_claim(); }));
    g->play_sound(kSoundGiftBoxShow);
}

void PanelFinish::on_succ_box_claim() {
    if (claim_pressed) return;
    claim_pressed = true;
    TUI::of_find_by_name_set_visible(TUI::of_find_by_name(owner, kSuccBoxName), kPanelTov, false);
    g->message = std::string(DialogAward::kOnlyShowPrefix) + succ_box_award;
    award_context = kContextSuccBox;
    // Without its award dialog the gift dialog has nothing more to show.
    if (DialogAward::make(owner, kAwardZ, this) == nullptr) on_succ_box_done();
}

void PanelFinish::on_succ_box_done() {
    if (eng::Node* dialog = TUI::of_find_by_name(owner, kSuccBoxName)) dialog->remove_from_parent(true);
    of_show_succ_dialog();
}

// ---- the treasure box ----

void PanelFinish::of_show_treasure_dialog() {
    eng::Node* dialog = TUI::of_create_dialog(owner, kTreasureLayout, kTreasureZ, g->ui_scale, kTreasureOpenEnd);
    if (dialog == nullptr) {
        of_show_succ_dialog();
        return;
    }
    g->of_set_ui_by_country(dialog);
    dialog->set_name(kTreasureName);
    scene_dialogs::hook_button(dialog, kButtonCloseTreasure, guarded([this] { on_treasure_close(); }));
    const int tier = g->treasure_streak ? g->treasure_streak->of_get_tier() : 0;
    for (int k = 1; k <= kTreasureTiers; ++k)
        TUI::of_find_by_name_set_visible(dialog, kTreasureBoxPrefix + std::to_string(k), k == tier);
    g->play_sound(kSoundGiftBoxShow);
}

void PanelFinish::on_treasure_close() {
    if (eng::Node* dialog = TUI::of_find_by_name(owner, kTreasureName)) dialog->remove_from_parent(true);
    of_show_succ_dialog();
}

// ---- the follow-ups ----

void PanelFinish::on_next_do() {
    for (const char* name : {kCoinFrame, kNodeAwardBox})
        if (eng::Node* node = in_result(name)) node->run_action(eng::move_by(kLeaveSeconds, {0, kFollowUpRise}));
    if (eng::Node* girl = in_result(kNodeGirl)) girl->run_action(eng::move_by(kLeaveSeconds, {kFollowUpGirlMove, 0}));
    fade_out(kNodeWinEffect);
    fade_out(kPanelTov);
    fade_out(kBackdrop);
    if (eng::Node* effect = in_result(kNodeWinEffect))
        effect->run_action(eng::sequence({eng::delay(kLeaveSeconds), eng::hide()}));
    run_later(kFollowUpDelay, [this] { of_show_building_award(); });
}

void PanelFinish::of_show_building_award() {
    if (result_dialog != nullptr) result_dialog->set_visible(false);
    if (!snowman_panel || snowman_award.empty() || g->level_model_id != kLevelSet) {
        of_show_ranking_or_close();
        return;
    }
    const std::int64_t progress = g->snowman_event ? g->snowman_event->progress : 0;
    for (int box = 0; box < 3; ++box) {
        if (progress != kMilestones[box]) continue;
        const std::string name = kSnowmanBoxPrefix + std::to_string(box);
        if (eng::Node* button = TUI::of_find_by_name(snowman_panel->root(), name))
            button->run_action(eng::sequence({eng::delay(kSnowmanBoxHide), eng::hide()}));
        snowman_panel->on_box(box);
    }
    g->message = std::string(DialogAward::kBoxTouchPrefix) + DialogAward::kOnlyShowPrefix + snowman_award;
    award_context = kContextBuilding;
    if (DialogAward::make(owner, kAwardZ, this) == nullptr) of_show_ranking_or_close();
}

void PanelFinish::of_show_ranking_or_close() {
    RankingRace* race = g != nullptr ? g->ranking_race.get() : nullptr;
    if (race != nullptr && race->active == 1 && race->pending_points > 0) {
        g->message = kFromPanelFinish;
        if (event_dialogs().open_race_result(owner, kRaceResultZ, owner) != nullptr) {
            run_later(kRaceFireworkDelay, [this] {
                if (owner != nullptr) owner->of_play_yuanhua(kFireworkBursts);
            });
            return;
        }
        // No race dialog to answer for us: the level goes on without the standings.
        g->message.clear();
    }
    of_answer(ACTION_FINISH_DONE);
}
