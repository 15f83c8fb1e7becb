// PanelFinish: the success dialog: the level's coins credited and shown, the double offer,
// the rating offer, the snowman progress of a first pass, the award box of the "star" list
// with the first pass's star, and the box's opening.
#include <string>

#include "base/SaturatingMath.h"
#include "base/TF.h"
#include "core/PlayerItems.h"
#include "core/TUI.h"
#include "core/TovGame.h"
#include "events/Achievements.h"
#include "events/SnowmanEvent.h"
#include "events/TreasureStreak.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LayoutReader.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/engine/ui/Timeline.h"
#include "platform/skeleton/SkeletonNode.h"
#include "rules/LevelTargets.h"
#include "scene/DialogAward.h"
#include "scene/DialogRate.h"
#include "scene/EventDialogs.h"
#include "scene/LayerGame.h"
#include "scene/PanelFinish.h"
#include "scene/PanelUp.h"
#include "scene/SceneDialogs.h"

namespace {

// The snowman stages that carry an award, by gift box.
constexpr std::int64_t kMilestones[] = {2, 6, 12};
constexpr float kBoxPulseBig = 1.6f;
constexpr float kBoxPulseSmall = 1.3f;
constexpr double kBoxPulseSeconds = 0.2;
constexpr float kStarScale = 2.2f;
constexpr float kStarEndScale = 0.5f;
constexpr float kStarJumpHeight = 50;
constexpr int kStarZ = 9;
constexpr int kStarBurstZ = 10;
constexpr float kStarBurstScale = 0.5f;
constexpr int kWinEffectZ = 2;

void set_label(eng::Node* root, const char* name, std::int64_t value) {
    TUI::of_find_by_name_textbmfont_set_text(root, name, std::to_string(value));
}

}  // namespace

void PanelFinish::of_show_succ_dialog() {
    if (succ_shown_ || g == nullptr) return;
    // The treasure streak's box comes first, and is asked for once per level end.
    if (!treasure_checked) {
        treasure_checked = true;
        TreasureStreak* streak = g->treasure_streak.get();
        if (streak != nullptr && streak->is_active() && g->first_pass &&
            streak->of_pass_level(static_cast<int>(g->level))) {
            of_show_treasure_dialog();
            return;
        }
    }
    succ_shown_ = true;

    // The coins of the level go to the wallet at once; the dialog shows them until they fly.
    level_coins = owner != nullptr && owner->panel_up ? owner->panel_up->level_coins : 0;
    PlayerItems* items = g->player_items.get();
    if (level_coins > 0 && items != nullptr) {
        items->coins = sat::add(items->coins, level_coins);
        items->of_save();
    }
    if (g->music_on) eng::audio().play_music(kMusicSucc, false);
    run_later(kFireworkDelay, [this] {
        if (owner != nullptr) owner->of_play_yuanhua(kFireworkBursts);
    });

    eng::Node* dialog = TUI::of_create_dialog(owner, kSuccLayout, kResultZ, g->ui_scale, kSuccOpenEnd);
    if (dialog != nullptr) {
        g->of_set_ui_by_country(dialog);
        if (eng::Node* up = TUI::of_find_by_name(dialog, kNodeUp))
            up->set_position({up->position().x, dialog->to_node_space({0, g->usable_height}).y});
        result_dialog = dialog;
        of_refresh_coin_label();

        scene_dialogs::hook_button(dialog, kButtonNext, guarded([this] { on_next(); }));
        scene_dialogs::hook_button(dialog, kButtonClose, guarded([this] { on_menu(); }));
        scene_dialogs::hook_button(dialog, kButtonDouble, guarded([this] { on_double(); }));

        const bool video = g->of_video_can_play(kDoublePlacement);
        if (!video || level_coins <= 0) {
            TUI::of_find_by_name_set_enable(dialog, kButtonDouble, false);
            TUI::of_hide_allchildren(dialog, kButtonDouble);
        }
        if (video) g->of_track_function("n_video_finish_double_show");

        if (g->level_targets && g->level_targets->is_passed() && g->level == kRateLevel &&
            TF::read_string(kRatedFile) != "true")
            run_later_on(dialog, kRateDelay, [this] { of_rate(); });

        if (eng::Node* effect = in_result(kNodeWinEffect)) {
            TUI::of_create_movie_by_csb_retain(effect, kWinEffect, 0, 0, kWinEffectZ, 1);
            run_later_on(effect, kGlowDelay, [this, effect] { of_play_effect_star(effect, 1); });
            g->of_set_ui_by_country(effect);
        }
        if (eng::Node* girl_node = in_result(kGirlNode)) {
            if (skel::SkeletonNode* girl = make_girl()) {
                girl->set_position(0, 0);
                girl->add_animation(0, kGirlWin, true);
                girl_node->add_child(girl, 0);
            }
        }
        set_label(dialog, kLabelCoinAward, level_coins);
    }

    // The snowman grows by this first pass; a milestone's award is granted now and shown in
    // the follow-ups.
    SnowmanEvent* snowman = g->snowman_event.get();
    if (snowman != nullptr && snowman->is_active() && g->first_pass) {
        snowman_award = snowman->of_add_progress();
        if (items != nullptr) items->of_award_by_string(snowman_award);
        snowman_panel = event_dialogs().make_snowman_panel(owner);
        if (snowman_panel) {
            snowman_panel->of_set_stage(static_cast<int>(snowman->progress), true);
            for (int box = 0; box < 3; ++box) {
                if (snowman->progress != kMilestones[box]) continue;
                const std::string name = kSnowmanBoxPrefix + std::to_string(box);
                eng::Node* button = TUI::of_find_by_name(snowman_panel->root(), name);
                if (button == nullptr) continue;
                button->run_action(eng::repeat_forever(eng::sequence(
                    {eng::scale_to(kBoxPulseSeconds, kBoxPulseBig), eng::scale_to(kBoxPulseSeconds, kBoxPulseSmall)})));
            }
        }
    }

    bool box_not_full = false;
    if (dialog != nullptr) {
        if (eng::Node* box = in_result(kNodeAwardBox)) {
            scene_dialogs::hook_button(box, kButtonOpenBox, guarded([this] { on_open_box(); }));
            if (eng::ui::Timeline* timeline = eng::ui::LayoutReader::create_timeline(kAwardBoxTimeline)) {
                box->run_action(timeline);
                timeline->play(0, timeline->length(), true);
            }
        }
        box_not_full = of_refresh_award_box();
    }
    if (g->first_pass) {
        // The star that flies shows this pass arriving in the box; the box showed the count
        // before it.
        if (g->achievements) g->achievements->of_add_key(Achievements::kKeyFirstPasses);
        if (box_not_full) run_later_on(dialog, kStarDelay, [this] { of_play_star_fly(); });
    }

    if (dialog == nullptr) {
        // No dialog to show the coins in: they are in the wallet already, so the road goes on.
        level_coins = 0;
        next_pressed = true;
        on_next_do();
    }
}

void PanelFinish::of_refresh_coin_label() {
    PlayerItems* items = g != nullptr ? g->player_items.get() : nullptr;
    if (items == nullptr) return;
    TUI::of_find_by_name_textbmfont_set_text(owner, kLabelWallet, std::to_string(sat::sub(items->coins, level_coins)));
}

bool PanelFinish::of_refresh_award_box() {
    eng::Node* box = in_result(kNodeAwardBox);
    if (box == nullptr || g == nullptr || !g->achievements) return false;
    Achievement* step = g->achievements->of_get_current(Achievements::kListStar);
    if (step == nullptr) return false;
    if (step->claimed) {
        // The list is finished.
        box->set_visible(false);
        return false;
    }
    const AwardBoxView view =
        of_award_box_view(Achievements::of_load_key(Achievements::kKeyFirstPasses), step->start, step->target);
    if (auto* bar = eng::as<eng::ui::LoadingBar>(TUI::of_find_by_name(box, kBoxProgress)))
        bar->set_percent(view.percent);
    set_label(box, kLabelCurrent, view.current);
    set_label(box, kLabelNeeded, view.needed);

    eng::Node* normal = TUI::of_find_by_name(box, kBoxNormal);
    eng::Node* open = TUI::of_find_by_name(box, kButtonOpenBox);
    if (!view.full || (open != nullptr && open->visible())) {
        TUI::of_node_set_visible(normal, !view.full);
        TUI::of_node_set_visible(open, view.full);
    } else {
        // Just reached: the closed box gives way to the open button a moment later.
        if (normal != nullptr) normal->run_action(eng::sequence({eng::delay(kBoxFullShowDelay), eng::hide()}));
        if (open != nullptr) open->run_action(eng::sequence({eng::delay(kBoxFullShowDelay), eng::show()}));
    }
    return !view.full;
}

void PanelFinish::of_rate() {
    // It stores "true" once the player rated, which ends the offer.
    DialogRate::make(owner, kRateZ, nullptr);
}

void PanelFinish::on_open_box() {
    g->of_adjust_event_time("n_open_succbox");
    Achievement* step = g->achievements ? g->achievements->of_get_current(Achievements::kListStar) : nullptr;
    // A finished list has nothing left to give: its last step is paid already.
    if (step == nullptr || step->claimed) return;
    const std::string reward = step->reward;
    g->of_claim_achievement(step);
    of_refresh_award_box();
    g->message = std::string(DialogAward::kBoxTouchPrefix) + DialogAward::kOnlyShowPrefix + reward;
    award_context.clear();
    DialogAward::make(owner, kAwardZ, this);
}

void PanelFinish::of_play_star_fly() {
    eng::Node* box = in_result(kNodeAwardBox);
    eng::Node* effect = in_result(kNodeWinEffect);
    eng::Node* target = TUI::of_find_by_name(box, kStarTarget);
    if (box == nullptr || effect == nullptr || target == nullptr) return;
    const eng::Vec2 from = target->to_node_space(effect->to_world_space({0, 0}));
    eng::Node* star = TUI::of_create_movie_by_csb_retain(target, kStarEffect, from.x, from.y, kStarZ, kStarScale);
    if (star == nullptr) {
        on_star_arrived();
        return;
    }
    // The star is gone once it has arrived, where its burst takes over.
    star->run_action(eng::sequence(
        {eng::spawn({eng::ease(eng::EaseKind::quad_in, eng::jump_to(kStarSeconds, {0, 0}, kStarJumpHeight, 1)),
                     eng::scale_to(kStarSeconds, kStarEndScale), eng::rotate_by(kStarSeconds, 360)}),
         eng::call(guarded([this] { on_star_arrived(); })), eng::remove_self()}));
}

void PanelFinish::on_star_arrived() {
    g->play_sound(kSoundAddStar);
    if (eng::Node* target = TUI::of_find_by_name(owner, kStarTarget))
        TUI::of_create_movie_by_csb_once(target, kWinParticle, 0, 0, kStarBurstZ, kStarBurstScale);
    of_refresh_award_box();
}
